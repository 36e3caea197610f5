#pragma once
// Operating-system services through SDL: OS name, browser, error box, the program's folders.

#include <string>

#include "platform/Backend.h"

namespace pf {

class SdlSystem : public SystemServices {
public:
    // The player's files go to the per-user data folder for organisation/application, or to
    // userDirOverride when that is not empty (the folder is created).
    SdlSystem(std::string organisation, std::string application, std::string userDirOverride = "");

    std::string osName() const override;
    bool openUrl(const std::string& url) override;
    // Writes "Error: <message>" to standard error and shows a message box titled "Error".
    void showErrorBox(const std::string& message) override;
    std::string userDataPath() const override { return userDataPath_; }
    std::string basePath() const override;

private:
    std::string userDataPath_;
};

// The per-user data folder (ends with '/'), created if needed; an empty XDG_DATA_HOME counts as unset.
// Empty when none can be found or made.
std::string sdlPrefPath(const std::string& organisation, const std::string& application);

// "Error: <message>" on standard error and a message box titled "Error" (when a display can show one).
void showErrorDialog(const std::string& message);

// The folder of the running executable (ends with '/'); "./" when unknown.
std::string executableFolder();

}  // namespace pf
