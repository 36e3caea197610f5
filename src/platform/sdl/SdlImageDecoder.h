#pragma once

#include "platform/Backend.h"

namespace pf {

// PNG files decoded with SDL2_image, exact stored colours.
class SdlImageDecoder : public ImageDecoder {
public:
    std::optional<Bitmap> decode(const std::vector<std::uint8_t>& fileBytes) override;
};

}  // namespace pf
