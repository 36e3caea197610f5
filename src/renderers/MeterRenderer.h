#pragma once
// The small status meters of rooms on the station plane: delivery bars on rooms under
// construction, a production bar on working rooms, a blinking food warning on quarters that cannot
// grow crew, a pulsing outline around prioritised sites and the research meter of a monolith.
// Built from the grid renderer's rectangles, so they turn and squash with the plane.

#include <array>
#include <cstdint>

#include "core/Resource.h"

namespace bh {

class Grid;
class Renderable;
class Room;
class Station;

class MeterRenderer {
public:
    MeterRenderer() = delete;

    static constexpr double BUILD_METER_W = 7;
    static constexpr double BUILD_METER_H = 22;
    static constexpr double BUILD_METER_S = 9;
    // The resources with a delivery bar, in drawing order.
    static constexpr std::array<Resource, 3> constructionResources = {Resource::energy, Resource::material,
                                                                      Resource::food};
    static constexpr std::uint32_t COLOR_PROGRESS_BACK = 0x000000;
    static constexpr double PROGRESS_BACK_ALPHA = 0.3;
    static constexpr std::uint32_t COLOR_PROGRESS_FILL = 0xFFFFFF;
    static constexpr double PROGRESS_FILL_ALPHA = 0.6;
    static constexpr std::uint32_t COLOR_MONOLITH_BACK = 0x121315;
    static constexpr std::uint32_t COLOR_MONOLITH_FILL = 0x327098;
    static constexpr double FOOD_WARNING_SIZE = 15;

    // Every room's meters, in the station's room order.
    static void renderMeters(Renderable& target, const Station& station, const Room* selected);
    // The research meter with its foot 2 below (x, y) in the target's units.
    static void renderMonolithMeter(Renderable& target, double x, double y, double progress);
    // The three delivery bars of an unbuilt room, on its entrance.
    static void renderBuildMeter(Renderable& target, const Grid& grid, const Room& room);
    // The production bar of a built room's module on its entrance (nothing without a module or
    // below 0).
    static void renderProgressMeter(Renderable& target, const Grid& grid, const Room& room);
    // The delivered share of a resource (can pass 1); -1 when the room needs none of it.
    static double getBuildProgress(Resource resource, const Room& room);
    static std::uint32_t getDarkResourceColor(Resource resource);
};

}  // namespace bh
