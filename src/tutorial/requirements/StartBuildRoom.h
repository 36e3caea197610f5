#pragma once
// Holds while the player is placing a piece as a room of one type.

#include "core/CellType.h"
#include "tutorial/requirements/Requirement.h"

namespace bh {

class StartBuildRoom : public Requirement {
public:
    explicit StartBuildRoom(CellType celltype) : _celltype(celltype) {}

    bool test() const override;

    const CellType _celltype;
};

}  // namespace bh
