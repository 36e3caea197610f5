#pragma once
// The harmless enemy of the first wave: its weapon does no damage. It bobs as it flies, and while
// a minion is within reach of its weapon it runs a radar ping: a cycle of 16 frames at 12 frames a
// second, drawn for its first 10 frames, with a ping sound as the cycle passes frame 1. A started
// cycle keeps running after the minion has gone; it rests only when a wrap lands on exactly 0 with
// nobody in reach.

#include "world/actors/Enemy.h"

namespace bh {

class EnemyScout : public Enemy {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.actors.EnemyScout";
    static constexpr double kReach = 1.5;           // cells: its harmless weapon's range, within which it pings
    static constexpr double kPingFrames = 16;       // frames in a ping cycle
    static constexpr double kPingFrameRate = 12;    // frames per second
    static constexpr double kPingDrawnFrames = 10;  // frames drawn; the rest of the cycle shows frame 0
    static constexpr double kBobSpeed = 2.5;        // radians per second of age
    static constexpr double kBobDepth = 0.2;        // of the altitude, up and down

    // Draws the speed and velocity (Enemy), then the start of its bob (age within 0..16 s).
    EnemyScout(double startX, double startY);
    explicit EnemyScout(Blank blank);

    double frame = 0;          // position in the ping cycle, 0 up to 16
    bool queuedSound = false;  // a ping sounds when the cycle passes frame 1

    // The ping frame to draw: the whole part of `frame` below 10, else 0.
    virtual int get_pingFrame() const;

    void update(double dt) override;

    std::string_view classPath() const override { return kClassPath; }
    // Saves its ping state, but a loaded scout starts its cycle at 0 with no sound due.
    void archive(Archive& a) override;
};

}  // namespace bh
