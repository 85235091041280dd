#!/usr/bin/env python3
"""Checks that every #include "folder/..." of the sources runs down the folder
order of cmake/folders.txt: a file includes from its own folder or from a
folder on a line above its own. Prints each include against the direction and
exits 1 when there is one."""

import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
level = {}
for number, line in enumerate((root / "cmake" / "folders.txt").read_text().splitlines()):
    line = line.split("#", 1)[0].strip()
    for folder in line.split():
        level[folder] = number

include = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"')
checked = 0
against = []
for folder in sorted(level):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in") or not path.is_file():
            continue
        checked += 1
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            m = include.match(line)
            if not m:
                continue
            target = m.group(1)
            rel = path.relative_to(root)
            if target not in level:
                against.append(f"{rel}:{number}: includes from {target}/, which is no folder of the order")
            elif target != folder and level[target] >= level[folder]:
                against.append(f"{rel}:{number}: {folder}/ includes from {target}/, which is not below it")

for line in against:
    print(line)
print(f"include direction: {checked} files checked, {len(against)} includes against the direction")
sys.exit(1 if against else 0)
