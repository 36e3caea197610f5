/*
 * Builds one line of the missions list, a label and a check mark, and plays its share of a
 * completion. Whether the mission was done before is asked of the mission book at each call, so
 * the row keeps no state of its own about it. The destructor stops the tweens on both targets,
 * since their closures point into this row.
 */
#include "gui/MissionRow.h"

#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "gui/MissionBook.h"
#include "platform/DisplayTweens.h"

namespace bh {
namespace {

constexpr double kCheckmarkDone = 0.3;  // a mission done before, at rest
constexpr double kAlphaDone = 0.4;      // its line, at rest
constexpr double kAlphaDoneFading = 0.5;
constexpr double kAlphaOther = 0.6;

}  // namespace

MissionRow::MissionRow(GUIContext& context, const MissionBook& missions, MissionType missionType)
    : mission(missionType), context_(context), missions_(missions) {
    setName(std::string(missionTypeName(missionType)));
    textfield = FontSettings::getDefaultTextField(context_.fonts, 22, 0xA1B3CA, 400);
    textfield->setName("label");
    textfield->setX(LABEL_X);
    checkmark = std::make_unique<Renderable>();
    checkmark->setName("checkmark");
    checkmark->renderer.drawTexturedRectFixedSize("checkmark-white", 0, 0);
    checkmark->setY(CHECKMARK_Y);
    checkmark->setAlpha(0);
    addChild(*textfield);
    addChild(*checkmark);
    textfield->set_text(Settings::getMissionDescription(mission) + " ");
}

MissionRow::~MissionRow() {
    context_.tweens.stop(this);
    context_.tweens.stop(checkmark.get());
}

bool MissionRow::completedPreviously() const { return missions_.isCompletedPreviously(mission); }

void MissionRow::animate(int index, int offset, bool complete) {
    // Visibility stays the list's to decide: the fades never hide or show a line.
    const bool done = completedPreviously();
    // A line done before first fades to 0.5 from 3 s, reaching it at 5 s, then settles to 0.4 with
    // the scroll from 6 s to 8 s.
    if (done) {
        pf::DisplayTweens::to(context_.tweens, *this, DURATION, {{"alpha", kAlphaDoneFading}})
            .delay(DELAY)
            .ease(pf::Ease::QuadInOut)
            .autoVisible(false);
    }
    pf::DisplayTweens::to(context_.tweens, *checkmark, DURATION, {{"alpha", complete || done ? 1.0 : 0.0}})
        .delay(DELAY)
        .ease(pf::Ease::QuadInOut)
        .autoVisible(false);
    const double alpha = done ? kAlphaDone : (complete ? 1.0 : kAlphaOther);
    // Example: index 3 with offset 2 ends 25 below the focused line; index 1 ends 25 above it.
    pf::DisplayTweens::to(context_.tweens, *this, DURATION, {{"y", (index - offset) * LINE_H}, {"alpha", alpha}}, false)
        .delay(2 * DELAY)
        .ease(pf::Ease::QuadInOut)
        .autoVisible(false);
    // The sound comes at DELAY, 3 s, just as the check mark starts to fade in.
    if (complete) {
        // A timer of the row's own, so that it goes with the row.
        context_.tweens.to(pf::TweenTarget(this), DELAY, {}, false).onComplete([this] {
            context_.sound(Sfx::mission_complete);
        });
    }
}

// Unlike the resting alpha in animate, a line done before is fully opaque here, and only its check
// mark is dimmed, to 0.3.
void MissionRow::focus() {
    setAlpha(1);
    checkmark->setAlpha(completedPreviously() ? kCheckmarkDone : 0);
}

}  // namespace bh
