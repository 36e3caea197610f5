#pragma once
// Construction: energy, material and food from built rooms to rooms under construction. Each plan
// tries the three in a fresh random order. Early on (fewer than 7 placed rooms) production rooms
// come first; the prioritised room, the current home and rooms nearer completion are preferred.

#include "core/Price.h"
#include "world/tasks/BaseSupplyTask.h"

namespace bh {

class ConstructionTask : public BaseSupplyTask {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.tasks.ConstructionTask";
    static constexpr int kEarlyGameRooms = 7;  // placed rooms from which no type bonus is given
    static constexpr double kCurrentHomeBonus = 0.1;
    static constexpr double kProgressWeight = 0.5;

    ConstructionTask(Minion* worker, Station* owner);
    explicit ConstructionTask(Blank blank);

    // The price's amount of one of the three building resources; 0 for any other.
    static int getNumRequiredResource(Resource resource, const Price& price);
    // The early-game bonus of a room type.
    static double typeBonus(CellType type);

    // The room holds the resource and the home holds less of it than its price asks.
    bool hasNeededResource(Resource resource, Room& room) const;
    // No home, or a built one, or one with room for none of the three.
    bool isConstructionComplete() const;

    // energy, material, food, shuffled
    void initResources() override;
    // Unbuilt, with a constructed doorstep.
    bool isValidHome(Room& room) override;
    // A fresh order of the resources, then the supply plan.
    void recalculate() override;
    double scoreHomeRoom(Room& room) override;
    // Any built room holding the resource, the nearer to the minion the better.
    double scoreSourceRoom(Room& room) override;
    // Delivers while the room is unbuilt and has room, else the unit goes back; plans twice.
    void arriveAtHome() override;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh
