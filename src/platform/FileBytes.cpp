/*
 * Reads a regular file whole: opening at the end gives its size, and one read fills a buffer of
 * exactly that size. Any failure gives nothing.
 */
#include "platform/FileBytes.h"

#include <filesystem>
#include <fstream>

namespace pf {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& file) {
    std::error_code error;
    // The error_code form does not throw; a missing file is simply not regular.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // Read whole in one call.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file skips the read and returns an empty vector.
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) return std::nullopt;
    return data;
}

}  // namespace pf
