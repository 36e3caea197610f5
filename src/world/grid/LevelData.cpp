/*
 * Reads level images through a replaceable loader held in a function-local static. The
 * registration clears the loader on reset and reports at start whether none is installed. The
 * constructor builds the path, asks the loader for the image, requires it to be non-empty and no
 * larger than kMaxSide on either side, and keeps the bitmap.
 */
#include "world/grid/LevelData.h"

#include <string>
#include <utility>

#include "core/ServiceRegistry.h"
#include "platform/Assets.h"
#include "world/grid/LevelError.h"

namespace bh {

namespace {

LevelData::Loader& loader() {
    static LevelData::Loader installed;
    return installed;
}

const ServiceRegistration kRegistration({
    .name = "LevelData",
    .reset = &LevelData::resetLoader,
    .atStart = [] { return !LevelData::hasLoader(); },
});

}  // namespace

LevelData::LevelData(const std::string& name) {
    const std::string path = pathOf(name);
    // With no loader installed, every image counts as missing.
    std::optional<pf::Bitmap> image = loader() ? loader()(path) : std::nullopt;
    // A zero-sized image is rejected as unreadable.
    if (!image || image->width() <= 0 || image->height() <= 0) {
        throw LevelError("The level image \"" + path + "\" is missing or unreadable.");
    }
    if (image->width() > kMaxSide || image->height() > kMaxSide) {
        throw LevelError("The level image \"" + path + "\" is larger than " + std::to_string(kMaxSide) + " x " +
                         std::to_string(kMaxSide) + " pixels.");
    }
    bitmap_ = std::move(*image);
}

std::string LevelData::pathOf(const std::string& name) { return "assets/images/" + name + ".png"; }

void LevelData::setLoader(Loader newLoader) { loader() = std::move(newLoader); }

void LevelData::resetLoader() { loader() = nullptr; }

bool LevelData::hasLoader() { return static_cast<bool>(loader()); }

LevelData::Loader LevelData::loaderFrom(pf::Assets& assets) {
    // The asset library is captured by reference, so it must outlive the loader. The bitmap is
    // copied out of the shared pointer, so each level holds its own pixels.
    return [&assets](const std::string& path) -> std::optional<pf::Bitmap> {
        const std::shared_ptr<pf::Bitmap> image = assets.bitmap(path, false);
        if (image == nullptr) return std::nullopt;
        return *image;
    };
}

}  // namespace bh
