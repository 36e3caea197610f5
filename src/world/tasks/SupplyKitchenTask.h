#pragma once
// Food service: raw food from the gardens to the kitchens, food from the kitchens to the quarters.
// Every plan starts afresh from food, so the quarters are served before the kitchens.

#include "world/tasks/BaseSupplyTask.h"

namespace bh {

class SupplyKitchenTask : public BaseSupplyTask {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.tasks.SupplyKitchenTask";
    // Added to quarters one unit short of a new minion's food.
    static constexpr double kAlmostFedBonus = 0.3;

    SupplyKitchenTask(Minion* worker, Station* owner);
    explicit SupplyKitchenTask(Blank blank);

    // food, rawfood
    void initResources() override;
    // No home is kept from the last plan; food is tried first.
    void recalculate() override;
    // Raw food: kitchens only. Food: built quarters only, those holding exactly one unit preferred.
    double scoreHomeRoom(Room& room) override;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh
