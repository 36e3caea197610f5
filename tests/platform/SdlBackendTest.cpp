// The SDL back end's own translations and policies, driven through SDL with the dummy drivers.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/DriverWarmUp.h"
#include "platform/sdl/FrameLimiter.h"
#include "platform/sdl/GraphicsDevice.h"
#include "platform/sdl/SdlFontEngine.h"
#include "platform/sdl/SdlKeyMap.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSurfaceRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/UrlPolicy.h"

namespace {

using pf::RawInput;

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    // Remembers the old value, if there is one, before changing it. A null value unsets the
    // variable instead of setting it.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Restores the old value, or unsets the variable when there was none before.
    ~ScopedEnv() { previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_); }

private:
    // The caller's string is kept by pointer, so it must live as long as this object does; string
    // literals do.
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(SdlKeyMapTest, KeysMapToTheGameNumbering) {
    const struct {
        SDL_Keycode key;
        std::uint32_t code;
    } cases[] = {{SDLK_a, 65},          {SDLK_z, 90},      {SDLK_w, 87},        {SDLK_4, 52},        {SDLK_0, 48},
                 {SDLK_SPACE, 32},      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8}, {SDLK_ESCAPE, 27},
                 {SDLK_LEFT, 37},       {SDLK_UP, 38},     {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},     {SDLK_KP_4, 100},
                 {SDLK_KP_0, 96},       {SDLK_F1, 112},    {SDLK_F12, 123},     {SDLK_LSHIFT, 16},   {SDLK_RCTRL, 17},
                 {SDLK_SEMICOLON, 186}, {SDLK_QUOTE, 222}, {SDLK_VOLUMEUP, 0}};
    // Letters map to their uppercase ASCII code and digits to ASCII. Keypad digits start at 96, so
    // keypad 4 is 100, and F1 to F12 start at 112. A key outside the numbering, such as volume up,
    // maps to 0.
    for (const auto& c : cases) EXPECT_EQ(pf::keyCodeFromSdl(c.key), c.code) << SDL_GetKeyName(c.key);
}

TEST(SdlKeyMapTest, CharactersFollowShiftCapsAndNumLock) {
    const struct {
        SDL_Keycode key;
        std::uint16_t mods;
        std::uint32_t typed;
    } cases[] = {{SDLK_a, KMOD_NONE, 'a'},     {SDLK_a, KMOD_LSHIFT, 'A'},
                 {SDLK_a, KMOD_CAPS, 'A'},     {SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 'a'},
                 {SDLK_4, KMOD_NONE, '4'},     {SDLK_SPACE, KMOD_NONE, ' '},
                 {SDLK_RETURN, KMOD_NONE, 13}, {SDLK_KP_4, KMOD_NUM, '4'},
                 {SDLK_KP_4, KMOD_NONE, 0},    {SDLK_LEFT, KMOD_NONE, 0},
                 {SDLK_LSHIFT, KMOD_LSHIFT, 0}};
    for (const auto& c : cases) {
        // Caps Lock and Shift cancel each other for letters. Keypad digits type only with Num Lock
        // on, and arrows and modifier keys type 0.
        EXPECT_EQ(pf::keyCharFromSdl(c.key, c.mods), c.typed) << SDL_GetKeyName(c.key) << " mods " << c.mods;
    }
}

class SdlWindowTest : public ::testing::Test {
protected:
    SdlWindowTest() {
        // The last argument, 0, keeps a video driver already chosen in the environment; otherwise
        // the dummy driver is used and no display is needed.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        window_.emplace("test", 200, 100, false);
        std::vector<RawInput> startup;
        // Drains the events the window produces on opening, so each test sees only the events it
        // pushes.
        window_->pollInput(startup);  // whatever the driver reports on opening
    }

