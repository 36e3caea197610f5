#pragma once
// Reading a whole file into memory, from any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf {

// The bytes of a regular file; nothing when it is missing, not a regular file or unreadable.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& file);

}  // namespace pf
