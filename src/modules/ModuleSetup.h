#pragma once
// Puts the rooms' modules into the station model: the module a room receives when its construction
// completes, by its type, and the modules' saved classes. The game root and the scenario tests call
// it once, with installCrew, before a station is made or loaded.

namespace bh {

class Room;
class ModuleBase;

void installModules();
// The modules' saved classes only (part of installModules).
void registerModuleClasses();
// A new module for a completed room of a type that has one; none for every other type.
ModuleBase* makeModuleFor(Room& room);

}  // namespace bh