    // SDL_PushEvent returns 1 when the event was queued.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mods = KMOD_NONE, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        // Each helper stamps the window's ID on its event, as SDL does for events that belong to
        // that window.
        event.key.windowID = SDL_GetWindowID(window_->native());
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mods;
        event.key.repeat = repeat ? 1 : 0;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(event);
    }
    void pushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(window_->native());
        // The event was zero-initialised and the copy stops one byte short, so the text stays
        // terminated.
        std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        push(event);
    }
    void pushWindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window_->native());
        event.window.event = what;
        event.window.data1 = data1;
        event.window.data2 = data2;
        push(event);
    }
    std::vector<RawInput> poll() {
        std::vector<RawInput> out;
        window_->pollInput(out);
        return out;
    }

    std::optional<pf::SdlWindow> window_;
};

TEST_F(SdlWindowTest, KeysCarryTheTypedCharacterDownRepeatAndUp) {
    pushKey(SDL_KEYDOWN, SDLK_4, SDL_SCANCODE_4);
    pushText("4");
    pushKey(SDL_KEYDOWN, SDLK_4, SDL_SCANCODE_4, KMOD_NONE, true);  // auto-repeat
    pushText("4");
    pushKey(SDL_KEYUP, SDLK_4, SDL_SCANCODE_4);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);  // types nothing the text system reports
    pushKey(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_A);            // a layout where that key is q
    pushText("q");
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_Q, KMOD_LSHIFT);  // no text event: the key's own character
    pushKey(SDL_KEYUP, SDLK_q, SDL_SCANCODE_A, KMOD_LSHIFT);    // up reports what its down typed
    // Ten events give seven inputs: text events do not become inputs of their own, and each one
    // supplies the character of the key press before it.
    const auto inputs = poll();

    ASSERT_EQ(inputs.size(), 7u);
    // The key code follows the keycode, not the scancode: SDLK_q on the A scancode reports 81.
    // Escape gets no text event but still carries 27. The shifted a press, which has no text
    // event, carries 'A'.
    const struct {
        RawInput::Kind kind;
        std::uint32_t code;
        std::uint32_t typed;
    } expected[] = {{RawInput::Kind::KeyDown, 52, '4'}, {RawInput::Kind::KeyDown, 52, '4'},
                    {RawInput::Kind::KeyUp, 52, '4'},   {RawInput::Kind::KeyDown, 27, 27},
                    {RawInput::Kind::KeyDown, 81, 'q'}, {RawInput::Kind::KeyDown, 65, 'A'},
                    {RawInput::Kind::KeyUp, 81, 'q'}};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(inputs[i].kind, expected[i].kind);
        EXPECT_EQ(inputs[i].keyCode, expected[i].code);
        EXPECT_EQ(inputs[i].charCode, expected[i].typed);
    }
}

TEST_F(SdlWindowTest, PointerPositionsStayOnTheWindowWhileCaptured) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window_->native());
    motion.motion.x = 50;
    motion.motion.y = 40;
    push(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = motion.motion.windowID;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 20;
    push(press);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.button = SDL_BUTTON_LEFT;
    release.button.x = 500;  // released outside, to the right and above
    release.button.y = -30;
    push(release);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = motion.motion.windowID;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(wheel);
    wheel.wheel.y = 0;  // sideways only: nothing for the game
    wheel.wheel.x = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(wheel);
    // Five events give four inputs, because the sideways-only wheel produces none.
    const auto inputs = poll();

    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(inputs[0].kind, RawInput::Kind::MouseMove);
    EXPECT_DOUBLE_EQ(inputs[0].x, 50);
    EXPECT_EQ(inputs[1].kind, RawInput::Kind::MouseDown);
    EXPECT_EQ(inputs[1].button, pf::MouseButton::Right);
    EXPECT_EQ(inputs[2].kind, RawInput::Kind::MouseUp);
    EXPECT_EQ(inputs[2].button, pf::MouseButton::Left);
    // The release at (500, -30) is clamped into the 200 x 100 window, to x 199 and y 0.
    EXPECT_DOUBLE_EQ(inputs[2].x, 199);
    EXPECT_DOUBLE_EQ(inputs[2].y, 0);
    EXPECT_EQ(inputs[3].kind, RawInput::Kind::MouseWheel);
    // The flipped direction reverses the sign, so a wheel y of 1 becomes a delta of -1.
    EXPECT_EQ(inputs[3].wheelDelta, -1);
    // The wheel input takes its position from the clamped release before it.
    EXPECT_DOUBLE_EQ(inputs[3].x, 199);  // at the pointer
    // The window's own pointer position is clamped in the same way.
    EXPECT_DOUBLE_EQ(window_->mouseX(), 199);
    EXPECT_DOUBLE_EQ(window_->mouseY(), 0);
}

