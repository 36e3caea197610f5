#include "gui/OptionsDisplay.h"

#include <optional>

#include "core/Fullscreen.h"
#include "core/PersistedOption.h"
#include "core/Settings.h"
#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

double forcedScaling() {
    const std::optional<SettingValue> value = Settings::get(kScreenScalingOption.setting);
    const double* scale = value ? std::get_if<double>(&*value) : nullptr;
    return scale != nullptr ? *scale : 0;
}

}  // namespace

OptionsDisplay::OptionsDisplay(GUIContext& context, BuildManager& build) : GUIBase(context), _build(build) {
    // Every setting a row changes is one the store keeps.
    add("color blind mode", kColorblindOption.setting, true, [this] { handleToggleColorblind(); });
    add("music playback", kMusicOption.setting, true, [this] { handleToggleMusic(); });
    add("tutorial messages", kTutorialOption.setting, true, [this] { handleToggleTutorial(); });
    add("fullscreen", kFullscreenOption.setting, true, [this] { handleToggleFullscreen(); });
    add(
        "screen scaling", kScreenScalingOption.setting, false, [this] { handleToggleScreenScaling(); }, false,
        [this] { return toggleScreenScalingLabel(); });
    add(
        "clear completed missions (hold for 2 seconds)", "", false, [this] { handleClearMissions(); }, true);
}

OptionsRow& OptionsDisplay::add(const std::string& label, std::string_view key, bool doToggle, OptionsRow::Action callb,
                                bool requireHold, OptionsRow::ValueText labelCallb) {
    int index = static_cast<int>(options.size());
    // A hold row takes a line of its own: a row left alone on the line above moves to the middle.
    if (requireHold && options.size() % 2 == 1) {
        options.back()->centered = true;
        index += 1;
    }
    auto row = std::make_unique<OptionsRow>(context_, index, label, key, doToggle, std::move(callb), requireHold,
                                            std::move(labelCallb));
    row->setName(label);
    addChild(*row);
    options.push_back(std::move(row));
    return *options.back();
}

void OptionsDisplay::show(bool instant) {
    state = SHOWTRANSITION;
    // A fade-out still running (the panel was left a moment ago) would otherwise hide it again.
    context_.tweens.stop(this);
    setVisible(true);
    setAlpha(1);
    if (!instant) {
        for (std::size_t i = 0; i < options.size(); ++i) {
            OptionsRow& row = *options[i];
            row.updateText();
            row.setX(row.get_homeX() - ROW_SLIDE);
            row.setAlpha(0);
            pf::DisplayTweens::to(context_.tweens, row, ROW_SLIDE_SECONDS, {{"alpha", 1}, {"x", row.get_homeX()}})
                .delay(ROW_FIRST_DELAY + ROW_STAGGER * static_cast<double>(i))
                .ease(pf::Ease::QuadOut);
        }
    }
    handleShowComplete();
}

void OptionsDisplay::handleResize() {
    GUIBase::handleResize();
    setX(Settings::STAGE_W * 0.5 + 70);
    setY(Settings::STAGE_H * 0.5 + 40);
}

std::string OptionsDisplay::toggleScreenScalingLabel() const {
    const double scale = forcedScaling();
    if (scale == 1) return "standard";
    if (scale == 1.5) return "big";
    if (scale == 2) return "bigger";
    if (scale == 0.5) return "small";
    return "auto";
}

void OptionsDisplay::save() const {
    if (actions_.save) actions_.save();
}

void OptionsDisplay::handleToggleColorblind() {
    if (_build.station != nullptr) _build.station->invalidate(false);  // redrawn with the other room colours
    save();
}

// The music belongs to the game root; the panel asks it through the interface's context.
void OptionsDisplay::handleToggleMusic() {
    if (Settings::MUSIC_ENABLED) {
        context_.startMusic();
    } else {
        context_.stopMusic();
    }
    save();
}

void OptionsDisplay::handleToggleTutorial() {
    if (actions_.rebuildTutorial) actions_.rebuildTutorial();
    save();
}

void OptionsDisplay::handleToggleFullscreen() {
    if (Settings::FULLSCREEN_ENABLED) {
        Fullscreen::enable();
    } else {
        Fullscreen::disable();
    }
    save();
}

// Saved at once like every other option, so that the scale chosen is kept even when the player quits
// from the menu straight away (quitting saves nothing).
void OptionsDisplay::handleToggleScreenScaling() {
    const double scale = forcedScaling();
    double next = 0;
    if (scale == 0 || scale == 1) {
        next = 1.5;
    } else if (scale == 1.5) {
        next = 2;
    } else if (scale == 2) {
        next = 0.5;
    }
    Settings::set(kScreenScalingOption.setting, next);
    // The whole program lays itself out again at the new scale, as after a window resize.
    if (pf::Stage* stage = this->stage()) {
        pf::Event resize(pf::EventType::Resize);
        stage->dispatchEvent(resize);
    }
    save();
}

void OptionsDisplay::handleToggleAchievements() {
    PF_LOG("toggle achievements: " + Settings::toText(Settings::ACHIEVEMENTS_ENABLED));
    if (actions_.enableAchievements) actions_.enableAchievements(Settings::ACHIEVEMENTS_ENABLED);
}

void OptionsDisplay::handleClearMissions() {
    if (actions_.clearMissions) actions_.clearMissions();
    save();
}

}  // namespace bh
