/*
 * Runs one tween from the Tweener's steps. advance() waits out the delay, reads the start values
 * on the first frame past it, then writes eased values and runs the callbacks each frame until the
 * last leg ends. Each leg restarts its clock at legStart_, and reflect runs odd legs backwards.
 * repeatsLeft_ counts the legs still to come, and a negative count means endless. applyAtOnce
 * writes the end values at once and leaves the callbacks to the next advance through
 * completionPending_. Once stopped_ is set, advance and stop do nothing.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/UncaughtError.h"

namespace pf {

namespace {

// NaN, infinite or negative times count as 0.
double sanitizedSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

}  // namespace

TweenProperty TweenProperty::field(std::string name, double& value) {
    return TweenProperty{std::move(name), [&value] { return value; }, [&value](double v) { value = v; }};
}

Tween::Tween(TweenTarget target, double duration, std::vector<TweenValue> values, double createdAt)
    : target_(std::move(target)), duration_(sanitizedSeconds(duration)), legStart_(createdAt) {
    channels_.reserve(values.size());
    for (auto& value : values) {
        // Properties without a setter are dropped here, so every channel can be written without
        // checking set.
        if (!value.property.set) continue;  // nothing to write to
        channels_.push_back(Channel{std::move(value.property), 0, value.end, 0});
    }
}

Tween& Tween::ease(Ease curve) {
    ease_ = curve;
    return *this;
}

Tween& Tween::delay(double seconds) {
    delay_ = sanitizedSeconds(seconds);
    return *this;
}

Tween& Tween::repeat(int times) {
    // Any negative count is stored as -1, meaning endless.
    repeatsLeft_ = times < 0 ? -1 : times;
    return *this;
}

Tween& Tween::reflect(bool on) {
    reflect_ = on;
    return *this;
}

Tween& Tween::autoVisible(bool on) {
    autoVisible_ = on;
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

bool Tween::animates(std::string_view propertyName) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [&](const Channel& channel) { return channel.property.name == propertyName; });
}

// Once started or applied at once, a tween counts as past its delay, even while a later leg waits
// out the delay again.
bool Tween::isPastDelay(double now) const { return started_ || completionPending_ || now >= legStart_ + delay_; }

bool Tween::dropProperties(const std::vector<std::string>& names) {
    const auto before = channels_.size();
    std::erase_if(channels_, [&](const Channel& channel) {
        return std::find(names.begin(), names.end(), channel.property.name) != names.end();
    });
    return channels_.size() != before;
}

void Tween::showIfFadingIn() {
    if (!target_.isVisible || !target_.setVisible) return;
    for (const auto& channel : channels_) {
        // Only an alpha channel with a non-zero end shows an invisible target; a fade to 0 leaves
        // it hidden.
        if (channel.property.name == "alpha" && channel.end != 0 && !target_.isVisible()) {
            target_.setVisible(true);
            return;
        }
    }
}

void Tween::applyAtOnce() {
    // current is set too, so that hideIfFadedOut at the next step sees an end alpha of 0.
    for (auto& channel : channels_) channel.property.set(channel.current = channel.end);
    completionPending_ = true;
}

void Tween::applyProgress(double eased) {
    for (auto& channel : channels_) {
        // The ends exactly: start + (end − start) · 1 may miss end by a rounding step.
        channel.current = eased == 1   ? channel.end
                          : eased == 0 ? channel.start
                                       : channel.start + (channel.end - channel.start) * eased;
        channel.property.set(channel.current);
    }
}

void Tween::hideIfFadedOut() {
    if (!autoVisible_ || !target_.setVisible) return;
    for (const auto& channel : channels_) {
        // Checks the last value written, not the end value, because a reflected tween can finish
        // away from its end value.
        if (channel.property.name == "alpha" && channel.current == 0) {
            target_.setVisible(false);
            return;
        }
    }
}

void Tween::runCallback(const std::function<void()>& callback, const ErrorHandler& onError) const {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& error) {
        reportError(onError, error);
    } catch (...) {
        reportError(onError, std::runtime_error("unknown exception from a tween callback"));
    }
}

void Tween::advance(double now, const ErrorHandler& onError) {
    if (stopped_) return;
    // Zero-length tween: its values were written by applyAtOnce, so only hiding and the callbacks
    // remain, in the same order as a normal finish.
    if (completionPending_) {
        stopped_ = true;
        hideIfFadedOut();
        runCallback(onUpdate_, onError);
        runCallback(onComplete_, onError);
        return;
    }
    // Strictly after the delay: at exactly legStart_ + delay_ nothing is applied yet, though
    // isPastDelay already reports true.
    if (now <= legStart_ + delay_) return;
    if (!started_) {
        // Start values are read once, on the first frame after the first delay, and later legs
        // reuse them. A property without a getter starts at its end value.
        for (auto& channel : channels_) channel.start = channel.property.get ? channel.property.get() : channel.end;
        started_ = true;
    }
    // Example: duration 2, delay 0.5, legStart_ 10 and now 11.5 give progress 0.5; at now 13
    // progress is clamped to 1.
    const double progress = duration_ > 0 ? std::min(1.0, (now - legStart_ - delay_) / duration_) : 1.0;
    // Legs 1, 3 and so on run backwards when reflecting, so with reflect and two repeats the legs
    // go forward, back, forward.
    const bool backwards = reflect_ && leg_ % 2 == 1;
    applyProgress(pf::ease(ease_, backwards ? 1 - progress : progress));

    const bool legDone = progress >= 1;
    const bool finished = legDone && repeatsLeft_ == 0;
    if (legDone && !finished) {
        ++leg_;
        // An endless count stays negative and is never counted down.
        if (repeatsLeft_ > 0) --repeatsLeft_;
        legStart_ = now;  // the next leg waits for the delay again
    }
    if (finished) {
        stopped_ = true;
        hideIfFadedOut();
    }
    runCallback(onUpdate_, onError);
    // onComplete runs only after the final onUpdate, and only for a tween that finished by itself.
    if (finished) runCallback(onComplete_, onError);
}

void Tween::stop(bool complete) {
    if (stopped_) return;
    stopped_ = true;
    if (!complete) return;
    // A pending zero-length tween already holds its end values.
    if (!completionPending_) {
        for (auto& channel : channels_) channel.property.set(channel.current = channel.end);
    }
    hideIfFadedOut();
}

}  // namespace pf
