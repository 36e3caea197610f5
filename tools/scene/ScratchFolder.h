#pragma once
// A new, empty folder of its own under the system's temporary folder, removed with everything in it
// when the object goes. Each running scene keeps its player files there, so that two scenes (a
// screenshot while a benchmark runs) never share a save store.

#include <string>

namespace bh::scene {

class ScratchFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace bh::scene
