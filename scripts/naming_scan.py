#!/usr/bin/env python3
"""Lists private and protected data members that do not end with an underscore.

A scan of clang-format-formatted C++ (one declaration a line or wrapped at 120 columns, braces
at line ends), quick enough for every test run; scripts/check-naming --fix renames with clang-tidy.
Usage: naming_scan.py CLANG_TIDY_CONFIG FILE...; the names the game's design gives are read from
the config's PrivateMemberIgnoredRegexp. Exits 1 when a member breaks the rule.
"""

import re
import sys

CLASS_HEAD = re.compile(r"^\s*(?:template\s*<.*>\s*)?(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)")
ACCESS = re.compile(r"^\s*(public|private|protected)\s*:")
NOT_DATA = re.compile(r"^\s*(using|typedef|friend|static_assert|enum|template|class|struct|union|static|"
                      r"constexpr|inline|virtual|explicit|operator|#|\[\[|~)\b")


def ignored_names(config_path):
    with open(config_path, encoding="utf-8") as config:
        text = config.read()
    found = re.search(r"PrivateMemberIgnoredRegexp\s*\n?\s*value:\s*'([^']*)'", text)
    return re.compile(found.group(1)) if found else None


def strip_line(line):
    """The line without comments and the insides of string and character literals."""
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(?:\\.|[^'\\])'", "''", line)
    return line.split("//", 1)[0]


def without_template_arguments(text):
    depth, kept = 0, []
    for char in text:
        if char == "<":
            depth += 1
        elif char == ">" and depth > 0:
            depth -= 1
        elif depth == 0:
            kept.append(char)
    return "".join(kept)


def member_name(statement):
    """The data member a class-body statement declares, or None (a function, a type, a static)."""
    if NOT_DATA.match(statement):
        return None
    head = without_template_arguments(statement)
    head = re.split(r"[={;]", head, maxsplit=1)[0]
    if "(" in head or "operator" in head:
        return None
    head = re.sub(r"\[[^\]]*\]", "", head)  # array extents
    head = head.split(":", 1)[0] if re.search(r"[^:]:[^:]", head) else head  # bit fields
    names = re.findall(r"[A-Za-z_]\w*", head)
    if len(names) < 2:  # a type and a name at least
        return None
    return names[-1]


def scan(path, ignore):
    faults = []
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    depth = 0
    classes = []  # (brace depth of the body, access, class name)
    statement, statement_line = "", 0
    pending_head = None  # a class head waiting for its opening brace
    in_block_comment = False
    for number, raw in enumerate(lines, start=1):
        line = raw
        if in_block_comment:
            if "*/" not in line:
                continue
            line = line.split("*/", 1)[1]
            in_block_comment = False
        line = re.sub(r"/\*.*?\*/", "", strip_line(line))
        if "/*" in line:
            line, in_block_comment = line.split("/*", 1)[0], True
        if line.lstrip().startswith("#"):
            continue
        head = CLASS_HEAD.match(line)
        if head and ";" not in line.split("{", 1)[0]:
            pending_head = ("private" if head.group(1) == "class" else "public", head.group(2))
        in_body = classes and depth == classes[-1][0]
        if in_body and not pending_head:
            access = ACCESS.match(line)
            if access:
                classes[-1] = (classes[-1][0], access.group(1), classes[-1][2])
                line = line[access.end():]
            if not statement:
                statement_line = number
            statement += " " + line
        for index, char in enumerate(line):
            if char == "{":
                depth += 1
                if pending_head:
                    classes.append((depth, *pending_head))
                    pending_head = None
                    statement = ""
            elif char == "}":
                if classes and depth == classes[-1][0]:
                    classes.pop()
                    statement = ""
                depth -= 1
                if classes and depth == classes[-1][0] and not line[index + 1 :].lstrip().startswith(";"):
                    statement = ""  # a member function's body ended (a braced initializer goes on)
            elif char == ";" and classes and depth == classes[-1][0] and statement:
                name = member_name(statement.strip())
                if name and classes[-1][1] in ("private", "protected") and not name.endswith("_"):
                    if not (ignore and ignore.fullmatch(name)):
                        faults.append(f"{path}:{statement_line}: {classes[-1][1]} member '{name}' of {classes[-1][2]} "
                                      "must end with '_'")
                statement = ""
    return faults


def main():
    ignore = ignored_names(sys.argv[1])
    faults = []
    for path in sys.argv[2:]:
        faults += scan(path, ignore)
    for fault in faults:
        print(fault)
    if faults:
        print("Private and protected members end with '_' (names the game's design gives excepted): "
              "run scripts/check-naming --fix", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