TEST_F(SdlWindowTest, WindowEventsAndASingleCloseForCloseAndQuit) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The window close and the quit after it give a single Close between them.
    const auto inputs = poll();

    std::vector<RawInput::Kind> kinds;
    for (const auto& input : inputs) kinds.push_back(input.kind);
    EXPECT_EQ(kinds,
              (std::vector<RawInput::Kind>{RawInput::Kind::FocusLost, RawInput::Kind::FocusGained,
                                           RawInput::Kind::MouseLeave, RawInput::Kind::Resize, RawInput::Kind::Close}));
    // The resize input carries the new size from data1 and data2.
    EXPECT_EQ(inputs[3].width, 300);
    EXPECT_EQ(inputs[3].height, 150);

    // A later close (the player clicking again) is reported again.
    push(quit);
    ASSERT_EQ(poll().size(), 1u);
}

TEST(FrameLimiterTest, KeepsSixtyFramesASecondAndForgetsStalls) {
    using namespace std::chrono;
    const auto frame = pf::FrameLimiter::kFrame;
    pf::FrameLimiter limiter;
    // Starts one hour after the clock's epoch, so the times used are far from zero.
    const auto start = pf::FrameLimiter::Clock::time_point{} + hours(1);
    // The first call has no earlier frame to wait for.
    EXPECT_EQ(limiter.waitBeforeNextFrame(start), pf::FrameLimiter::Clock::duration::zero());
    // At 5 ms into the frame, the wait makes up the rest, so the next frame is due at start +
    // frame.
    EXPECT_EQ(limiter.waitBeforeNextFrame(start + milliseconds(5)), frame - milliseconds(5));
    // Slightly late: no wait, and the schedule holds.
    EXPECT_EQ(limiter.waitBeforeNextFrame(start + 2 * frame + milliseconds(3)),
              pf::FrameLimiter::Clock::duration::zero());
    // The frame due at start + 2 frames came 3 ms late, but the next one stays due at start + 3
    // frames. So at 4 ms past start + 2 frames, the wait is frame - 4 ms.
    EXPECT_EQ(limiter.waitBeforeNextFrame(start + 2 * frame + milliseconds(4)), frame - milliseconds(4));
    // A stall of more than a frame starts a fresh schedule instead of rushing.
    const auto late = start + seconds(2);
    // Two seconds without a call is far more than a frame behind. This frame therefore runs at
    // once, and the next is due at late + frame.
    EXPECT_EQ(limiter.waitBeforeNextFrame(late), pf::FrameLimiter::Clock::duration::zero());
    EXPECT_EQ(limiter.waitBeforeNextFrame(late + milliseconds(1)), frame - milliseconds(1));
}

