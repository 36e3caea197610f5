#include "platform/Tweener.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/UncaughtError.h"

namespace pf {

double Tweener::now() const { return static_cast<double>(clock_.ms()) / 1000.0; }

Tween& Tweener::to(TweenTarget target, double seconds, std::vector<TweenValue> values, bool overwrite) {
    auto tween = std::shared_ptr<Tween>(new Tween(std::move(target), seconds, std::move(values), now()));
    if (overwrite) takeOver(*tween);
    tween->showIfFadingIn();
    // Zero length (repeats included) ends at once: nothing would ever be seen of its legs.
    if (tween->duration_ == 0) tween->applyAtOnce();
    tweens_.push_back(tween);
    return *tween;
}

Tween& Tweener::timer(double seconds) {
    auto tween = std::shared_ptr<Tween>(new Tween(TweenTarget{}, seconds, {}, now()));
    tween->target_.id = tween.get();  // its own identity, so stop(&timer) cancels it
    if (tween->duration_ == 0) tween->applyAtOnce();
    tweens_.push_back(tween);
    return *tween;
}

void Tweener::takeOver(const Tween& newcomer) {
    if (newcomer.target() == nullptr || !newcomer.hasProperties()) return;
    std::vector<std::string> names;
    for (const auto& channel : newcomer.channels_) names.push_back(channel.property.name);
    const double time = now();
    for (const auto& tween : tweens_) {
        if (tween->isStopped() || tween->target() != newcomer.target() || !tween->isPastDelay(time)) continue;
        if (tween->dropProperties(names) && !tween->hasProperties()) tween->stop(false);
    }
}

void Tweener::stop(const void* target, bool complete, bool fireComplete) {
    // Copies: onComplete may start or stop tweens, and must outlive its own call.
    std::vector<std::shared_ptr<Tween>> stopping;
    for (const auto& tween : tweens_) {
        if (!tween->isStopped() && tween->target() == target) stopping.push_back(tween);
    }
    // All of them stop before any callback runs, so one that throws leaves none running.
    for (const auto& tween : stopping) tween->stop(complete);
    if (!fireComplete) return;
    for (const auto& tween : stopping) {
        if (tween->onComplete_) tween->onComplete_();
    }
}

void Tweener::stopProperties(const void* target, const std::vector<std::string>& propertyNames) {
    for (const auto& tween : tweens_) {
        if (tween->isStopped() || tween->target() != target) continue;
        if (tween->dropProperties(propertyNames) && !tween->hasProperties()) tween->stop(false);
    }
}

bool Tweener::isTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& tween) { return !tween->isStopped() && tween->target() == target; });
}

void Tweener::step(double nowSeconds, const ErrorHandler& onError) {
    // Drop what ended since the last step; references handed out stayed valid until now.
    std::erase_if(tweens_, [](const auto& tween) { return tween->isStopped(); });
    const auto snapshot = tweens_;  // callbacks may add tweens: those start with the next step
    for (const auto& tween : snapshot) {
        try {
            tween->advance(nowSeconds, onError);
        } catch (const std::exception& error) {
            // A property that can't be read or written would fail every frame: drop the tween.
            tween->stop(false);
            reportError(onError, error);
        } catch (...) {
            tween->stop(false);
            reportError(onError, std::runtime_error("unknown exception from a tween property"));
        }
    }
}

}  // namespace pf
