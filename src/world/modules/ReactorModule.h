#pragma once
// A reactor: one energy unit every 40 s, faster with engineering crews; holds up to 4.

#include "world/modules/ModuleBase.h"

namespace bh {

class ReactorModule : public ModuleBase {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.modules.ReactorModule";

    explicit ReactorModule(Room* room);
    explicit ReactorModule(Blank blank);

    double progressSpeed() const override;

    std::string_view classPath() const override { return kClassPath; }
};

}  // namespace bh
