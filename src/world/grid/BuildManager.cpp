#include "world/grid/BuildManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/BuildEvent.h"
#include "core/WorldArena.h"
#include "platform/Assert.h"
#include "world/grid/Core.h"
#include "world/grid/Grid.h"
#include "world/grid/GridManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/TaskManager.h"

namespace bh {

// The preview links are made on copies, so neither the station nor the piece changes. Only the
// station cells beside the piece are copied: the links depend on nothing else, and copying the whole
// station at every move of the piece would cost time and memory in proportion to the map.
struct BuildManager::PreviewScratch {
    Grid surroundings;  // copies of the station cells beside the piece, in station coordinates
    Grid piece;         // a copy of the piece, merged into `surroundings`
    std::vector<std::unique_ptr<Cell>> cells;

    // A plain copy owned by the scratch rather than by the world.
    Cell* copy(const Cell& source) {
        cells.push_back(source.plainCopy());
        return cells.back().get();
    }
};

BuildManager::BuildManager(WorldEffects& effects, const pf::Clock* clock)
    : ownStation_(std::make_unique<Station>()), effects_(effects), clock_(clock) {
    station = ownStation_.get();
    station->setEffects(&effects_);
    station->setClock(clock_);
}

BuildManager::~BuildManager() = default;

void BuildManager::dispatch(const char* type) {
    BuildEvent event(type);
    dispatchEvent(event);
}

void BuildManager::play(Sfx sfx) const { effects_.playSound(sfx); }

Room* BuildManager::set_selected(Room* value) {
    if (!station->alive()) value = nullptr;
    if (value == _selected) return _selected;
    _selected = value;
    station->invalidate(false);
    if (value != nullptr) play(Sfx::room_select);
    dispatch(BuildEvent::SELECTED_CHANGE);
    return _selected;
}

void BuildManager::showRoom(CellType type) {
    if (!station->alive()) return;
    if (room != nullptr && type == CellType::none) return;
    // Before the first choice of a type there is nothing to offer: a piece without a type would
    // have no price and could never be finished.
    if (type == CellType::none && _lastRoomType == CellType::none) return;
    if (room == nullptr) room = queue.getRoom();
    if (type != CellType::none) _lastRoomType = type;
    room->setType(_lastRoomType);
    station->invalidate(false);
    set_selected(nullptr);
    dispatch(BuildEvent::ROOM_CHANGE);
}

void BuildManager::hideRoom() {
    if (room == nullptr) return;
    queue.returnRoom(*room);
    room = nullptr;
    previewLinks.reset();
    station->invalidate(false);
    dispatch(BuildEvent::ROOM_CHANGE);
}

void BuildManager::cancelRoom() {
    hideRoom();
    play(Sfx::room_place_cancel);
}

void BuildManager::moveRoom(int x, int y) {
    if (room == nullptr) return;
    room->offsetX = x;
    room->offsetY = y;
    preview();
    play(Sfx::room_move);
    dispatch(BuildEvent::ROOM_MOVE);
}

void BuildManager::rotateRoom() {
    if (room == nullptr) return;
    room->rotate();
    station->invalidate(false);
    play(Sfx::room_rotate);
    dispatch(BuildEvent::ROOM_MOVE);
}

std::unique_ptr<BuildManager::PreviewScratch> BuildManager::makePreviewScratch() const {
    auto scratch = std::make_unique<PreviewScratch>();
    scratch->surroundings.offsetX = station->offsetX;
    scratch->surroundings.offsetY = station->offsetY;
    scratch->piece.offsetX = room->offsetX;
    scratch->piece.offsetY = room->offsetY;
    for (const Cell* cell : room->cellsOrdered()) scratch->piece.set(cell->x, cell->y, scratch->copy(*cell));
    for (const Cell* cell : room->cellsOrdered()) {
        const CellPos inStation{cell->x + room->offsetX - station->offsetX, cell->y + room->offsetY - station->offsetY};
        for (const Direction d : kDirections) {
            const CellPos beside = d.from(inStation);
            const Cell* neighbour = station->get(beside);
            if (neighbour != nullptr && scratch->surroundings.get(beside) == nullptr) {
                scratch->surroundings.set(beside.x, beside.y, scratch->copy(*neighbour));
            }
        }
    }
    scratch->surroundings.merge(scratch->piece);
    return scratch;
}

void BuildManager::preview() {
    previewLinks.reset();
    if (room == nullptr || station->isOverlapping(*room)) return;
    std::unique_ptr<PreviewScratch> scratch = makePreviewScratch();
    previewLinks = GridManager::makeLinks(scratch->surroundings, scratch->piece);
    previousScratch_ = std::move(scratch_);
    scratch_ = std::move(scratch);
}

bool BuildManager::placementRulesHold() const {
    if (room == nullptr || !previewLinks) return false;
    if (station->isOverlapping(*room)) return false;
    const CellType type = room->type();
    if (type == CellType::harvester) {
        const bool touchesField = std::any_of(previewLinks->begin(), previewLinks->end(), [](const LinkMap::Entry& e) {
            return e.second.two->type == CellType::resourceMaterial;
        });
        if (!touchesField) return false;
    }
    if (type == CellType::weapon) {
        // Weapons rooms may not stand in each other's coverage.
        for (const Cell* cell : room->cellsOrdered()) {
            if (station->weaponRangeCells.contains(CellPos{cell->x + room->offsetX, cell->y + room->offsetY})) {
                return false;
            }
        }
    }
    return std::any_of(previewLinks->begin(), previewLinks->end(),
                       [](const LinkMap::Entry& e) { return e.second.potentialEntrance; });
}

bool BuildManager::canBuild() {
    // A rotation or a new type since the last frame has not been previewed yet.
    preview();
    return placementRulesHold();
}

void BuildManager::buildRoom() {
    if (!canBuild()) {
        play(Sfx::room_place_invalid);
        return;
    }
    LinkMap links = *previewLinks;
    const auto entranceLink =
        std::find_if(links.begin(), links.end(), [](const LinkMap::Entry& e) { return e.second.potentialEntrance; });
    const CellPos entrance = entranceLink->second.one->getPosition();
    const CellPos doorstep = entranceLink->second.two->getPosition();
    // An extractor's contact with a field is a placement condition, not a door.
    std::vector<std::string> fieldKeys;
    for (const auto& [key, link] : links) {
        if (link.two->type == CellType::resourceMaterial) fieldKeys.push_back(key);
    }
    for (const std::string& key : fieldKeys) links.remove(key);

    station->add(room, entrance, doorstep, links);
    station->calcCenter();
    room = nullptr;
    previewLinks.reset();
    queue.next();
    play(Sfx::room_place);
    dispatch(BuildEvent::QUEUE_NEXT);
    dispatch(BuildEvent::ROOM_CHANGE);
}

void BuildManager::prioritize(Room* target) {
    for (Room* placed : station->rooms) placed->constructionPriority = 0.0;
    if (target != nullptr) target->constructionPriority = kPriority;
    TaskManager::replanConstruction(*station);
    play(Sfx::room_prioritize);
    station->invalidate(false);
}

void BuildManager::removeRoom() {
    Room* target = _selected;
    // Only the player's own placed rooms come down: the core and the monoliths belong to the map,
    // and a room the station does not hold has nothing to take down.
    if (target == nullptr || target == station->core || target->type() == CellType::monolith) return;
    if (std::find(station->rooms.begin(), station->rooms.end(), target) == station->rooms.end()) return;
    queue.returnRoom(*target);
    station->remove(target);
    set_selected(nullptr);
    dispatch(BuildEvent::QUEUE_RESET);
}

void BuildManager::afterValidationUpdate() {
    if (_selected != nullptr && _selected->type() == CellType::floor && _selected->constructed()) set_selected(nullptr);
    dispatch(BuildEvent::UPDATE);
}

void BuildManager::reset(Station* newStation) {
    station->clear();
    room = nullptr;
    previewLinks.reset();
    set_selected(nullptr);
    if (newStation != nullptr) {
        BH_ASSERT(WorldArena::holds(newStation), "a loaded station of a freed world");
        station = newStation;
        station->setEffects(&effects_);
        station->setClock(clock_);
        station->invalidate(true);
    } else if (station != ownStation_.get()) {
        // A loaded station belongs to its world generation; a new game goes back to our own.
        station = ownStation_.get();
        station->clear();
    }
    queue.reset(newStation == nullptr || newStation->roomCount() == 0);
    dispatch(BuildEvent::QUEUE_RESET);
    dispatch(BuildEvent::ROOM_CHANGE);
}

Room* BuildManager::getTutorialRoom() {
    Room* piece = queue.getRoomShape(kTutorialShape);
    piece->offsetX += kTutorialOffsetX;
    piece->offsetY += kTutorialOffsetY;
    return piece;
}

}  // namespace bh
