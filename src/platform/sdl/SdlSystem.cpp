/*
 * Finds the folders the game reads from and writes to, names the operating system, and passes
 * addresses and error messages to the desktop. The constructor settles the player's folder once.
 * An override folder is created if given; otherwise the per-user data folder is asked for. If
 * either way fails, the executable's folder is used instead. Folder paths handed out here end with
 * '/', so callers can append file names directly.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#if __has_include(<sys/utsname.h>)
#include <sys/utsname.h>
// Lets osName report the kernel name and release rather than SDL's platform name.
#define BRENHAVLIN_HAS_UNAME 1
#endif

#include "platform/Log.h"
#include "platform/sdl/UrlPolicy.h"

namespace pf {
namespace {

std::string withSlash(std::string path) {
    // An empty path stays empty, so callers can still see the failure; e.g. "/home/a" becomes
    // "/home/a/".
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string createdFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    std::error_code checked;
    // Success is judged by whether the folder exists afterwards, so one that already existed
    // counts as made; the creation error only feeds the message.
    if (!std::filesystem::is_directory(path, checked)) {
        PF_LOG("Could not create the folder " + path + (error ? ": " + error.message() : ""));
        return "";
    }
    return withSlash(path);
}

}  // namespace

std::string sdlPrefPath(const std::string& organisation, const std::string& application) {
    // SDL would take an empty XDG_DATA_HOME literally and write below the file-system root.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Only a set-but-empty XDG_DATA_HOME with a non-empty HOME takes this path; e.g. HOME=/home/a,
    // organisation "org", application "app" gives /home/a/.local/share/org/app/. An unset variable
    // is left to SDL.
    if (dataHome && *dataHome == '\0' && home && *home != '\0') {
        std::string path = withSlash(home) + ".local/share/";
        if (!organisation.empty()) path += organisation + "/";
        return createdFolder(path + application);
    }
    // An empty organisation is passed as null, so SDL builds the path from the application alone.
    char* found = SDL_GetPrefPath(organisation.empty() ? nullptr : organisation.c_str(), application.c_str());
    if (!found) {
        PF_LOG(std::string("No folder for the player's files: ") + SDL_GetError());
        return "";
    }
    std::string path = withSlash(found);
    // The path is copied into the std::string before SDL's buffer is freed.
    SDL_free(found);
    return path;
}

std::string executableFolder() {
    char* found = SDL_GetBasePath();
    if (!found) return "./";
    std::string path = withSlash(found);
    SDL_free(found);
    return path;
}

SdlSystem::SdlSystem(std::string organisation, std::string application, std::string userDirOverride) {
    userDataPath_ = userDirOverride.empty() ? sdlPrefPath(organisation, application) : createdFolder(userDirOverride);
    // Both lookups return empty on failure, and the executable's folder then takes their place.
    if (userDataPath_.empty()) userDataPath_ = executableFolder();
}

std::string SdlSystem::osName() const {
#ifdef BRENHAVLIN_HAS_UNAME
    utsname names{};
    if (uname(&names) == 0) return std::string(names.sysname) + " " + names.release;
#endif
    // Also reached when uname fails.
    return SDL_GetPlatform();
}

bool SdlSystem::openUrl(const std::string& url) {
    // The policy check comes first, so a refused address never reaches the browser; both kinds of
    // failure are logged and return false.
    if (!isOpenableUrl(url)) {
        PF_LOG("Refused to open the address " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        PF_LOG("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void showErrorDialog(const std::string& message) {
    std::fprintf(stderr, "Error: %s\n", message.c_str());
    std::fflush(stderr);
    // Standard error is written and flushed first, so the message is seen even when no message box
    // can be shown.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr);
}

void SdlSystem::showErrorBox(const std::string& message) { showErrorDialog(message); }

std::string SdlSystem::basePath() const { return executableFolder(); }

}  // namespace pf
