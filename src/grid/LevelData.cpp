/*
 * Loads a level image through a loader shared by all LevelData objects. The constructor turns the
 * level name into a path and asks the installed loader for a bitmap, which it keeps. It throws
 * LevelError when no usable image comes back.
 */
#include "grid/LevelData.h"

#include <utility>

#include "grid/LevelError.h"
#include "platform/sdl/PngFile.h"

namespace bh {

namespace {

LevelData::Loader readFromFile() {
    return [](const std::string& path) { return pf::readPngFile(path); };
}

LevelData::Loader& loader() {
    // Built on first use, so the file reader is in place even if setLoader is never called.
    static LevelData::Loader installed = readFromFile();
    return installed;
}

}  // namespace

LevelData::LevelData(const std::string& name) {
    const std::string path = pathOf(name);
    std::optional<pf::Bitmap> image = loader()(path);
    // A decoded image with zero width or height also counts as unreadable.
    if (!image || image->width() <= 0 || image->height() <= 0) {
        throw LevelError("The level image \"" + path + "\" is missing or unreadable.");
    }
    bitmap_ = std::move(*image);
}

std::string LevelData::pathOf(const std::string& name) { return "assets/images/" + name + ".png"; }

void LevelData::setLoader(Loader newLoader) { loader() = std::move(newLoader); }

void LevelData::resetLoader() { loader() = readFromFile(); }

}  // namespace bh
