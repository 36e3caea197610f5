#pragma once
// The program's way into the game, once the window is ready: the root display container on the
// stage, the window that full screen switches, and the main sprite.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Sprite.h"
#include "shell/Main.h"

namespace pf {
class Platform;
}

namespace bh {

class ApplicationMain {
public:
    // The platform must outlive this object.
    ApplicationMain(pf::Platform& platform, Main::StartOptions options);
    ~ApplicationMain();
    ApplicationMain(const ApplicationMain&) = delete;
    ApplicationMain& operator=(const ApplicationMain&) = delete;

    // The container the main sprite scales to the window; the game and the interface live in it.
    pf::Sprite& root() { return *_root; }
    Main& main() { return *main_; }

    // "YYYY-MM-DD" of a compiler date ("Jan 28 2014"); the text unchanged when it is not one.
    static std::string isoDate(std::string_view compilerDate);

private:
    pf::Platform& platform_;
    std::unique_ptr<pf::Sprite> _root;
    std::unique_ptr<Main> main_;
};

}  // namespace bh
