/*
 * Tests the key reader, which records key events arriving through the stage and answers, per
 * logical input, whether its key is held and whether a new press has come since the last such
 * query. A new-press query consumes the record, an auto-repeat key down arms it again, and inputs
 * bound to one key share one record. The later tests read a whole frame through
 * LogicalInputs::read, which turns held keys into pan and move axes and consumes each new press
 * for the frame's flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/KeyInputUtil.h"
#include "input/LogicalInputs.h"
#include "platform/InputEvents.h"
#include "platform/KeyboardEvent.h"
#include "platform/Stage.h"

namespace bh {
namespace {

class KeyInputUtilTest : public ::testing::Test {
protected:
    // Key events reach the reader the way the platform delivers them: through the stage.
    void down(std::uint32_t code) { send(pf::RawInput::Kind::KeyDown, code); }
    void up(std::uint32_t code) { send(pf::RawInput::Kind::KeyUp, code); }
    void send(pf::RawInput::Kind kind, std::uint32_t code) {
        // The callback fails the test if handling the event throws.
        stage_.handleInput({.kind = kind, .keyCode = code}, [](const std::exception& e) { FAIL() << e.what(); });
    }

    pf::Stage stage_{1280, 720};
    // The reader is declared after the stage it listens to, so it is built after it and destroyed
    // before it.
    KeyInputUtil keys_{stage_};
};

TEST_F(KeyInputUtilTest, EachLogicalInputIsBoundToItsKey) {
    const struct {
        Input input;
        std::uint32_t key;
    } bindings[] = {
        {Input::PAN_LEFT, pf::Key::A},     {Input::PAN_RIGHT, pf::Key::D},    {Input::PAN_UP, pf::Key::W},
        {Input::PAN_DOWN, pf::Key::S},     {Input::MOVE_LEFT, pf::Key::Left}, {Input::MOVE_RIGHT, pf::Key::Right},
        {Input::MOVE_UP, pf::Key::Q},      {Input::MOVE_DOWN, pf::Key::E},    {Input::ROTATE_L, pf::Key::Space},
        {Input::ROTATE_R, pf::Key::Space}, {Input::SELECT, pf::Key::Enter},   {Input::CANCEL, pf::Key::Backspace},
        {Input::MENU, pf::Key::Escape},
    };
    // Thirteen bindings, one per logical input; both rotations use Space.
    ASSERT_EQ(std::size(bindings), kInputCount);
    for (const auto& binding : bindings) {
        SCOPED_TRACE(binding.key);
        EXPECT_EQ(keys_.inputs[static_cast<std::size_t>(binding.input)], binding.key);
        EXPECT_FALSE(keys_.isDown(binding.input)) << "a key never touched is up";
        EXPECT_FALSE(keys_.isDown(binding.input, true));
        down(binding.key);
        EXPECT_TRUE(keys_.isDown(binding.input));
        up(binding.key);
        EXPECT_FALSE(keys_.isDown(binding.input));
    }
}

TEST_F(KeyInputUtilTest, AHeldKeyAnswersEveryTimeButANewPressOnlyOncePerKeyDown) {
    down(pf::Key::Escape);
    EXPECT_TRUE(keys_.isDown(Input::MENU, true));
    EXPECT_FALSE(keys_.isDown(Input::MENU, true)) << "the press was consumed";
    EXPECT_TRUE(keys_.isDown(Input::MENU)) << "but the key is still held";
    down(pf::Key::Escape);  // an auto-repeat of the held key
    EXPECT_TRUE(keys_.isDown(Input::MENU, true));
    up(pf::Key::Escape);
    EXPECT_FALSE(keys_.isDown(Input::MENU, true)) << "a release is a new state, but not a press";
    EXPECT_FALSE(keys_.isDown(Input::MENU, true));
}

TEST_F(KeyInputUtilTest, APressAndReleaseBetweenTwoReadsIsMissed) {
    down(pf::Key::Enter);
    up(pf::Key::Enter);
    // The record ends neither held nor new; a press released before any read leaves nothing to
    // see.
    EXPECT_FALSE(keys_.isDown(Input::SELECT));
    EXPECT_FALSE(keys_.isDown(Input::SELECT, true));
    // at() also shows that the Enter record exists once its events have arrived.
    EXPECT_FALSE(keys_.keys.at(pf::Key::Enter).isNew) << "the new-press query consumed the record";
}

TEST_F(KeyInputUtilTest, TheTwoRotationsShareTheSpaceKeysRecord) {
    down(pf::Key::Space);
    EXPECT_TRUE(keys_.isDown(Input::ROTATE_L, true));
    // ROTATE_L consumed the press, so ROTATE_R finds none.
    EXPECT_FALSE(keys_.isDown(Input::ROTATE_R, true));
    EXPECT_TRUE(keys_.isDown(Input::ROTATE_R)) << "held, seen through either input";
}

TEST_F(KeyInputUtilTest, AReaderStopsListeningWhenDestroyed) {
    {
        // A second reader on the same stage hears the same events while it lives.
        KeyInputUtil gone(stage_);
        down(pf::Key::A);
        EXPECT_TRUE(gone.isDown(Input::PAN_LEFT));
    }
    down(pf::Key::D);  // must not reach the destroyed reader
    EXPECT_TRUE(keys_.isDown(Input::PAN_RIGHT));
}

TEST(KeyInputUtilKeyCodeTest, IsTheLowerCaseCodeOfTheFirstCharacter) {
    EXPECT_EQ(KeyInputUtil::getKeyCode("A"), 'a');
    EXPECT_EQ(KeyInputUtil::getKeyCode("qe"), 'q');
    EXPECT_EQ(KeyInputUtil::getKeyCode("4"), '4');
    // An empty string gives 0.
    EXPECT_EQ(KeyInputUtil::getKeyCode(""), 0);
}

// --- One frame's reading, as the frame driver makes it ---

TEST_F(KeyInputUtilTest, HeldAxesTakeTheFirstKeyOfAPairWhenBothAreHeld) {
    // When both keys of a pair are held the first of the pair wins whatever order they went down:
    // D then A still gives -1, as do S then W, Right then Left and E then Q.
    const struct {
        std::vector<std::uint32_t> held;
        double panX, panY, moveX, moveY;
    } cases[] = {
        {{}, 0, 0, 0, 0},
        {{pf::Key::A}, -1, 0, 0, 0},
        {{pf::Key::D}, 1, 0, 0, 0},
        {{pf::Key::D, pf::Key::A}, -1, 0, 0, 0},
        {{pf::Key::S, pf::Key::W}, 0, -1, 0, 0},
        {{pf::Key::S}, 0, 1, 0, 0},
        {{pf::Key::Right, pf::Key::Left}, 0, 0, -1, 0},
        {{pf::Key::Right}, 0, 0, 1, 0},
        {{pf::Key::E, pf::Key::Q}, 0, 0, 0, -1},
        {{pf::Key::E}, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.held));
        for (std::uint32_t key : c.held) down(key);
        for (int frame = 0; frame < 2; ++frame) {  // held keys count in every frame
            const LogicalInputs in = LogicalInputs::read(keys_);
            EXPECT_EQ(in.panX, c.panX);
            EXPECT_EQ(in.panY, c.panY);
            EXPECT_EQ(in.moveX, c.moveX);
            EXPECT_EQ(in.moveY, c.moveY);
        }
        // The keys are released so the next case starts with nothing held.
        for (std::uint32_t key : c.held) up(key);
    }
}

TEST_F(KeyInputUtilTest, EachPressReachesTheFrameOnceAndSpaceOnlyAsRotateLeft) {
    for (std::uint32_t key : {pf::Key::Escape, pf::Key::Backspace, pf::Key::Enter, pf::Key::Space}) down(key);
    const LogicalInputs first = LogicalInputs::read(keys_);
    EXPECT_TRUE(first.menu);
    EXPECT_TRUE(first.cancel);
    EXPECT_TRUE(first.select);
    EXPECT_TRUE(first.rotateLeft);
    EXPECT_FALSE(first.rotateRight) << "rotate left consumed the shared press";
    const LogicalInputs second = LogicalInputs::read(keys_);
    // The second read finds every press consumed, though all four keys are still held.
    EXPECT_FALSE(second.menu || second.cancel || second.select || second.rotateLeft || second.rotateRight);

    down(pf::Key::Space);  // two auto-repeats of the held space key
    down(pf::Key::Space);
    EXPECT_TRUE(LogicalInputs::read(keys_).rotateLeft) << "repeats between two frames make one rotation";
    // A repeat after the read arms another rotation for the next frame.
    down(pf::Key::Space);
    EXPECT_TRUE(LogicalInputs::read(keys_).rotateLeft);
}

}  // namespace
}  // namespace bh
