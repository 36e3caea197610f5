/*
 * Lists the missions as rows inside a container that slides in, hides rows by level and
 * completion, and places the focused row on the title's line. updateMissionVisibility decides
 * which rows show, then updateMissionList lays the visible rows out and sets their alpha;
 * getMissionIndex counts only visible rows, so it must run after visibility is updated.
 * completeMission shows the panel and animates the rows, and after a timer on the panel it hides
 * the panel and runs the given callback.
 */
#include "gui/MissionDisplay.h"

#include <utility>

#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "gui/MissionBook.h"
#include "platform/DisplayTweens.h"

namespace bh {
namespace {

constexpr double kRowsX = 100;
constexpr double kOtherAlpha = 0.6;
constexpr double kDoneAlpha = 0.4;
constexpr double kDoneCheckmark = 0.3;
constexpr double kMenuTop = 70;     // below the stage's centre, in menu mode
constexpr double kInGameTop = -50;  // likewise, in game

}  // namespace

MissionDisplay::MissionDisplay(GUIContext& context, const MissionBook& missions, bool inMenuMode)
    : GUIBase(context), _missions(missions), _inMenuMode(inMenuMode) {
    _fade = std::make_unique<Renderable>();
    _fade->setName("fade");
    _container = std::make_unique<pf::Sprite>();
    _container->setName("container");
    addChild(*_fade);
    addChild(*_container);
    title_ = FontSettings::getDefaultTextField(context_.fonts, 22, 0xCBE2FF, 400);
    title_->setName("title");
    title_->set_text("missions: ");
    _container->addChild(*title_);
    double y = 0;
    // Each row gets a starting position here; updateMissionList later sets every row's y again.
    for (MissionType type : _missions.missionTypes()) {
        auto row = std::make_unique<MissionRow>(context_, _missions, type);
        row->setX(kRowsX);
        row->setY(y);
        y += MissionRow::LINE_H;
        _container->addChild(*row);
        _rows.push_back(std::move(row));
    }
    durationShow = SHOW_SECONDS;
    setVisible(false);
    setAlpha(0);
    updateMissionList();
}

MissionDisplay::~MissionDisplay() { context_.tweens.stop(_container.get()); }

void MissionDisplay::handleResize() {
    GUIBase::handleResize();
    _fade->renderer.clearGraphics();
    _fade->renderer.drawFilledRect(VEIL_COLOR, VEIL_ALPHA, 0, 0, Settings::STAGE_W, Settings::STAGE_H);
}

void MissionDisplay::show(bool instant) {
    GUIBase::show(instant);
    updateMissionList();
    const double centreX = Settings::STAGE_W * 0.5;
    const double centreY = Settings::STAGE_H * 0.5;
    // A show that is not instant starts at centreX - 150 and tweens SLIDE units left; an instant
    // show starts at the target.
    _container->setX(centreX - 150 - (instant ? SLIDE : 0));
    if (_inMenuMode) {
        // The focused row sits at the container's origin, so shifting the container down by the
        // focus index puts the top visible row kMenuTop below the centre.
        _container->setY(centreY + kMenuTop + MissionRow::LINE_H * getMissionListOffset(std::nullopt));
        _fade->setVisible(false);
    } else {
        _container->setY(centreY + kInGameTop);
        _fade->setVisible(true);
    }
    pf::DisplayTweens::to(context_.tweens, *_container, instant ? INSTANT_DURATION : durationShow,
                          {{"x", centreX - 150 - SLIDE}})
        .ease(pf::Ease::QuadOut);
}

void MissionDisplay::updateMissionVisibility(std::optional<MissionType> mission) {
    // Before level 0 is complete getCompletedLevel is -1, so levelShown is 0 and only level-0 rows
    // and rows completed before are visible.
    const int levelShown = _missions.getCompletedLevel(mission) + 1;
    int visibleCount = 0;
    for (const auto& row : _rows) {
        const int level = _missions.missionLevel(row->mission);
        bool visible = level <= levelShown;
        if (row->completedPreviously()) visible = true;
        // The checks run in order, so hiding level 0 once level 1 shows overrides an earlier
        // completion, and the mission being completed overrides every other check.
        if (levelShown >= 1 && level == 0) visible = false;
        if (row->mission == mission) visible = true;
        row->setVisible(visible);
        if (visible) ++visibleCount;
    }
    if (mission) return;
    // At most four lines: the missions done before go first, then lines from the end.
    for (const auto& row : _rows) {
        // With six visible rows, one of them completed before, that row is hidden first and then
        // the last visible row, leaving four.
        if (visibleCount <= MAX_ROWS) break;
        if (row->visible() && row->completedPreviously()) {
            row->setVisible(false);
            --visibleCount;
        }
    }
    for (auto it = _rows.rbegin(); it != _rows.rend() && visibleCount > MAX_ROWS; ++it) {
        if ((*it)->visible()) {
            (*it)->setVisible(false);
            --visibleCount;
        }
    }
}

void MissionDisplay::updateMissionList(std::optional<MissionType> mission) {
    updateMissionVisibility(mission);
    const int focus = mission ? getMissionIndex(mission) : getMissionListOffset(std::nullopt);
    // The focused line sits at the container's origin, on the title's line, the lines before it above.
    double y = -MissionRow::LINE_H * focus;
    int k = 0;
    for (const auto& row : _rows) {
        const bool done = row->completedPreviously();
        // k counts visible rows only, so focus is compared with a visible index; the focused row
        // keeps whatever alpha it had, and completed rows end at kDoneAlpha even when focused.
        if (k != focus) row->setAlpha(kOtherAlpha);
        if (done) row->setAlpha(kDoneAlpha);
        // Hidden rows also get a y but do not advance it, so each one shares the position of the
        // next visible row.
        row->setY(y);
        row->checkmark->setAlpha(done ? kDoneCheckmark : 0);
        if (row->visible()) {
            ++k;
            y += MissionRow::LINE_H;
        }
    }
}

// Returns 0 both for the first visible row and when the mission is not found.
int MissionDisplay::getMissionIndex(std::optional<MissionType> mission) const {
    int before = 0;
    for (const auto& row : _rows) {
        if (row->mission == mission) return before;
        if (row->visible()) ++before;
    }
    return 0;
}

int MissionDisplay::getMissionListOffset(std::optional<MissionType> except) const {
    const std::optional<MissionType> next = _missions.getFirstIncomplete(except);
    return next ? getMissionIndex(next) : 0;
}

void MissionDisplay::completeMission(MissionType mission, std::function<void()> onComplete) {
    _onCompleteCallback = std::move(onComplete);
    show();
    updateMissionList(mission);
    // The next incomplete mission other than the one being completed, as a visible index, which
    // each row's animation receives.
    const int offset = getMissionListOffset(mission);
    int k = 0;
    for (const auto& row : _rows) {
        if (!row->visible()) continue;
        row->animate(k, offset, row->mission == mission);
        ++k;
    }
    // The panel's own timer, so that it goes with the panel.
    context_.tweens.to(pf::TweenTarget(this), COMPLETION_SECONDS, {}, false).onComplete([this] {
        handleCompletMissionTransitionComplete();
    });
}

void MissionDisplay::handleCompletMissionTransitionComplete() {
    hide();
    if (_onCompleteCallback) {
        // Cleared first: the step may complete another mission.
        std::function<void()> step = std::move(_onCompleteCallback);
        _onCompleteCallback = nullptr;
        step();
    }
}

}  // namespace bh
