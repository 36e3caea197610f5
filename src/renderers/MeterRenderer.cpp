/*
 * Draws the room meters on the station plane in one pass over the station's rooms. A built room
 * whose type facts ask for one gets its module's production bar, and quarters that are producing
 * crew without resources blink a food warning instead. An unbuilt room gets a delivery bar per
 * construction resource on its entrance, taken from getBuildProgress, and an outline while it has
 * a construction priority. The monolith meter is drawn on its own, straight in the target's units
 * rather than through the grid.
 */
#include "renderers/MeterRenderer.h"

#include <cmath>

#include "core/RoomTypeFacts.h"
#include "core/Settings.h"
#include "renderers/GridRenderer.h"
#include "renderers/Renderable.h"
#include "world/grid/Cell.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/BarrackModule.h"

namespace bh {

void MeterRenderer::renderMeters(Renderable& target, const Station& station, const Room* selected) {
    for (const Room* room : station.rooms) {
        if (room->constructed()) {
            const CellType type = room->type();
            const ModuleBase* module = room->module;
            const RoomTypeFacts* facts = roomTypeFacts(type);
            // The production bar stands in for every other meter of a built room, and the continue
            // skips the food check.
            if (module != nullptr && module->active() && facts != nullptr && facts->progressMeter) {
                renderProgressMeter(target, station, *room);
                continue;
            }
            const auto* quarters = dynamic_cast<const BarrackModule*>(module);
            if (type == CellType::barrack && quarters != nullptr && quarters->producingMinion &&
                !quarters->hasResources()) {
                // Food is missing: a food-coloured square blinks on every cell, about once every pi s.
                const double alpha = 0.5 + 0.25 * std::sin(2 * room->age);
                // Alpha swings between 0.25 and 0.75, and every cell of the room gets its own
                // square.
                for (const Cell* cell : room->cellsOrdered()) {
                    GridRenderer::rect(target, station, *cell, Settings::COLOR_FOOD, FOOD_WARNING_SIZE,
                                       FOOD_WARNING_SIZE, 0, 0, true, alpha);
                }
            }
            continue;
        }
        renderBuildMeter(target, station, *room);
        if (room->constructionPriority > 0) {
            // The selected room's pulse value is raised by 5 above the sine.
            const double pulse = std::sin(2 * room->age) + (room == selected ? 5 : 0);
            GridRenderer::outline(target, *room, Settings::COLOR_PRIORITY, GridRenderer::CELL_OUTLINE_W,
                                  GridRenderer::CELL_OUTLINE_H, pulse);
        }
    }
}

void MeterRenderer::renderMonolithMeter(Renderable& target, double x, double y, double progress) {
    const double b = y + 2;
    target.renderer.drawFilledRect(COLOR_MONOLITH_BACK, 1, x, b - 33, 4, 33);
    // The fill rises from the foot b by 33 per unit of progress, with a top edge sloping 2 units
    // across. Progress 0.5 puts the top corners at b - 17.5 and b - 15.5.
    const double top = b - 33 * progress;
    const std::array<double, 8> fill = {x, top - 1, x + 4, top + 1, x, b, x + 4, b};
    target.renderer.drawPolygon(COLOR_MONOLITH_FILL, 1, fill);
}

void MeterRenderer::renderBuildMeter(Renderable& target, const Grid& grid, const Room& room) {
    if (room.entrance == nullptr) return;
    // Bars start one step left of the entrance and move 9 right each: energy at -9, material at 0,
    // food at 9. A resource the room doesn't need leaves its slot empty.
    double x = -BUILD_METER_S;
    for (Resource resource : constructionResources) {
        const double share = getBuildProgress(resource, room);
        if (share >= 0) {
            GridRenderer::rect(target, grid, *room.entrance, getDarkResourceColor(resource), BUILD_METER_W,
                               BUILD_METER_H, x, 0, true, 1);
            const double half = BUILD_METER_H / 2;
            // The fill is share * 22 tall and is offset by minus half its unfilled height. Share
            // 0.5 gives height 11 and offset -5.5.
            GridRenderer::rect(target, grid, *room.entrance, Settings::getResourceColor(resource), BUILD_METER_W,
                               BUILD_METER_H * share, x, half * share - half, true, 1);
        }
        x += BUILD_METER_S;
    }
}

void MeterRenderer::renderProgressMeter(Renderable& target, const Grid& grid, const Room& room) {
    if (room.entrance == nullptr || room.module == nullptr) return;
    const double progress = room.module->progress;
    // Written as !(progress >= 0) so that a NaN progress also draws nothing.
    if (!(progress >= 0)) return;
    const double half = BUILD_METER_H / 2;
    GridRenderer::rect(target, grid, *room.entrance, COLOR_PROGRESS_BACK, BUILD_METER_W, BUILD_METER_H, 0, 0, true,
                       PROGRESS_BACK_ALPHA);
    GridRenderer::rect(target, grid, *room.entrance, COLOR_PROGRESS_FILL, BUILD_METER_W, BUILD_METER_H * progress, 0,
                       half * progress - half, true, PROGRESS_FILL_ALPHA);
}

double MeterRenderer::getBuildProgress(Resource resource, const Room& room) {
    int needed = 0;
    switch (resource) {
        case Resource::material: needed = room.price.material; break;
        case Resource::energy: needed = room.price.energy; break;
        case Resource::food: needed = room.price.food; break;
        default: return -1;
    }
    // A price of 0 returns -1 before the division, so that bar is skipped and never divides by
    // zero.
    if (needed == 0) return -1;
    const int held = room.inventory != nullptr ? room.inventory->get(resource) : 0;
    // The share isn't clamped: 6 held of 4 needed gives 1.5. A room without an inventory counts as
    // holding 0.
    return static_cast<double>(held) / needed;
}

std::uint32_t MeterRenderer::getDarkResourceColor(Resource resource) {
    switch (resource) {
        case Resource::material: return 0x382130;
        case Resource::energy: return 0x264A4A;
        case Resource::food: return 0x564219;
        default: return Settings::COLOR_OUTLINE;
    }
}

}  // namespace bh