TEST(GraphicsDeviceTest, OnlyDriverDeviceFilesCountAsAGraphicsDevice) {
    namespace fs = std::filesystem;
    // The process ID in the folder name keeps test runs that happen at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("brenhavlin-devices-" + std::to_string(::getpid()));
    const struct {
        std::vector<const char*> files;  // relative to the device folder; a trailing '/' makes a folder
        bool expected;
    } cases[] = {{{}, false},
                 {{"dri/"}, false},
                 {{"dri/by-path/", "null", "tty0"}, false},
                 {{"dri/card0"}, true},
                 {{"dri/renderD128"}, true},
                 {{"nvidia0", "nvidiactl"}, true},
                 {{"renderD128", "card0"}, false}};  // outside dri/ they are something else
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        std::string listed;
        // Each C string is copied into a std::string so that ends_with and concatenation can be
        // used on it.
        for (const std::string file : c.files) {
            listed += file + " ";
            if (file.ends_with('/')) {
                fs::create_directories(root / file);
            } else {
                // Parent folders are made first, then each file is written with a single newline.
                fs::create_directories((root / file).parent_path());
                std::ofstream(root / file).put('\n');
            }
        }
        // As the cases show, card and renderD files count only inside dri/, nvidia files count at
        // the top level, and a bare dri/ folder, a by-path folder, null or tty0 do not count.
        EXPECT_EQ(pf::hasGraphicsDevice(root), c.expected) << listed;
    }
    fs::remove_all(root);
    EXPECT_FALSE(pf::hasGraphicsDevice(root)) << "a missing device folder";
}

TEST(UrlPolicyTest, OnlyHttpsAddressesWithAHost) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {{"https://example.org", true},
                 {"https://example.org/people?id=3#top", true},
                 {"http://example.org", false},
                 {"HTTPS://example.org", false},
                 {"https://", false},
                 {"https:///etc/passwd", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://example.org/a b", false},
                 {"https://example.org/\"; rm -rf ~", false},
                 {"https://example.org/\n", false},
                 {"https://exa`mple`.org", false},
                 {" https://example.org", false}};
    for (const auto& c : cases) EXPECT_EQ(pf::isOpenableUrl(c.url), c.allowed) << c.url;
}

