#pragma once
// The player's main action: offers the head piece of the queue as a room of a chosen type, moves
// and rotates it, previews its door links, decides whether it may be placed and merges it into the
// station; also selects, prioritises and takes down placed rooms. It owns the station and the
// piece queue, and every other manager reaches the station through it.
//
// Every change is announced with a BuildEvent; most also play a sound.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/CellType.h"
#include "core/NullWorldEffects.h"
#include "core/RoomTypeFacts.h"
#include "core/Sfx.h"
#include "platform/EventDispatcher.h"
#include "world/grid/LinkMap.h"
#include "world/grid/RoomQueue.h"

namespace pf {
class Clock;
}

namespace bh {

class Cell;
class Grid;
class Room;
class Station;

class BuildManager : public pf::EventDispatcher {
public:
    // The room types the player can choose, in the picker's order (the room-type table's picker slots).
    static constexpr const std::span<const CellType>& cellTypes = roomTypePickerOrder;
    static constexpr double kPriority = 2.0;  // construction priority of the prioritised room
    static constexpr int kTutorialShape = 3;
    static constexpr int kTutorialOffsetX = -2;
    static constexpr int kTutorialOffsetY = -4;

    // effects: where the build's sounds and the re-planning of construction jobs go; every station
    // the build manager holds uses them too. clock: the world's millisecond clock, on which the path
    // finding of every station it holds ages (none: time stands at 0). Neither is owned.
    explicit BuildManager(WorldEffects& effects = NullWorldEffects::instance(), const pf::Clock* clock = nullptr);
    ~BuildManager() override;

    Room* room = nullptr;        // the piece being placed; not part of the station until built
    Station* station = nullptr;  // replaced only by a reset
    RoomQueue queue;
    // The door links the last preview found for the piece, or none: no piece, an overlap, or
    // nothing to link to. The records hold copies of the cells, in station coordinates; they stay
    // readable until the second preview after the one that made them.
    std::optional<LinkMap> previewLinks;
    CellType _lastRoomType = CellType::none;  // carries over to the next piece and across resets

    // Every placement rule holds for the piece where it stands now.
    bool canBuild();
    Room* selected() const { return _selected; }
    // Selection is refused (none) while the game is over. Returns the selection.
    Room* set_selected(Room* value);

    // Offers the head piece (when none is shown) as a room of `type`; none keeps the last type.
    void showRoom(CellType type);
    // Takes the shown piece off the grid; its shape stays at the head of the queue.
    void hideRoom();
    void cancelRoom();
    // Moves the shown piece to station cell (x, y).
    void moveRoom(int x, int y);
    // A quarter turn clockwise of the shown piece.
    void rotateRoom();
    void preview();
    // Places the piece when every rule holds; otherwise only the refusal sound plays.
    void buildRoom();
    void prioritize(Room* target);
    // Takes down the selected room: cancelled at no cost while unfinished, dismantled once finished.
    void removeRoom();
    // After the station was redrawn: a finished corridor cannot stay selected.
    void afterValidationUpdate();
    // A new game on the build manager's own station (none), or a loaded station.
    void reset(Station* newStation);
    // A shape-3 piece at offset (-2, -4) for the tutorial's highlight; the queue is not touched.
    Room* getTutorialRoom();

private:
    // Copies of the piece and of the station cells around it, on which the preview makes its links.
    struct PreviewScratch;

    void dispatch(const char* type);
    void play(Sfx sfx) const;
    bool placementRulesHold() const;
    // The piece copied into a scratch grid holding copies of the station cells around it.
    std::unique_ptr<PreviewScratch> makePreviewScratch() const;

    Room* _selected = nullptr;
    // The station made by the constructor. It lives as long as the build manager, so a new game
    // never runs on a loaded station whose objects belong to an older world generation.
    std::unique_ptr<Station> ownStation_;
    std::unique_ptr<PreviewScratch> scratch_;
    std::unique_ptr<PreviewScratch> previousScratch_;
    WorldEffects& effects_;
    const pf::Clock* clock_;
};

}  // namespace bh
