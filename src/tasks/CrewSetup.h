#pragma once
// Puts the crew into the station model: the spawn queue of every cleared station, the jobs new
// minions start with (idle; the instant builder's construction), and the saved classes of the
// crew and the enemies. The game root and the scenario tests call it once before a station is made
// or loaded; the rooms' modules are installed by the layer above (modules/ModuleSetup.h).

namespace bh {

void installCrew();
// The saved classes of the crew and the enemies only (part of installCrew).
void registerCrewClasses();

}  // namespace bh
