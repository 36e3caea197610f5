#pragma once
// Operating-system services for headless runs: addresses and error boxes are recorded, never shown.

#include <string>
#include <vector>

#include "platform/Backend.h"

namespace pf {

class HeadlessSystem : public SystemServices {
public:
    // userDataPath: the folder for the player's files (created); basePath: where the program lies.
    HeadlessSystem(std::string userDataPath, std::string basePath = "./", std::string osName = "Headless");

    std::string osName() const override { return osName_; }
    // Records the address; accepts exactly what the real browser opener accepts (https only).
    bool openUrl(const std::string& url) override;
    // Records the message and writes "Error: <message>" to standard error: there is no box to show.
    void showErrorBox(const std::string& message) override;
    std::string userDataPath() const override { return userDataPath_; }
    std::string basePath() const override { return basePath_; }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::vector<std::string>& errorBoxes() const { return errorBoxes_; }

private:
    std::string userDataPath_;
    std::string basePath_;
    std::string osName_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> errorBoxes_;
};

}  // namespace pf
