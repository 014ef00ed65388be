#!/usr/bin/env python3
"""Cuts every font of assets/fonts.json down to the characters the game can show (see
font_chars.py) and writes a fonts.json for the page naming the cut files. One face per file: the
page never carries the other faces of a collection."""
import argparse
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import font_chars  # noqa: E402


def cut(source, face, text, target):
    if source.endswith((".ttc", ".otc")):
        font = TTCollection(source, lazy=True).fonts[face]
    else:
        font = TTFont(source, lazy=True)
    options = subset.Options()
    options.layout_features = []  # no shaping on the page: kerning and ligatures are not used
    options.hinting = False
    options.name_IDs = [1, 2, 4, 6]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    font.save(target)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fonts", required=True, help="the desktop fonts.json")
    parser.add_argument("--out", required=True, help="where fonts.json, fonts/ and chars.txt go")
    parser.add_argument("--runtime-dir", required=True, help="where the page finds the fonts")
    parser.add_argument("roots", nargs="+", help="folders whose text the fonts must cover")
    args = parser.parse_args()

    out = pathlib.Path(args.out)
    (out / "fonts").mkdir(parents=True, exist_ok=True)
    text = "".join(sorted(font_chars.characters(args.roots)))
    (out / "chars.txt").write_text(text, encoding="utf-8")

    desktop = json.loads(pathlib.Path(args.fonts).read_text(encoding="utf-8"))
    page = {"fonts": {}}
    for name, font in desktop["fonts"].items():
        target = out / "fonts" / (name + ".otf")
        cut(font["file"], int(font.get("face", 0)), text, str(target))
        entry = {"file": args.runtime_dir + "/" + target.name, "face": 0}
        if "bold" in font:
            entry["bold"] = font["bold"]
        page["fonts"][name] = entry
    (out / "fonts.json").write_text(json.dumps(page, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
