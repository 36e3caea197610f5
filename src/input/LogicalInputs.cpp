/*
 * Samples an InputUtil once per frame into a LogicalInputs: the axes come from held keys and the
 * presses from new-press queries.
 */
#include "input/LogicalInputs.h"

#include "input/InputUtil.h"

namespace bh {
namespace {

double axis(InputUtil& keys, Input negative, Input positive) {
    // Held-state queries consume nothing, so the axes can be read every frame; the negative key
    // wins when both are down.
    if (keys.isDown(negative)) return -1;
    if (keys.isDown(positive)) return 1;
    return 0;
}

}  // namespace

LogicalInputs LogicalInputs::read(InputUtil& keys) {
    LogicalInputs in;
    in.moveY = axis(keys, Input::MOVE_UP, Input::MOVE_DOWN);
    in.moveX = axis(keys, Input::MOVE_LEFT, Input::MOVE_RIGHT);
    in.panY = axis(keys, Input::PAN_UP, Input::PAN_DOWN);
    in.panX = axis(keys, Input::PAN_LEFT, Input::PAN_RIGHT);
    in.menu = keys.isDown(Input::MENU, true);
    in.cancel = keys.isDown(Input::CANCEL, true);
    in.select = keys.isDown(Input::SELECT, true);
    in.rotateLeft = keys.isDown(Input::ROTATE_L, true);
    in.rotateRight = keys.isDown(Input::ROTATE_R, true);
    return in;
}

}  // namespace bh
