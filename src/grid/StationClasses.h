#pragma once
// Registers the station model's saved classes with the class registry, so a load can recreate them.
// Called once at start, before any load.

namespace bh {

void registerStationClasses();

}  // namespace bh
