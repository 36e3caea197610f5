#pragma once
// The kind of the pointer drag in progress.

namespace bh {

enum class InputMode {
    _null,  // no drag
    move,   // dragging the room piece
    pan,    // dragging the camera
};

}  // namespace bh
