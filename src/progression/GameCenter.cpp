/*
 * Keeps one process-wide link to the Steam service in static state and sends achievements and
 * scores through it. init builds the API and an event dispatcher. The first onReset then enables
 * or disables the service from the settings. enable initialises the API only once; after that,
 * connection checks attempt the login. Reports wait in a queue until a login succeeds, and status
 * changes go out as events for the status icon. reset puts every static back to the values that
 * the registration's start check expects.
 */
#include "progression/GameCenter.h"

#include <utility>

#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "platform/EventDispatcher.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "progression/NativeSteamPrimitives.h"
#include "progression/SteamAPI.h"

namespace bh {

std::unique_ptr<SteamAPI> GameCenter::api;
std::unique_ptr<pf::EventDispatcher> GameCenter::eventDispatcher;
std::deque<GameCenterData> GameCenter::queue;
bool GameCenter::initialized = false;
bool GameCenter::capable = false;
bool GameCenter::loggedIn = false;
bool GameCenter::retryLogin = true;
bool GameCenter::firstReset = true;
bool GameCenter::showOnLogin = false;
bool GameCenter::showLeaderboardsOnLogin = false;
std::uint64_t GameCenter::startedConnection = 0;
pf::Platform* GameCenter::platform_ = nullptr;

namespace {

const ServiceRegistration kRegistration({
    .name = "GameCenter",
    .reset = &GameCenter::reset,
    .atStart =
        [] {
            // This start check holds only when each listed static has the same value that reset
            // gives it.
            return GameCenter::api == nullptr && GameCenter::eventDispatcher == nullptr && GameCenter::queue.empty() &&
                   !GameCenter::initialized && !GameCenter::capable && !GameCenter::loggedIn &&
                   GameCenter::retryLogin && GameCenter::firstReset && !GameCenter::showOnLogin &&
                   !GameCenter::showLeaderboardsOnLogin && GameCenter::startedConnection == 0;
        },
});

// The front end as the status icon sees it.
class StatusView : public ServiceFrontEnd {
public:
    pf::EventDispatcher* statusEvents() override { return GameCenter::eventDispatcher.get(); }
    bool enabled() const override { return GameCenter::enabled(); }
    void show(bool leaderboards) override { GameCenter::show(leaderboards); }
};

}  // namespace

void GameCenter::init(pf::Platform& platform) {
    const std::string folder = platform.system().basePath();
    // The folder is captured by value, so the loader can run later on its own.
    init(platform, [folder](std::string& error) -> std::shared_ptr<SteamPrimitives> {
        return NativeSteamPrimitives::load(NativeSteamPrimitives::libraryPath(folder), error);
    });
}

void GameCenter::init(pf::Platform& platform, SteamWrap::Loader loader) {
    // A second init while an API exists changes nothing, including the platform used for the
    // clock.
    if (api != nullptr) return;
    platform_ = &platform;
    api = std::make_unique<SteamAPI>(platform, std::move(loader));
    eventDispatcher = std::make_unique<pf::EventDispatcher>();
    queue.clear();
}

void GameCenter::onReset() {
    // Only the first reset after start-up, or after reset(), applies the setting; later resets
    // return here.
    if (!firstReset) return;
    firstReset = false;
    if (Settings::ACHIEVEMENTS_ENABLED) {
        enable();
    } else {
        disable();
    }
}

void GameCenter::enable() {
    if (!initialized) {
        loggedIn = false;
        showOnLogin = false;
        retryLogin = true;
        capable = api != nullptr && api->initialize();  // never asked again in this process
        initialized = true;
    } else {
        // Once initialised, enabling again only forces a connection attempt.
        checkConnection(true);
    }
    send(TOGGLE_DISABLED);
}

void GameCenter::disable() { send(TOGGLE_DISABLED); }

// All three conditions are needed: the setting can be turned off after initialisation, and a
// failed initialisation leaves capable false.
bool GameCenter::enabled() { return Settings::ACHIEVEMENTS_ENABLED && initialized && capable; }

bool GameCenter::checkConnection(bool force) {
    if (!enabled()) return false;
    if (loggedIn) return true;
    // Without a login, connect runs while retries are allowed or when forced; this call still
    // returns false, and the login is confirmed only through handleConnect.
    if (retryLogin || force) connect();
    return false;
}

void GameCenter::connect() {
    if (!enabled() || loggedIn) return;
    // The start time lets handleConnect tell a quick failure from a slow one.
    startedConnection = now();
    send(CONNECTING);
    api->connect(&GameCenter::handleConnect);
}

void GameCenter::handleConnect(bool success) {
    const std::uint64_t elapsed = now() - startedConnection;
    PF_LOG(std::string("Game Center connected: ") + (success ? "true" : "false") + " took: " + std::to_string(elapsed));
    if (!loggedIn && !success) retryLogin = false;  // from now on only forced checks attempt again
    loggedIn = success;
    if (!success) {
        // A failure that took at least QUICK_FAILURE_MS is sent as DISCONNECTED; a faster one is
        // sent as FAILED.
        if (elapsed >= QUICK_FAILURE_MS) {
            send(DISCONNECTED);
        } else {
            PF_LOG("Failed Game Center connection quickly, probably disabled");
            send(FAILED);
        }
        return;
    }
    // A show request made before the login is carried out now, before the queued reports are sent.
    if (showOnLogin) show(showLeaderboardsOnLogin);
    sendQueue();
    send(CONNECTED);
}

void GameCenter::show(bool leaderboards) {
    if (!checkConnection(true)) {
        // Without a login, the latest request is remembered, and handleConnect carries it out
        // after a successful login.
        showOnLogin = true;
        showLeaderboardsOnLogin = leaderboards;
        return;
    }
    if (leaderboards) {
        api->showLeaderboards();
    } else {
        api->showAchievements();
    }
    showOnLogin = false;
}

void GameCenter::reportAchievement(const std::string& label) {
    // Achievements go to the front of the queue and scores to the back, so sendQueue submits
    // achievements first.
    queue.push_front(GameCenterData{label});
    sendQueue();
}

void GameCenter::reportScore(const std::string& label, int score, bool isTime) {
    queue.push_back(GameCenterData{label, score, true, isTime});
    sendQueue();
}

void GameCenter::sendQueue() {
    PF_LOG("Trying to send " + std::to_string(queue.size()) + " queued items...");
    if (!checkConnection()) {
        PF_LOG("Not connected to GameCenter");
        return;
    }
    // A report the service does not take keeps its place for the next send; the others go on.
    std::deque<GameCenterData> refused;
    while (!queue.empty()) {
        // Each report is popped before it is submitted, so afterwards the queue holds only the
        // refused reports, in their old order.
        const GameCenterData report = std::move(queue.front());
        queue.pop_front();
        bool taken = false;
        if (report.isScore) {
            PF_LOG("Reporting score:" + std::to_string(report.score) + " for category: " + report.label);
            taken = api->submitScore(report.label, report.score);
        } else {
            PF_LOG("Reporting achievement:" + report.label);
            taken = api->submitAchievement(report.label);
        }
        if (!taken) refused.push_back(report);
    }
    if (!refused.empty()) PF_LOG("Kept " + std::to_string(refused.size()) + " reports the service did not take");
    queue = std::move(refused);
}

ServiceFrontEnd& GameCenter::frontEnd() {
    static StatusView view;  // no state of its own: it reads the front end's
    return view;
}

void GameCenter::reset() {
    api.reset();  // lets go of the frame: the pump and any pending answer
    eventDispatcher.reset();
    queue.clear();
    initialized = false;
    capable = false;
    loggedIn = false;
    retryLogin = true;
    firstReset = true;
    showOnLogin = false;
    showLeaderboardsOnLogin = false;
    startedConnection = 0;
    // With no platform, now() returns 0 until the next init.
    platform_ = nullptr;
}

void GameCenter::send(const char* type) {
    // Before init, or after reset, there is no dispatcher and status events are dropped.
    if (eventDispatcher == nullptr) return;
    pf::Event event(type);
    eventDispatcher->dispatchEvent(event);
}

// Without a platform, the time is 0.
std::uint64_t GameCenter::now() { return platform_ != nullptr ? platform_->clock().ms() : 0; }

}  // namespace bh
