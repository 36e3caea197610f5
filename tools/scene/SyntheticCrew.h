#pragma once
// A crew and an enemy wave drawn the way the item renderer draws minions and worms (sprites,
// loads, lasers, worm bands and their shadows), for scenes measured and looked at while the
// crew's own classes are elsewhere.

#include <array>
#include <cstdint>
#include <vector>

namespace bh {
class Renderable;
class Station;
}  // namespace bh

namespace bh::scene {

class SyntheticCrew {
public:
    // Minions on the station's finished rooms, worms circling above it.
    SyntheticCrew(const Station& station, int minions, int worms, std::uint64_t seed = 9);

    // Moves everyone by dt seconds.
    void update(double dt);
    // Draws the crew, then the worms' shadows, then the worms with their lasers, into the item
    // layer; the item renderer's projection must be set for this frame.
    void draw(Renderable& itemLayer) const;

private:
    struct Walker {
        double x, y, dx, dy, age;
        int frame;
        int carrying;  // -1: nothing
        bool armed;
        int target;  // a worm it shoots at, -1: none
        double shot;
    };
    struct Worm {
        double cx, cy, radius, angle, speed, hit;
        std::array<double, 37 * 2> verts{};
        std::array<double, 37 * 2> shadow{};
    };
    void outline(Worm& worm) const;

    std::vector<Walker> walkers_;
    mutable std::vector<Worm> worms_;
    std::array<int, 105> indices_{};
    double time_ = 0;
};

}  // namespace bh::scene
