#!/usr/bin/env python3
"""The index of upper-case routines (docs/ROUTINES.md) against the headers.

Every routine of src/ and tools/ whose name is all capitals (ZOPEN, PMSBAS)
is declared in a header with a line of the comment right above the
declaration that says what its name stands for:

    // ZOPEN: Z (the database library) OPEN a database file

and has a row of the index:

    | `ZOPEN` | Z (the database library) OPEN a database file | `src/dbstore/dbstore.h` | Opens ... |

The check fails, printing the exact line to add, change or remove, when a
routine has no such comment, no row, or a row whose name text or header no
longer agrees, or when a row names a routine no header declares.

    check_routines.py ROOT [INDEX]     (INDEX defaults to ROOT/docs/ROUTINES.md)
    check_routines.py --generate ROOT  (prints a row for every routine)
"""

import os
import re
import sys

KEYWORDS = {"return", "else", "case", "throw", "new", "delete", "not", "and", "or",
            "co_return", "goto", "sizeof", "typedef", "using", "friend"}
DECLARATION = re.compile(
    r"^\s*(?:\[\[[\w:]+\]\]\s*)*(?:(?:inline|static|constexpr|virtual|extern|explicit)\s+)*"
    r"(?P<type>(?:const\s+)?[A-Za-z_][\w:]*(?:<[^()]*>)?(?:\s*[&*]+)?)\s+[&*]*"
    r"(?P<name>[A-Z][A-Z0-9]{2,})\s*\(")
ROW = re.compile(r"^\|\s*`(?P<name>[A-Z][A-Z0-9]*)`\s*\|(?P<stands>[^|]*)\|\s*`(?P<header>[^`]*)`"
                 r"\s*\|(?P<purpose>[^|]*)\|\s*$")


class Routine:
    def __init__(self, name, header, line, comment):
        self.name = name
        self.header = header
        self.line = line
        self.comment = comment  # the comment lines right above the declaration
        self.stands = None

    def purpose(self):
        text = " ".join(c for c in self.comment if not c.startswith(self.name + ": "))
        sentence = re.split(r"(?<=\.)\s+(?=[A-Z])", text, maxsplit=1)[0] if text else ""
        if len(sentence) > 120:
            sentence = sentence[:117].rsplit(" ", 1)[0] + " ..."
        return sentence.replace("|", "/") or "(what it does)"

    def row(self, purpose=None):
        stands = self.stands or "(what its name stands for)"
        return f"| `{self.name}` | {stands} | `{self.header}` | {purpose or self.purpose()} |"


def headers(root):
    for top in ("src", "tools"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(".h"):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root), path


def declared_routines(root):
    """The routines by name, each at its first declaration."""
    routines = {}
    for header, path in headers(root):
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for i, line in enumerate(lines):
            stripped = line.lstrip()
            if stripped.startswith(("//", "#", "*")):
                continue
            m = DECLARATION.match(line)
            if not m or m.group("type").split()[0] in KEYWORDS:
                continue
            name = m.group("name")
            if name in routines:
                continue
            comment = []
            j = i - 1
            while j >= 0 and lines[j].lstrip().startswith("//"):
                comment.insert(0, lines[j].strip()[2:].strip())
                j -= 1
            routine = Routine(name, header, i + 1, comment)
            for text in comment:
                if text.startswith(name + ": "):
                    routine.stands = text[len(name) + 2:].rstrip(". ")
                    break
            routines[name] = routine
    return routines


def index_rows(path):
    rows = {}
    problems = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f.read().split("\n"), start=1):
            if not line.startswith("| `"):
                continue
            m = ROW.match(line)
            if not m:
                problems.append(f"{path}:{number}: not a row of four columns: {line}")
                continue
            name = m.group("name")
            if name in rows:
                problems.append(f"{path}:{number}: a second row of {name}; remove it: {line}")
                continue
            rows[name] = (number, m.group("stands").strip(), m.group("header").strip(),
                          m.group("purpose").strip(), line)
    return rows, problems


def check(root, index):
    routines = declared_routines(root)
    rows, problems = index_rows(index)
    shown = os.path.relpath(index, root) if index.startswith(root) else index
    for name, routine in sorted(routines.items()):
        if routine.stands is None:
            problems.append(f"{routine.header}:{routine.line}: {name} has no comment line that says "
                            f"what its name stands for; add above its declaration:\n"
                            f"    // {name}: <its letters in capitals, in the words they stand for>")
            continue
        if name not in rows:
            problems.append(f"{shown}: {name} is missing; add the line:\n{routine.row()}")
            continue
        number, stands, header, purpose, line = rows[name]
        if stands != routine.stands or header != routine.header or not purpose:
            problems.append(f"{shown}:{number}: the line of {name} is out of date; replace it with:\n"
                            f"{routine.row(purpose or None)}")
    for name, (number, _, _, _, line) in sorted(rows.items(), key=lambda item: item[1][0]):
        if name not in routines:
            problems.append(f"{shown}:{number}: no header of src/ or tools/ declares {name}; "
                            f"remove the line:\n{line}")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s) in the routine index {shown}")
        return 1
    print(f"the routine index {shown} lists all {len(routines)} upper-case routines")
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--generate":
        for name, routine in sorted(declared_routines(argv[2]).items(),
                                    key=lambda item: (item[1].header, item[1].line)):
            print(routine.row())
        return 0
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    index = os.path.abspath(argv[2]) if len(argv) == 3 else os.path.join(root, "docs", "ROUTINES.md")
    return check(root, index)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
