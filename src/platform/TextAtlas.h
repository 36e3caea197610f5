#pragma once
// The rasterised lines of text fields (white coverage, tinted when drawn), packed into one shared
// texture, so that text drawn one line after another reaches the renderer as one batch.
//
// Lines are packed on shelves (rows of similar height), each inside a border that repeats its edge
// texels, so a filtered sample at a line's edge reads what it would read from a texture of its own.
// A new line's pixels reach the texture as one rectangle upload. A line not drawn for kKeepFrames
// frames is dropped and its space lies unused until the atlas is packed anew: that happens at the
// start of a frame after one that found the atlas full while enough space lay unused (no vertex
// of the frame being built points into the atlas then). The lines drawn in the frame before are
// kept; a line that does not fit gets a texture of its own, as a line wider than the atlas does.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"

namespace pf {

class TextAtlas {
public:
    static constexpr int kWidth = 1024;  // powers of two: texel edges are exact texture coordinates
    static constexpr int kHeight = 512;
    static constexpr std::uint64_t kKeepFrames = 120;

    explicit TextAtlas(Renderer& renderer);
    ~TextAtlas();  // frees the textures of lines outside the atlas, and the atlas's
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Where a drawn line's pixels are: a texture and the rectangle of it, in pixels and as texture
    // coordinates. An empty line (no pixels) has no texture.
    struct Region {
        TextureId texture = kNoTexture;
        int width = 0;
        int height = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    // A line of text rasterised at a pixel size, from the atlas or the font engine, for this frame.
    Region line(FontEngine& fonts, std::string_view text, double pixelSize);
    // Ends a frame: lines not drawn for kKeepFrames frames are dropped.
    void endFrame();

    std::size_t lines() const { return lines_.size(); }
    // Lines that lie outside the atlas, each in a texture of its own.
    std::size_t linesOutside() const;
    // Times the atlas was packed anew, and the atlas's texture (none before the first line).
    std::size_t repacks() const { return repacks_; }
    TextureId texture() const { return texture_; }

private:
    struct Key {
        std::string text;
        double pixelSize = 0;
    };
    struct KeyView {
        std::string_view text;
        double pixelSize = 0;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& lhs, const B& rhs) const {
            if (lhs.pixelSize != rhs.pixelSize) return lhs.pixelSize < rhs.pixelSize;
            return std::string_view(lhs.text) < std::string_view(rhs.text);
        }
    };
    struct Line {
        int x = 0, y = 0;  // the pixels' top left in the atlas, inside the border
        int width = 0, height = 0;
        // A line outside the atlas keeps its pixels and has a texture of its own.
        Bitmap own;
        TextureId ownTexture = kNoTexture;
        std::uint64_t lastDrawn = 0;
        bool inAtlas() const { return ownTexture == kNoTexture; }
    };
    struct Shelf {
        int y = 0;
        int height = 0;  // border included
        int used = 0;    // width taken from the left
    };

    void createAtlas();
    // A place for width x height pixels (border excluded) on the shelves; false when full.
    bool place(int width, int height, int& x, int& y);
    // Puts the pixels at (x, y) of the atlas image with their border.
    void paste(const Bitmap& pixels, int x, int y);
    void store(Line& line, Bitmap pixels);
    void giveOwnTexture(Line& line, Bitmap pixels);
    void dropOwnTexture(Line& line);
    void repack();
    Region regionOf(const Line& line) const;

    Renderer& renderer_;
    Bitmap atlas_;  // the texture's image
    TextureId texture_ = kNoTexture;
    std::vector<Shelf> shelves_;
    int shelvesBottom_ = 0;
    std::size_t usedArea_ = 0;    // of the lines in the atlas, borders included
    bool fullThisFrame_ = false;  // a line that could have fitted did not, with space to win back
    bool repackDue_ = false;
    std::size_t repacks_ = 0;
    std::map<Key, Line, KeyLess> lines_;
    std::uint64_t frame_ = 0;
};

}  // namespace pf
