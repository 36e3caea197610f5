#pragma once
// A window without a display: size, DPI and full screen are settable, and input is whatever a test
// or input script queues. Queued input reaches the game at the next frame's poll, as OS events would.

#include <cstdint>
#include <deque>

#include "platform/Backend.h"

namespace pf {

class HeadlessWindow : public Window {
public:
    HeadlessWindow(int width = 1280, int height = 720, double dpi = 96);

    void pollInput(std::vector<RawInput>& out) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool fullScreen() const override { return fullScreen_; }
    // Records the state and queues a resize to the full-screen size, or back to the windowed size.
    void setFullScreen(bool on) override;
    double screenDpi() const override { return dpi_; }
    double mouseX() const override { return mouseX_; }
    double mouseY() const override { return mouseY_; }
    void waitForNextFrame() override {}
    void setCursor(Cursor cursor) override { cursor_ = cursor; }
    // The cursor the game asked for last.
    Cursor cursor() const { return cursor_; }

    void setScreenDpi(double dpi) { dpi_ = dpi; }
    void setFullScreenSize(int width, int height);
    // The user resizing the window: a resize event with the new size.
    void resize(int width, int height);

    // Injection. A key down with repeats > 0 is followed by that many auto-repeat key downs, as an
    // OS delivers for a held key.
    void inject(const RawInput& input);
    void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0, int repeats = 0);
    void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);
    void mouseMove(double x, double y);
    void mouseDown(double x, double y, MouseButton button = MouseButton::Left);
    void mouseUp(double x, double y, MouseButton button = MouseButton::Left);
    void wheel(double x, double y, int delta);
    void mouseLeave();
    void focusLost();
    void focusGained();
    void close();
    std::size_t pendingInput() const { return queue_.size(); }
    // Whether a close event has been handed to the game.
    bool closeDelivered() const { return closeDelivered_; }

private:
    int width_;
    int height_;
    double dpi_;
    bool fullScreen_ = false;
    int windowedWidth_;
    int windowedHeight_;
    int fullScreenWidth_ = 1920;
    int fullScreenHeight_ = 1080;
    double mouseX_ = 0;
    double mouseY_ = 0;
    bool closeDelivered_ = false;
    Cursor cursor_ = Cursor::Arrow;
    std::deque<RawInput> queue_;
};

}  // namespace pf
