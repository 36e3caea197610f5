#pragma once
// The game window: OS events translated to RawInput, full screen, DPI and the 60 fps pace.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/sdl/FrameLimiter.h"

struct SDL_Cursor;
struct SDL_Window;
union SDL_Event;

namespace pf {

class SdlWindow : public Window {
public:
    // Opens a resizable window; throws std::runtime_error when it cannot.
    SdlWindow(const std::string& title, int width, int height, bool fullScreen);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void pollInput(std::vector<RawInput>& out) override;
    int width() const override;
    int height() const override;
    bool fullScreen() const override { return fullScreen_; }
    void setFullScreen(bool on) override;
    double screenDpi() const override;
    double mouseX() const override { return mouseX_; }
    double mouseY() const override { return mouseY_; }
    void waitForNextFrame() override;
    void setCursor(Cursor cursor) override;

    SDL_Window* native() const { return window_; }

private:
    void translate(const SDL_Event& event, const SDL_Event* next, std::vector<RawInput>& out);
    void translateWindowEvent(const SDL_Event& event, std::vector<RawInput>& out);
    void translateKey(const SDL_Event& event, const SDL_Event* next, std::vector<RawInput>& out);
    RawInput mouseInput(RawInput::Kind kind, int x, int y);

    SDL_Window* window_ = nullptr;
    bool fullScreen_ = false;
    double mouseX_ = 0;
    double mouseY_ = 0;
    bool closeSent_ = false;
    Cursor cursor_ = Cursor::Arrow;
    SDL_Cursor* handCursor_ = nullptr;  // made on first use
    // The character each held key typed, by scancode, so its key up reports the same one.
    std::map<int, std::uint32_t> typedByScancode_;
    FrameLimiter limiter_;
};

}  // namespace pf
