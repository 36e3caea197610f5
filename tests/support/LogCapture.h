#pragma once
// Collects the messages logged while it lives (without the "File.cpp:LINE: " prefix).

#include <string>
#include <vector>

#include "platform/Log.h"

namespace bh::test {

class LogCapture {
public:
    LogCapture() {
        previous_ = pf::setLogSink([this](const std::string& line) {
            const auto separator = line.find(": ");
            messages.push_back(separator == std::string::npos ? line : line.substr(separator + 2));
        });
    }
    ~LogCapture() { pf::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> messages;

private:
    pf::LogSink previous_;
};

}  // namespace bh::test
