#pragma once
// A kitchen turns raw food into food, one unit every 10 s. Raw food and food share four places:
// the raw food limit is 4 minus the food held.

#include "world/modules/ModuleBase.h"

namespace bh {

class KitchenModule : public ModuleBase {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.modules.KitchenModule";

    explicit KitchenModule(Room* room);
    explicit KitchenModule(Blank blank);

    double progressSpeed() const override;
    std::string info() const override;
    // The raw food limit follows the food held.
    void handleInventoryChange() override;
    // Food comes back only into a free one of the shared places: a returned unit never pushes the
    // raw food already held over its limit.
    bool takesBack(Resource resource) const override;
    // One raw food unit becomes one food unit.
    void completeProgress() override;
    // Raw food in store and room for the food.
    bool canProgress() const override;

    std::string_view classPath() const override { return kClassPath; }
};

}  // namespace bh
