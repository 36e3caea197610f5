#pragma once
// One running tween: a target's properties moving from where they are to end values fixed at
// creation. Made by Tweener; set it up by chaining in the statement that created it, e.g.
//   tweens.to(panel, 1, {{alpha, 0}}).ease(Ease::QuadIn).onComplete([this] { hidden(); });
// The reference stays valid until the Tweener's next step after the tween ended or was stopped.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Easing.h"

namespace pf {

// A number a tween can read and write, addressed by name ("alpha", "x", "progress").
struct TweenProperty {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;

    // A plain double field; the field must outlive the tweens that use it.
    static TweenProperty field(std::string name, double& value);
};

struct TweenValue {
    TweenProperty property;
    double end = 0;
};

// What a tween animates: an identity (for overwrite and stop) and, for display objects, their
// visibility, which automatic visibility switches when alpha is tweened.
struct TweenTarget {
    TweenTarget(const void* identity = nullptr) : id(identity) {}  // NOLINT: implicit on purpose
    const void* id = nullptr;
    std::function<bool()> isVisible;
    std::function<void(bool)> setVisible;
};

class Tween {
public:
    using ErrorHandler = std::function<void(const std::exception&)>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& ease(Ease curve);
    // Seconds before the tween starts; its start values are read when the delay has passed.
    Tween& delay(double seconds);
    // Legs after the first one; no argument (or a negative count) repeats without end.
    Tween& repeat(int times = -1);
    // Odd legs run backwards (eased with 1 - progress).
    Tween& reflect(bool on = true);
    // On by default: ending with alpha 0 makes the target invisible. (Becoming visible happens when
    // the tween is created, if the target is invisible and the end alpha is not 0.)
    Tween& autoVisible(bool on);
    // After every application of values, including the last.
    Tween& onUpdate(std::function<void()> callback);
    // Once, after the last leg's final onUpdate; never for a tween stopped or taken over.
    Tween& onComplete(std::function<void()> callback);

    const void* target() const { return target_.id; }
    bool animates(std::string_view propertyName) const;
    bool isStopped() const { return stopped_; }

private:
    friend class Tweener;

    struct Channel {
        TweenProperty property;
        double start = 0;
        double end = 0;
        double current = 0;  // last value written
    };

    Tween(TweenTarget target, double duration, std::vector<TweenValue> values, double createdAt);

    bool isPastDelay(double now) const;
    // Forgets the named properties; true when the tween animated any of them.
    bool dropProperties(const std::vector<std::string>& names);
    bool hasProperties() const { return !channels_.empty(); }
    // Becoming visible at creation when fading in.
    void showIfFadingIn();
    // Duration 0: end values at once; the callbacks run at the next step.
    void applyAtOnce();
    // One frame: applies values, runs the callbacks; marks the tween stopped when it has ended.
    void advance(double now, const ErrorHandler& onError);
    // Stop from outside, optionally jumping to the end values (the caller runs onComplete).
    void stop(bool complete);

    void applyProgress(double eased);
    void hideIfFadedOut();
    void runCallback(const std::function<void()>& callback, const ErrorHandler& onError) const;

    TweenTarget target_;
    std::vector<Channel> channels_;
    double duration_ = 0;
    double delay_ = 0;
    double legStart_ = 0;
    Ease ease_ = Ease::ExpoOut;
    int repeatsLeft_ = 0;  // negative: endless
    int leg_ = 0;
    bool reflect_ = false;
    bool autoVisible_ = true;
    bool started_ = false;            // start values read
    bool completionPending_ = false;  // zero-length: applied, callbacks at the next step
    bool stopped_ = false;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

}  // namespace pf
