#!/usr/bin/env python3
"""Writes the files made from the export table (api/exports.tsv).

  generate_exports.py TABLE codes HEADER         code constants for the error barrier (every row)
  generate_exports.py TABLE version-script FILE  Linux version script: the implemented rows, nothing else
  generate_exports.py TABLE def FILE             Windows module definition: implemented rows by ordinal, no names

Each output is rewritten only when its content changes, so that an edit of the
table recompiles only what depends on the changed output.
"""
import os
import sys

COLUMNS = ["ordinal", "name", "code", "family", "tested", "empty", "implemented"]


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]
    if lines[0].split("\t") != COLUMNS:
        sys.exit(f"{path}: header must be {COLUMNS}")
    for n, line in enumerate(lines[1:], start=2):
        cells = line.split("\t")
        if len(cells) != len(COLUMNS):
            sys.exit(f"{path}: row {n} has {len(cells)} cells")
        row = dict(zip(COLUMNS, cells))
        row["ordinal"] = int(row["ordinal"])
        if row["implemented"] not in ("yes", "no"):
            sys.exit(f"{path}: row {n}: implemented must be yes or no")
        rows.append(row)
    return rows


def implemented(rows):
    return [r for r in rows if r["implemented"] == "yes"]


def codes(rows):
    out = ["#pragma once",
           "// Generated from api/exports.tsv by api/generate_exports.py; do not edit.",
           "// The error code of every export, as its barrier messages show it.",
           "",
           "namespace YX::ExportCode {", ""]
    for r in rows:
        out.append(f'inline constexpr char {r["name"]}[] = "{r["code"]}";')
    out += ["", "} // namespace YX::ExportCode", ""]
    return "\n".join(out)


def version_script(rows):
    out = ["/* Generated from api/exports.tsv; do not edit. */", "{", "  global:"]
    out += [f"    {r['name']};" for r in sorted(implemented(rows), key=lambda r: r["name"])]
    out += ["  local: *;", "};", ""]
    return "\n".join(out)


def module_definition(rows):
    out = ["; Generated from api/exports.tsv; do not edit.", "LIBRARY libyx.dll", "EXPORTS"]
    out += [f"    {r['name']} @{r['ordinal']} NONAME" for r in sorted(implemented(rows), key=lambda r: r["ordinal"])]
    return "\n".join(out) + "\n"


KINDS = {"codes": codes, "version-script": version_script, "def": module_definition}


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in KINDS:
        sys.exit(__doc__)
    table, kind, target = sys.argv[1:]
    text = KINDS[kind](read_table(table))
    try:
        with open(target, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
