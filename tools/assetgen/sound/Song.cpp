/*
 * Looks up or adds a named part of a song.
 */
#include "assetgen/sound/Song.h"

namespace bh::assetgen {

// A found part keeps its own instrument; the returned reference may be invalidated by a later
// addition.
Part& Song::part(const std::string& partName, Instrument instrument) {
    for (Part& p : parts) {
        if (p.name == partName) return p;
    }
    Part added;
    added.name = partName;
    added.instrument = instrument;
    parts.push_back(added);
    return parts.back();
}

}  // namespace bh::assetgen
