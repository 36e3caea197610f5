/*
 * Owns the SDL window and turns each batch of SDL events into the platform's RawInput records.
 * pollInput drains the whole SDL queue before translating, so each event can look at the one after
 * it; a key press takes its character from a text event that directly follows it. Some state lasts
 * across events and polls: the last clamped pointer position, which wheel events reuse; the
 * character each held key typed, so its release reports the same one; and a flag that lets only
 * one Close through per poll. The window also switches full screen, sets the cursor, reports DPI
 * and sleeps until the frame limiter's next frame.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "platform/Log.h"
#include "platform/sdl/SdlKeyMap.h"

namespace pf {
namespace {

// The first code point of a UTF-8 text (0 when empty or malformed).
std::uint32_t firstCodePoint(const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const unsigned lead = bytes[0];
    int extra = 0;
    std::uint32_t code = 0;
    // ASCII is its own code point, which also gives 0 for an empty text.
    if (lead < 0x80) return lead;
    // Two-, three- and four-byte sequences keep 5, 4 and 3 bits of the lead byte; e.g. C3 A9 gives
    // 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else
        return 0;
    for (int i = 1; i <= extra; ++i) {
        // A byte that is not of the form 10xxxxxx, including the terminating zero of a cut-off
        // sequence, ends decoding with 0 before anything past it is read.
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    return code;
}

MouseButton buttonFromSdl(std::uint8_t button) {
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    // Any other button, side buttons included, counts as left.
    return MouseButton::Left;
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullScreen) {
    // The video subsystem started here is stopped again either by the failure path below or by the
    // destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("Could not start the video system: ") + SDL_GetError());
    }
    // A press that ends outside the window must still report its release.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        // The error text is copied before SDL_QuitSubSystem runs, since that call could replace
        // it.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Could not open the window: " + error);
    }
    fullScreen_ = fullScreen;
}

SdlWindow::~SdlWindow() {
    if (handCursor_ != nullptr) {
        // The default cursor is set before the hand cursor is freed, so SDL is never left using a
        // freed cursor.
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(handCursor_);
    }
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::setCursor(Cursor cursor) {
    // Asking for the current cursor again does nothing; the hand cursor is created once and kept
    // until the window closes.
    if (cursor == cursor_) return;
    if (cursor == Cursor::Hand && handCursor_ == nullptr) {
        handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        if (handCursor_ == nullptr) return;  // a driver without cursors keeps the arrow
    }
    cursor_ = cursor;
    SDL_SetCursor(cursor == Cursor::Hand ? handCursor_ : SDL_GetDefaultCursor());
}

void SdlWindow::pollInput(std::vector<RawInput>& out) {
    // Close is reported at most once per poll, even when both SDL_QUIT and a window close event
    // arrive.
    closeSent_ = false;
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) events.push_back(event);
    for (std::size_t i = 0; i < events.size(); ++i) {
        translate(events[i], i + 1 < events.size() ? &events[i + 1] : nullptr, out);
    }
}

void SdlWindow::translate(const SDL_Event& event, const SDL_Event* next, std::vector<RawInput>& out) {
    switch (event.type) {
        case SDL_QUIT:
            if (!closeSent_) out.push_back({.kind = RawInput::Kind::Close});
            closeSent_ = true;
            break;
        case SDL_WINDOWEVENT: translateWindowEvent(event, out); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: translateKey(event, next, out); break;
        case SDL_MOUSEMOTION:
            // mouseInput clamps the position and remembers it for later wheel events.
            out.push_back(mouseInput(RawInput::Kind::MouseMove, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto kind = event.type == SDL_MOUSEBUTTONDOWN ? RawInput::Kind::MouseDown : RawInput::Kind::MouseUp;
            RawInput input = mouseInput(kind, event.button.x, event.button.y);
            input.button = buttonFromSdl(event.button.button);
            out.push_back(input);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int delta = event.wheel.y;
            // The flipped direction is undone, so a positive delta means the same direction on
            // every system.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta == 0) break;  // sideways scrolling means nothing to the game
            // Wheel events carry the last position seen by motion or button events, not a position
            // of their own.
            RawInput input{.kind = RawInput::Kind::MouseWheel, .x = mouseX_, .y = mouseY_};
            input.wheelDelta = delta;
            out.push_back(input);
            break;
        }
        default: break;
    }
}

void SdlWindow::translateWindowEvent(const SDL_Event& event, std::vector<RawInput>& out) {
    // Events for any other window are ignored.
    if (SDL_GetWindowFromID(event.window.windowID) != window_) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            RawInput input{.kind = RawInput::Kind::Resize};
            // For a size change, data1 and data2 hold the new width and height.
            input.width = event.window.data1;
            input.height = event.window.data2;
            out.push_back(input);
            break;
        }
        case SDL_WINDOWEVENT_LEAVE: out.push_back({.kind = RawInput::Kind::MouseLeave}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({.kind = RawInput::Kind::FocusLost}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({.kind = RawInput::Kind::FocusGained}); break;
        case SDL_WINDOWEVENT_CLOSE:
            if (!closeSent_) out.push_back({.kind = RawInput::Kind::Close});
            closeSent_ = true;
            break;
        default: break;
    }
}

void SdlWindow::translateKey(const SDL_Event& event, const SDL_Event* next, std::vector<RawInput>& out) {
    const SDL_Keysym& key = event.key.keysym;
    RawInput input{.kind = event.type == SDL_KEYDOWN ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp};
    input.keyCode = keyCodeFromSdl(key.sym);
    if (event.type == SDL_KEYDOWN) {
        // The text event that follows a key press knows the keyboard layout and shift state.
        input.charCode =
            next && next->type == SDL_TEXTINPUT ? firstCodePoint(next->text.text) : keyCharFromSdl(key.sym, key.mod);
        // A repeated press of the same key overwrites the earlier entry.
        typedByScancode_[key.scancode] = input.charCode;
    } else {
        // A release with no recorded press falls back to the key and modifiers at release time. A
        // found entry is erased, so the map holds only keys still held.
        const auto typed = typedByScancode_.find(key.scancode);
        input.charCode = typed != typedByScancode_.end() ? typed->second : keyCharFromSdl(key.sym, key.mod);
        if (typed != typedByScancode_.end()) typedByScancode_.erase(typed);
    }
    out.push_back(input);
}

RawInput SdlWindow::mouseInput(RawInput::Kind kind, int x, int y) {
    // While captured the pointer may report positions outside the window: keep the stage's
    // pointer on its edge.
    mouseX_ = std::clamp(x, 0, std::max(0, width() - 1));
    // e.g. a width of 800 turns x = 850 into 799 and x = -5 into 0; a zero-sized window keeps the
    // range at 0..0.
    mouseY_ = std::clamp(y, 0, std::max(0, height() - 1));
    return RawInput{.kind = kind, .x = mouseX_, .y = mouseY_};
}

int SdlWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int SdlWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

void SdlWindow::setFullScreen(bool on) {
    // fullScreen_ changes only after a successful switch, so a failed switch leaves the state as
    // it was and can be tried again.
    if (on == fullScreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        PF_LOG(std::string("Could not switch full screen: ") + SDL_GetError());
        return;
    }
    fullScreen_ = on;
}

double SdlWindow::screenDpi() const {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // An unknown display, a failed query, or a DPI that is not positive (including NaN) falls back
    // to 96.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) return 96;
    return dpi;
}

void SdlWindow::waitForNextFrame() {
    const auto wait = limiter_.waitBeforeNextFrame(FrameLimiter::Clock::now());
    // The limiter works out the wait from the current time; a zero or negative wait returns at
    // once.
    if (wait > FrameLimiter::Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace pf
