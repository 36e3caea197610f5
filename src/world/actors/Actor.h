#pragma once
// The common base of everything that moves over the station: minions, instant builders and the
// flying enemies. It holds the position, the altitude, the health, the armed flag, the age and the
// hit flash, and the three health operations. Only its subclasses are made.

#include "save/Serializable.h"

namespace bh {

class Actor : public Serializable {
public:
    // Every actor starts with `hp` (1 by default) of 1 health.
    explicit Actor(double startHp = 1.0);
    explicit Actor(Blank blank);

    double x = 0.0;  // cell units, fractional between cells
    double y = 0.0;
    double z = 0.0;  // altitude in canvas pixels: 0 for minions, about 60 for enemies
    double hp = 1.0;
    double maxHp = 1.0;
    bool armed = false;       // shooters prefer targets that are not
    double age = 0.0;         // seconds, advanced by the subclass's update
    double wasDamaged = 0.0;  // hit flash: 1 after every hit; not saved

    virtual bool isAlive() const { return hp > 0.0; }
    // hp grows by `amount`, never above maxHp.
    virtual void heal(double amount);
    // hp falls by `amount`, never below 0; every hit flashes, even one of 0.
    virtual void takeDamage(double amount);

    // Health must lie in [0, maxHp] with maxHp above 0, or the load fails.
    void archive(Archive& a) override;
};

}  // namespace bh
