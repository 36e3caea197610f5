/*
 * Draws the station's resource fields each frame as small bobbing squares. A cached layout of
 * fields and their pieces is rebuilt only when the grid manager's list of resource cells stops
 * matching it. Each frame then fills a sine table per phase and draws the squares of fields whose
 * centre lies near the stage, straight into the target's graphics.
 */
#include "renderers/ResourceFieldMesh.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "renderers/GridRenderer.h"
#include "renderers/Renderable.h"
#include "world/grid/GridManager.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

// Phases of a fresh field run from 0 to 20; one sine each per frame. Any other (a strange save)
// is worked out per square.
constexpr int kTabledPhases = 64;

// Returns −1 for a cell without squares; it is part of the change check.
int frontIndexOf(const ResourceCell& cell) { return cell.subcells.empty() ? -1 : cell.subcells.front().index; }

// Amplitude 3; the same shift goes on x and y, so a square moves diagonally.
double bobAt(int phase, double time) { return 3 * std::sin(phase + time); }

}  // namespace

void ResourceFieldMesh::render(Renderable& target, const Station& station, double time, double zoom) {
    // The cache is built on first use.
    if (!GridManager::resourceCellCache()) GridManager::buildResourceCellCache(station);
    const std::vector<ResourceCell*>& cells = *GridManager::resourceCellCache();
    if (!matches(cells, station)) rebuild(cells, station);

    for (std::size_t phase = 0; phase < bobs_.size(); ++phase) bobs_[phase] = bobAt(static_cast<int>(phase), time);
    // The margin grows with zoom (50 units at zoom 2), so fields just off the stage still draw.
    const double margin = 25 * zoom;
    const pf::Matrix toStage = target.worldMatrix();
    const double scaling = Settings::SCREEN_SCALING;
    const double size = GridRenderer::FIELD_SQUARE;
    pf::Graphics& graphics = target.graphics();
    for (const Field& field : fields_) {
        // The world matrix gives window pixels; dividing by SCREEN_SCALING gives logical stage
        // units to test against the stage size. The negated test also skips NaN.
        const pf::Point window = toStage.apply({field.centreX, field.centreY});
        const double sx = window.x / scaling;
        const double sy = window.y / scaling;
        if (!(sx >= -margin && sx <= Settings::STAGE_W + margin && sy >= -margin && sy <= Settings::STAGE_H + margin)) {
            continue;
        }
        for (std::size_t p = field.firstPiece; p < field.endPiece; ++p) {
            const Piece& piece = pieces_[p];
            // Indices outside the table (negative, or above the highest tabled phase) are computed
            // directly.
            const bool tabled = piece.index >= 0 && static_cast<std::size_t>(piece.index) < bobs_.size();
            const double bob = tabled ? bobs_[static_cast<std::size_t>(piece.index)] : bobAt(piece.index, time);
            graphics.fillRect(piece.color, 1, field.centreX + (piece.offsetX + bob),
                              field.centreY + (piece.offsetY + bob), size, size);
        }
    }
}

bool ResourceFieldMesh::matches(const std::vector<ResourceCell*>& cells, const Station& station) const {
    // Cell identity, position, square count and front index must all agree; a changed station x
    // offset shows up as a moved centre.
    if (cells.size() != fields_.size()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Field& kept = fields_[i];
        const ResourceCell& cell = *cells[i];
        if (kept.cell != &cell || kept.x != cell.x || kept.y != cell.y || kept.subcells != cell.subcells.size() ||
            kept.frontIndex != frontIndexOf(cell)) {
            return false;
        }
        if (kept.centreX != (station.offsetX + cell.x) * GridRenderer::GRID_SIZE) return false;
    }
    return true;
}

void ResourceFieldMesh::rebuild(const std::vector<ResourceCell*>& cells, const Station& station) {
    fields_.clear();
    pieces_.clear();
    // Pieces are kept relative to the field centre: the square at (1, 0) sits at (size − half,
    // −half).
    const double half = GridRenderer::CELL_SIZE / 2;
    const double size = GridRenderer::FIELD_SQUARE;
    int phases = 0;
    for (const ResourceCell* cell : cells) {
        Field field;
        field.cell = cell;
        field.x = cell->x;
        field.y = cell->y;
        field.subcells = cell->subcells.size();
        field.frontIndex = frontIndexOf(*cell);
        field.centreX = (station.offsetX + cell->x) * GridRenderer::GRID_SIZE;
        field.centreY = (station.offsetY + cell->y) * GridRenderer::GRID_SIZE;
        field.firstPiece = pieces_.size();
        for (const ResourceCell::SubCell& square : cell->subcells) {
            pieces_.push_back({size * square.x - half, size * square.y - half, square.index, square.color});
            if (square.index >= 0 && square.index < kTabledPhases) phases = std::max(phases, square.index + 1);
        }
        field.endPiece = pieces_.size();
        fields_.push_back(field);
    }
    // The table is as long as the highest index below 64 plus one: indices 0 to 20 give 21
    // entries.
    bobs_.assign(static_cast<std::size_t>(phases), 0.0);
}

}  // namespace bh
