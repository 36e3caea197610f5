#pragma once
// Gardens: one raw food unit every 20 s; hold up to 4.

#include "world/modules/ModuleBase.h"

namespace bh {

class GardenModule : public ModuleBase {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.modules.GardenModule";

    explicit GardenModule(Room* room);
    explicit GardenModule(Blank blank);

    double progressSpeed() const override;

    std::string_view classPath() const override { return kClassPath; }
};

}  // namespace bh
