#pragma once
// An extractor mines material from a field cell next to it, one unit every 25 s at the default
// speed, and holds up to 4. A field cell it uses up leaves the station, and it moves on to the next
// field cell beside it; with none left it stays idle for good.

#include "world/modules/ModuleBase.h"

namespace bh {

class ResourceCell;

class HarvesterModule : public ModuleBase {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.modules.HarvesterModule";

    explicit HarvesterModule(Room* room);
    explicit HarvesterModule(Blank blank);

    ResourceCell* source = nullptr;  // the field cell mined; none when there is none

    // The first field cell with material next to the room's cells (in their order, each looked at
    // north, east, south, west); none when there is none.
    virtual void findSource();

    // HARVESTER_SPEED, read at every update.
    double progressSpeed() const override;
    std::string info() const override;
    // Mines one unit; a used-up source leaves the station; then the next source is found.
    void completeProgress() override;
    bool canProgress() const override;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh
