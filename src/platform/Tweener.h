#pragma once
// The tween engine: every running tween, stepped once per frame on real time (seconds).
//
// Overwrite: a new tween with overwrite on takes over the properties it shares with the running
// tweens of the same target that are past their delay; a tween left with no properties stops
// without its completion callback, one left with others runs on. Delayed tweens are untouched.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Tween.h"

namespace pf {

class Tweener {
public:
    using ErrorHandler = Tween::ErrorHandler;

    // The clock dates new tweens (milliseconds / 1000); step() is told the frame's time.
    explicit Tweener(const Clock& clock) : clock_(clock) {}
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // A tween of the target's properties to the given end values over seconds. Duration 0 applies
    // the end values at once; its onUpdate and onComplete then run at the next step.
    Tween& to(TweenTarget target, double seconds, std::vector<TweenValue> values, bool overwrite = true);
    // A delayed call on the tween clock: chain onComplete. Stop it with stop(&timer).
    Tween& timer(double seconds);

    // Stops every tween of the target, delayed ones too. complete: jump to the end values first;
    // fireComplete: run their onComplete.
    void stop(const void* target, bool complete = false, bool fireComplete = false);
    // Stops animating the named properties of the target; tweens left with none stop without
    // completion.
    void stopProperties(const void* target, const std::vector<std::string>& propertyNames);
    bool isTweening(const void* target) const;
    // The clock the tweens run on, which is also the framework's millisecond clock.
    const Clock& clock() const { return clock_; }

    // Advances every tween that existed before this call to nowSeconds. Tweens made by callbacks
    // start with the next step. Exceptions from callbacks go to onError (or the log) and the
    // other tweens go on; a tween whose property getter or setter throws is stopped.
    void step(double nowSeconds, const ErrorHandler& onError);

private:
    double now() const;
    void takeOver(const Tween& newcomer);

    const Clock& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace pf
