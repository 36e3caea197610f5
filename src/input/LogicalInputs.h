#pragma once
// One frame's reading of the logical inputs, as the frame driver hands it to the input manager:
// the held axes and the five presses.

namespace bh {

class InputUtil;

struct LogicalInputs {
    // Held axes, each -1, 1 or 0; when both keys of a pair are held, the first of the pair wins.
    double panX = 0;
    double panY = 0;
    double moveX = 0;
    double moveY = 0;
    // New presses, true once per key-down event.
    bool rotateRight = false;
    bool rotateLeft = false;
    bool select = false;
    bool cancel = false;
    bool menu = false;

    // The presses are read in the order menu, cancel, select, rotate left, rotate right: the two
    // rotations share one key, so a press reaches only rotate left.
    static LogicalInputs read(InputUtil& keys);
};

}  // namespace bh
