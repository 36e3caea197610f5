/*
 * Decodes image file bytes by handing them unchanged to decodePng.
 */
#include "platform/sdl/SdlImageDecoder.h"

#include "platform/sdl/PngFile.h"

namespace pf {

std::optional<Bitmap> SdlImageDecoder::decode(const std::vector<std::uint8_t>& fileBytes) {
    return decodePng(fileBytes);
}

}  // namespace pf
