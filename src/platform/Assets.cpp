/*
 * Reads asset files below a root folder, and checks every path with isSafePath before touching the
 * disk. Bitmaps go through the decoder and may be cached under their lexically normalised path.
 * preload starts a decode on a background thread, and the next bitmap() call for that path takes
 * the result and removes the pending entry. The require variants turn a missing result into
 * AssetError naming the full path.
 */
#include "platform/Assets.h"

#include <chrono>
#include <filesystem>
#include <utility>

#include "platform/FileBytes.h"

namespace pf {

Assets::Assets(std::string root, ImageDecoder* decoder) : root_(std::move(root)), decoder_(decoder) {}

// The check is purely lexical: "a/../b" is refused for its ".." part, and what the path leads to
// on disk is never inspected.
bool Assets::isSafePath(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    const std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_path()) return false;
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

// When absolute() fails, the joined path is used unresolved so a message can still be built.
// Normalising drops "." parts, so root "game" with "./assets/a.png" gives "game/assets/a.png".
std::string Assets::fullPath(const std::string& path) const {
    std::filesystem::path file = std::filesystem::path(root_) / path;
    std::error_code error;
    const auto absolute = std::filesystem::absolute(file, error);
    return (error ? file : absolute).lexically_normal().string();
}

bool Assets::exists(const std::string& path) const {
    std::error_code error;
    return isSafePath(path) && std::filesystem::is_regular_file(std::filesystem::path(root_) / path, error);
}

std::optional<std::vector<std::uint8_t>> Assets::bytes(const std::string& path) const {
    if (!isSafePath(path)) return std::nullopt;
    return readFileBytes((std::filesystem::path(root_) / path).string());
}

std::optional<std::string> Assets::text(const std::string& path) const {
    auto data = bytes(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

// The key is normalised, so "assets/./a.png" and "assets/a.png" share one entry. A pending preload
// is consumed even without cache, blocking in get() until its decode ends. A null result is never
// cached, so a later call decodes again.
std::shared_ptr<Bitmap> Assets::bitmap(const std::string& path, bool cache) {
    if (!isSafePath(path) || decoder_ == nullptr) return nullptr;
    const std::string key = std::filesystem::path(path).lexically_normal().string();
    if (const auto found = cache_.find(key); cache && found != cache_.end()) return found->second;
    std::shared_ptr<Bitmap> image;
    if (const auto early = preloading_.find(key); early != preloading_.end()) {
        image = early->second.get();
        preloading_.erase(early);
    } else {
        image = decode(path);
    }
    if (image && cache) cache_[key] = image;
    return image;
}

void Assets::preload(const std::string& path) {
    if (!isSafePath(path) || decoder_ == nullptr) return;
    const std::string key = std::filesystem::path(path).lexically_normal().string();
    // Skipping keys already cached or pending keeps at most one decode per path in flight; the
    // background task reads root_ and decoder_ through this.
    if (cache_.contains(key) || preloading_.contains(key)) return;
    preloading_.emplace(key, std::async(std::launch::async, [this, path] { return decode(path); }));
}

bool Assets::decoding(const std::string& path) const {
    if (!isSafePath(path)) return false;
    const auto early = preloading_.find(std::filesystem::path(path).lexically_normal().string());
    // A zero-length wait only polls the future, so this never blocks.
    return early != preloading_.end() && early->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::shared_ptr<Bitmap> Assets::decode(const std::string& path) const {
    const auto data = bytes(path);
    if (!data) return nullptr;
    auto decoded = decoder_->decode(*data);
    if (!decoded) return nullptr;
    return std::make_shared<Bitmap>(std::move(*decoded));
}

std::string Assets::requireText(const std::string& path) const {
    auto data = requireBytes(path);
    return std::string(data.begin(), data.end());
}

std::vector<std::uint8_t> Assets::requireBytes(const std::string& path) const {
    if (!isSafePath(path)) throw AssetError("Refused asset path outside the asset folder: " + path);
    auto data = bytes(path);
    if (!data) throw AssetError("Missing asset: " + fullPath(path));
    return std::move(*data);
}

// After a null bitmap, exists() separates a missing file from one that is present but yields no
// image, which picks the message.
std::shared_ptr<Bitmap> Assets::requireBitmap(const std::string& path, bool cache) {
    if (!isSafePath(path)) throw AssetError("Refused asset path outside the asset folder: " + path);
    if (decoder_ == nullptr) throw AssetError("No image decoder for asset: " + fullPath(path));
    auto image = bitmap(path, cache);
    if (image) return image;
    if (!exists(path)) throw AssetError("Missing asset: " + fullPath(path));
    throw AssetError("Unreadable image: " + fullPath(path));
}

}  // namespace pf
