/*
 * Draws the wave countdown bar and animates the wave banner. The constructor builds a hidden
 * banner label and subscribes to the enemy manager's wave start and wave complete events. Each
 * event sets the banner's text and replays its slide and fade through tweenText. The owner calls
 * render each frame, which redraws the bar from the enemy manager's progress. The destructor
 * unsubscribes and stops the banner's tweens.
 */
#include "gui/EnemySpawnTimeline.h"

#include "core/EnemyEvent.h"
#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "gui/TaskPicker.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "world/actors/EnemyManager.h"

namespace bh {
namespace {

// The game mode in which render draws nothing.
constexpr int kZenMode = 2;

// Any count above 1 takes the plural.
std::string enemyWord(int enemies) { return enemies > 1 ? " enemies" : " enemy"; }

}  // namespace

EnemySpawnTimeline::EnemySpawnTimeline(GUIContext& context, EnemyManager& enemies)
    : GUIBase(context), _enemies(enemies) {
    // The banner starts fully transparent at x 10, y -25, above the bar.
    _text = FontSettings::getDefaultTextField(context_.fonts, 20, BANNER_COLOR, 500);
    _text->setName("banner");
    _text->setX(10);
    _text->setY(-25);
    _text->setAlpha(0);
    addChild(*_text);
    // Both listeners share this key, so the destructor can remove them by it.
    const pf::ListenerKey key(this);
    _enemies.addEventListener(
        EnemyEvent::WAVE_COMPLETE, [this](pf::Event& e) { handleWaveComplete(&e); }, 0, key);
    _enemies.addEventListener(
        EnemyEvent::WAVE_START, [this](pf::Event& e) { handleWaveStart(&e); }, 0, key);
}

EnemySpawnTimeline::~EnemySpawnTimeline() {
    const pf::ListenerKey key(this);
    _enemies.removeEventListener(EnemyEvent::WAVE_COMPLETE, key);
    _enemies.removeEventListener(EnemyEvent::WAVE_START, key);
    // Stops the banner's tweens so none of them runs on the label after this panel is gone.
    context_.tweens.stop(_text.get());
}

GUIBase::Values EnemySpawnTimeline::getShowValues() const {
    return {{"y", Settings::STAGE_H - (Settings::SCREEN_SMALL ? 88 : 103)}};
}

GUIBase::Values EnemySpawnTimeline::getHideValues() const { return {{"y", Settings::STAGE_H}}; }

void EnemySpawnTimeline::handleResize() {
    GUIBase::handleResize();
    // The bar stops short of the task picker's right margin, with 10 more pixels to spare.
    _bar_w = Settings::STAGE_W - TaskPicker::MARGIN_R - 10;
}

void EnemySpawnTimeline::render() {
    renderer.clearGraphics();
    if (Settings::GAME_MODE == kZenMode) return;
    const double h = _bar_h;
    const double w = _bar_w;
    const double p = _enemies.get_progress();
    // The vertices give a top edge from 0 to p*w and a bottom edge ending at p*w-h, so the
    // boundary between the two parts slants; with w 500, h 14 and p 0.4 the top ends at 200 and
    // the bottom at 186.
    const double elapsed[] = {0, 0, p * w, 0, 0, h, p * w - h, h};
    renderer.drawPolygon(ELAPSED_COLOR, ELAPSED_ALPHA, elapsed);
    // The remaining part starts where the elapsed part ends, with the same slant; in that example
    // its top runs 200..500 and its bottom 186..486.
    const double remaining[] = {p * w, 0, w, 0, p * w - h, h, w - h, h};
    renderer.drawPolygon(REMAINING_COLOR, REMAINING_ALPHA, remaining);
}

std::string EnemySpawnTimeline::waveStartText(int wave, int enemies) {
    return "wave " + std::to_string(wave) + "  (" + std::to_string(enemies) + enemyWord(enemies) + ") ";
}

std::string EnemySpawnTimeline::waveCompleteText(int wave, int enemies) {
    return "wave " + std::to_string(wave) + " completed (" + std::to_string(enemies) + enemyWord(enemies) + ") ";
}

void EnemySpawnTimeline::handleWaveStart(pf::Event*) {
    const int wave = _enemies.get_wave();
    // The text shows wave + 1, while the enemy count is looked up with wave itself; wave 0 reads
    // "wave 1".
    _text->set_text(waveStartText(wave + 1, EnemyManager::getWaveEnemyCount(wave)));
    tweenText();
}

void EnemySpawnTimeline::handleWaveComplete(pf::Event*) {
    const int wave = _enemies.get_completedWave();
    _text->set_text(waveCompleteText(wave + 1, EnemyManager::getWaveEnemyCount(wave)));
    tweenText();
}

void EnemySpawnTimeline::tweenText() {
    // Resetting x restarts the slide from the left even while an earlier banner is still moving.
    _text->setX(-20);
    pf::DisplayTweens::to(context_.tweens, *_text, BANNER_FADE_SECONDS, {{"x", 10}, {"alpha", 1}})
        .ease(pf::Ease::QuadOut)
        .autoVisible(true);
    // Starts fading BANNER_STAND_SECONDS after the announcement and drifts right to x 30; the
    // banner is fully shown from 2 s to 5 s and gone at 7 s.
    pf::DisplayTweens::to(context_.tweens, *_text, BANNER_FADE_SECONDS, {{"x", 30}, {"alpha", 0}}, false)
        .delay(BANNER_STAND_SECONDS)
        .ease(pf::Ease::QuadIn)
        .autoVisible(true);
}

}  // namespace bh
