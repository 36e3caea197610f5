/*
 * Provides the single function-local instance of the do-nothing effects.
 */
#include "core/NullWorldEffects.h"

namespace bh {

NullWorldEffects& NullWorldEffects::instance() {
    static NullWorldEffects none;
    return none;
}

}  // namespace bh
