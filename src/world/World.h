#pragma once
// The game world as one piece: set up once by every program that makes, loads or plays stations
// (the game root, the scenario tests, the benchmarks and the fuzz targets).

namespace bh {

class World {
public:
    // Registers every saved class of the world, so that a load can recreate what a save names. A
    // second call changes nothing.
    static void install();
};

}  // namespace bh
