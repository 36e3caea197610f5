#include "save/Serializable.h"

namespace bh {

void Serializable::archive(Archive&) {}

}  // namespace bh
