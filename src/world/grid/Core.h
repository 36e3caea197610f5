#pragma once
// The station's starting room. It completes on its own two seconds after a new game begins and then
// brings the first crew and stock through the spawn queue.

#include "world/grid/Room.h"

namespace bh {

class Core : public Room {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.grid.Core";
    static constexpr double RESOURCE_DELAY = 0.05;  // between the starting resource drops
    static constexpr double MINION_DELAY = 0.6;     // between the starting minions
    static constexpr double kStartDelay = 2.0;      // from a new game to the core's completion

    Core();
    explicit Core(Blank blank);

    double constructionDelay = 0.0;  // seconds left before completion

    // Counts down and completes the core once the delay has run out.
    void update(double dt) override;
    void setDoorstep(Cell* cell) { doorstep = cell; }
    // A new station's start: the countdown, the first minions and the starting stock.
    void postCreate();

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh
