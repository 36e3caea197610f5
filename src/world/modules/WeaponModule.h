#pragma once
// A weapons room's charge: its crew fills it to 1 on every arrival and it drains to 0 within 3 1/3 s
// when nobody comes. It counts the armed defenders based in the room.

#include "world/modules/CountedMinionModule.h"

namespace bh {

class WeaponModule : public CountedMinionModule {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.modules.WeaponModule";

    explicit WeaponModule(Room* room);
    explicit WeaponModule(Blank blank);

    double progressSpeed() const override;
    // "manned (k of N) " while charged, else "not manned (0 of N) ", N the crew limit now.
    std::string info() const override;
    // Based here, on the defense job, and armed.
    bool testMinion(const Minion& minion) const override;

    std::string_view classPath() const override { return kClassPath; }
};

}  // namespace bh
