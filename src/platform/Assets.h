#pragma once
// Asset files below one root folder. Callers name assets by relative paths ("assets/values.cfg");
// a path that could leave the root (absolute, or with a ".." part) is refused.

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Bitmap.h"

namespace pf {

// A required asset is missing, unreadable or refused; the message names the full path.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Assets {
public:
    // root: the folder holding assets/ ("" = the working directory). Without a decoder no bitmap
    // is ever found.
    Assets(std::string root, ImageDecoder* decoder);

    bool exists(const std::string& path) const;
    std::optional<std::string> text(const std::string& path) const;
    std::optional<std::vector<std::uint8_t>> bytes(const std::string& path) const;
    // Decoded image. With cache, one bitmap is shared by every caller of the path; without, a fresh
    // decode. Nothing when missing or undecodable.
    std::shared_ptr<Bitmap> bitmap(const std::string& path, bool cache = true);

    // Starts reading and decoding the image on a background thread, so that the first bitmap() of
    // the path (the cache's, or a fresh one) takes it ready, or waits for the rest of the work. For
    // large images the game will need soon; the decoder must work from any thread.
    void preload(const std::string& path);
    // Whether a preload of the path is still decoding (bitmap(path) would wait for it).
    bool decoding(const std::string& path) const;

    // As above, but a missing, unreadable or refused asset throws AssetError naming the full path.
    std::string requireText(const std::string& path) const;
    std::vector<std::uint8_t> requireBytes(const std::string& path) const;
    std::shared_ptr<Bitmap> requireBitmap(const std::string& path, bool cache = true);

    // The file a path names (absolute when the root is), for messages. Works for refused paths too.
    std::string fullPath(const std::string& path) const;
    // Whether a path stays inside the root: relative, not empty, no ".." part, no NUL byte.
    static bool isSafePath(const std::string& path);

    void clearCache() { cache_.clear(); }

private:
    std::shared_ptr<Bitmap> decode(const std::string& path) const;

    std::string root_;
    ImageDecoder* decoder_;
    std::map<std::string, std::shared_ptr<Bitmap>> cache_;
    std::map<std::string, std::future<std::shared_ptr<Bitmap>>> preloading_;
};

}  // namespace pf
