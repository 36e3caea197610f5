#pragma once
// A wave of worms drawn the way the item renderer draws them (shadows first, then each band with
// its laser at a minion), for scenes measured and looked at while the enemies' own classes are
// elsewhere.

#include <array>
#include <cstdint>
#include <vector>

namespace bh {
class Renderable;
class Station;
}  // namespace bh

namespace bh::scene {

class SyntheticWave {
public:
    // Worms circling above the station's finished rooms.
    SyntheticWave(const Station& station, int worms, std::uint64_t seed = 9);

    // Moves them by dt seconds.
    void update(double dt);
    // Draws the shadows, then the worms with every third one firing at a minion of the station,
    // into the item layer; the item renderer's projection must be set for this frame.
    void draw(Renderable& itemLayer, const Station& station) const;

private:
    struct Worm {
        double cx, cy, radius, angle, speed, hit;
        std::array<double, 37 * 2> verts{};
        std::array<double, 37 * 2> shadow{};
    };
    void outline(Worm& worm) const;

    mutable std::vector<Worm> worms_;
    std::array<int, 105> indices_{};
};

}  // namespace bh::scene
