#pragma once
// The fifteen primitives of the native wrapper library, as the wrapper (SteamWrap) calls them. The
// game's own loader opens the real library (NativeSteamPrimitives); tests hand the wrapper a fake.
// Each answers only a truth value; events come back through the function given to init, and only
// while runCallbacks runs.

#include <string>

#include "progression/SteamWrapAbi.h"

namespace bh {

class SteamPrimitives {
public:
    virtual ~SteamPrimitives() = default;

    virtual bool init(SteamWrapEventFunction onEvent) = 0;
    virtual bool shutdown() = 0;
    virtual bool runCallbacks() = 0;
    virtual bool requestStats() = 0;
    virtual bool getStat(const std::string& name) = 0;
    virtual bool setStat(const std::string& name, int value) = 0;
    virtual bool setAchievement(const std::string& id) = 0;
    virtual bool clearAchievement(const std::string& id) = 0;
    virtual bool storeStats() = 0;
    virtual bool findLeaderboard(const std::string& name) = 0;
    virtual bool uploadScore(const std::string& name, int score, int detail) = 0;
    virtual bool downloadScores(const std::string& name, int rangeStart, int rangeEnd) = 0;
    virtual bool requestGlobalStats() = 0;
    virtual bool getGlobalStat(const std::string& name) = 0;
    virtual bool isSteamRunning() = 0;
};

}  // namespace bh
