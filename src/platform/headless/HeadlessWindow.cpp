/*
 * Turns test calls into RawInput events on a queue, and applies each event's effect on the window
 * state only when pollInput hands that event to the game. Mouse events move the tracked pointer,
 * resize events change the size, and a close event sets the delivered flag. As a result, width(),
 * mouseX() and closeDelivered() report what the game has already seen, not what is still queued.
 * setFullScreen changes its flag at once, but the size changes only through the resize event it
 * queues.
 */
#include "platform/headless/HeadlessWindow.h"

namespace pf {
namespace {

// The button defaults to Left, so move and wheel events carry Left as well.
RawInput pointer(RawInput::Kind kind, double x, double y, MouseButton button = MouseButton::Left) {
    RawInput input{.kind = kind, .x = x, .y = y};
    input.button = button;
    return input;
}

RawInput key(RawInput::Kind kind, std::uint32_t keyCode, std::uint32_t charCode) {
    RawInput input{.kind = kind};
    input.keyCode = keyCode;
    input.charCode = charCode;
    return input;
}

}  // namespace

HeadlessWindow::HeadlessWindow(int width, int height, double dpi)
    : width_(width), height_(height), dpi_(dpi), windowedWidth_(width), windowedHeight_(height) {}

void HeadlessWindow::pollInput(std::vector<RawInput>& out) {
    while (!queue_.empty()) {
        // The event is copied before pop_front, because popping destroys the front element.
        const RawInput input = queue_.front();
        queue_.pop_front();
        switch (input.kind) {
            case RawInput::Kind::MouseMove:
            case RawInput::Kind::MouseDown:
            case RawInput::Kind::MouseUp:
            case RawInput::Kind::MouseWheel:
                mouseX_ = input.x;
                mouseY_ = input.y;
                break;
            case RawInput::Kind::Resize:
                width_ = input.width;
                height_ = input.height;
                break;
            case RawInput::Kind::Close: closeDelivered_ = true; break;
            // Key, focus and leave events pass through without changing any window state.
            default: break;
        }
        out.push_back(input);
    }
}

void HeadlessWindow::setFullScreen(bool on) {
    // Calling again with the current state queues nothing.
    if (on == fullScreen_) return;
    fullScreen_ = on;
    // The windowed size is saved only when entering full screen, taken from the size the game last
    // polled.
    if (on) {
        windowedWidth_ = width_;
        windowedHeight_ = height_;
    }
    RawInput input{.kind = RawInput::Kind::Resize};
    // For example, with a 1280x720 window, turning on queues a 1920x1080 resize, and turning off
    // queues 1280x720 again.
    input.width = on ? fullScreenWidth_ : windowedWidth_;
    input.height = on ? fullScreenHeight_ : windowedHeight_;
    queue_.push_back(input);
}

// Nothing is queued here; the new size is used at the next setFullScreen(true).
void HeadlessWindow::setFullScreenSize(int width, int height) {
    fullScreenWidth_ = width;
    fullScreenHeight_ = height;
}

// width_ stays the same until pollInput delivers this event.
void HeadlessWindow::resize(int width, int height) {
    RawInput input{.kind = RawInput::Kind::Resize};
    input.width = width;
    input.height = height;
    queue_.push_back(input);
}

void HeadlessWindow::inject(const RawInput& input) { queue_.push_back(input); }

void HeadlessWindow::keyDown(std::uint32_t keyCode, std::uint32_t charCode, int repeats) {
    // The loop uses <=, so repeats 2 queues three key downs: the first press and two auto-repeats.
    // A negative value queues none.
    for (int i = 0; i <= repeats; ++i) queue_.push_back(key(RawInput::Kind::KeyDown, keyCode, charCode));
}

void HeadlessWindow::keyUp(std::uint32_t keyCode, std::uint32_t charCode) {
    queue_.push_back(key(RawInput::Kind::KeyUp, keyCode, charCode));
}

void HeadlessWindow::mouseMove(double x, double y) { queue_.push_back(pointer(RawInput::Kind::MouseMove, x, y)); }

void HeadlessWindow::mouseDown(double x, double y, MouseButton button) {
    queue_.push_back(pointer(RawInput::Kind::MouseDown, x, y, button));
}

void HeadlessWindow::mouseUp(double x, double y, MouseButton button) {
    queue_.push_back(pointer(RawInput::Kind::MouseUp, x, y, button));
}

// The wheel event also moves the tracked pointer to (x, y) once it is polled.
void HeadlessWindow::wheel(double x, double y, int delta) {
    RawInput input = pointer(RawInput::Kind::MouseWheel, x, y);
    input.wheelDelta = delta;
    queue_.push_back(input);
}

// These events carry only their kind.
void HeadlessWindow::mouseLeave() { queue_.push_back({.kind = RawInput::Kind::MouseLeave}); }
void HeadlessWindow::focusLost() { queue_.push_back({.kind = RawInput::Kind::FocusLost}); }
void HeadlessWindow::focusGained() { queue_.push_back({.kind = RawInput::Kind::FocusGained}); }
void HeadlessWindow::close() { queue_.push_back({.kind = RawInput::Kind::Close}); }

}  // namespace pf
