#pragma once
// The one question the game asks about the logical inputs.

#include "input/Input.h"

namespace bh {

class InputUtil {
public:
    virtual ~InputUtil() = default;

    // Whether the input's key is down. With onlyNew, only a state not yet seen by such a query
    // answers (and is consumed): once per key-down event, auto-repeats included.
    virtual bool isDown(Input input, bool onlyNew = false) = 0;
};

}  // namespace bh
