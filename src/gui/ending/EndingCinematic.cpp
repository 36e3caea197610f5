/*
 * Builds the scene's five parts once and replays them. Each show resets the parts, the end of the
 * fade-in starts the sound and the whole timeline, and the completion of the hide stops the sound.
 * Every motion is a tween on a part's fields, registered at once with a delay taken from steps, so
 * stopAnimations has to clear waiting tweens as well as running ones. Parts are drawn back to
 * front in the order they are added: stars, white, window, monolith, text.
 */
#include "gui/ending/EndingCinematic.h"

#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"

namespace bh {
namespace {

using pf::DisplayTweens;
using pf::TweenProperty;

constexpr double kWhiteLineWidth = 123;  // the white line the band opens from
constexpr double kMonolithShiftX = 25;   // the monolith stands this much right of the centre
constexpr double kMonolithOffsetY = 84;  // its split
constexpr double kMonolithStretchY = 0.867;
constexpr double kMonolithRadius = 100;
constexpr double kWindowSlide = 500;  // the window slides right while it widens
constexpr double kRingWidth = 20;
constexpr double kStarSettleLead = 0.6;  // the stars turn to settle this much before the band

}  // namespace

EndingCinematic::EndingCinematic(GUIContext& context) : GUIBase(context) {
    _stars = std::make_unique<StarfieldRenderer>();
    _stars->setName("stars");
    _white = std::make_unique<Renderable>();
    _white->setName("white");
    _whitehex = std::make_unique<HexagonMonolith>();
    _whitehex->setName("whitehex");
    _hex = std::make_unique<HexagonMonolith>();
    _hex->setName("hex");
    addChild(*_stars);
    addChild(*_white);
    addChild(*_whitehex);
    addChild(*_hex);
    _text = FontSettings::getDefaultTextField(context_.fonts, 30, TEXT_COLOR, Settings::STAGE_W);
    _text->setName("text");
    _text->set_text("the end.");
    addChild(*_text);
    // The scene is made hidden; shown_ is still false here, so this hide leaves the music alone.
    reset();
    hide(true);
}

// The update callbacks hold references to the parts, so their tweens stop here while the parts
// still exist.
EndingCinematic::~EndingCinematic() { stopAnimations(); }

// Cumulative sums stop at the list's end. For example, index 3 gives 3 + 15 + 1 = 19, any index
// past 8 gives the total of 35, and a negative index gives 0.
double EndingCinematic::step(int index, bool cumulative) {
    if (cumulative) {
        double start = 0;
        for (int i = 0; i < index && i < static_cast<int>(steps.size()); ++i)
            start += steps[static_cast<std::size_t>(i)];
        return start;
    }
    if (index < 0 || index >= static_cast<int>(steps.size())) return 0;
    return steps[static_cast<std::size_t>(index)];
}

void EndingCinematic::show(bool instant) {
    shown_ = true;
    GUIBase::show(instant);
    // Putting the parts back at each show makes a replay start from the first picture. The
    // timeline itself waits for the end of the fade-in.
    reset();
}

void EndingCinematic::startWhiteHex() {
    // With colorOffset 255, every face of the window comes out 0xFFFFFF, so it looks like the
    // flooded screen with a monolith-shaped hole in it.
    _whitehex->setVisible(true);
    _white->setVisible(false);
}

void EndingCinematic::handleHideComplete() {
    GUIBase::handleHideComplete();
    context_.stopSound(Sfx::ending);
    // Only the end of a shown ending brings the music back.
    if (shown_) context_.startMusic();
    shown_ = false;
}

void EndingCinematic::handleResize() {
    // A shown ending is shown again at once, which starts it from the beginning.
    GUIBase::handleResize();
    renderer.clearGraphics();
    // The rectangle reaches 100 past each stage edge.
    renderer.drawFilledRect(BACKGROUND, 1, -100, -100, Settings::STAGE_W + 200, Settings::STAGE_H + 200);
}

void EndingCinematic::stopAnimations() {
    for (pf::DisplayObject* part :
         {static_cast<pf::DisplayObject*>(_stars.get()), static_cast<pf::DisplayObject*>(_white.get()),
          static_cast<pf::DisplayObject*>(_whitehex.get()), static_cast<pf::DisplayObject*>(_hex.get()),
          static_cast<pf::DisplayObject*>(_text.get())}) {
        context_.tweens.stop(part);
    }
}

void EndingCinematic::reset() {
    // The last run's animation, some of it still waiting for its start, must not play into this one.
    stopAnimations();
    const double centreX = Settings::STAGE_W / 2.0;
    const double centreY = Settings::STAGE_H / 2.0;

    _stars->setX(centreX);
    _stars->setY(centreY);
    _stars->rotationOffset = 0;
    _stars->movementOffset = 0;
    _stars->starStretch = 0;
    _stars->radius = 800;
    _stars->setScaleY(0.5);
    _stars->render();

    _white->setX(centreX);
    _white->setY(centreY);
    _white->renderer.clearGraphics();
    // A unit square centred on the origin is scaled to 123 wide and 0 high: an invisible line
    // until its height is tweened.
    _white->renderer.drawFilledRect(0xFFFFFF, 1, -0.5, -0.5, 1, 1);
    _white->setScaleX(kWhiteLineWidth);
    _white->setScaleY(0);
    _white->setVisible(true);

    _whitehex->setX(centreX + kMonolithShiftX);
    _whitehex->setY(centreY);
    _whitehex->innerRadius = kMonolithRadius;
    // An outer radius of twice the stage width makes the white ring cover the whole stage.
    _whitehex->outerRadius = 2.0 * Settings::STAGE_W;
    _whitehex->offsetY = kMonolithOffsetY;
    _whitehex->stretchY = kMonolithStretchY;
    _whitehex->monolithRatio = 1;
    _whitehex->colorOffset = 255;
    _whitehex->setVisible(false);
    _whitehex->render();

    _hex->setX(centreX);
    _hex->setY(centreY);
    // The ring is 20 wide and ends 50 inside half the stage height; a stage 600 high gives outer
    // 250 and inner 230.
    _hex->outerRadius = centreY - 50;
    _hex->innerRadius = centreY - 50 - kRingWidth;
    _hex->offsetY = 0;
    _hex->stretchY = 1;
    _hex->setAlpha(0);
    _hex->monolithRatio = 0;
    _hex->render();

    // The text is centred on its measured width and set 15 above the middle.
    _text->setX(centreX - _text->get_width() / 2);
    _text->setY(centreY - 15);
    _text->setAlpha(0);
}

void EndingCinematic::handleShowComplete() {
    GUIBase::handleShowComplete();
    context_.sound(Sfx::ending);
    context_.stopMusic();
    startTimeline();
}

void EndingCinematic::startTimeline() {
    pf::Tweener& tweens = context_.tweens;
    const double stageW = Settings::STAGE_W;
    const double stageH = Settings::STAGE_H;
    StarfieldRenderer& stars = *_stars;
    HexagonMonolith& hex = *_hex;
    HexagonMonolith& whitehex = *_whitehex;

    // The stars stretch into streaks and speed up, then settle.
    const double settle = step(2, true) - kStarSettleLead;
    tweens
        .to(DisplayTweens::target(stars), settle,
            {{TweenProperty::field("starStretch", stars.starStretch), 30},
             {TweenProperty::field("movementOffset", stars.movementOffset), 10000},
             {TweenProperty::field("radius", stars.radius), 1000}})
        .ease(pf::Ease::QuadInOut)
        .onUpdate([&stars] { stars.render(); });
    // The ring fades in, then folds into the monolith beside the centre.
    DisplayTweens::to(tweens, hex, step(0), {{"alpha", 1}}).ease(pf::Ease::QuadOut);
    // The fold runs from 3 s to 18 s. It ends at the window's place and shape, with an outer
    // radius of 100, which matches the window's inner radius, and a near-zero inner radius that
    // fills it in.
    tweens
        .to(DisplayTweens::target(hex), step(1),
            {{DisplayTweens::x(hex), stageW / 2 + kMonolithShiftX},
             {TweenProperty::field("stretchY", hex.stretchY), kMonolithStretchY},
             {TweenProperty::field("offsetY", hex.offsetY), kMonolithOffsetY},
             {TweenProperty::field("innerRadius", hex.innerRadius), 0.1},
             {TweenProperty::field("outerRadius", hex.outerRadius), kMonolithRadius},
             {TweenProperty::field("monolithRatio", hex.monolithRatio), 1}},
            false)
        .delay(step(1, true))
        .ease(pf::Ease::QuadInOut)
        .onUpdate([&hex] { hex.render(); });
    // From 17.4 s the settle lasts 22 s, ending at 39.4 s, with the radius held at 1000.
    tweens
        .to(DisplayTweens::target(stars), step(6, true),
            {{TweenProperty::field("starStretch", stars.starStretch), 1},
             {TweenProperty::field("movementOffset", stars.movementOffset), 0},
             {TweenProperty::field("radius", stars.radius), 1000}},
            false)
        .delay(settle)
        .ease(pf::Ease::QuadInOut)
        .onUpdate([&stars] { stars.render(); });
    // The white line opens into a band and then floods the screen, where the window takes over.
    DisplayTweens::to(tweens, *_white, step(3), {{"scaleY", stageH}}).delay(step(3, true)).ease(pf::Ease::QuadIn);
    // From 21 s to 22 s the band widens to the stage width, and at 22 s the window takes over.
    DisplayTweens::to(tweens, *_white, step(5), {{"scaleX", stageW}}, false)
        .delay(step(5, true))
        .ease(pf::Ease::BackIn)
        .onComplete([this] { startWhiteHex(); });
    // The monolith fades out of its window, and the window widens and slides until the white is gone.
    DisplayTweens::to(tweens, hex, step(6), {{"alpha", 0}}, false).delay(step(6, true)).ease(pf::Ease::QuadOut);
    // From 26 s to 32 s the inner radius grows to the outer radius, so the white ring has no width
    // left. x is read now, at the centre plus 25 from reset, so the window ends 525 right of the
    // centre.
    tweens
        .to(DisplayTweens::target(whitehex), step(7),
            {{TweenProperty::field("innerRadius", whitehex.innerRadius), 2 * stageW},
             {DisplayTweens::x(whitehex), whitehex.x() + kWindowSlide}},
            false)
        .delay(step(7, true))
        .ease(pf::Ease::QuadIn)
        .onUpdate([&whitehex] { whitehex.render(); });
    // The text fades in from 32 s to 35 s, which ends the timeline.
    DisplayTweens::to(tweens, *_text, step(8), {{"alpha", 1}}, false).delay(step(8, true)).ease(pf::Ease::QuadIn);
}

}  // namespace bh
