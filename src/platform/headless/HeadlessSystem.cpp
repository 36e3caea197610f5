/*
 * Stands in for operating-system services: it records addresses and error messages instead of
 * acting on them, and ends both folder paths with a slash.
 */
#include "platform/headless/HeadlessSystem.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/sdl/UrlPolicy.h"

namespace pf {
namespace {

// An empty path stays empty, and "a/b" becomes "a/b/".
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

HeadlessSystem::HeadlessSystem(std::string userDataPath, std::string basePath, std::string osName)
    : userDataPath_(withSlash(std::move(userDataPath))),
      basePath_(withSlash(std::move(basePath))),
      osName_(std::move(osName)) {
    std::error_code error;
    // If the folder cannot be created, the failure is only logged and the object is still built.
    if (!userDataPath_.empty()) std::filesystem::create_directories(userDataPath_, error);
    if (error) PF_LOG("Could not create the folder " + userDataPath_ + ": " + error.message());
}

bool HeadlessSystem::openUrl(const std::string& url) {
    // A refused address is logged and returns false, and it is not added to openedUrls_.
    if (!isOpenableUrl(url)) {
        PF_LOG("Refused to open the address " + url);
        return false;
    }
    openedUrls_.push_back(url);
    return true;
}

void HeadlessSystem::showErrorBox(const std::string& message) {
    errorBoxes_.push_back(message);
    std::fprintf(stderr, "Error: %s\n", message.c_str());
    std::fflush(stderr);
}

}  // namespace pf
