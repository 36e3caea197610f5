# Turns a binary file into a C++ source that defines its bytes (no xxd needed).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n#include <cstddef>\n#include <cstdint>\nnamespace pf {\nextern const std::uint8_t kEmbeddedFont[];\nextern const std::size_t kEmbeddedFontSize;\nconst std::uint8_t kEmbeddedFont[] = {\n${bytes}\n};\nconst std::size_t kEmbeddedFontSize = ${size};\n}\n")
