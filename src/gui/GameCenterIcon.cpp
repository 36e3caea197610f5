/*
 * Shows the online service's status with two invisible click areas. setFrontEnd subscribes to the
 * front end's five status events and drops any earlier subscription. A life token guards that
 * dispatcher, so listeners are removed only while it still exists. Each status event resets the
 * areas, then shows them only when the front end is enabled, dims them on failure or bobs them
 * while connecting. A click asks the front end for the achievements view or, from icon2, the
 * leaderboards view. The panel slides in from past the stage's right edge.
 */
#include "gui/GameCenterIcon.h"

#include "core/Settings.h"
#include "gui/GUIContext.h"
#include "gui/ServiceFrontEnd.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"

namespace bh {
namespace {

constexpr const char* kStatusEvents[] = {ServiceFrontEnd::CONNECTING, ServiceFrontEnd::CONNECTED,
                                         ServiceFrontEnd::DISCONNECTED, ServiceFrontEnd::FAILED,
                                         ServiceFrontEnd::TOGGLE_DISABLED};

std::unique_ptr<Renderable> clickArea(const char* name, double width) {
    auto area = std::make_unique<Renderable>();
    area->setName(name);
    // A width by 100 rectangle centred vertically on the area's origin, with 0 alpha; it stays
    // hidden until a status event enables the front end.
    area->renderer.drawFilledRect(GameCenterIcon::AREA_COLOR, 0, -50, -50, width, 100);
    area->setVisible(false);
    return area;
}

}  // namespace

GameCenterIcon::GameCenterIcon(GUIContext& context) : GUIBase(context) {
    icon = clickArea("achievements", 100);
    addChild(*icon);
    icon2 = clickArea("leaderboards", 75);
    addChild(*icon2);
    // Both areas share one handler, and handleClick tells them apart by the event's current
    // target.
    for (Renderable* area : {icon.get(), icon2.get()}) {
        area->addEventListener(
            pf::EventType::Click, [this](pf::Event& e) { handleClick(e); }, 0, pf::ListenerKey(this));
    }
}

GameCenterIcon::~GameCenterIcon() {
    stopListening();
    context_.tweens.stop(icon.get());
    context_.tweens.stop(icon2.get());
}

void GameCenterIcon::setFrontEnd(ServiceFrontEnd* frontEnd) {
    // The old dispatcher's listeners go first, so at most one dispatcher calls back into this
    // panel.
    stopListening();
    frontEnd_ = frontEnd;
    events_ = frontEnd != nullptr ? frontEnd->statusEvents() : nullptr;
    if (events_ == nullptr) return;
    // The weak token lets stopListening skip removal once the dispatcher has been destroyed.
    eventsAlive_ = events_->lifeToken();
    for (const char* type : kStatusEvents) {
        events_->addEventListener(
            type, [this](pf::Event& e) { handleStatus(e); }, 0, pf::ListenerKey(this));
    }
}

void GameCenterIcon::stopListening() {
    if (events_ != nullptr && !eventsAlive_.expired()) {
        for (const char* type : kStatusEvents) events_->removeEventListener(type, pf::ListenerKey(this));
    }
    events_ = nullptr;
    eventsAlive_.reset();
}

void GameCenterIcon::show(bool instant) {
    // Starts past the right edge, scaled like the icon: with STAGE_W 1024 and scale 2, x is 1064
    // and the tween ends at 984.
    setX(Settings::STAGE_W + EDGE * icon->scaleX());
    setY(EDGE * icon->scaleY());
    GUIBase::show(instant);
}

GUIBase::Values GameCenterIcon::getShowValues() const { return {{"x", Settings::STAGE_W - EDGE * icon->scaleX()}}; }

GUIBase::Values GameCenterIcon::getHideValues() const { return {{"x", Settings::STAGE_W + EDGE * icon->scaleX()}}; }

void GameCenterIcon::handleResize() {
    GUIBase::handleResize();
    // Small screens double the scale after the base class has re-applied the state, so the offsets
    // computed there still use the previous scale.
    if (Settings::SCREEN_SMALL) {
        setScaleX(2);
        setScaleY(2);
    }
}

void GameCenterIcon::handleStatus(pf::Event& event) {
    // Every status starts from rest: bobbing stopped, colour restored and both areas back at y 16.
    context_.tweens.stop(icon.get());
    context_.tweens.stop(icon2.get());
    setColorTransform(pf::ColorTransform{});
    icon2->setY(AREA_Y);
    icon->setY(AREA_Y);
    const bool on = frontEnd_ != nullptr && frontEnd_->enabled();
    icon->setVisible(on);
    icon2->setVisible(on);

    if (event.type() == ServiceFrontEnd::FAILED) {
        pf::ColorTransform dimmed;
        dimmed.redMultiplier = dimmed.greenMultiplier = dimmed.blueMultiplier = FAILED_DIM;
        setColorTransform(dimmed);
        context_.sound(Sfx::menu_error);
    } else if (event.type() == ServiceFrontEnd::CONNECTING) {
        // Each area moves between y 16 and 26 every 0.7 s, back and forth, until the next status
        // event stops it.
        for (Renderable* area : {icon.get(), icon2.get()}) {
            pf::DisplayTweens::to(context_.tweens, *area, BOB_SECONDS, {{"y", BOB_Y}})
                .repeat()
                .reflect()
                .ease(pf::Ease::QuadInOut);
        }
    }
}

void GameCenterIcon::handleClick(pf::Event& event) {
    context_.sound(Sfx::menu_select);
    // The current target is icon2 only for a click on the leaderboards area.
    if (frontEnd_ != nullptr) frontEnd_->show(event.currentTarget() == icon2.get());
}

}  // namespace bh
