/*
 * Checks app::KillAtSaveStep, which parses a "<step>:<save>" text into one save step and a save
 * count, and whose reached(step) is true once, at the named step of the counted save. Tests cover
 * every step name against nameOf, the std::invalid_argument messages for malformed text, and where
 * reached fires over a fixed sequence of three flushes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/KillAtSaveStep.h"

namespace {

using app::KillAtSaveStep;
using Step = KillAtSaveStep::Step;

TEST(KillAtSaveStepTest, ReadsEveryStepAndASaveCount) {
    const struct {
        const char* text;
        Step step;
        int save;
    } cases[] = {
        {"temporary-written:1", Step::temporaryWritten, 1}, {"backup-copy-written:2", Step::backupCopyWritten, 2},
        {"backup-renamed:3", Step::backupRenamed, 3},       {"store-renamed:40", Step::storeRenamed, 40},
        {"folder-synced:1", Step::folderSynced, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const KillAtSaveStep kill = KillAtSaveStep::parse(c.text);
        EXPECT_EQ(kill.step(), c.step);
        EXPECT_EQ(kill.save(), c.save);
        // rfind(..., 0) == 0 checks that the text begins with nameOf(step) and a colon, so the
        // name parse reads is the one nameOf gives back.
        EXPECT_EQ(std::string(c.text).rfind(std::string(KillAtSaveStep::nameOf(c.step)) + ":", 0), 0u);
    }
}

// Only part of each message is checked. "store-renamed:2:3" is reported as the step
// "store-renamed:2", so the text is split at its last colon. The save must be a whole number from
// 1 on, with no space, no trailing character and no value past the range the parser accepts.
TEST(KillAtSaveStepTest, AMalformedValueIsRefusedWithTheReason) {
    const struct {
        const char* text;
        const char* told;
    } cases[] = {
        {"", "expected <step>:<save>"},
        {"store-renamed", "expected <step>:<save>"},
        {":2",
         "unknown step \"\": the steps are temporary-written, backup-copy-written, backup-renamed, "
         "store-renamed, folder-synced"},
        {"Store-Renamed:2", "unknown step \"Store-Renamed\""},
        {"renamed:2", "unknown step \"renamed\""},
        {"store-renamed:2:3", "unknown step \"store-renamed:2\""},
        {"store-renamed:", "the save \"\" is not a whole number from 1 on"},
        {"store-renamed:0", "the save \"0\" is not"},
        {"store-renamed:-1", "the save \"-1\" is not"},
        {"store-renamed: 2", "the save \" 2\" is not"},
        {"store-renamed:2x", "the save \"2x\" is not"},
        {"store-renamed:99999999999", "the save \"99999999999\" is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            KillAtSaveStep::parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            // find rather than equality lets one case check just the start of a longer message.
            EXPECT_NE(std::string(error.what()).find(c.told), std::string::npos) << error.what();
        }
    }
}

// The steps three flushes reach: the first has no file to keep as the backup, the others do.
const std::vector<Step> kThreeFlushes = {
    Step::temporaryWritten, Step::storeRenamed,      Step::folderSynced,  // save 1
    Step::temporaryWritten, Step::backupCopyWritten, Step::backupRenamed,
    Step::storeRenamed,     Step::folderSynced,  // save 2
    Step::temporaryWritten, Step::backupCopyWritten, Step::backupRenamed,
    Step::storeRenamed,     Step::folderSynced,  // save 3
};

// Each case walks the sequence once and records where reached returns true; a second true is a
// failure, and a save the sequence never reaches leaves fired empty.
TEST(KillAtSaveStepTest, FiresOnceAtTheNamedStepOfTheCountedSave) {
    const struct {
        const char* text;
        std::optional<std::size_t> firesAt;  // index in kThreeFlushes
    } cases[] = {
        {"temporary-written:1", 0},
        {"folder-synced:1", 2},
        {"temporary-written:2", 3},
        {"backup-renamed:2", 5},
        {"store-renamed:2", 6},
        {"backup-copy-written:3", 9},
        {"folder-synced:3", 12},
        {"backup-renamed:1", std::nullopt},  // the first save kept no backup
        {"store-renamed:4", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KillAtSaveStep kill = KillAtSaveStep::parse(c.text);
        std::optional<std::size_t> fired;
        for (std::size_t i = 0; i < kThreeFlushes.size(); ++i) {
            // backup-copy-written:3 fires at index 9 though that is only the second backup copy in
            // the list, so the count is of saves, not of times that step was reached.
            if (kill.reached(kThreeFlushes[i])) {
                EXPECT_FALSE(fired.has_value()) << "fired again at " << i;
                fired = i;
            }
        }
        EXPECT_EQ(fired, c.firesAt);
    }
}

}  // namespace
