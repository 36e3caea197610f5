/*
 * Checks app::InputScript, which turns lines of the form "<frame> <event> <arguments>" into
 * pf::RawInput values grouped by frame, either from a string through parse or from a path through
 * load. Tests read events back with inputsFor(frame) and the whole list with entries(). Every
 * refusal is an app::InputScriptError whose exact text is compared: for a bad line it names the
 * line number, and for a refused file it names the path and the reason. Separate cases cover the
 * UTF-8 rules for a key's character argument and the kMaxFileBytes limit, tested at the limit and
 * one byte past it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/InputScript.h"
#include "support/GameTestSupport.h"

namespace {

using app::InputScript;
using pf::RawInput;

// One script holds every event kind, out of frame order, with a blank line, full-line and indented
// comments and one CRLF ending. This shows that events are grouped by frame number, that those
// lines are skipped, and that the carriage return does not stick to the last argument.
TEST(InputScriptTest, EveryEventKindInFrameOrder) {
    const InputScript script = InputScript::parse(
        "# a held 4 and a drag\n"
        "\n"
        "3 keydown 52 4\r\n"
        "1 move 10 20.5\n"
        "   # indented comment\n"
        "3 keyup 52\n"
        "2 down 10 20\n"
        "2 up 11 21\n"
        "4 rightdown 5 6\n"
        "4 rightup 5 6\n"
        "5 wheel 100 200 -3\n"
        "6 leave\n"
        "6 focuslost\n"
        "6 focusgained\n"
        "7 close\n"
        "8 keydown 69 é\n"
        "9 resize 1280 800\n"
        "10 move -1000000 1000000\n");

    // Frame 1 comes from the fourth text line, so lookup goes by frame number, not by position in
    // the text.
    const auto frame1 = script.inputsFor(1);
    ASSERT_EQ(frame1.size(), 1u);
    EXPECT_EQ(frame1[0].kind, RawInput::Kind::MouseMove);
    EXPECT_DOUBLE_EQ(frame1[0].x, 10);
    EXPECT_DOUBLE_EQ(frame1[0].y, 20.5);

    const auto frame2 = script.inputsFor(2);
    ASSERT_EQ(frame2.size(), 2u);
    EXPECT_EQ(frame2[0].kind, RawInput::Kind::MouseDown);
    EXPECT_EQ(frame2[1].kind, RawInput::Kind::MouseUp);
    // A plain down/up pair gives the left button; rightdown and rightup in frame 4 give the right
    // one.
    EXPECT_EQ(frame2[1].button, pf::MouseButton::Left);
    EXPECT_DOUBLE_EQ(frame2[1].x, 11);

    const auto frame3 = script.inputsFor(3);
    ASSERT_EQ(frame3.size(), 2u);  // file order within a frame
    EXPECT_EQ(frame3[0].kind, RawInput::Kind::KeyDown);
    EXPECT_EQ(frame3[0].keyCode, 52u);
    // The optional second keydown argument is the typed character, read as its code point, so "4"
    // gives '4'; keyup takes no character and its charCode stays 0.
    EXPECT_EQ(frame3[0].charCode, static_cast<std::uint32_t>('4'));
    EXPECT_EQ(frame3[1].kind, RawInput::Kind::KeyUp);
    EXPECT_EQ(frame3[1].charCode, 0u);

    const auto frame4 = script.inputsFor(4);
    ASSERT_EQ(frame4.size(), 2u);
    EXPECT_EQ(frame4[0].kind, RawInput::Kind::MouseDown);
    EXPECT_EQ(frame4[0].button, pf::MouseButton::Right);
    EXPECT_EQ(frame4[1].kind, RawInput::Kind::MouseUp);
    EXPECT_EQ(frame4[1].button, pf::MouseButton::Right);

    const auto frame5 = script.inputsFor(5);
    ASSERT_EQ(frame5.size(), 1u);
    EXPECT_EQ(frame5[0].kind, RawInput::Kind::MouseWheel);
    // wheel takes x, y and then a whole-number delta, which may be negative.
    EXPECT_EQ(frame5[0].wheelDelta, -3);
    EXPECT_DOUBLE_EQ(frame5[0].y, 200);

    const auto frame6 = script.inputsFor(6);
    ASSERT_EQ(frame6.size(), 3u);
    EXPECT_EQ(frame6[0].kind, RawInput::Kind::MouseLeave);
    EXPECT_EQ(frame6[1].kind, RawInput::Kind::FocusLost);
    EXPECT_EQ(frame6[2].kind, RawInput::Kind::FocusGained);
    EXPECT_EQ(script.inputsFor(7).at(0).kind, RawInput::Kind::Close);
    // A two-byte UTF-8 argument must give its code point, here 0xE9, not its first byte.
    EXPECT_EQ(script.inputsFor(8).at(0).charCode, 0xE9u);
    const auto frame9 = script.inputsFor(9);
    ASSERT_EQ(frame9.size(), 1u);
    EXPECT_EQ(frame9[0].kind, RawInput::Kind::Resize);
    EXPECT_EQ(frame9[0].width, 1280);
    EXPECT_EQ(frame9[0].height, 800);
    const auto frame10 = script.inputsFor(10);  // the farthest a pointer may be
    ASSERT_EQ(frame10.size(), 1u);
    // Both ends of the allowed range are accepted; one step past either end is refused in the next
    // test.
    EXPECT_DOUBLE_EQ(frame10[0].x, -1000000);
    EXPECT_DOUBLE_EQ(frame10[0].y, 1000000);
    // A frame with no lines gives an empty list, not an error.
    EXPECT_TRUE(script.inputsFor(11).empty());
    // 18 text lines minus two comments and one blank line leave 15 entries, so each event line is
    // kept exactly once.
    EXPECT_EQ(script.entries().size(), 15u);
}

// Each bad line is placed third, after a valid event and a comment line, so the reported number
// must count comment lines too and read 3.
TEST(InputScriptTest, BadLinesAreReportedWithTheirNumber) {
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"0 close", "bad frame number \"0\""},
        {"-1 close", "bad frame number \"-1\""},
        {"x close", "bad frame number \"x\""},
        {"5", "an event must follow the frame number"},
        {"5 jump", "unknown event \"jump\""},
        {"5 keydown", "\"keydown\" takes 1 or 2 arguments, not 0"},
        {"5 keydown 52 4 4", "\"keydown\" takes 1 or 2 arguments, not 3"},
        {"5 keydown 52 44", "\"44\" is not one character"},
        // Byte forms that are no Unicode character: beyond U+10FFFF, surrogates, overlong forms.
        {"5 keydown 52 \xF4\x90\x80\x80", "\"\xF4\x90\x80\x80\" is not one character"},
        {"5 keydown 52 \xF7\xBF\xBF\xBF", "\"\xF7\xBF\xBF\xBF\" is not one character"},
        {"5 keydown 52 \xED\xA0\x80", "\"\xED\xA0\x80\" is not one character"},
        {"5 keydown 52 \xED\xBF\xBF", "\"\xED\xBF\xBF\" is not one character"},
        {"5 keydown 52 \xC0\xAF", "\"\xC0\xAF\" is not one character"},
        {"5 keydown 52 \xE0\x80\xAF", "\"\xE0\x80\xAF\" is not one character"},
        {"5 keydown 52 \xF0\x8F\xBF\xBF", "\"\xF0\x8F\xBF\xBF\" is not one character"},
        {"5 keyup A", "bad key code \"A\""},
        {"5 move 10", "\"move\" takes 2 arguments, not 1"},
        {"5 down 10 y", "bad coordinate \"y\""},
        {"5 up 10 inf", "bad coordinate \"inf\""},
        // Far beyond any window: the game would work out cells past int from them.
        {"5 move 1e308 10", "coordinate \"1e308\" is outside -1000000 .. 1000000"},
        {"5 down 10 -1000000.5", "coordinate \"-1000000.5\" is outside -1000000 .. 1000000"},
        {"5 wheel 2000001 0 1", "coordinate \"2000001\" is outside -1000000 .. 1000000"},
        {"5 wheel 1 2", "\"wheel\" takes 3 arguments, not 2"},
        {"5 wheel 1 2 1.5", "bad wheel delta \"1.5\""},
        {"5 close now", "\"close\" takes 0 arguments, not 1"},
        {"5 resize 1280", "\"resize\" takes 2 arguments, not 1"},
        {"5 resize 0 720", "bad window width \"0\""},
        {"5 resize 1280 72.5", "bad window height \"72.5\""},
        {"5 resize 1280 99999", "bad window height \"99999\""},
    };
    for (const auto& c : cases) {
        try {
            InputScript::parse("1 move 0 0\n# fine so far\n" + c.line + "\n9 close\n");
            // parse must throw, so reaching this line means the bad line was accepted.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const app::InputScriptError& error) {
            // The whole message is compared, so any change to its wording or to the line prefix
            // fails here.
            EXPECT_EQ(std::string(error.what()), "input script line 3: " + c.message) << c.line;
        }
    }
}

// Each case pairs a byte sequence with the code point it must give: the lowest and highest of each
// UTF-8 length, and 0xD7FF and 0xE000 on either side of the surrogate range.
TEST(InputScriptTest, TheEdgesOfEachUtf8LengthAreCharacters) {
    const struct {
        const char* text;
        std::uint32_t code;
    } cases[] = {
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Key code 65 only has to be valid; the character argument is the part under test.
        const InputScript script = InputScript::parse(std::string("1 keydown 65 ") + c.text + "\n");
        EXPECT_EQ(script.inputsFor(1).at(0).charCode, c.code);
    }
}

// load parses a file's text the same way parse does; once the file is removed, the same call must
// throw instead of returning an empty script.
TEST(InputScriptTest, LoadReadsAFileAndRefusesAMissingOne) {
    const auto path = std::filesystem::temp_directory_path() / "brenhavlin-input-script-test.txt";
    // The temporary ofstream is closed at the end of this statement, so the text is flushed before
    // load reads it.
    std::ofstream(path) << "2 keydown 32\n";
    EXPECT_EQ(InputScript::load(path.string()).inputsFor(2).at(0).keyCode, 32u);
    std::filesystem::remove(path);
    EXPECT_THROW(InputScript::load(path.string()), app::InputScriptError);
}

// Only a regular file of bounded size is read: a device would be read without end, a pipe would
// wait for a writer, a folder would pass for an empty script.
TEST(InputScriptTest, LoadRefusesWhatIsNoRegularFileOrTooLarge) {
    bh::test::TemporaryFolder folder;
    const std::filesystem::path base(folder.path);
    const std::string pipe = (base / "pipe").string();
    // mkfifo makes a named pipe with owner-only access; opening it for reading would block until a
    // writer appeared.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = (base / "large.txt").string();
    std::ofstream(large) << "1 close\n";
    std::filesystem::resize_file(large, InputScript::kMaxFileBytes + 1);  // the rest reads as NUL bytes
    const std::string atLimit = (base / "at-limit.txt").string();
    // The 8 bytes of "1 close\n", one "#" and kMaxFileBytes - 9 x's make exactly kMaxFileBytes
    // bytes, one event followed by one long comment.
    std::ofstream(atLimit) << "1 close\n#" << std::string(InputScript::kMaxFileBytes - 9, 'x');

    // /dev/zero is a character device and folder.path is a folder; the size reason names 8388608
    // bytes as the limit.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {folder.path, "it is not a regular file"},
        {pipe, "it is not a regular file"},
        {large, "it is larger than 8388608 bytes"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::load(c.path);
            ADD_FAILURE() << "read: " << c.path;
        } catch (const app::InputScriptError& error) {
            // The message holds the path as given, then the reason after a colon.
            EXPECT_EQ(std::string(error.what()), "cannot read the input script " + c.path + ": " + c.reason);
        }
    }
    // A file of exactly kMaxFileBytes is read, so the limit is inclusive, and the long comment
    // adds no event.
    EXPECT_EQ(InputScript::load(atLimit).inputsFor(1).size(), 1u) << "a script of exactly the limit is read";
}

}  // namespace
