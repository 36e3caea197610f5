#pragma once
// A stand-in for the online service's native wrapper library behind SteamWrap: an answer per
// primitive (yes unless the test says otherwise), a log of every call with its arguments, and
// events the test posts, which reach the wrapper only inside runCallbacks, as the library's do.
//
//   auto fake = std::make_shared<test::FakeSteamLibrary>();
//   SteamWrap::init(0, test::FakeSteamLibrary::loaderFor(fake));
//   fake->answers["SteamWrap_FindLeaderboard"] = false;
//   fake->post("ScoreUploaded", 1, "lastManyWaves,12,0,3");

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "progression/SteamPrimitives.h"
#include "progression/SteamWrap.h"

namespace bh::test {

class FakeSteamLibrary : public SteamPrimitives {
public:
    // Hands the fake to the wrapper.
    static SteamWrap::Loader loaderFor(std::shared_ptr<FakeSteamLibrary> fake);
    // A library that can't be opened, for the reason given.
    static SteamWrap::Loader missing(std::string reason);

    // By primitive name ("SteamWrap_SetAchievement"); a name not here answers true.
    std::map<std::string, bool> answers;
    // "SteamWrap_UploadScore(lastManyWaves,12,0)", in call order.
    std::vector<std::string> calls;

    // Queues an event for the next runCallbacks.
    void post(const std::string& type, int success, const std::string& data);
    // The calls to one primitive, with their arguments.
    std::vector<std::string> callsTo(const std::string& primitive) const;
    // The calls, without the ones to these primitives.
    std::vector<std::string> callsExcept(const std::vector<std::string>& primitives) const;

    bool init(SteamWrapEventFunction onEvent) override;
    bool shutdown() override;
    bool runCallbacks() override;
    bool requestStats() override;
    bool getStat(const std::string& name) override;
    bool setStat(const std::string& name, int value) override;
    bool setAchievement(const std::string& id) override;
    bool clearAchievement(const std::string& id) override;
    bool storeStats() override;
    bool findLeaderboard(const std::string& name) override;
    bool uploadScore(const std::string& name, int score, int detail) override;
    bool downloadScores(const std::string& name, int rangeStart, int rangeEnd) override;
    bool requestGlobalStats() override;
    bool getGlobalStat(const std::string& name) override;
    bool isSteamRunning() override;

private:
    struct Event {
        std::string type;
        int success;
        std::string data;
    };
    bool call(const std::string& primitive, const std::vector<std::string>& arguments = {});

    SteamWrapEventFunction onEvent_ = nullptr;
    std::deque<Event> pending_;
};

}  // namespace bh::test
