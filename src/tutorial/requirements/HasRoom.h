#pragma once
// Holds when the station's own territory holds a room of one type; with onlyCompleted, a finished
// one.

#include "core/CellType.h"
#include "tutorial/requirements/Requirement.h"

namespace bh {

class HasRoom : public Requirement {
public:
    HasRoom(CellType celltype, bool onlyCompleted) : _celltype(celltype), _onlyCompleted(onlyCompleted) {}

    bool test() const override;

    const CellType _celltype;
    const bool _onlyCompleted;
};

}  // namespace bh
