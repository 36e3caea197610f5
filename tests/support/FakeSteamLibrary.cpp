/*
 * Answers the SteamWrap primitives for tests by recording each call and replying from a table.
 * Every primitive goes through `call`, which appends a text such as "SteamWrap_SetStat(kills,3)"
 * to `calls` and returns the answer set in `answers` for that name, or true when none is set.
 * `post` queues events, and `runCallbacks` delivers them to the handler given to `init`. `callsTo`
 * and `callsExcept` filter the recorded texts by primitive name.
 */
#include "support/FakeSteamLibrary.h"

#include <algorithm>
#include <utility>

namespace bh::test {

// The loader ignores its error argument and always returns the same shared object, so the test
// keeps a pointer to it and can read its calls after loading.
SteamWrap::Loader FakeSteamLibrary::loaderFor(std::shared_ptr<FakeSteamLibrary> fake) {
    return [fake](std::string&) -> std::shared_ptr<SteamPrimitives> { return fake; };
}

// A loader that fails: missing("no library") writes "no library" into the error argument and
// returns null.
SteamWrap::Loader FakeSteamLibrary::missing(std::string reason) {
    return [reason](std::string& error) -> std::shared_ptr<SteamPrimitives> {
        error = reason;
        return nullptr;
    };
}

void FakeSteamLibrary::post(const std::string& type, int success, const std::string& data) {
    pending_.push_back({type, success, data});
}

// Compares against "name(" so that a name which is a prefix of another does not match it, e.g.
// "SteamWrap_GetStat" never picks up "SteamWrap_GetStatX(...)".
std::vector<std::string> FakeSteamLibrary::callsTo(const std::string& primitive) const {
    std::vector<std::string> found;
    for (const std::string& c : calls) {
        if (c.compare(0, primitive.size() + 1, primitive + "(") == 0) found.push_back(c);
    }
    return found;
}

std::vector<std::string> FakeSteamLibrary::callsExcept(const std::vector<std::string>& primitives) const {
    std::vector<std::string> kept;
    for (const std::string& c : calls) {
        // The name is everything before the first '(', which every recorded text contains.
        const std::string name = c.substr(0, c.find('('));
        if (std::find(primitives.begin(), primitives.end(), name) == primitives.end()) kept.push_back(c);
    }
    return kept;
}

bool FakeSteamLibrary::call(const std::string& primitive, const std::vector<std::string>& arguments) {
    std::string text = primitive + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) text += (i > 0 ? "," : "") + arguments[i];
    calls.push_back(text + ")");
    const auto answer = answers.find(primitive);
    return answer == answers.end() || answer->second;
}

bool FakeSteamLibrary::init(SteamWrapEventFunction onEvent) {
    onEvent_ = onEvent;
    return call("SteamWrap_Init");
}

bool FakeSteamLibrary::shutdown() { return call("SteamWrap_Shutdown"); }

bool FakeSteamLibrary::runCallbacks() {
    const bool answer = call("SteamWrap_RunCallbacks");
    // Only what was posted before this call; events posted by handlers wait for the next one.
    std::deque<Event> now = std::move(pending_);
    // The moved-from deque is cleared so it is known to be empty before handlers post new events.
    pending_.clear();
    for (const Event& event : now) {
        // The record points into strings owned by `now`, which outlive this handler call.
        const SteamWrapEvent record{event.type.c_str(), event.success, event.data.c_str()};
        // Without a handler from `init`, the events are still taken off the queue and are lost.
        if (onEvent_ != nullptr) onEvent_(&record);
    }
    return answer;
}

bool FakeSteamLibrary::requestStats() { return call("SteamWrap_RequestStats"); }
bool FakeSteamLibrary::getStat(const std::string& name) { return call("SteamWrap_GetStat", {name}); }
bool FakeSteamLibrary::setStat(const std::string& name, int value) {
    return call("SteamWrap_SetStat", {name, std::to_string(value)});
}
bool FakeSteamLibrary::setAchievement(const std::string& id) { return call("SteamWrap_SetAchievement", {id}); }
bool FakeSteamLibrary::clearAchievement(const std::string& id) { return call("SteamWrap_ClearAchievement", {id}); }
bool FakeSteamLibrary::storeStats() { return call("SteamWrap_StoreStats"); }
bool FakeSteamLibrary::findLeaderboard(const std::string& name) { return call("SteamWrap_FindLeaderboard", {name}); }
bool FakeSteamLibrary::uploadScore(const std::string& name, int score, int detail) {
    return call("SteamWrap_UploadScore", {name, std::to_string(score), std::to_string(detail)});
}
bool FakeSteamLibrary::downloadScores(const std::string& name, int rangeStart, int rangeEnd) {
    return call("SteamWrap_DownloadScores", {name, std::to_string(rangeStart), std::to_string(rangeEnd)});
}
bool FakeSteamLibrary::requestGlobalStats() { return call("SteamWrap_RequestGlobalStats"); }
bool FakeSteamLibrary::getGlobalStat(const std::string& name) { return call("SteamWrap_GetGlobalStat", {name}); }
bool FakeSteamLibrary::isSteamRunning() { return call("SteamWrap_IsSteamRunning"); }

}  // namespace bh::test
