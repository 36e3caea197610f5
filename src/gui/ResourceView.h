#pragma once
// The station's stock of energy, material and food: three coloured numbers with their icons in the
// bottom right corner, in the space the task picker keeps free. A column in the normal layout, one
// row in the small one. Rewritten whenever the resource totals are recounted.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/GUIBase.h"
#include "gui/RTextField.h"

namespace pf {
class Event;
}

namespace bh {

class ResourceManager;

class ResourceView : public GUIBase {
public:
    static constexpr int ROW_SPACING = 28;
    static constexpr int COL_SPACING = 50;
    static constexpr std::array<std::uint32_t, 3> COLORS = {0x59C2B5, 0x914266, 0xEDA81E};
    static constexpr std::array<const char*, 3> TEXTURE = {"resource-energy", "resource-material", "resource-food"};
    static constexpr double FIELD_X = -93;
    static constexpr double FIELD_W = 40;  // the numbers end at FIELD_X + FIELD_W
    static constexpr double SHOWN_OFFSET = 91;

    ResourceView(GUIContext& context, ResourceManager& resources);
    ~ResourceView() override;

    Values getShowValues() const override;
    Values getHideValues() const override;
    void handleResize() override;
    // Rewrites the three numbers from the totals.
    void handleChange(pf::Event* event);

    std::vector<std::unique_ptr<RTextField>> _fields;  // energy, material, food

private:
    ResourceManager& _resources;
};

}  // namespace bh
