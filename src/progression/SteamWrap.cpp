/*
 * Wraps the library primitives behind static state. init loads them through the given loader,
 * hands the library onLibraryEvent and asks for user and global stats. onEnterFrame then lets the
 * library deliver its events, repeats a wanted store and moves stalled leaderboard work on.
 * Leaderboard uploads and downloads share one queue, each preceded by a find for a board not yet
 * known. processNextLeaderboardOp issues the front entry, and the event answering it (in
 * steamWrap_onEvent) issues the next. Every primitive call passes through report for its trace
 * line, and reset restores the state the registration's start check expects.
 */
#include "progression/SteamWrap.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "core/ServiceRegistry.h"

namespace bh {

// Set only after the library's init answered true; the public operations that call primitives
// check it first.
bool SteamWrap::active = false;
int SteamWrap::appId = 0;
// Board names whose LeaderboardFound event succeeded, searched linearly before a find is queued.
std::vector<std::string> SteamWrap::leaderboardIds;
// Operations not yet issued; the one being waited on has already been popped from the front.
std::deque<LeaderboardOp> SteamWrap::leaderboardOps;
bool SteamWrap::wantStoreStats = false;
bool SteamWrap::haveReceivedUserStats = false;
bool SteamWrap::haveGlobalStats = false;
std::function<void(const std::string&)> SteamWrap::whenTrace;
std::function<void(const std::string&)> SteamWrap::whenAchievementStored;
std::function<void(const LeaderboardScore&)> SteamWrap::whenLeaderboardScoreDownloaded;
std::function<void(const LeaderboardScore&)> SteamWrap::whenLeaderboardScoreUploaded;
std::shared_ptr<SteamPrimitives> SteamWrap::primitives_;
// Starts dated, so no timeout can be measured before the first leaderboard request stamps a time.
std::uint64_t SteamWrap::leaderboardProgressMs_ = 0;
bool SteamWrap::leaderboardProgressDated_ = true;

namespace {

// atStart checks every field against its reset value, including that isSteamRunning answers false,
// which holds once primitives_ is empty.
const ServiceRegistration kRegistration({
    .name = "SteamWrap",
    .reset = &SteamWrap::reset,
    .atStart =
        [] {
            return !SteamWrap::active && SteamWrap::appId == 0 && SteamWrap::leaderboardIds.empty() &&
                   SteamWrap::leaderboardOps.empty() && !SteamWrap::wantStoreStats &&
                   !SteamWrap::haveReceivedUserStats && !SteamWrap::haveGlobalStats && !SteamWrap::whenTrace &&
                   !SteamWrap::whenAchievementStored && !SteamWrap::whenLeaderboardScoreDownloaded &&
                   !SteamWrap::whenLeaderboardScoreUploaded && !SteamWrap::isSteamRunning();
        },
});

// Puts the separator only between parts: {"a","b"} with "," gives "a,b"; an empty list gives "".
std::string join(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

// Keeps empty pieces: "a;;b" gives "a", "", "b"; a trailing separator adds a final empty piece and
// "" gives one empty piece.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

extern "C" {
// The event function the library calls (during SteamWrap_RunCallbacks). Nothing may unwind through
// the library's frames, so a failing handler is caught here.
static void onLibraryEvent(const SteamWrapEvent* event) {
    // A null event is ignored; null texts are passed on as "", so handlers never see a null
    // pointer.
    if (event == nullptr) return;
    try {
        SteamWrap::steamWrap_onEvent(event->type != nullptr ? event->type : "", event->success,
                                     event->data != nullptr ? event->data : "");
    } catch (const std::exception& error) {
        // The failure becomes an ordinary FAILED trace line carrying the exception's text.
        SteamWrap::report("event", {error.what()}, false);
    } catch (...) {
        SteamWrap::report("event", {}, false);
    }
}
}

}  // namespace

void SteamWrap::init(int applicationId, const Loader& load) {
    // A second init while active keeps the existing primitives, queue and board list.
    if (active) return;
    appId = applicationId;
    // Forget boards and queued operations from an earlier start that never became active.
    leaderboardIds.clear();
    leaderboardOps.clear();

    // This reason is traced when no loader is given; a loader may overwrite it with its own.
    std::string error = "no loader";
    primitives_ = load ? load(error) : nullptr;
    if (primitives_ == nullptr) {
        trace("Running non-Steam version (" + error + ")");
        return;
    }
    // On refusal primitives_ stays loaded, so isSteamRunning can still ask the library, but every
    // other operation sees active false.
    if (!primitives_->init(&onLibraryEvent)) {
        active = false;
        trace("Steam failed to activate");
        return;
    }
    active = true;
    trace("Steam active");
    // Answers arrive later as UserStatsReceived and GlobalStatsReceived events; the truth values
    // returned here are not checked.
    primitives_->requestStats();
    primitives_->requestGlobalStats();
}

// Answers from the library even when init was refused, as long as one was loaded.
bool SteamWrap::isSteamRunning() { return primitives_ != nullptr && primitives_->isSteamRunning(); }

void SteamWrap::onEnterFrame(std::uint64_t nowMs) {
    if (!active) return;
    // All handlers, including the one that issues the next leaderboard operation, run inside this
    // call.
    primitives_->runCallbacks();
    // Set by a failed UserStatsStored event; cleared before the retry, so the retry's own event
    // decides whether it repeats.
    if (wantStoreStats) {
        wantStoreStats = false;
        primitives_->storeStats();
    }
    // Runs after the events, so an answer this frame unsets the stamp and this frame's time is
    // taken instead of timing out.
    moveOnFromSilentLeaderboard(nowMs);
}

bool SteamWrap::setAchievement(const std::string& id) {
    if (!active) return false;
    return report("setAchievement", {id}, primitives_->setAchievement(id));
}

bool SteamWrap::clearAchievement(const std::string& id) {
    if (!active) return false;
    return report("clearAchievement", {id}, primitives_->clearAchievement(id));
}

bool SteamWrap::setStat(const std::string& name, int value) {
    if (!active) return false;
    return report("setStat", {name, std::to_string(value)}, primitives_->setStat(name, value));
}

bool SteamWrap::storeStats() {
    if (!active) return false;
    return report("storeStats", {}, primitives_->storeStats());
}

bool SteamWrap::uploadLeaderboardScore(const LeaderboardScore& score) {
    if (!active) return false;
    // Checked before the find and the upload are queued. For an unknown board "best" the queue
    // becomes [FIND best, UPLOAD best]; FIND is issued at once and its LeaderboardFound event
    // issues the upload.
    const bool wasEmpty = leaderboardOps.empty();
    findLeaderboardIfNecessary(score.leaderboardId);
    leaderboardOps.push_back(LeaderboardOp::upload(score));
    if (wasEmpty) processNextLeaderboardOp();
    // True means queued, not accepted: a primitive's refusal shows up only in the trace.
    return true;
}

bool SteamWrap::downloadLeaderboardScore(const std::string& name) {
    if (!active) return false;
    const bool wasEmpty = leaderboardOps.empty();
    findLeaderboardIfNecessary(name);
    leaderboardOps.push_back(LeaderboardOp::download(name));
    if (wasEmpty) processNextLeaderboardOp();
    return true;
}

void SteamWrap::shutdown() {
    if (active) primitives_->shutdown();
}

bool SteamWrap::report(const std::string& name, const std::vector<std::string>& arguments, bool result) {
    // report("setStat", {"kills","3"}, true) writes "[STEAM] setStat(kills,3)  SUCCEEDED"; the two
    // spaces come from the leading space of the suffix.
    trace("[STEAM] " + name + "(" + join(arguments, ",") + ") " + (result ? " SUCCEEDED" : " FAILED"));
    return result;
}

void SteamWrap::steamWrap_onEvent(const std::string& type, int success, const std::string& data) {
    trace("[STEAM] " + type + (success != 0 ? " SUCCESS" : " FAIL") + " (" + data + ")");
    // Unknown event types are only traced.
    if (type == "UserStatsReceived") {
        haveReceivedUserStats = success != 0;
    } else if (type == "UserStatsStored") {
        wantStoreStats = success == 0;  // a failed store is repeated on the next frame
    } else if (type == "UserAchievementStored") {
        if (whenAchievementStored) whenAchievementStored(data);
    } else if (type == "GlobalStatsReceived") {
        haveGlobalStats = success != 0;
    } else if (type == "LeaderboardFound") {
        // A failed find is not recorded, so the next request for that board queues a new find; the
        // queue moves on in either case.
        if (success != 0) leaderboardIds.push_back(data);
        processNextLeaderboardOp();
    } else if (type == "ScoreDownloaded") {
        if (success != 0) {
            // Each ';'-separated entry is parsed on its own; entries that fromString rejects are
            // skipped.
            for (std::string_view entry : split(data, ';')) {
                const auto score = LeaderboardScore::fromString(entry);
                if (score && whenLeaderboardScoreDownloaded) whenLeaderboardScoreDownloaded(*score);
            }
        }
        processNextLeaderboardOp();
    } else if (type == "ScoreUploaded") {
        if (success != 0) {
            const auto score = LeaderboardScore::fromString(data);
            if (score && whenLeaderboardScoreUploaded) whenLeaderboardScoreUploaded(*score);
        }
        processNextLeaderboardOp();
    }
}

// Drops the primitives without calling the library's shutdown.
void SteamWrap::reset() {
    active = false;
    appId = 0;
    leaderboardIds.clear();
    leaderboardOps.clear();
    wantStoreStats = false;
    haveReceivedUserStats = false;
    haveGlobalStats = false;
    whenTrace = nullptr;
    whenAchievementStored = nullptr;
    whenLeaderboardScoreDownloaded = nullptr;
    whenLeaderboardScoreUploaded = nullptr;
    primitives_.reset();
    leaderboardProgressMs_ = 0;
    leaderboardProgressDated_ = true;
}

void SteamWrap::trace(const std::string& text) {
    if (whenTrace) whenTrace(text);
}

void SteamWrap::findLeaderboardIfNecessary(const std::string& name) {
    // Two checks: the board was already found, or a find for it is still queued. A find already
    // issued but not yet answered is in neither list.
    if (std::find(leaderboardIds.begin(), leaderboardIds.end(), name) != leaderboardIds.end()) return;
    if (std::find(leaderboardOps.begin(), leaderboardOps.end(), LeaderboardOp::find(name)) != leaderboardOps.end()) {
        return;
    }
    leaderboardOps.push_back(LeaderboardOp::find(name));
}

void SteamWrap::processNextLeaderboardOp() {
    // Whether or not anything gets issued, the next frame restamps the progress time.
    leaderboardProgressDated_ = false;  // an answer came, or a request: the next frame dates it
    // An operation whose primitive answers false is dropped and the next one goes at once.
    while (!leaderboardOps.empty()) {
        // Copied before pop_front, which would destroy the front element.
        const LeaderboardOp op = leaderboardOps.front();
        leaderboardOps.pop_front();
        if (issue(op)) return;  // its event issues the next one
    }
}

bool SteamWrap::issue(const LeaderboardOp& op) {
    switch (op.kind) {
        case LeaderboardOp::Kind::FIND:
            return report("Leaderboard.FIND", {op.name()}, primitives_->findLeaderboard(op.name()));
        case LeaderboardOp::Kind::UPLOAD:
            return report("Leaderboard.UPLOAD", {op.score.toString()},
                          primitives_->uploadScore(op.name(), op.score.score, op.score.detail));
        case LeaderboardOp::Kind::DOWNLOAD:
            // The range 0..0 is passed as the download range.
            return report("Leaderboard.DOWNLOAD", {op.name()}, primitives_->downloadScores(op.name(), 0, 0));
    }
    // Reached only for a kind outside the three listed; the caller then drops it and issues the
    // next.
    return false;
}

void SteamWrap::moveOnFromSilentLeaderboard(std::uint64_t nowMs) {
    if (!leaderboardProgressDated_) {
        // The first frame after progress only records the time. For example, a request at frame
        // time 1000 times out once a later frame reaches 31000 with operations still queued.
        leaderboardProgressMs_ = nowMs;
        leaderboardProgressDated_ = true;
        return;
    }
    // Operations wait in the list only while an issued one waits for its event.
    if (leaderboardOps.empty() || nowMs - leaderboardProgressMs_ < LEADERBOARD_ANSWER_TIMEOUT_MS) return;
    trace("[STEAM] no leaderboard answer for " + std::to_string(LEADERBOARD_ANSWER_TIMEOUT_MS) +
          " ms, going on with the next operation");
    processNextLeaderboardOp();
}

}  // namespace bh
