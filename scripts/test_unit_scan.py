#!/usr/bin/env python3
"""Lists free functions that two test files of one folder under tests/ both define.

The test files of a folder (tests/gui, tests/world/grid) are compiled a few at a time as one unit (CMake's unity build), so two
file-local helpers of one name would meet in one unit: the same signature fails to compile, but a
different one is an overload, and a call in the later file could silently take the earlier file's
helper. Other clashes (constants, types) fail to compile, so only functions are scanned.

A scan of clang-format-formatted C++: namespace bodies are not indented, so a definition that
starts at column 0 is a free function. Usage: test_unit_scan.py FILE...; exits 1 on a clash.
"""

import collections
import os
import re
import sys

# A return type, then the name and its opening parenthesis, at the line's start.
FUNCTION_HEAD = re.compile(r"^(?:(?:static|inline|constexpr|template\s*<[^>]*>)\s+)*[A-Za-z_][\w:<>,*& ]*?[\s*&](\w+)\(")
NOT_A_DEFINITION = re.compile(r"^(?:return|namespace|using|typedef|TEST|TYPED_TEST|INSTANTIATE|BENCHMARK|MATCHER)\b")


def defined_functions(path):
    names = set()
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.rstrip()
            if NOT_A_DEFINITION.match(line) or line.endswith(");"):
                continue
            found = FUNCTION_HEAD.match(line)
            if found and found.group(1) != "operator":
                names.add(found.group(1))
    return names


def main(paths):
    by_folder = collections.defaultdict(lambda: collections.defaultdict(list))
    for path in paths:
        parts = path.split(os.sep)
        if len(parts) < 3 or parts[0] != "tests" or parts[1] == "support" or not path.endswith(".cpp"):
            continue
        for name in defined_functions(path):
            by_folder[os.path.dirname(path)][name].append(path)
    clashes = 0
    for folder, names in sorted(by_folder.items()):
        for name, files in sorted(names.items()):
            if len(files) > 1:
                clashes += 1
                print(f"{folder}: the helper {name}() is defined in {', '.join(sorted(files))}; "
                      "its files are compiled together, so give each its own name", file=sys.stderr)
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
