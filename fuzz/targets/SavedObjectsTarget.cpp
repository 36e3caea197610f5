#include <optional>

#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/StationWorld.h"
#include "platform/JsonText.h"
#include "save/LoadError.h"

namespace fuzz {

Verdict savedObjects(Input input) {
    const std::optional<nlohmann::json> table = pf::JsonText::parse(asText(input));
    if (!table) return "";
    StationWorld world;
    try {
        world.load(*table);
    } catch (const bh::LoadError&) {
        return "";  // refused cleanly
    }
    world.play();
    return world.checkSaveLoadSave();
}

}  // namespace fuzz
