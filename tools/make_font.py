#!/usr/bin/env python3
"""Makes data/Montserrat-Bold.ttf from the full font in tools/fonts/: only the characters
the kit draws (U+0020 to U+00FF; it draws nothing else) with the glyphs they are made of,
their outlines and hinting as they are, the missing-character glyph with its outline (the
kit draws it for code points the font lacks), and every name and licence record. The
layout tables go: the kit places glyphs by their advances and never shapes or kerns.
The same file is shipped on every platform, and it draws the same pixels as the full
font (the golden frames in tests/golden/ check it). Every player of the browser build
downloads it before the first frame, where the full font was the largest file.
Uses Debian's python3-fonttools.
   make_font.py [data folder]   (default: data/ beside tools/)"""
import sys
from pathlib import Path

from fontTools import subset

TOOLS = Path(__file__).resolve().parent
SOURCE = TOOLS / "fonts" / "Montserrat-Bold.ttf"
FIRST_CODE_POINT, LAST_CODE_POINT = 0x20, 0xFF


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else TOOLS.parent / "data"
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "kern"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.hinting = True
    options.glyph_names = False
    options.recalc_timestamp = False
    font = subset.load_font(str(SOURCE), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=range(FIRST_CODE_POINT, LAST_CODE_POINT + 1))
    subsetter.subset(font)
    data.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(data / "Montserrat-Bold.ttf"), options)


main()
