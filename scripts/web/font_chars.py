#!/usr/bin/env python3
"""Prints every character the game can show, as UTF-8 text: printable ASCII, then whatever else
appears in the content (word files, scene, quiz bank, interface texts, filler alphabets, the
device overlay's own labels). New words never show as boxes, since the set is taken from the files
themselves at every build."""
import pathlib
import sys

TEXT_SUFFIXES = {".txt", ".json", ".cpp", ".h", ".inc"}


def characters(roots):
    found = set(chr(c) for c in range(0x20, 0x7F))
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix not in TEXT_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="ignore")
            found.update(c for c in text if ord(c) > 0x7F and c.isprintable())
    return found


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: font_chars.py OUT.txt ROOT...")
    chars = characters(sys.argv[2:])
    # Latin letters are drawn upper case on the grid; both cases come with printable ASCII.
    out = "".join(sorted(chars))
    pathlib.Path(sys.argv[1]).write_text(out, encoding="utf-8")


if __name__ == "__main__":
    main()
