#!/usr/bin/python3
"""The page's fonts: DejaVu Sans and its bold face cut down to the characters the game writes.

    fonts.py subset LANGUAGES_DIR FONT_DIR OUT_DIR   writes OUT_DIR/DejaVuSans.ttf and -Bold.ttf
    fonts.py check LANGUAGES_DIR FONT_DIR            every text of every language is in each face

The characters are those of every text in the language files (interface texts and puzzle titles
in the six languages), printable ASCII and Latin-1 (numbers, clocks, file names in messages) and
a few signs the game formats itself. `check` reads the fonts' own character maps, so a text that
needs a glyph the cut fonts lack fails the build and names the language, the key and the
character.
"""
import os
import subprocess
import sys

from fontTools.ttLib import TTFont

FACES = ["DejaVuSans", "DejaVuSans-Bold"]
# Signs the code puts into texts of its own: ellipsis, dashes, quotes, multiplication sign,
# no-break and thin spaces, bullet, check mark and arrows used as labels.
EXTRA = "\u2026\u2013\u2014\u2018\u2019\u201a\u201c\u201d\u201e\u00d7\u00a0\u202f\u2009\u2022" \
        "\u2713\u2190\u2191\u2192\u2193"


def language_texts(folder):
    """(file, key, text) for every key___text line of every language file."""
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            for line in f.read().split("\n"):
                key, sep, text = line.partition("___")
                if sep:
                    yield name, key, text


def wanted(folder):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    chars |= set(EXTRA)
    for _, _, text in language_texts(folder):
        chars |= set(text)
    return "".join(sorted(c for c in chars if c >= " "))


def subset(languages, fonts, out):
    os.makedirs(out, exist_ok=True)
    text = wanted(languages)
    text_file = os.path.join(out, "characters.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text)
    for face in FACES:
        # Hinting and kerning stay, so that texts measure and look as on the desktop; names and
        # the glyph names go.
        subprocess.run(["pyftsubset", os.path.join(fonts, face + ".ttf"),
                        "--text-file=" + text_file, "--output-file=" + os.path.join(out, face + ".ttf"),
                        "--layout-features=*", "--no-glyph-names", "--name-IDs=0,1,2,3,4,5,6"],
                       check=True)
    return check(languages, out)


def check(languages, fonts):
    missing = []
    for face in FACES:
        font = TTFont(os.path.join(fonts, face + ".ttf"))
        cmap = font.getBestCmap()
        for name, key, text in language_texts(languages):
            for c in sorted(set(text)):
                if c >= " " and ord(c) not in cmap:
                    missing.append(f"{face}: {name} {key}: U+{ord(c):04X} {c!r}")
    for m in missing:
        print("fonts: no glyph for", m, file=sys.stderr)
    if missing:
        print(f"fonts: {len(missing)} characters of the texts are missing from the page's fonts",
              file=sys.stderr)
        return 1
    return 0


def main(argv):
    if len(argv) == 5 and argv[1] == "subset":
        return subset(argv[2], argv[3], argv[4])
    if len(argv) == 4 and argv[1] == "check":
        return check(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
