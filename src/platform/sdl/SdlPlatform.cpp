/*
 * Builds every SDL-backed part of the platform for one window and returns them in Platform::Parts.
 * The renderer is chosen only once the window exists. A sound device that will not open falls back
 * to silence instead of stopping the start. Errors from the window, renderer or font constructors
 * propagate to the caller.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/sdl/GraphicsDevice.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFontEngine.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSurfaceRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SilentAudio.h"
#include "platform/sdl/SystemClock.h"

namespace pf {
namespace {

// SDL's renderer where a graphics device can draw, or where the player names one in
// SDL_RENDER_DRIVER; otherwise the game's own software rasteriser (see SdlSurfaceRenderer).
std::unique_ptr<Renderer> rendererFor(SdlWindow& window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // A non-empty SDL_RENDER_DRIVER hint forces SDL's renderer even without a graphics device. An
    // empty hint counts as unset.
    if (hasGraphicsDevice() || (asked != nullptr && *asked != '\0')) return SdlRenderer::forWindow(window);
    PF_LOG("Renderer: the game's own software rasteriser (no graphics device)");
    return std::make_unique<SdlSurfaceRenderer>(window);
}

}  // namespace

Platform::Parts createSdlPlatformParts(const std::string& title, const SdlPlatformOptions& options) {
    Platform::Parts parts;
    auto window = std::make_unique<SdlWindow>(title, options.width, options.height, options.fullScreen);
    // The renderer is made from the window before the pointer moves into parts. Moving the
    // unique_ptr leaves the window object where it is, so the reference stays valid.
    parts.renderer = rendererFor(*window);
    parts.window = std::move(window);
    parts.fonts = std::make_unique<SdlFontEngine>();
    // A null result means no sound device opened.
    parts.audio = SdlAudio::open();
    if (!parts.audio) {
        PF_LOG("Running without sound");
        parts.audio = std::make_unique<SilentAudio>();
    }
    parts.images = std::make_unique<SdlImageDecoder>();
    parts.system = std::make_unique<SdlSystem>(options.organisation, options.application, options.userDir);
    parts.clock = std::make_unique<SystemClock>();
    // The asset root comes from the system part, so this line must stay after that part is
    // created.
    parts.assetRoot = parts.system->basePath();
    return parts;
}

}  // namespace pf
