#pragma once
// A small test of the running game ("at least three rooms placed", "a weapons room is complete",
// "the 28th wave is beaten"). The tutorial's steps become ready and finish by lists of them, and
// each mission is a list of them that must all hold.
//
// A requirement keeps its parameters and, once bound with init, the game objects it reads. test()
// reads the live game each time it is called and changes nothing, so it may be called any number
// of times in any order. The station is always reached through the build manager, so a station
// replaced by a load is followed without binding again.

#include "tutorial/requirements/RequirementContext.h"

namespace bh {

class Room;
class Station;

class Requirement {
public:
    Requirement() = default;
    virtual ~Requirement() = default;
    Requirement(const Requirement&) = delete;
    Requirement& operator=(const Requirement&) = delete;

    // Binds the requirement to the game; runs before the first test and again at every reset of
    // its owner.
    virtual void init(const RequirementContext& context) { context_ = context; }
    // Whether the requirement holds now.
    virtual bool test() const = 0;

    const RequirementContext& context() const { return context_; }

protected:
    const Station& station() const;
    // A room counts as the player's once its entrance lies in the station's own territory.
    static bool isOwned(const Room& room);

private:
    RequirementContext context_;
};

}  // namespace bh