TEST(SdlSystemTest, PrefPathTreatsAnEmptyXdgDataHomeAsUnset) {
    const auto root = std::filesystem::temp_directory_path() / "brenhavlin-pref-path-test";
    std::filesystem::remove_all(root);
    {
        // HOME points at the test folder, so the fallback path lands there and not in the real
        // home.
        ScopedEnv home("HOME", root.c_str());
        ScopedEnv empty("XDG_DATA_HOME", "");
        // An empty XDG_DATA_HOME falls back to HOME/.local/share, with the organisation and
        // application folders appended and a trailing '/'.
        EXPECT_EQ(pf::sdlPrefPath("kelpardine games", "brenhavlin"),
                  root.string() + "/.local/share/kelpardine games/brenhavlin/");
    }
    {
        const auto xdg = root / "xdg";
        // HOME is back to its real value here, but with XDG_DATA_HOME set the path is built under
        // it instead.
        ScopedEnv set("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(pf::sdlPrefPath("kelpardine games", "brenhavlin"), xdg.string() + "/kelpardine games/brenhavlin/");
    }
    // Finding the paths also created their folders, which are checked after both scopes have
    // ended.
    EXPECT_TRUE(std::filesystem::is_directory(root / ".local/share/kelpardine games/brenhavlin"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "xdg/kelpardine games/brenhavlin"));

    const auto chosen = root / "chosen";
    const pf::SdlSystem system("kelpardine games", "brenhavlin", chosen.string());
    // A directory given to SdlSystem becomes the user data path, with a '/' added, and the
    // directory is created.
    EXPECT_EQ(system.userDataPath(), chosen.string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    std::filesystem::remove_all(root);
}

TEST(SdlSystemTest, OsNameComesFromTheSystemAndUnsafeAddressesAreRefused) {
    pf::SdlSystem system("", "brenhavlin", (std::filesystem::temp_directory_path() / "brenhavlin-os-test").string());
    // The test expects a name from a non-Windows host.
    EXPECT_FALSE(system.osName().empty());
    EXPECT_NE(system.osName(), "Windows");
    // openUrl refuses a file address, which isOpenableUrl also refuses above.
    EXPECT_FALSE(system.openUrl("file:///etc/passwd"));
    // basePath ends with a '/', so file names can be appended directly.
    EXPECT_EQ(system.basePath().back(), '/');
}

// Two triangles, a-b-c and b-d-c, cover the size x size square at (x, y). Only green is set per
// vertex, so with g at 0 an untextured white quad comes out magenta, as the tests expect. uvMax
// lets the texture coordinates reach just past 1.
pf::RenderBatch square(pf::TextureId texture, float x, float y, float size, std::uint8_t g = 255, float uvMax = 1) {
    pf::RenderBatch batch;
    batch.texture = texture;
    batch.smooth = false;
    const auto vertex = [&](float vx, float vy, float u, float v) {
        pf::RenderVertex out;
        out.x = vx;
        out.y = vy;
        out.g = g;
        out.u = u;
        out.v = v;
        return out;
    };
    const pf::RenderVertex a = vertex(x, y, 0, 0), b = vertex(x + size, y, uvMax, 0), c = vertex(x, y + size, 0, uvMax),
                           d = vertex(x + size, y + size, uvMax, uvMax);
    batch.vertices = {a, b, c, b, d, c};
    return batch;
}

// The window surface's colour at a pixel, as 0xRRGGBB.
std::uint32_t surfacePixel(SDL_Window* window, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    // Rows are pitch bytes apart, which can be more than the width times the bytes per pixel.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t raw = 0;
    std::memcpy(&raw, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    // The copied bytes are decoded through the surface's own format, so this works for any window
    // surface layout.
    SDL_GetRGB(raw, surface->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
}

TEST_F(SdlWindowTest, SurfaceRendererShowsItsImageInTheWindowAtAnySize) {
    pf::SdlSurfaceRenderer renderer(*window_);
    const pf::TextureId blue = renderer.createTexture(pf::Bitmap(1, 1, {0xFF0000FF}));
    pf::RenderList list;
    list.background = 0x102030;
    list.width = 200;
    list.height = 100;
    list.batches = {square(pf::kNoTexture, 0, 0, 10, 0), square(blue, 10, 0, 10)};
    renderer.draw(list);
    // image() must match the window surface exactly; every one of the 200 x 100 pixels is
    // compared.
    const pf::Bitmap image = renderer.image();
    ASSERT_EQ(image.width(), 200);
    EXPECT_EQ(image.getPixel(5, 5), 0xFF00FFu);
    EXPECT_EQ(image.getPixel(15, 5), 0x0000FFu);
    int different = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) different += surfacePixel(window_->native(), x, y) != image.getPixel(x, y);
    }
    EXPECT_EQ(different, 0);

    // A frame laid out for the old size reaches a window just made smaller: the part that fits shows.
    SDL_SetWindowSize(window_->native(), 50, 40);
    // The list still says 200 x 100, so drawing into the 50 x 40 surface must clip rather than
    // fail.
    renderer.draw(list);
    ASSERT_EQ(SDL_GetWindowSurface(window_->native())->w, 50);
    EXPECT_EQ(surfacePixel(window_->native(), 5, 5), 0xFF00FFu);
    // The window's far corner shows the background, since the quads cover only x 0 to 20 and y 0
    // to 10.
    EXPECT_EQ(surfacePixel(window_->native(), 49, 39), 0x102030u);
}

TEST(SdlRendererTest, OffscreenDrawingOfTexturesAndMissingOnes) {
    auto renderer = pf::SdlRenderer::offscreen(40, 10);
    const pf::TextureId blue = renderer->createTexture(pf::Bitmap(1, 1, {0xFF0000FF}));
    const pf::TextureId gone = renderer->createTexture(pf::Bitmap(1, 1, {0xFFFFFFFF}));
    // The ID of a destroyed texture can still appear in a batch, and it draws nothing.
    renderer->destroyTexture(gone);
    // An empty bitmap still gets an ID, which also draws nothing.
    const pf::TextureId empty = renderer->createTexture(pf::Bitmap());

    pf::RenderList list;
    list.background = 0x102030;
    list.width = 40;
    list.height = 10;
    list.batches = {square(pf::kNoTexture, 0, 0, 10, 0),               // solid magenta: white texel tinted
                    square(blue, 10, 0, 10), square(gone, 20, 0, 10),  // destroyed: nothing drawn
                    square(empty, 30, 0, 10)};                         // empty bitmap: nothing drawn
    renderer->draw(list);
    pf::Bitmap shot = renderer->readPixels();
    EXPECT_EQ(shot.getPixel(5, 5), 0xFF00FFu);
    EXPECT_EQ(shot.getPixel(15, 5), 0x0000FFu);
    EXPECT_EQ(shot.getPixel(25, 5), 0x102030u);
    EXPECT_EQ(shot.getPixel(35, 5), 0x102030u);

    // New pixels for a texture, and coordinates a rounding error outside [0, 1], still draw.
    renderer->updateTexture(blue, pf::Bitmap(2, 1, {0xFF00FF00, 0xFF00FF00}));
    // The texture is now 2 x 1, a different size from before, and the quad's far texture
    // coordinates sit just past 1.
    list.batches = {square(blue, 10, 0, 10, 255, 1.0000001f)};
    renderer->draw(list);
    shot = renderer->readPixels();
    EXPECT_EQ(shot.getPixel(15, 5), 0x00FF00u);
    // The list was replaced, so the magenta quad is gone and its area shows the background.
    EXPECT_EQ(shot.getPixel(5, 5), 0x102030u);
}

TEST(SdlRendererTest, ARegionUpdateChangesOnlyItsRectangle) {
    auto renderer = pf::SdlRenderer::offscreen(4, 4);
    const pf::TextureId id = renderer->createTexture(pf::Bitmap(4, 4, std::vector<std::uint32_t>(16, 0xFFFF0000u)));
    // The texture's whole new image; only its 2 x 2 square at (1, 2) is handed over, the last
    // column and row outside the texture are left out.
    std::vector<std::uint32_t> image(16, 0xFF0000FFu);
    // With rows 4 wide, indices 9, 10, 13 and 14 are pixels (1, 2), (2, 2), (1, 3) and (2, 3),
    // which form the region's square.
    for (const int i : {9, 10, 13, 14}) image[static_cast<std::size_t>(i)] = 0xFF00FF00u;
    renderer->updateRegion(id, pf::Bitmap(4, 4, image), 1, 2, 2, 5);
    pf::RenderList list;
    list.width = list.height = 4;
    list.batches = {square(id, 0, 0, 4)};
    renderer->draw(list);
    const pf::Bitmap shot = renderer->readPixels();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 2;
            // The blue in the new image outside the region must not reach the texture, which stays
            // red there.
            EXPECT_EQ(shot.getPixel(x, y), inside ? 0x00FF00u : 0xFF0000u) << x << ", " << y;
        }
    }
}

