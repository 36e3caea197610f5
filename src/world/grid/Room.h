#pragma once
// A grid of cells of one type that belongs to the station: a placed room piece, the core or a
// monolith. While unbuilt it accepts exactly its price; once the deliveries reach the price it
// completes, receives its module and its cells appear one after the other.

#include "core/Price.h"
#include "core/Resource.h"
#include "world/grid/Grid.h"

namespace bh {

class Inventory;
class ModuleBase;
class Station;
class WorldEffects;

class Room : public Grid {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.grid.Room";
    // How fast a completed room's cells appear, per second.
    static constexpr double kSpawnSpeed = 0.83;
    // How much later each further cell starts to appear.
    static constexpr double kSpawnStagger = 0.22;

    Room(CellType type, int shape);
    explicit Room(Blank blank);

    Cell* entrance = nullptr;  // first in the list after init; workers enter and work here
    Cell* doorstep = nullptr;  // the station cell just outside the entrance
    Inventory* inventory = nullptr;
    Station* station = nullptr;
    ModuleBase* module = nullptr;  // what the room does once built; none for corridors and the core
    double constructionProgress = 0.0;
    Price price;
    double age = 0.0;
    double constructionPriority = 0.0;
    bool allCellsSpawned = false;
    int shape = -1;
    double activity = 0.0;

    bool constructed() const { return constructionProgress >= 1.0; }
    // The entrance's type, or the first cell's; none for a room without cells.
    CellType type() const;

    // The station's effects, or the null effects for a room that has not joined one.
    WorldEffects& effects() const;

    // Where a worker does the room's job.
    virtual Cell* getTaskCell();
    void addActivity(double amount);
    // The station took over one of the room's cells.
    virtual void takeOwnership();
    void setType(CellType type);
    void completeConstruction();
    // Told by the inventory after every change (amount < 0 for a removal).
    void handleInventoryChange(Resource resource, int amount);
    virtual void update(double dt);
    // Joins the station: price, construction start, entrance first in the list.
    void init(Station* owner, Cell* entranceCell, Cell* doorstepCell);

    // The cell at which the item drawer shows the index-th unit of a resource: the entrance while
    // unbuilt, else the cell (number of cells - index), wrapping negative positions; none when the
    // position lies outside the list.
    Cell* getResourceCell(int index) const;

    // The listed minions whose current job has this room as its home; the jobs keep it (see
    // BaseTask::joinCrew). Not saved: a load counts the crew again.
    int homedMinions() const { return homedMinions_; }
    void countHomed(int delta) { homedMinions_ += delta; }

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;

private:
    int homedMinions_ = 0;
};

}  // namespace bh
