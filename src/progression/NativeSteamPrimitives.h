#pragma once
// The primitives of the native wrapper library "steamwrap" (SteamWrapAbi.h), looked up by name in
// the library file. Loading takes all fifteen or none: a library that lacks one is not used.

#include <memory>
#include <string>

#include "platform/NativeLibrary.h"
#include "progression/SteamPrimitives.h"

namespace bh {

class NativeSteamPrimitives : public SteamPrimitives {
public:
    static constexpr const char* LIBRARY_NAME = "steamwrap";

    // The library file "steamwrap" has in `folder` ("libsteamwrap.so"); folder ends with '/'.
    static std::string libraryPath(const std::string& folder);
    // Opens the library at `path` and finds the fifteen primitives in their fixed order. Nothing,
    // with the reason in `error`, when the file can't be opened or a primitive is missing.
    static std::unique_ptr<NativeSteamPrimitives> load(const std::string& path, std::string& error);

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
    struct Functions {
        SteamWrap_Init_t init = nullptr;
        SteamWrap_Shutdown_t shutdown = nullptr;
        SteamWrap_RunCallbacks_t runCallbacks = nullptr;
        SteamWrap_RequestStats_t requestStats = nullptr;
        SteamWrap_GetStat_t getStat = nullptr;
        SteamWrap_SetStat_t setStat = nullptr;
        SteamWrap_SetAchievement_t setAchievement = nullptr;
        SteamWrap_ClearAchievement_t clearAchievement = nullptr;
        SteamWrap_StoreStats_t storeStats = nullptr;
        SteamWrap_FindLeaderboard_t findLeaderboard = nullptr;
        SteamWrap_UploadScore_t uploadScore = nullptr;
        SteamWrap_DownloadScores_t downloadScores = nullptr;
        SteamWrap_RequestGlobalStats_t requestGlobalStats = nullptr;
        SteamWrap_GetGlobalStat_t getGlobalStat = nullptr;
        SteamWrap_IsSteamRunning_t isSteamRunning = nullptr;
    };

    NativeSteamPrimitives(std::unique_ptr<pf::NativeLibrary> library, const Functions& functions)
        : library_(std::move(library)), f_(functions) {}

    std::unique_ptr<pf::NativeLibrary> library_;  // kept open while the functions are in use
    Functions f_;
};

}  // namespace bh
