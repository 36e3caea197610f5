#include <optional>

#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/StationWorld.h"
#include "grid/Station.h"
#include "platform/JsonText.h"
#include "save/LoadError.h"

namespace fuzz {

Verdict savedObjects(Input input) {
    const std::optional<nlohmann::json> table = pf::JsonText::parse(asText(input));
    if (!table) return "";
    StationWorld world;
    bh::Station* station = nullptr;
    try {
        station = bh::Station::loadFromTable(*table);
    } catch (const bh::LoadError&) {
        return "";  // refused cleanly
    }
    StationWorld::play(*station);
    return StationWorld::checkSaveLoadSave(*station);
}

}  // namespace fuzz
