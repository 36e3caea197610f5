#pragma once
// Turns an SDL surface of any pixel format into a Bitmap of straight ARGB pixels.

#include <optional>

#include "platform/Bitmap.h"

struct SDL_Surface;

namespace pf {

// Takes ownership of `surface` (frees it); nothing for a null surface or a failed conversion.
std::optional<Bitmap> takeSurfaceAsBitmap(SDL_Surface* surface);

}  // namespace pf
