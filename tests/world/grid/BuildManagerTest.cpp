/*
 * Drives a BuildManager on a fixed level through the same steps the game uses: the fixture builds
 * the manager on a Journal that serves as its world effects, listens to its events, and starts
 * each test from newGame(), which loads the level into the manager's own station and marks part of
 * the corridor as owned. showPiece() offers a chosen shape at a chosen place, placed() builds it,
 * and finish() pays it off so it completes. The tests cover the placement rules, how links and the
 * one door are made, preview against linking on whole copies, the events and sounds of each step,
 * selection, priority, removal refunds, resets, loading, a save round trip and the tutorial piece.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/BuildEvent.h"
#include "core/Sfx.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "platform/JsonText.h"
#include "platform/Random.h"
#include "support/SimHarness.h"
#include "support/StationModelTestSupport.h"
#include "world/actors/Minion.h"
#include "world/actors/Spawner.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/Inventory.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/BaseTask.h"

namespace bh {
namespace {

// A corridor along y = 0 from the core at (-10, 0) to x = 8, owned up to x = 2 and not owned
// beyond; a material field at (-5..-3, -3); territory at (-8..-6, 4); a monolith at (7, -4).
const std::vector<std::string> kLevel = {
    ".....................",  // y = -6
    ".....................",  // y = -5
    "..................0..",  // y = -4
    "......mmm............",  // y = -3
    ".....................",  // y = -2
    ".....................",  // y = -1
    ".C##################.",  // y = 0
    ".....................",  // y = 1
    ".....................",  // y = 2
    ".....................",  // y = 3
    "...xxx...............",  // y = 4
};
// newGame() clears the enemy flag only on floor cells up to this x, so corridor cells 3..8 stay
// not owned; the "not yet owned" placement cases at x = 4 and the mixed one at x = 2 rest on this
// bound.
constexpr int kLastOwnedCorridorX = 2;
// Placed at (-8, -2), its lower row is y = -1, right above the corridor cells (-8, 0) and (-7, 0),
// which is the spot most tests use.
constexpr int kSquare = 6;  // the 2 x 2 shape: cells (0,0), (1,0), (0,1), (1,1)
// Unrotated at (1, -4), it reaches down to y = -1, just above the corridor at (1, 0).
constexpr int kBar = 5;     // the straight column of four

// Sounds (the build manager's own and the station's) and build events in the order they happened.
// Nothing is written down before the first call of the fixture's journal().
class Journal : public NullWorldEffects {
public:
    // Registers one listener per event type in this list; an event of any other type never reaches
    // the journal.
    void listenTo(BuildManager& build) {
        for (const char* type : {BuildEvent::ROOM_CHANGE, BuildEvent::QUEUE_NEXT, BuildEvent::QUEUE_RESET,
                                 BuildEvent::SELECTED_CHANGE, BuildEvent::ROOM_MOVE, BuildEvent::UPDATE}) {
            build.addEventListener(type, [this](pf::Event& event) { write(event.type()); });
        }
    }
    // Every sound is written as "sound <name>", which is the form the expected entries use.
    void playSound(Sfx sfx) override { write("sound " + std::string(sfxName(sfx))); }
    // The position is dropped, so a sound played at a place reads the same as one played without a
    // place.
    void playSoundAt(Sfx sfx, double, double) override { playSound(sfx); }

    // Stays false through SetUp and newGame(), so their sounds and events are never written; once
    // journal() sets it, it stays on for the rest of the test.
    bool recording = false;
    std::vector<std::string> entries;

private:
    // Entries that arrive while recording is off are discarded, not held back.
    void write(std::string entry) {
        if (recording) entries.push_back(std::move(entry));
    }
};

// A job of a kind that only tells of its re-plans.
class ReplanProbe : public BaseTask {
public:
    // The kind passed in decides which kind of job the probe poses as, so a single class can stand
    // for a construction job and a reactor job alike.
    ReplanProbe(TaskType kind, Minion* worker, Station* owner) : BaseTask(kind, worker, owner) {}
    // Only calls onReplan when a callback was set; a probe without one re-plans silently.
    void recalculate() override {
        if (onReplan) onReplan();
    }
    std::function<void()> onReplan;
};

// Owns the BuildManager under test and the journal it reports to; the helpers below assume the
// manager's station was loaded by newGame().
class BuildManagerTest : public StationModelTest {
public:
    void SetUp() override {
        StationModelTest::SetUp();
        // The journal is the manager's effects object, so every sound the manager and its station
        // play ends up in it.
        build = std::make_unique<BuildManager>(journal_);
        journal_.listenTo(*build);
        // Each test begins on the loaded level with a preview already run and no piece shown.
        newGame();
    }

    void TearDown() override {
        // The manager, and the station it owns, go before the base teardown runs, while the
        // journal it was built on is still alive.
        build.reset();
        StationModelTest::TearDown();
    }

    // What the game root does for a new game, with the fixture's ownership.
    void newGame() {
        // With nullptr the manager empties its own station and starts a fresh queue; the level is
        // then loaded into that same station object.
        build->reset(nullptr);
        // Registers kLevel under the name that createStation() looks up on the next line.
        addLevel("fixture", kLevel);
        GridManager::createStation(*build->station, "fixture");
        // Clearing the enemy flag is what makes a corridor cell owned; floor cells beyond
        // kLastOwnedCorridorX keep the flag.
        for (Cell* cell : build->station->cellsOrdered()) {
            if (cell->type == CellType::floor && cell->x <= kLastOwnedCorridorX) cell->enemy = false;
        }
        // No piece is shown at this point, so this preview has nothing to link.
        build->preview();
    }

    Station& station() { return *build->station; }

    // Shows a piece of `shape` as `type`, moved to (x, y) after `turns` quarter turns.
    void showPiece(int shape, CellType type, int x, int y, int turns = 0) {
        // Without hiding first, showRoom() would only retype the piece already shown and keep its
        // shape, and the requested shape would never be offered.
        if (build->room != nullptr) build->hideRoom();
        // Only the head of the queue is offered; the three entries behind it just fill the queue
        // to its usual length of four.
        build->queue.shapes = {shape, 0, 1, 2};
        build->showRoom(type);
        // Turning happens before the move, so (x, y) is where the turned piece lands.
        for (int i = 0; i < turns; ++i) build->rotateRoom();
        build->moveRoom(x, y);
    }

    // Places a piece through the build flow; fails the test when it is refused.
    Room* placed(int shape, CellType type, int x, int y) {
        // After a refused build the piece stays shown, so the pointer is returned in either case
        // and the test only fails through the EXPECT below.
        showPiece(shape, type, x, y);
        Room* piece = build->room;
        build->buildRoom();
        // A successful build clears build->room; a refused one leaves the piece in place.
        EXPECT_EQ(build->room, nullptr) << "piece at " << x << "," << y << " was refused";
        return piece;
    }

    // Delivers the whole price and lets the room complete.
    void finish(Room& room) {
        // Fills each resource exactly to its price; a room with zero price in a resource gets
        // nothing added for it.
        room.inventory->add(Resource::energy, room.price.energy);
        room.inventory->add(Resource::material, room.price.material);
        room.inventory->add(Resource::food, room.price.food);
        // A zero-length update is enough for the room to take note of the full delivery and
        // complete without any time passing.
        room.update(0.0);
        ASSERT_TRUE(room.constructed());
    }

    // A single step longer than the start delay completes the core, giving it a stock that refunds
    // can be added to.
    void finishCore() { station().core->update(Core::kStartDelay + 0.1); }

    // With the core ten seconds old and no crew counted, station().alive() turns false; the ASSERT
    // makes sure the later checks really run on a lost game.
    void killCrew() {
        station().core->age = 10.0;
        station().numMinions = 0;
        ASSERT_FALSE(station().alive());
    }

    // Turns recording on and returns the journal; the tests that want only the entries of one step
    // clear entries after calling it.
    Journal& journal() {
        journal_.recording = true;
        return journal_;
    }

    // Public, so that tests and the lambdas inside case tables can reach the manager directly.
    std::unique_ptr<BuildManager> build;

private:
    // Kept private so recording can only be switched on through journal().
    Journal journal_;
};

// Every link in the station is open on both sides, between cells that exist.
void expectConsistentLinks(const Station& station) {
    // For each linked side of each cell, the neighbour must exist and link back through the
    // opposite side; the ASSERT ends this call at the first link that leads into nothing.
    for (const Cell* cell : station.cellsOrdered()) {
        for (const Direction d : kDirections) {
            if (!cell->links[d]) continue;
            const Cell* other = station.get(d.from(cell->getPosition()));
            ASSERT_NE(other, nullptr) << "link from " << cell->toString() << " towards nothing";
            EXPECT_TRUE(other->links[d.opposite()])
                << "one-sided link " << cell->toString() << " -> " << other->toString();
        }
    }
}

// The placed room's entrance is one of its cells and opens onto its doorstep.
void expectProperEntrance(const Room& room) {
    // Both ends must be set before the positions and links below can be compared.
    ASSERT_NE(room.entrance, nullptr);
    ASSERT_NE(room.doorstep, nullptr);
    EXPECT_TRUE(room.contains(room.entrance));
    // The entrance must also be the first cell in the room's order.
    EXPECT_EQ(room.cellsOrdered().front(), room.entrance);
    bool opens = false;
    // Only the direction that points from the entrance to the doorstep decides; if the doorstep is
    // not next to the entrance, opens stays false and the check fails.
    for (const Direction d : kDirections) {
        if (d.from(room.entrance->getPosition()) == room.doorstep->getPosition()) opens = room.entrance->links[d];
    }
    EXPECT_TRUE(opens) << "entrance " << room.entrance->toString() << " is not linked to its doorstep";
}

// Each case shows the 2 x 2 square at one place and asks canBuild() only, hiding the piece
// afterwards so the next case starts with nothing shown.
TEST_F(BuildManagerTest, EachPlacementRuleRefusesItsOwnCase) {
    // An existing weapons room covers x -2..3, y -4..1.
    placed(kSquare, CellType::weapon, 0, -2);
    // Recomputes the weapon coverage from the room just placed; without it the "inside existing
    // coverage" case would have no coverage to fall inside.
    station().refreshWeaponRangeCells();

    struct Case {
        const char* name;
        CellType type;
        int x;
        int y;
        bool allowed;
    };
    // Level x is the column minus 11 and level y is the row minus 6: the field covers x -5..-3 at
    // y -3 and the territory x -8..-6 at y 4, so a square at (-5, -2) spans y -2..-1 and touches
    // the field above it and the corridor below it.
    const std::vector<Case> cases = {
        {"corridor onto owned corridor", CellType::floor, -8, -2, true},
        {"touching nothing", CellType::floor, -8, -6, false},
        {"overlapping the corridor", CellType::floor, -8, -1, false},
        {"extractor away from any field", CellType::harvester, -8, -2, false},
        {"extractor between field and corridor", CellType::harvester, -5, -2, true},
        {"extractor touching only a field", CellType::harvester, -5, -5, false},
        {"reactor touching only a field", CellType::reactor, -5, -5, false},
        {"corridor onto corridor not yet owned", CellType::floor, 4, -2, false},
        {"reactor onto corridor not yet owned", CellType::reactor, 4, -2, false},
        {"corridor touching owned and not owned corridor", CellType::floor, 2, -2, true},
        {"corridor touching only territory", CellType::floor, -8, 2, false},
        {"weapons inside existing coverage", CellType::weapon, -3, -2, false},
        {"weapons outside existing coverage", CellType::weapon, -8, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showPiece(kSquare, c.type, c.x, c.y);
        EXPECT_EQ(build->canBuild(), c.allowed);
        build->hideRoom();
    }
}

// At (-5, -5) the reactor touches only the field, one of the refused cases above.
TEST_F(BuildManagerTest, RefusedBuildChangesNothingButPlaysTheRefusal) {
    showPiece(kSquare, CellType::reactor, -5, -5);
    Room* piece = build->room;
    const std::vector<int> shapes = build->queue.shapes;
    const std::size_t rooms = station().rooms.size();
    const int cells = station().numCells();
    Journal& log = journal();

    // Nothing is logged except the refusal sound: no event fires, and the piece stays shown at the
    // same offsets.
    build->buildRoom();

    EXPECT_EQ(log.entries, (std::vector<std::string>{"sound room_place_invalid"}));
    EXPECT_EQ(build->room, piece);
    EXPECT_EQ(piece->offsetX, -5);
    EXPECT_EQ(piece->offsetY, -5);
    EXPECT_EQ(station().rooms.size(), rooms);
    EXPECT_EQ(station().numCells(), cells);
    EXPECT_EQ(build->queue.shapes, shapes);
}

// Queue {kSquare, 4, 1, 2}: building takes the head, so the remaining shapes move up to 4, 1, 2
// and a fourth is drawn behind them.
TEST_F(BuildManagerTest, BuildMergesThePieceAndAdvancesTheQueue) {
    build->queue.shapes = {kSquare, 4, 1, 2};
    build->showRoom(CellType::barrack);
    build->moveRoom(-8, -2);
    Room* piece = build->room;
    // Marking the station valid first lets the build be seen to clear validLogical.
    station().validate(true);

    // The barrack at (-8, -2) could open onto both (-8, 0) and (-7, 0); only the first of these,
    // (-8, -1) onto (-8, 0), becomes a door, as the checks below show.
    build->buildRoom();

    ASSERT_EQ(station().rooms.back(), piece);
    EXPECT_EQ(station().roomCount(), 1);
    EXPECT_EQ(piece->station, &station());
    EXPECT_EQ(piece->price, (Price{4, 6, 4}));
    EXPECT_EQ(piece->constructionProgress, 0.0);
    EXPECT_FALSE(station().validLogical);
    for (const Cell* cell : piece->cellsOrdered()) EXPECT_EQ(station().get(cell->x, cell->y), cell);
    // A room gets only one door onto corridor: the first potential entrance met.
    EXPECT_EQ(piece->entrance->getPosition(), (CellPos{-8, -1}));
    EXPECT_EQ(piece->doorstep->getPosition(), (CellPos{-8, 0}));
    EXPECT_TRUE(cellAt(station(), -8, 0).links[Cell::N]);
    EXPECT_FALSE(cellAt(station(), -7, 0).links[Cell::N]);
    expectProperEntrance(*piece);
    expectConsistentLinks(station());

    EXPECT_EQ(build->room, nullptr);
    EXPECT_FALSE(build->previewLinks.has_value());
    ASSERT_EQ(build->queue.shapes.size(), 4u);
    EXPECT_EQ((std::vector<int>(build->queue.shapes.begin(), build->queue.shapes.begin() + 3)),
              (std::vector<int>{4, 1, 2}));
}

TEST_F(BuildManagerTest, CorridorPieceOpensOntoEveryOwnedNeighbourAndEntersAtTheFirst) {
    // A corridor piece, unlike a barrack, opens onto both owned corridor cells below it, yet its
    // entrance is still the first potential one.
    Room* corridor = placed(kSquare, CellType::floor, -8, -2);
    EXPECT_TRUE(cellAt(station(), -8, 0).links[Cell::N]);
    EXPECT_TRUE(cellAt(station(), -7, 0).links[Cell::N]);
    EXPECT_EQ(corridor->entrance->getPosition(), (CellPos{-8, -1}));
    expectConsistentLinks(station());
}

TEST_F(BuildManagerTest, ExtractorContactWithItsFieldIsNoDoor) {
    // The square between the field and the corridor: the preview still lists a link onto the
    // field, and the build must not open it.
    showPiece(kSquare, CellType::harvester, -5, -2);
    ASSERT_TRUE(build->previewLinks.has_value());
    bool fieldLinkPreviewed = false;
    for (const auto& [key, link] : *build->previewLinks) {
        if (link.two->type == CellType::resourceMaterial) fieldLinkPreviewed = true;
    }
    ASSERT_TRUE(fieldLinkPreviewed);
    Room* extractor = build->room;

    build->buildRoom();

    ASSERT_EQ(station().rooms.back(), extractor);
    // The contact with the field stays closed on both sides, and the only door leads down to the
    // corridor.
    EXPECT_FALSE(cellAt(station(), -5, -3).links[Cell::S]);
    EXPECT_FALSE(cellAt(station(), -5, -2).links[Cell::N]);
    EXPECT_EQ(extractor->entrance->getPosition(), (CellPos{-5, -1}));
    EXPECT_EQ(extractor->doorstep->getPosition(), (CellPos{-5, 0}));
    expectConsistentLinks(station());
}

TEST_F(BuildManagerTest, PreviewLeavesStationAndPieceUntouched) {
    // The corridor square at (-8, -2) gives exactly two links, one from each lower cell down to
    // the corridor.
    showPiece(kSquare, CellType::floor, -8, -2);
    ASSERT_TRUE(build->previewLinks.has_value());
    EXPECT_EQ(build->previewLinks->size(), 2u);
    for (const auto& [key, link] : *build->previewLinks) {
        EXPECT_TRUE(link.potentialEntrance);
        EXPECT_EQ(link.direction, Cell::S);
        EXPECT_EQ(link.two->y, 0);
        EXPECT_EQ(link.one->y, -1) << "the records hold station coordinates";
    }
    // The preview must not have opened any real link on the station cells.
    EXPECT_FALSE(cellAt(station(), -8, 0).links[Cell::N]);
    EXPECT_FALSE(cellAt(station(), -7, 0).links[Cell::N]);
    for (const Cell* cell : build->room->cellsOrdered()) {
        EXPECT_FALSE(cell->links[Cell::S] && cell->y == 1);
        // Every side of a piece cell that has no link counts as a potential door, and every linked
        // side does not.
        EXPECT_EQ(cell->potentialDoors,
                  (std::array<bool, 4>{!cell->links[0], !cell->links[1], !cell->links[2], !cell->links[3]}));
    }
}

// The links the preview finds are those of the literal method: the whole station copied with a
// copy of the piece merged in.
std::optional<LinkMap> linksOnWholeCopies(const Station& station, const Room& piece) {
    // An overlapping piece yields no links at all, which is how the preview reports it, so both
    // sides compare as empty.
    if (station.isOverlapping(piece)) return std::nullopt;
    Grid* stationCopy = station.clone();
    Grid* pieceCopy = piece.clone();
    // The copy of the piece is merged into the copy of the station before linking, so the links
    // are worked out on the whole station rather than on the piece in isolation.
    stationCopy->merge(*pieceCopy);
    return GridManager::makeLinks(*stationCopy, *pieceCopy);
}

using LinkSummary = std::vector<std::tuple<std::string, int, int, int, int, int, bool, CellType>>;

// Flattens each link to its key, both ends, direction, entrance flag and the type of the far cell,
// in map order; two maps compare equal only if all of these match in the same order. With no map
// the summary is empty, which is why the test compares has_value() on its own as well.
LinkSummary summaryOf(const std::optional<LinkMap>& links) {
    LinkSummary summary;
    if (!links) return summary;
    for (const auto& [key, link] : *links) {
        summary.emplace_back(key, link.one->x, link.one->y, link.two->x, link.two->y, link.direction.index(),
                             link.potentialEntrance, link.two->type);
    }
    return summary;
}

TEST_F(BuildManagerTest, PreviewMatchesLinkingOnWholeStationCopies) {
    // The three rooms give the random samples corridor, reactor, extractor and field neighbours to
    // link against.
    placed(kSquare, CellType::floor, -8, -2);
    placed(kBar, CellType::reactor, 1, -4);
    placed(kSquare, CellType::harvester, -5, -2);
    const std::array<CellType, 4> types = {CellType::floor, CellType::reactor, CellType::harvester, CellType::weapon};
    // A fixed seed makes the 600 samples the same on every run, so a failing shape, turn and
    // offset can be reproduced from the message.
    pf::Random random(7);
    int previewsWithLinks = 0;
    for (int sample = 0; sample < 600; ++sample) {
        const int shape = random.below(RoomQueue::kShapeCount);
        const CellType type = types[static_cast<std::size_t>(random.below(4))];
        const int turns = random.below(4);
        const int x = -11 + random.below(21);
        const int y = -7 + random.below(13);
        showPiece(shape, type, x, y, turns);
        // Runs the preview again explicitly so it sees the piece in its final position.
        build->preview();
        const std::optional<LinkMap> expected = linksOnWholeCopies(station(), *build->room);
        EXPECT_EQ(build->previewLinks.has_value(), expected.has_value());
        EXPECT_EQ(summaryOf(build->previewLinks), summaryOf(expected))
            << "shape " << shape << " turns " << turns << " at " << x << "," << y;
        if (expected) ++previewsWithLinks;
        build->hideRoom();
    }
    // If fewer than 51 samples linked, most pieces would have touched nothing and the comparison
    // would prove little.
    EXPECT_GT(previewsWithLinks, 50) << "the samples must exercise linking";
}

TEST_F(BuildManagerTest, RotateOrRetypeThenBuildBeforeTheNextFramePlacesAConsistentRoom) {
    struct Case {
        const char* name;
        int shape;
        CellType shownAs;
        int turnsBeforeMove;
        int x;
        int y;
        // Runs after showPiece() has previewed, so buildRoom() must work from the piece as it is
        // now and not from the links of the earlier preview.
        std::function<void(BuildManager&)> change;  // between the last preview and the build
        bool placedAfter;
    };
    const std::vector<Case> cases = {
        // Lying along the corridor it may be placed; upright it would overlap the corridor.
        {"valid, then rotated onto the corridor", kBar, CellType::floor, 1, -8, -1,
         [](BuildManager& b) { b.rotateRoom(); }, false},
        // Lying above the field it touches nothing; upright it reaches the corridor.
        {"invalid, then rotated into place", kBar, CellType::reactor, 1, -8, -2,
         [](BuildManager& b) { b.rotateRoom(); }, true},
        // As a corridor it would open onto both corridor cells; a reactor gets one door.
        {"corridor retyped as reactor", kSquare, CellType::floor, 0, -8, -2,
         [](BuildManager& b) { b.showRoom(CellType::reactor); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the fixture level, so pieces placed by earlier cases cannot get in
        // the way.
        newGame();
        showPiece(c.shape, c.shownAs, c.x, c.y, c.turnsBeforeMove);
        Room* piece = build->room;
        c.change(*build);
        build->buildRoom();
        EXPECT_EQ(build->room == nullptr, c.placedAfter);
        expectConsistentLinks(station());
        if (!c.placedAfter) continue;
        expectProperEntrance(*piece);
        int doors = 0;
        for (const Cell* cell : piece->cellsOrdered()) {
            for (const Direction d : kDirections) {
                // A neighbour that is not part of the piece, corridor included, makes that linked
                // side a door.
                const bool outward = !piece->contains(station().get(d.from(cell->getPosition())));
                if (cell->links[d] && outward) ++doors;
            }
        }
        // Every case that places its piece ends up as a reactor, so each must have exactly one
        // door.
        EXPECT_EQ(doors, 1) << "a room other than a corridor has one door onto corridor";
    }
}

TEST_F(BuildManagerTest, ShowingAPiece) {
    // showRoom() on an empty slot takes the head shape, kBar, at offset 0.
    build->queue.shapes = {kBar, 0, 1, 2};
    build->showRoom(CellType::kitchen);
    Room* piece = build->room;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->shape, kBar);
    EXPECT_EQ(piece->type(), CellType::kitchen);
    EXPECT_EQ(piece->offsetX, 0);
    EXPECT_FALSE(station().validVisual);

    build->rotateRoom();
    build->moveRoom(-3, -5);
    const std::vector<CellPos> before = [&] {
        std::vector<CellPos> positions;
        for (const Cell* cell : piece->cellsOrdered()) positions.push_back(cell->getPosition());
        return positions;
    }();

    // A new type with a piece already shown retypes it in place: the same object, the same
    // offsets, the same cell positions in the same order.
    build->showRoom(CellType::garden);
    EXPECT_EQ(build->room, piece) << "a new type keeps the shown piece";
    EXPECT_EQ(piece->type(), CellType::garden);
    EXPECT_EQ(piece->offsetX, -3);
    EXPECT_EQ(piece->offsetY, -5);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(piece->cellsOrdered()[i]->getPosition(), before[i]);

    // CellType::none keeps both the shown piece and its type.
    build->showRoom(CellType::none);
    EXPECT_EQ(build->room, piece);
    EXPECT_EQ(piece->type(), CellType::garden);

    build->hideRoom();
    EXPECT_EQ(build->room, nullptr);
    EXPECT_EQ(build->queue.shapes, (std::vector<int>{kBar, 0, 1, 2})) << "hiding leaves the queue as it was";
    // After hiding, showRoom(CellType::none) offers a new piece from the queue head with the last
    // type chosen, garden.
    build->showRoom(CellType::none);
    ASSERT_NE(build->room, nullptr);
    EXPECT_NE(build->room, piece) << "a hidden piece is dropped; the head is offered anew";
    EXPECT_EQ(build->room->type(), CellType::garden) << "the last type carries over";
}

TEST_F(BuildManagerTest, NothingIsOfferedBeforeATypeIsChosenOrAfterTheGameIsLost) {
    // No type has been chosen yet in this game, so none offers nothing.
    build->showRoom(CellType::none);
    EXPECT_EQ(build->room, nullptr);

    // Once the game is lost, even a real type offers nothing.
    killCrew();
    build->showRoom(CellType::floor);
    EXPECT_EQ(build->room, nullptr);
}

TEST_F(BuildManagerTest, OperationsOnAMissingPieceDoNothing) {
    // Recording starts before the operations, so any sound or event they caused would show up in
    // the entries.
    Journal& log = journal();
    build->hideRoom();
    build->rotateRoom();
    build->moveRoom(1, 1);
    build->preview();
    EXPECT_FALSE(build->canBuild());
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(build->previewLinks.has_value());
}

// Each case starts a new game, runs its preparation, then clears the journal, so only the entries
// of the act under test are compared, in order.
TEST_F(BuildManagerTest, EventsAndSoundsOfEachStep) {
    struct Case {
        const char* name;
        std::function<void(BuildManagerTest&)> prepare;
        std::function<void(BuildManager&)> act;
        std::vector<std::string> expected;
    };
    // The corridor square at (-8, -2), shown but not built.
    auto shown = [](BuildManagerTest& t) { t.showPiece(kSquare, CellType::floor, -8, -2); };
    auto placedRoom = [](BuildManagerTest& t) { return t.placed(kSquare, CellType::reactor, -8, -2); };
    // Places a reactor and selects it; the entries this produces are cleared before the act.
    auto selectedRoom = [placedRoom](BuildManagerTest& t) { t.build->set_selected(placedRoom(t)); };
    const std::vector<Case> cases = {
        {"show",
         [](BuildManagerTest&) {},
         [](BuildManager& b) { b.showRoom(CellType::floor); },
         {BuildEvent::ROOM_CHANGE}},
        {"show with a selection",
         selectedRoom,
         [](BuildManager& b) { b.showRoom(CellType::floor); },
         {BuildEvent::SELECTED_CHANGE, BuildEvent::ROOM_CHANGE}},
        {"show without a type while shown", shown, [](BuildManager& b) { b.showRoom(CellType::none); }, {}},
        {"hide", shown, [](BuildManager& b) { b.hideRoom(); }, {BuildEvent::ROOM_CHANGE}},
        {"cancel",
         shown,
         [](BuildManager& b) { b.cancelRoom(); },
         {BuildEvent::ROOM_CHANGE, "sound room_place_cancel"}},
        {"cancel with nothing shown",
         [](BuildManagerTest&) {},
         [](BuildManager& b) { b.cancelRoom(); },
         {"sound room_place_cancel"}},
        {"move", shown, [](BuildManager& b) { b.moveRoom(-7, -2); }, {"sound room_move", BuildEvent::ROOM_MOVE}},
        {"rotate", shown, [](BuildManager& b) { b.rotateRoom(); }, {"sound room_rotate", BuildEvent::ROOM_MOVE}},
        {"build",
         shown,
         [](BuildManager& b) { b.buildRoom(); },
         {"sound room_place", BuildEvent::QUEUE_NEXT, BuildEvent::ROOM_CHANGE}},
        {"select",
         [](BuildManagerTest&) {},
         [](BuildManager& b) { b.set_selected(b.station->core); },
         {"sound room_select", BuildEvent::SELECTED_CHANGE}},
        {"select the selected room", selectedRoom, [](BuildManager& b) { b.set_selected(b.selected()); }, {}},
        {"deselect", selectedRoom, [](BuildManager& b) { b.set_selected(nullptr); }, {BuildEvent::SELECTED_CHANGE}},
        {"prioritise",
         [](BuildManagerTest&) {},
         [](BuildManager& b) { b.prioritize(b.station->core); },
         {"sound room_prioritize"}},
        {"remove an unfinished room",
         selectedRoom,
         [](BuildManager& b) { b.removeRoom(); },
         {"sound room_build_cancel", BuildEvent::SELECTED_CHANGE, BuildEvent::QUEUE_RESET}},
        {"after validation",
         [](BuildManagerTest&) {},
         [](BuildManager& b) { b.afterValidationUpdate(); },
         {BuildEvent::UPDATE}},
        {"reset with a selection",
         selectedRoom,
         [](BuildManager& b) { b.reset(nullptr); },
         {BuildEvent::SELECTED_CHANGE, BuildEvent::QUEUE_RESET, BuildEvent::ROOM_CHANGE}},
        {"reset",
         [](BuildManagerTest&) {},
         [](BuildManager& b) { b.reset(nullptr); },
         {BuildEvent::QUEUE_RESET, BuildEvent::ROOM_CHANGE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newGame();
        c.prepare(*this);
        Journal& log = journal();
        log.entries.clear();
        c.act(*build);
        EXPECT_EQ(log.entries, c.expected);
    }
}

// Two rooms under construction at first: a corridor and a reactor.
TEST_F(BuildManagerTest, Selection) {
    Room* corridor = placed(kSquare, CellType::floor, -8, -2);
    Room* reactor = placed(kSquare, CellType::reactor, -2, -2);

    EXPECT_EQ(build->set_selected(corridor), corridor);
    station().validate(false);
    // The check of the selection happens in afterValidationUpdate(), after the station has
    // validated.
    build->afterValidationUpdate();
    EXPECT_EQ(build->selected(), corridor) << "a corridor under construction can stay selected";

    finish(*corridor);
    station().validate(false);
    build->afterValidationUpdate();
    // Dropping the finished corridor also clears validVisual.
    EXPECT_EQ(build->selected(), nullptr) << "a finished corridor cannot";
    EXPECT_FALSE(station().validVisual);

    build->set_selected(reactor);
    finish(*reactor);
    build->afterValidationUpdate();
    EXPECT_EQ(build->selected(), reactor);

    build->showRoom(CellType::floor);
    EXPECT_EQ(build->selected(), nullptr) << "showing a piece clears the selection";

    killCrew();
    // set_selected() returns what ends up selected; after the loss that is nullptr.
    EXPECT_EQ(build->set_selected(reactor), nullptr) << "nothing can be selected once the game is lost";
}

TEST_F(BuildManagerTest, PrioritiseMakesOneRoomThePriorityAndReplansConstruction) {
    Room* first = placed(kSquare, CellType::reactor, -8, -2);
    Room* second = placed(kSquare, CellType::garden, -2, -2);
    // A priority already set on another room, to show that prioritising one room clears the rest
    // back to 0.
    first->constructionPriority = 2.0;
    std::vector<TaskType> replanned;
    for (const TaskType kind : {TaskType::construction, TaskType::reactor, TaskType::construction}) {
        // Minions are pushed straight into the station's list, each carrying a probe job:
        // construction, reactor, construction.
        auto* minion = WorldArena::make<Minion>(&station(), station().core->entrance);
        auto* job = BaseTask::make<ReplanProbe>(kind, minion, &station());
        // kind is captured by value so each callback records its own job's kind and not the loop
        // variable at the time of the call.
        job->onReplan = [&, kind] {
            EXPECT_EQ(second->constructionPriority, BuildManager::kPriority) << "jobs re-plan on the new priorities";
            replanned.push_back(kind);
        };
        minion->task = job;
        station().minions.push_back(minion);
    }
    // Marks the station valid so the prioritise step can be seen to clear validVisual.
    station().validate(false);

    build->prioritize(second);

    // The reactor job is left alone; both construction jobs re-plan, and they do so after the new
    // priority is in place.
    EXPECT_EQ(replanned, (std::vector<TaskType>{TaskType::construction, TaskType::construction}))
        << "every construction job re-plans, no other";
    EXPECT_EQ(second->constructionPriority, 2.0);
    for (const Room* room : station().rooms) {
        if (room != second) {
            EXPECT_EQ(room->constructionPriority, 0.0);
        }
    }
    EXPECT_FALSE(station().validVisual);
}

TEST_F(BuildManagerTest, CancellingAnUnfinishedRoomCostsNothingAndRefundsNothing) {
    // The core is completed first, so its stock can receive what is returned.
    finishCore();
    Room* quarters = placed(kSquare, CellType::barrack, -8, -2);
    quarters->inventory->add(Resource::material, 2);
    quarters->inventory->add(Resource::energy, 1);
    // A known queue, so the returned shape can be seen going back in at position 2, behind the
    // first two entries.
    build->queue.shapes = {0, 1, 2, 3};
    build->set_selected(quarters);

    build->removeRoom();

    const Inventory& stock = *station().core->inventory;
    EXPECT_EQ(stock.get(Resource::material), 2) << "delivered goods go back to the core";
    EXPECT_EQ(stock.get(Resource::energy), 1);
    EXPECT_EQ(stock.get(Resource::food), 0);
    EXPECT_EQ(build->queue.shapes, (std::vector<int>{0, 1, kSquare, 2, 3})) << "its shape returns to the queue";
    EXPECT_EQ(build->selected(), nullptr);
    EXPECT_EQ(station().roomCount(), 0);
    // The room's cells are gone from the station and the corridor cell below it no longer links up
    // to it.
    EXPECT_EQ(station().get(-8, -2), nullptr);
    EXPECT_FALSE(cellAt(station(), -8, 0).links[Cell::N]);
}

TEST_F(BuildManagerTest, DisassemblingAFinishedRoomRefundsThreeQuartersOfItsPricePlusItsStock) {
    finishCore();
    Room* quarters = placed(kSquare, CellType::barrack, -8, -2);
    finish(*quarters);
    // Raises the room's capacity for energy and raw food so the stock added below fits.
    quarters->inventory->setMax(Resource::energy, 5);
    quarters->inventory->setMax(Resource::rawfood, 5);
    quarters->inventory->add(Resource::energy, 2);
    quarters->inventory->add(Resource::rawfood, 3);
    // A known queue, to show that a finished room's shape does not come back into it.
    build->queue.shapes = {0, 1, 2, 3};
    build->set_selected(quarters);

    build->removeRoom();

    // Price 4 energy, 6 material, 4 food: floor(0.75 x price) is 3, 4 and 3.
    const Inventory& stock = *station().core->inventory;
    EXPECT_EQ(stock.get(Resource::energy), 3 + 2);
    EXPECT_EQ(stock.get(Resource::material), 4);
    EXPECT_EQ(stock.get(Resource::food), 3);
    EXPECT_EQ(stock.get(Resource::rawfood), 0) << "raw food is lost";
    EXPECT_EQ(build->queue.shapes, (std::vector<int>{0, 1, 2, 3})) << "a finished room's shape does not return";
    EXPECT_EQ(station().roomCount(), 0);
}

TEST_F(BuildManagerTest, RemovalRefusesTheCoreMonolithsAndRoomsNotInTheStation) {
    Room* monolith = nullptr;
    for (Room* room : station().rooms) {
        // Keeps the last monolith found; the level has one, at (7, -4).
        if (dynamic_cast<MonolithRoom*>(room) != nullptr) monolith = room;
    }
    ASSERT_NE(monolith, nullptr);
    Room* gone = placed(kSquare, CellType::reactor, -8, -2);
    // The room is taken out of the station directly, so the manager still holds a pointer to a
    // room that is no longer there.
    station().remove(gone);
    build->queue.shapes = {0, 1, 2, 3};

    // For each target, the removal must play no sound, fire no event and change neither the
    // station nor the queue.
    for (Room* target : {static_cast<Room*>(station().core), monolith, gone}) {
        build->set_selected(target);
        const std::size_t rooms = station().rooms.size();
        const int cells = station().numCells();
        Journal& log = journal();
        log.entries.clear();

        build->removeRoom();

        EXPECT_TRUE(log.entries.empty());
        EXPECT_EQ(station().rooms.size(), rooms);
        EXPECT_EQ(station().numCells(), cells);
        EXPECT_EQ(build->queue.shapes, (std::vector<int>{0, 1, 2, 3}));
    }
    build->set_selected(nullptr);
    build->removeRoom();  // no selection: nothing to do
    // What remains is the core and the level's monolith.
    EXPECT_EQ(station().rooms.size(), 1u + 1u);
}

TEST_F(BuildManagerTest, NewGameKeepsTheStationAndStartsAFreshQueue) {
    Station* own = build->station;
    placed(kSquare, CellType::reactor, -8, -2);
    build->showRoom(CellType::floor);
    build->set_selected(station().rooms.back());

    // A reset without a station empties the same station object in place.
    build->reset(nullptr);

    EXPECT_EQ(build->station, own);
    EXPECT_EQ(station().numCells(), 0);
    EXPECT_TRUE(station().rooms.empty());
    EXPECT_EQ(build->room, nullptr);
    EXPECT_EQ(build->selected(), nullptr);
    ASSERT_EQ(build->queue.shapes.size(), 4u);
    // A fresh queue starts with shape 3.
    EXPECT_EQ(build->queue.shapes.front(), 3);
    EXPECT_EQ(build->_lastRoomType, CellType::floor) << "the last type survives resets";
}

TEST_F(BuildManagerTest, LoadedStationReplacesTheOwnOneWithoutQueueingTheStartAgain) {
    placed(kSquare, CellType::reactor, -8, -2);
    // A save and load of the current station, which holds one player room.
    Station* loaded = Station::loadFromTable(station().saveToTable());
    const std::size_t queuedBefore = spawnQueueOf(*loaded).queue.size();
    Station* own = build->station;

    // The loaded station takes over; the manager's own station is emptied and kept.
    build->reset(loaded);

    EXPECT_EQ(build->station, loaded);
    EXPECT_EQ(own->numCells(), 0) << "the old station is emptied";
    EXPECT_FALSE(loaded->validLogical);
    EXPECT_FALSE(loaded->validVisual);
    EXPECT_EQ(spawnQueueOf(*loaded).queue.size(), queuedBefore) << "no second start crew";
    build->reset(nullptr);
    // The next reset without a station returns to the manager's own station, with a fresh queue.
    EXPECT_EQ(build->station, own) << "a new game after a load runs on the build manager's own station";
    EXPECT_EQ(build->queue.shapes.front(), 3);
}

TEST_F(BuildManagerTest, LoadedStationWithPlayerRoomsResumesWithoutTheFreshStart) {
    placed(kSquare, CellType::reactor, -8, -2);
    const Json saved = station().saveToTable();
    // Counts the seeds among 1..30 whose loaded queue leads with shape 3, the fresh-start head.
    int startingWith3 = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // The queue after a load is drawn through WorldRandom, so each seed can give a different
        // queue.
        WorldRandom::seed(seed);
        build->reset(Station::loadFromTable(saved));
        ASSERT_EQ(build->queue.shapes.size(), 4u);
        for (int shape : build->queue.shapes) EXPECT_NE(shape, kSquare) << "seed " << seed;
        if (build->queue.shapes.front() == 3) ++startingWith3;
    }
    // If the fresh-start queue were used, every seed would lead with 3; fewer than 15 of 30 shows
    // the queue was drawn instead.
    EXPECT_LT(startingWith3, 15) << "shape 3 comes first only by chance";
}

TEST_F(BuildManagerTest, LoadedStationWithoutPlayerRoomsGetsAFreshQueue) {
    // Saved straight after newGame(), with no player room placed, so the load is given the fresh
    // queue.
    Station* loaded = Station::loadFromTable(station().saveToTable());
    build->reset(loaded);
    EXPECT_EQ(build->queue.shapes.front(), 3);
}

TEST_F(BuildManagerTest, AStationMidGameSavesLoadsAndSavesAgainToTheSameTextAndNumbers) {
    finishCore();
    // An unlocked upgrade, so the upgrade flags are part of what is saved.
    station().unlockUpgrade(Upgrade::betterHarvesters, nullptr);
    Room* corridor = placed(kSquare, CellType::floor, -8, -2);
    finish(*corridor);
    Room* extractor = placed(kSquare, CellType::harvester, -5, -2);
    finish(*extractor);
    Room* weapons = placed(kSquare, CellType::weapon, 0, -2);
    // Energy is 2 of the weapons room's 6 units, which is where the exact 1/3 progress checked
    // below comes from.
    weapons->inventory->add(Resource::energy, 2);  // 2 of 6 units
    Room* garden = placed(kSquare, CellType::garden, -2, -2);
    garden->inventory->add(Resource::energy, 3);  // 3 of 5
    // Each step is one frame plus 0.1 s, about 0.82 s across the seven, short enough that the
    // finished corridor is still making its cells appear.
    for (int frame = 0; frame < 7; ++frame) station().update(1.0 / 60.0 + 0.1);
    ResourceCell* field = nullptr;
    // Keeps the first resource cell in the station's order of cells.
    for (Cell* cell : station().cellsOrdered()) {
        if (field == nullptr) field = dynamic_cast<ResourceCell*>(cell);
    }
    ASSERT_NE(field, nullptr);
    // Five pulls into the extractor's stock change the field's _value, so a value that differs
    // from the level's is saved.
    for (int unit = 0; unit < 5; ++unit) field->getResource(*extractor->inventory);
    ASSERT_EQ(weapons->constructionProgress, 1.0 / 3.0);
    ASSERT_FALSE(corridor->allCellsSpawned) << "a finished room still appearing";

    const std::string first = pf::JsonText::write(station().saveToTable());
    Station* loaded = Station::loadFromTable(*pf::JsonText::parseOrdered(first));
    // Saving the loaded station must give the same text as the first save once the values that
    // loading does not read are stripped from both.
    EXPECT_EQ(SimHarness::withoutUnreadValues(pf::JsonText::write(loaded->saveToTable())),
              SimHarness::withoutUnreadValues(first));

    // The numbers came back exactly, not merely to the digits shown.
    const auto sameRoom = [&](const Room* room) { return loaded->getRoom(room->entrance->x, room->entrance->y); };
    EXPECT_EQ(sameRoom(weapons)->constructionProgress, 1.0 / 3.0);
    EXPECT_EQ(sameRoom(garden)->constructionProgress, garden->constructionProgress);
    EXPECT_EQ(sameRoom(corridor)->age, corridor->age);
    EXPECT_EQ(dynamic_cast<ResourceCell*>(loaded->get(field->x, field->y))->_value, field->_value);
    for (const Cell* cell : corridor->cellsOrdered()) {
        // Each cell's spawn progress must come back equal as a double, not just when printed.
        EXPECT_EQ(loaded->get(cell->x, cell->y)->spawnProgress, cell->spawnProgress) << cell->toString();
    }
}

TEST_F(BuildManagerTest, TutorialPieceLeavesTheQueueAlone) {
    build->queue.shapes = {1, 2, 4, 5};
    // Taking the tutorial piece must neither show it nor touch the queue.
    Room* piece = build->getTutorialRoom();
    EXPECT_EQ(piece->shape, 3);
    EXPECT_EQ(piece->offsetX, -2);
    EXPECT_EQ(piece->offsetY, -4);
    EXPECT_EQ(piece->numCells(), 4);
    EXPECT_EQ(build->queue.shapes, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(build->room, nullptr);
}

}  // namespace
}  // namespace bh
