/*
 * Stores an actor's position and health, clamps health after every heal or hit, and archives the
 * saved fields, checking health on load.
 */
#include "world/actors/Actor.h"

#include "save/Archive.h"

namespace bh {

// Only this constructor sets serializecomplex; the blank one leaves it as the base sets it.
Actor::Actor(double startHp) : hp(startHp) { serializecomplex = true; }

Actor::Actor(Blank blank) : Serializable(blank) {}

void Actor::heal(double amount) {
    hp += amount;
    if (hp > maxHp) hp = maxHp;
}

void Actor::takeDamage(double amount) {
    hp -= amount;
    wasDamaged = 1.0;
    if (hp < 0.0) hp = 0.0;
}

void Actor::archive(Archive& a) {
    a.field("x", x);
    a.field("y", y);
    a.field("z", z);
    a.field("hp", hp);
    a.field("maxHp", maxHp);
    a.field("armed", armed);
    a.field("age", age);
    if (!a.loading()) return;
    // A load clears the hit flash, since the flash is not saved.
    wasDamaged = 0.0;
    if (!(maxHp > 0.0) || hp < 0.0 || hp > maxHp) throw LoadError("a saved actor's health is out of range");
}

}  // namespace bh
