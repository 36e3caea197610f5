// A stand-in for the native wrapper library "steamwrap", built as a shared library for the tests
// that load one by name: it exports the fifteen primitives with their C signatures, says yes to
// everything, answers each request with its event on the next SteamWrap_RunCallbacks, and keeps a
// log of the calls it received (FakeSteamwrap_Calls). Built once whole and once without
// SteamWrap_GetGlobalStat (FAKE_STEAMWRAP_WITHOUT_GLOBAL_STAT).

#include <string>
#include <utility>
#include <vector>

#include "progression/SteamWrapAbi.h"

namespace {

// One reply queued by a request and handed to the registered callback on the next
// SteamWrap_RunCallbacks; the strings are owned here, so the c_str pointers given to the callback
// stay valid while it runs.
struct PendingEvent {
    std::string type;
    int success;
    std::string data;
};

// Set by SteamWrap_Init; until then, or if Init was given null, queued events are dropped when
// run.
SteamWrapEventFunction onEvent = nullptr;
std::vector<PendingEvent> pending;
// Every call received, one line each ending in a newline, in order; FakeSteamwrap_Calls hands out
// a pointer into this string, and a later call that appends may move its text.
std::string calls;

void called(const std::string& call) { calls += call + "\n"; }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* FakeSteamwrap_Calls(void) { return calls.c_str(); }

__attribute__((visibility("default"))) int SteamWrap_Init(SteamWrapEventFunction function) {
    called("Init");
    onEvent = function;
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_Shutdown(void) {
    called("Shutdown");
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_RunCallbacks(void) {
    // Taking the whole queue first means events queued by a callback during this run wait for the
    // next run; clear puts the moved-from vector into a known empty state.
    std::vector<PendingEvent> now = std::move(pending);
    pending.clear();
    for (const PendingEvent& event : now) {
        const SteamWrapEvent record{event.type.c_str(), event.success, event.data.c_str()};
        if (onEvent != nullptr) onEvent(&record);
    }
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_RequestStats(void) {
    called("RequestStats");
    // Each request succeeds at once: its reply is queued with success 1, not delivered inside the
    // request.
    pending.push_back({"UserStatsReceived", 1, ""});
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_GetStat(const char* name) {
    called(std::string("GetStat ") + name);
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_SetStat(const char* name, int value) {
    called(std::string("SetStat ") + name + " " + std::to_string(value));
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_SetAchievement(const char* id) {
    called(std::string("SetAchievement ") + id);
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_ClearAchievement(const char* id) {
    called(std::string("ClearAchievement ") + id);
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_StoreStats(void) {
    called("StoreStats");
    pending.push_back({"UserStatsStored", 1, ""});
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_FindLeaderboard(const char* name) {
    called(std::string("FindLeaderboard ") + name);
    // The event's data is the board name as given.
    pending.push_back({"LeaderboardFound", 1, name});
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_UploadScore(const char* name, int score, int detail) {
    called(std::string("UploadScore ") + name + " " + std::to_string(score) + " " + std::to_string(detail));
    // The data repeats name, score and detail and appends 1, so UploadScore("b", 5, 0) queues
    // "b,5,0,1".
    pending.push_back(
        {"ScoreUploaded", 1, std::string(name) + "," + std::to_string(score) + "," + std::to_string(detail) + ",1"});
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_DownloadScores(const char* name, int rangeStart, int rangeEnd) {
    called(std::string("DownloadScores ") + name + " " + std::to_string(rangeStart) + " " + std::to_string(rangeEnd));
    const std::string board(name);
    // Two fixed entries separated by ';', each starting with the requested board name, whatever
    // range was asked for.
    pending.push_back({"ScoreDownloaded", 1, board + ",31,0,1;" + board + ",12,0,2"});
    return 1;
}

__attribute__((visibility("default"))) int SteamWrap_RequestGlobalStats(void) {
    called("RequestGlobalStats");
    pending.push_back({"GlobalStatsReceived", 1, ""});
    return 1;
}

#ifndef FAKE_STEAMWRAP_WITHOUT_GLOBAL_STAT
__attribute__((visibility("default"))) int SteamWrap_GetGlobalStat(const char* name) {
    called(std::string("GetGlobalStat ") + name);
    return 1;
}
#endif

__attribute__((visibility("default"))) int SteamWrap_IsSteamRunning(void) {
    called("IsSteamRunning");
    return 1;
}

}  // extern "C"
