/*
 * Binds the native wrapper library's fifteen exported functions to typed pointers and forwards
 * each virtual call to its pointer. load opens the library, looks every name up through find and,
 * only when all are found, passes the library and the filled Functions to the private constructor,
 * so one object holds both the handle and the pointers taken from it. Each forwarder turns the C
 * result into a bool, any nonzero value being true.
 */
#include "progression/NativeSteamPrimitives.h"

#include <utility>

namespace bh {
namespace {

// Finds one primitive; false (and the reason) when the library has none of that name.
template <typename Function>
bool find(const pf::NativeLibrary& library, const char* name, Function& out, std::string& error) {
    // A null address is the only failure test; the reason comes back from library.function through
    // error.
    void* address = library.function(name, error);
    if (address == nullptr) return false;
    // The cast targets the exact pointer type of the Functions member, deduced from out; calling
    // it relies on the export having that signature.
    out = reinterpret_cast<Function>(address);
    return true;
}

}  // namespace

std::string NativeSteamPrimitives::libraryPath(const std::string& folder) {
    // Plain concatenation: a folder without its trailing '/' would run into the name, as in
    // "binlibsteamwrap.so".
    return folder + pf::NativeLibrary::fileName(LIBRARY_NAME);
}

std::unique_ptr<NativeSteamPrimitives> NativeSteamPrimitives::load(const std::string& path, std::string& error) {
    std::unique_ptr<pf::NativeLibrary> library = pf::NativeLibrary::open(path, error);
    if (library == nullptr) return nullptr;
    // Filled locally and handed over only when complete, so no object ever holds a null pointer.
    Functions f;
    // In the library's fixed order; the first one missing stops the loading.
    const bool complete = find(*library, "SteamWrap_Init", f.init, error) &&
                          find(*library, "SteamWrap_Shutdown", f.shutdown, error) &&
                          find(*library, "SteamWrap_RunCallbacks", f.runCallbacks, error) &&
                          find(*library, "SteamWrap_RequestStats", f.requestStats, error) &&
                          find(*library, "SteamWrap_GetStat", f.getStat, error) &&
                          find(*library, "SteamWrap_SetStat", f.setStat, error) &&
                          find(*library, "SteamWrap_SetAchievement", f.setAchievement, error) &&
                          find(*library, "SteamWrap_ClearAchievement", f.clearAchievement, error) &&
                          find(*library, "SteamWrap_StoreStats", f.storeStats, error) &&
                          find(*library, "SteamWrap_FindLeaderboard", f.findLeaderboard, error) &&
                          find(*library, "SteamWrap_UploadScore", f.uploadScore, error) &&
                          find(*library, "SteamWrap_DownloadScores", f.downloadScores, error) &&
                          find(*library, "SteamWrap_RequestGlobalStats", f.requestGlobalStats, error) &&
                          find(*library, "SteamWrap_GetGlobalStat", f.getGlobalStat, error) &&
                          find(*library, "SteamWrap_IsSteamRunning", f.isSteamRunning, error);
    // On a missing primitive the opened library is released with its unique_ptr here, and error
    // keeps the reason from the failed lookup.
    if (!complete) return nullptr;
    // The constructor is private, out of make_unique's reach, so new is wrapped directly.
    return std::unique_ptr<NativeSteamPrimitives>(new NativeSteamPrimitives(std::move(library), f));
}

bool NativeSteamPrimitives::init(SteamWrapEventFunction onEvent) { return f_.init(onEvent) != 0; }
bool NativeSteamPrimitives::shutdown() { return f_.shutdown() != 0; }
bool NativeSteamPrimitives::runCallbacks() { return f_.runCallbacks() != 0; }
bool NativeSteamPrimitives::requestStats() { return f_.requestStats() != 0; }
// Strings are passed as c_str(), valid only while the call lasts.
bool NativeSteamPrimitives::getStat(const std::string& name) { return f_.getStat(name.c_str()) != 0; }
bool NativeSteamPrimitives::setStat(const std::string& name, int value) { return f_.setStat(name.c_str(), value) != 0; }
bool NativeSteamPrimitives::setAchievement(const std::string& id) { return f_.setAchievement(id.c_str()) != 0; }
bool NativeSteamPrimitives::clearAchievement(const std::string& id) { return f_.clearAchievement(id.c_str()) != 0; }
bool NativeSteamPrimitives::storeStats() { return f_.storeStats() != 0; }
bool NativeSteamPrimitives::findLeaderboard(const std::string& name) { return f_.findLeaderboard(name.c_str()) != 0; }
bool NativeSteamPrimitives::uploadScore(const std::string& name, int score, int detail) {
    return f_.uploadScore(name.c_str(), score, detail) != 0;
}
bool NativeSteamPrimitives::downloadScores(const std::string& name, int rangeStart, int rangeEnd) {
    return f_.downloadScores(name.c_str(), rangeStart, rangeEnd) != 0;
}
bool NativeSteamPrimitives::requestGlobalStats() { return f_.requestGlobalStats() != 0; }
bool NativeSteamPrimitives::getGlobalStat(const std::string& name) { return f_.getGlobalStat(name.c_str()) != 0; }
bool NativeSteamPrimitives::isSteamRunning() { return f_.isSteamRunning() != 0; }

}  // namespace bh