TEST(SdlRendererTest, SoftwareRendererSamplesTheTexelsAGpuWould) {
    // An 8x8 atlas of distinct texels; quads show a 4x4 corner of it at 1:1, 2x, and 3x, as sprites do.
    std::vector<std::uint32_t> texels(64);
    for (int i = 0; i < 64; ++i)
        texels[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 4) << 16 | 0x40u;
    auto renderer = pf::SdlRenderer::offscreen(64, 32);
    const pf::TextureId atlas = renderer->createTexture(pf::Bitmap(8, 8, texels));

    for (const int scale : {1, 2, 3}) {
        for (const float corner : {0.0f, 0.5f}) {  // the first quarter, then the one at the far edges
            SCOPED_TRACE(testing::Message() << "scale " << scale << " corner " << corner);
            pf::RenderBatch quad = square(atlas, 2, 3, 4.0f * scale);
            for (pf::RenderVertex& vertex : quad.vertices) {
                // The texture coordinates are halved and offset by the corner, so each quad shows
                // the 4 x 4 block of texels starting at texel (0, 0) or (4, 4).
                vertex.u = corner + vertex.u * 0.5f;
                vertex.v = corner + vertex.v * 0.5f;
                vertex.g = 255;
                // White vertex colours leave the texels untinted.
                vertex.r = vertex.b = 255;
            }
            pf::RenderList list;
            list.width = 64;
            list.height = 32;
            list.batches = {quad};
            renderer->draw(list);
            const pf::Bitmap shot = renderer->readPixels();
            int wrong = 0;
            for (int y = 0; y < 4 * scale; ++y) {
                for (int x = 0; x < 4 * scale; ++x) {
                    const int texel =
                        (static_cast<int>(corner * 8) + y / scale) * 8 + static_cast<int>(corner * 8) + x / scale;
                    if (shot.getPixel(2 + x, 3 + y) != (texels[static_cast<std::size_t>(texel)] & 0xFFFFFFu)) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0);
            // The list background is left unset, and the pixel just right of the quad must read as
            // 0.
            EXPECT_EQ(shot.getPixel(2 + 4 * scale, 3), 0u);  // nothing beyond the quad
        }
    }
}

TEST(SdlFontEngineTest, MeasuresAndDrawsWhiteText) {
    pf::SdlFontEngine fonts;
    // An empty line has no width.
    EXPECT_EQ(fonts.lineWidth("", 20), 0);
    EXPECT_GT(fonts.lineWidth("WW", 20), fonts.lineWidth("W", 20));
    // Widths scale with the size, to within 2 pixels.
    EXPECT_NEAR(fonts.lineWidth("W", 40), 2 * fonts.lineWidth("W", 20), 2);
    EXPECT_NEAR(fonts.lineHeight(20), 23, 1);  // the interface font's line spacing is 1.15 times its size

    const pf::Bitmap text = fonts.rasterize("Hi", 20);
    EXPECT_NEAR(text.width(), fonts.lineWidth("Hi", 20), 1);
    EXPECT_GT(text.height(), 15);
    bool covered = false;
    for (const std::uint32_t pixel : text.pixels()) {
        // Every pixel's RGB is white, so the glyph shape is carried by alpha alone.
        ASSERT_EQ(pixel & 0xFFFFFFu, 0xFFFFFFu);  // coverage lives in alpha only
        // At least one pixel must be fully opaque.
        covered = covered || (pixel >> 24) == 0xFF;
    }
    EXPECT_TRUE(covered);
    // Empty text rasterises to a zero-width bitmap.
    EXPECT_EQ(fonts.rasterize("", 20).width(), 0);
    EXPECT_GE(fonts.lineHeight(std::nan("")), 1);  // a bad size still gives a usable font
}

}  // namespace

