/*
 * Adapts the service wrapper to the front end. initialize starts the wrapper, requests two
 * leaderboards and hooks the wrapper's per-frame pump onto the stage once. connect schedules a
 * delayed answer and tracks its timer. Reports go straight to the wrapper. The destructor cancels
 * pending answers and removes the pump, so no callback reaches a destroyed object.
 */
#include "progression/SteamAPI.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Stage.h"

namespace bh {

SteamAPI::SteamAPI(pf::Platform& platform, SteamWrap::Loader loader)
    : platform_(platform), loader_(std::move(loader)) {}

SteamAPI::~SteamAPI() {
    // Outstanding timers must be cancelled because their callbacks capture this.
    for (pf::TimerId answer : pendingAnswers_) platform_.timers().cancel(answer);
    if (pumping_) platform_.stage().removeEventListener(pf::EventType::EnterFrame, pf::ListenerKey(this));
}

bool SteamAPI::submitAchievement(const std::string& id) {
    if (!SteamWrap::setAchievement(id)) return false;
    // Setting an achievement only marks it; storing is what commits it to the service.
    SteamWrap::storeStats();
    return true;
}

bool SteamAPI::submitScore(const std::string& category, int score) {
    return SteamWrap::uploadLeaderboardScore(LeaderboardScore(category, score, 0));
}

void SteamAPI::connect(std::function<void(bool)> callback) {
    PF_LOG("connect");
    // The id sits in a shared cell because the callback erases its own timer id, which is known
    // only after once() returns.
    auto answer = std::make_shared<pf::TimerId>(0);
    *answer = platform_.timers().once(CONNECT_ANSWER_MS, [this, answer, callback = std::move(callback)] {
        // Erasing first keeps the destructor from cancelling a timer that already fired.
        std::erase(pendingAnswers_, *answer);
        callback(SteamWrap::isSteamRunning());
    });
    pendingAnswers_.push_back(*answer);
}

bool SteamAPI::initialize() {
    SteamWrap::whenTrace = [](const std::string& text) { PF_LOG(text); };
    SteamWrap::init(APPLICATION_ID, loader_);
    SteamWrap::downloadLeaderboardScore("lastManyWaves");
    SteamWrap::downloadLeaderboardScore("researchAllMonoliths");
    PF_LOG(std::string("Steam API init complete, Steam ") + (SteamWrap::isSteamRunning() ? "is" : "is not") +
           " running");
    // The flag stops a repeated initialize from adding a second pump.
    if (!pumping_) {
        platform_.stage().addEventListener(
            pf::EventType::EnterFrame, [this](pf::Event&) { SteamWrap::onEnterFrame(platform_.clock().ms()); }, 0,
            pf::ListenerKey(this));
        pumping_ = true;
    }
    // A client that runs but refused the start-up takes no reports: the service is not usable then.
    return SteamWrap::active && SteamWrap::isSteamRunning();
}

}  // namespace bh
