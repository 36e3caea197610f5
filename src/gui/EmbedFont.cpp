/*
 * Logs the initialisation and returns the embedded typeface's name for text formats.
 */
#include "gui/EmbedFont.h"

#include "platform/Log.h"

namespace bh {

std::string EmbedFont::init() {
    PF_LOG("EmbedFont init");
    return NAME;
}

}  // namespace bh
