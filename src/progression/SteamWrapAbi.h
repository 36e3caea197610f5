#pragma once
// How the native wrapper library "steamwrap" meets the game: the fifteen functions it exports, by
// these names and with these C signatures, and the event it sends back. The library is a thin layer
// over the online service's client and is not part of the game; a build that ships the service puts
// it beside the executable (see README). Every function answers a truth value: non-zero for yes.
//
// Events reach the game only while SteamWrap_RunCallbacks runs, on the thread that called it. The
// texts of an event belong to the library and need only live until the event function returns.

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SteamWrapEvent {
    const char* type;  // "UserStatsReceived", "LeaderboardFound", ...; NULL reads as ""
    int success;       // non-zero: the request succeeded
    const char* data;  // the event's payload text; NULL reads as ""
} SteamWrapEvent;

typedef void (*SteamWrapEventFunction)(const SteamWrapEvent* event);

typedef int (*SteamWrap_Init_t)(SteamWrapEventFunction onEvent);
typedef int (*SteamWrap_Shutdown_t)(void);
typedef int (*SteamWrap_RunCallbacks_t)(void);
typedef int (*SteamWrap_RequestStats_t)(void);
typedef int (*SteamWrap_GetStat_t)(const char* name);
typedef int (*SteamWrap_SetStat_t)(const char* name, int value);
typedef int (*SteamWrap_SetAchievement_t)(const char* id);
typedef int (*SteamWrap_ClearAchievement_t)(const char* id);
typedef int (*SteamWrap_StoreStats_t)(void);
typedef int (*SteamWrap_FindLeaderboard_t)(const char* name);
typedef int (*SteamWrap_UploadScore_t)(const char* name, int score, int detail);
typedef int (*SteamWrap_DownloadScores_t)(const char* name, int rangeStart, int rangeEnd);
typedef int (*SteamWrap_RequestGlobalStats_t)(void);
typedef int (*SteamWrap_GetGlobalStat_t)(const char* name);
typedef int (*SteamWrap_IsSteamRunning_t)(void);

#ifdef __cplusplus
}
#endif
