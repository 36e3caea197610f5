/*
 * heal caps hp at maxHp and takeDamage floors it at zero. An actor's position, health, armed flag
 * and age are saved as one JSON object and read back with floatOr and boolOr.
 */
#include "actors/Actor.h"

#include "save/SavedFields.h"

namespace bh {

Actor::Actor(double startHp) : hp(startHp) { serializecomplex = true; }

Actor::Actor(Blank blank) : Serializable(blank) {}

void Actor::heal(double amount) {
    hp += amount;
    if (hp > maxHp) hp = maxHp;
}

void Actor::takeDamage(double amount) {
    hp -= amount;
    // Set on any call, even for a zero amount.
    wasDamaged = 1.0;
    if (hp < 0.0) hp = 0.0;
}

Json Actor::_serialize() {
    return Json{{"x", x}, {"y", y}, {"z", z}, {"hp", hp}, {"maxHp", maxHp}, {"armed", armed}, {"age", age}};
}

void Actor::deserialize(const Json& data) {
    x = saved::floatOr(data, "x");
    y = saved::floatOr(data, "y");
    z = saved::floatOr(data, "z");
    hp = saved::floatOr(data, "hp");
    maxHp = saved::floatOr(data, "maxHp");
    armed = saved::boolOr(data, "armed");
    age = saved::floatOr(data, "age");
    // wasDamaged is not saved, so a loaded actor always starts with it at 0.
    wasDamaged = 0.0;
}

}  // namespace bh
