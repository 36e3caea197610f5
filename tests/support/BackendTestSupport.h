#pragma once
// Helpers shared by the back-end tests: captured log lines and a platform built from headless parts.

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/headless/FixedMetricsFont.h"
#include "platform/headless/HeadlessSystem.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace backend_test {

class CapturedLog {
public:
    CapturedLog() {
        previous_ = pf::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~CapturedLog() { pf::setLogSink(previous_); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // Lines whose message (after "File.cpp:LINE: ") is exactly `message`.
    int count(const std::string& message) const {
        int found = 0;
        for (const auto& line : lines) {
            const auto start = line.find(": ");
            if (start != std::string::npos && line.compare(start + 2, std::string::npos, message) == 0) ++found;
        }
        return found;
    }

    std::vector<std::string> lines;

private:
    pf::LogSink previous_;
};

// Headless parts around a renderer of the test's choice; the raw pointers stay valid while the
// platform lives.
struct PartsUnderTest {
    pf::HeadlessWindow* window = nullptr;
    pf::ManualClock* clock = nullptr;
    pf::HeadlessSystem* system = nullptr;

    pf::Platform::Parts make(std::unique_ptr<pf::Renderer> renderer) {
        pf::Platform::Parts parts;
        auto ownedWindow = std::make_unique<pf::HeadlessWindow>(320, 200);
        auto ownedClock = std::make_unique<pf::ManualClock>();
        auto ownedSystem = std::make_unique<pf::HeadlessSystem>("");
        window = ownedWindow.get();
        clock = ownedClock.get();
        system = ownedSystem.get();
        parts.window = std::move(ownedWindow);
        parts.clock = std::move(ownedClock);
        parts.system = std::move(ownedSystem);
        parts.renderer = std::move(renderer);
        parts.audio = std::make_unique<pf::RecordingAudio>();
        parts.fonts = std::make_unique<pf::FixedMetricsFont>();
        parts.images = std::make_unique<pf::SdlImageDecoder>();
        return parts;
    }
};

}  // namespace backend_test
