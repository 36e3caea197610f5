#pragma once
// Stands in for sound output when no audio device opens: sounds load, nothing ever plays.

#include "platform/Backend.h"

namespace pf {

class SilentAudio : public AudioDevice {
public:
    SoundId load(std::vector<std::uint8_t> fileBytes, const std::string& name) override;
    // Nothing plays, so nothing is read.
    SoundId loadFile(const std::string&, const std::string&) override { return next_++; }
    SoundHandle play(SoundId, int, double, double) override { return {}; }
    void stop(SoundHandle) override {}
    void setVolumePan(SoundHandle, double, double) override {}
    bool isPlaying(SoundHandle) const override { return false; }
    void setChannelCount(int) override {}

private:
    SoundId next_ = 0;
};

}  // namespace pf
