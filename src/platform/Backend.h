#pragma once
// The seams between the pure display layer and a concrete back end (SDL window or headless).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/FileBytes.h"
#include "platform/InputEvents.h"
#include "platform/RenderList.h"

namespace pf {

// Monotonic milliseconds since start, and wall-clock milliseconds since 1970 UTC.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t ms() const = 0;
    virtual double wallMs() const = 0;
};

// Decodes images (PNG) into bitmaps; returns nothing when the file is missing or unreadable.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual std::optional<Bitmap> decode(const std::vector<std::uint8_t>& fileBytes) = 0;
};

// Draws a frame's render list. Textures are uploaded once from bitmaps.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual TextureId createTexture(const Bitmap& bitmap) = 0;
    // A large image can reach the renderer over several frames: its texture is made with only its
    // first `rows` rows, the others follow through uploadRows before it is drawn. By default the
    // texture is made whole at once and uploadRows has nothing left to do.
    virtual TextureId createPartialTexture(const Bitmap& bitmap, int rows) {
        (void)rows;
        return createTexture(bitmap);
    }
    virtual void uploadRows(TextureId id, const Bitmap& bitmap, int firstRow, int rows) {
        (void)id, (void)bitmap, (void)firstRow, (void)rows;
    }
    virtual void updateTexture(TextureId id, const Bitmap& bitmap) = 0;
    // The pixels of a rectangle of the texture changed: they are the bitmap's there (the bitmap is
    // the texture's whole image, of its size). By default the whole texture is updated.
    virtual void updateRegion(TextureId id, const Bitmap& bitmap, int x, int y, int width, int height) {
        (void)x, (void)y, (void)width, (void)height;
        updateTexture(id, bitmap);
    }
    virtual void destroyTexture(TextureId id) = 0;
    virtual void draw(const RenderList& list) = 0;
    // True when a texture holds its own copy of what was uploaded to it and never reads the bitmap
    // again, so that a bitmap uploaded ahead can give its pixels back once its texture is complete.
    virtual bool texturesKeepPixels() const { return false; }
};

// Font metrics and glyph rasterisation for text fields.
struct FontLine {
    double width = 0;  // advance width of the text in pixels at the given size
};
class FontEngine {
public:
    virtual ~FontEngine() = default;
    // Width in pixels of one line of text at a pixel size.
    virtual double lineWidth(const std::string& utf8, double pixelSize) = 0;
    // Distance between baselines of consecutive lines at a pixel size.
    virtual double lineHeight(double pixelSize) = 0;
    // White text with coverage in alpha, sized to the text; empty bitmap for empty text.
    virtual Bitmap rasterize(const std::string& utf8, double pixelSize) = 0;
};

// Sound playback. A channel handle carries a generation: stopping or changing an old handle never
// touches a newer sound that reuses the same mixer channel.
struct SoundHandle {
    int channel = -1;
    std::uint64_t generation = 0;
    bool valid() const { return channel >= 0; }
};
using SoundId = int;  // -1 = not loaded
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Takes the file's bytes (moved in: a device may keep them while it decodes in the background).
    virtual SoundId load(std::vector<std::uint8_t> fileBytes, const std::string& name) = 0;
    // A long looping track. A device may stream it from its compressed bytes instead of decoding it
    // whole; then at most one such track sounds at a time, and starting one ends the other. The
    // default loads it as any sound.
    virtual SoundId loadMusic(std::vector<std::uint8_t> fileBytes, const std::string& name) {
        return load(std::move(fileBytes), name);
    }
    // The same for a sound file that the device reads itself: a device may read and decode it in
    // the background (and then a file that turns out unreadable never plays, with a log line). By
    // default it is read now; -1 when it cannot be.
    virtual SoundId loadFile(const std::string& filePath, const std::string& name) {
        std::optional<std::vector<std::uint8_t>> bytes = readFileBytes(filePath);
        return bytes ? load(std::move(*bytes), name) : -1;
    }
    // loops: 0 plays once, a negative number loops forever. Returns an invalid handle when no
    // channel is free or the sound is not loaded.
    virtual SoundHandle play(SoundId sound, int loops, double volume, double pan) = 0;
    virtual void stop(SoundHandle handle) = 0;
    virtual void setVolumePan(SoundHandle handle, double volume, double pan) = 0;
    virtual bool isPlaying(SoundHandle handle) const = 0;
    virtual void setChannelCount(int channels) = 0;
};

// The pointer's look over the window: the arrow, or the hand over something clickable.
enum class Cursor { Arrow, Hand };

// The window or its headless stand-in.
class Window {
public:
    virtual ~Window() = default;
    // Appends the OS events that arrived since the last call.
    virtual void pollInput(std::vector<RawInput>& out) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool fullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual double screenDpi() const = 0;
    // Raw pointer position in window pixels.
    virtual double mouseX() const = 0;
    virtual double mouseY() const = 0;
    // Waits until the next frame is due (60 frames per second at most).
    virtual void waitForNextFrame() = 0;
    // Called once a frame; a window without a pointer of its own ignores it.
    virtual void setCursor(Cursor) {}
};

// Operating-system services the game asks for.
class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual std::string osName() const = 0;
    // Opens an https address in the system browser, without a shell. Returns false when refused.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void showErrorBox(const std::string& message) = 0;
    // Folder for the player's files (ends with '/').
    virtual std::string userDataPath() const = 0;
    // Folder of the executable (ends with '/').
    virtual std::string basePath() const = 0;
};

}  // namespace pf