// The driver warm-up draws every combination of state it knows once, and none of it shows.
TEST(DriverWarmUpTest, EveryStepLeavesThePictureAsItWas) {
    // An 8 x 8 ARGB surface with a software renderer on it needs no display.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0x20, 0x80, 0xC0, 0xFF);
    // Clears the surface to a known colour and presents it before the snapshot.
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Snapshots 64 32-bit pixels from the start of the surface.
    const std::vector<std::uint32_t> before(static_cast<const std::uint32_t*>(surface->pixels),
                                            static_cast<const std::uint32_t*>(surface->pixels) + 64);
    {
        // warmUp is built inside a block, so it is destroyed before the picture is read again and
        // before the renderer is destroyed.
        pf::DriverWarmUp warmUp(renderer);
        int steps = 0;
        // The 100-step cap makes a warm-up that never finishes fail instead of looping forever.
        for (; !warmUp.done() && steps < 100; ++steps) {
            warmUp.step();
            // Presenting after every step sends each step's drawing to the surface, so any trace
            // it left would show.
            SDL_RenderPresent(renderer);
        }
        EXPECT_TRUE(warmUp.done());
        EXPECT_GE(steps, 6) << "opaque and translucent fills, and four texture shapes";
    }
    const std::vector<std::uint32_t> after(static_cast<const std::uint32_t*>(surface->pixels),
                                           static_cast<const std::uint32_t*>(surface->pixels) + 64);
    // Warming up must leave every pixel exactly as it was.
    EXPECT_EQ(after, before);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
