#pragma once
// Holds while the station has no room of one type at all, finished or not, in its own territory
// or not.

#include "core/CellType.h"
#include "tutorial/requirements/Requirement.h"

namespace bh {

class MissingRoom : public Requirement {
public:
    explicit MissingRoom(CellType celltype) : _celltype(celltype) {}

    bool test() const override;

    const CellType _celltype;
};

}  // namespace bh
