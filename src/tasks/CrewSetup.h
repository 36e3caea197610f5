#pragma once
// Puts the crew into the station model: the spawn queue of every cleared station, the jobs new
// minions start with (idle; the instant builder's construction), and the crew's saved classes. The
// game root and the scenario tests call it once before a station is made or loaded; the rooms'
// modules are installed by the layer above (modules/ModuleSetup.h).

namespace bh {

void installCrew();
// The crew's saved classes only (part of installCrew).
void registerCrewClasses();

}  // namespace bh
