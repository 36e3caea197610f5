#pragma once
// The material fields' squares kept from frame to frame: where each square of each field lies and
// its colour are worked out once (again when a field is mined down or the fields change), so a
// frame only adds the bob, looked up from one sine per square position, and appends the squares of
// the fields near the stage.

#include <cstdint>
#include <vector>

namespace bh {

class Renderable;
class ResourceCell;
class Station;

class ResourceFieldMesh {
public:
    // Draws the fields near the stage into the target, bobbing at `time` (seconds), exactly as
    // GridRenderer::renderResourceCells describes.
    void render(Renderable& target, const Station& station, double time, double zoom);

private:
    struct Field {
        const ResourceCell* cell = nullptr;
        int x = 0, y = 0;          // the cell's position when kept
        std::size_t subcells = 0;  // its squares then; mining only takes squares off the front
        int frontIndex = -1;       // and the first of them
        double centreX = 0, centreY = 0;
        std::size_t firstPiece = 0, endPiece = 0;
    };
    struct Piece {
        double offsetX = 0, offsetY = 0;  // the square's corner from the cell's centre, before the bob
        int index = 0;                    // its phase
        std::uint32_t color = 0;
    };

    bool matches(const std::vector<ResourceCell*>& cells, const Station& station) const;
    void rebuild(const std::vector<ResourceCell*>& cells, const Station& station);

    std::vector<Field> fields_;
    std::vector<Piece> pieces_;
    std::vector<double> bobs_;  // by phase, for this frame
};

}  // namespace bh
