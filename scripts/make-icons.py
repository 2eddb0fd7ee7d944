#!/usr/bin/env python3
"""Draws the program's icons and tool bar images as small PNG files in resources/.

Each image is a character grid; every character names a colour of the old 16-colour set
('.' is transparent). Run it again after changing a grid: python3 scripts/make-icons.py
"""
import os
import struct
import zlib

COLOURS = {
    '.': None,
    'k': (0, 0, 0), 'w': (255, 255, 255), 'g': (192, 192, 192), 'd': (128, 128, 128),
    'r': (192, 0, 0), 'R': (255, 0, 0), 'G': (0, 128, 0), 'L': (0, 192, 0),
    'b': (0, 0, 192), 'B': (0, 0, 255), 'y': (255, 255, 0), 'n': (128, 64, 0),
    'c': (0, 160, 160), 'C': (0, 255, 255), 'm': (128, 0, 128), 'o': (192, 128, 0),
}


def png(rows):
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        assert len(row) == width, (row, width)
        raw.append(0)
        for ch in row:
            c = COLOURS[ch]
            raw += bytes(c + (255,)) if c else b'\0\0\0\0'

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


# Tool bar buttons, 16 x 15, named by command id.
TOOLBAR = {
    57600: [  # New: a blank page with a folded corner
        "................",
        "...kkkkkkkk.....",
        "...kwwwwwwkk....",
        "...kwwwwwwkwk...",
        "...kwwwwwwkkkk..",
        "...kwwwwwwwwwk..",
        "...kwwwwwwwwwk..",
        "...kwwwwwwwwwk..",
        "...kwwwwwwwwwk..",
        "...kwwwwwwwwwk..",
        "...kwwwwwwwwwk..",
        "...kwwwwwwwwwk..",
        "...kwwwwwwwwwk..",
        "...kkkkkkkkkkk..",
        "................",
    ],
    57601: [  # Open: an opening folder
        "................",
        "..........kkk...",
        ".........k...k.k",
        "..............kk",
        ".kkk.........kkk",
        "kyyykkkkkkk.....",
        "kywywywywyk.....",
        "kwywykkkkkkkkk..",
        "kywykoooooooook.",
        "kwykoooooooook..",
        "kykoooooooook...",
        "kkoooooooook....",
        "kkkkkkkkkkk.....",
        "................",
        "................",
    ],
    57603: [  # Save: a disk
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kbkwwwwwwwwkbk.",
        ".kbkwwwwwwwwkkk.",
        ".kbkwwwwwwwwkbk.",
        ".kbkwwwwwwwwkbk.",
        ".kbbkkkkkkkkbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbkkkkkkkkbbk.",
        ".kbbkgggkkggkbk.",
        ".kbbkgggkkggkbk.",
        ".kbbkgggkkggkbk.",
        "..kkkkkkkkkkkkk.",
        "................",
        "................",
    ],
    57635: [  # Cut: scissors
        "................",
        "....k.....k.....",
        "....k.....k.....",
        "....k.....k.....",
        "....kk...kk.....",
        ".....k...k......",
        ".....kk.kk......",
        "......kkk.......",
        ".......k........",
        "......bkb.......",
        "...bbbb.bbbb....",
        "..b...b.b...b...",
        "..b...b.b...b...",
        "..b...b.b...b...",
        "...bbb...bbb....",
    ],
    57634: [  # Copy: two pages
        "................",
        "kkkkkk..........",
        "kwwwwkk.........",
        "kwkkwkwk........",
        "kwwwwkkkk.......",
        "kwkkkkkkkkkk....",
        "kwwwwkwwwwwkk...",
        "kwkkkkwkkkwkwk..",
        "kwwwwkwwwwwkkkk.",
        "kkkkkkwkkkkkkwk.",
        ".....kwwwwwwwwk.",
        ".....kwkkkkkkwk.",
        ".....kwwwwwwwwk.",
        ".....kkkkkkkkkk.",
        "................",
    ],
    57637: [  # Paste: a clipboard with a page
        "................",
        ".....kkkk.......",
        ".kkkkkggkkkkk...",
        "knnnkgkkgknnnk..",
        "knnkkkkkkkknnk..",
        "knnnnnnnnnnnnk..",
        "knnnnnnkkkkkkkkk",
        "knnnnnnkwwwwwwwk",
        "knnnnnnkwkkkkkwk",
        "knnnnnnkwwwwwwwk",
        "knnnnnnkwkkkkkwk",
        "knnnnnnkwwwwwwwk",
        ".kkkkkkkwkkkkwwk",
        ".......kwwwwwwwk",
        ".......kkkkkkkkk",
    ],
    57607: [  # Print: a printer with a page
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwkkkkwk....",
        "....kwwwwwwk....",
        "..kkkkkkkkkkkk..",
        ".kggggggggggggk.",
        "kggggggggggLgggk",
        "kggggggggggggggk",
        "kkkkkkkkkkkkkkkk",
        "kgdddddddddddgk.",
        "kggggggggggggk..",
        ".kkkkkkkkkkkkk..",
        "................",
        "................",
    ],
    57664: [  # About: a speech bubble with a question mark
        "................",
        "...kkkkkkkkkk...",
        "..kyyyyyyyyyyk..",
        ".kyyyykkkkyyyyk.",
        ".kyyykkyykkyyyk.",
        ".kyyyyyyykkyyyk.",
        ".kyyyyyykkyyyyk.",
        ".kyyyyykkyyyyyk.",
        ".kyyyyykkyyyyyk.",
        ".kyyyyyyyyyyyyk.",
        ".kyyyyykkyyyyyk.",
        "..kyyyyyyyyyyk..",
        "...kkkkkkkkkk...",
        "....kyk.........",
        "....kk..........",
    ],
    57668: [  # Context help: an arrow with a question mark
        "................",
        "k.........kkkk..",
        "kk.......kk..kk.",
        "kwk......kk..kk.",
        "kwwk.........kk.",
        "kwwwk.......kk..",
        "kwwwwk.....kk...",
        "kwwwwwk....kk...",
        "kwwwwwwk........",
        "kwwwkkkkk..kk...",
        "kwwk.......kk...",
        "kwk.kwk.........",
        "kk..kwk.........",
        "k....kwk........",
        ".....kkk........",
    ],
}

# The program's icons, 32 x 32.
TREE = [
    "................................",
    "...........GGGGGGGGG............",
    ".........GGLLLLLLLLLGG..........",
    ".......GGLLLLLLLLLLLLLGG........",
    "......GLLLLLLLGGLLLLLLLLG.......",
    ".....GLLLLLLLLLLLLLLGLLLLG......",
    "....GLLLGLLLLLLLLLLLLLLLLLG.....",
    "....GLLLLLLLLLLLLLLLLLLLLLG.....",
    "...GLLLLLLLLLGLLLLLLLLLLLLLG....",
    "...GLLLLLLLLLLLLLLLLLLGLLLLG....",
    "...GLLLLGLLLLLLLLLLLLLLLLLLG....",
    "...GLLLLLLLLLLLLLLLLLLLLLLLG....",
    "....GLLLLLLLLLLLGLLLLLLLLLG.....",
    "....GLLLLLLLLLLLLLLLLLLLLLG.....",
    ".....GLLLLLnLLLLLLLnLLLLLG......",
    "......GGLLLLnLLLLLnLLLLGG.......",
    "........GGGGnnLLLnnGGGG.........",
    "............nnnnnnn.............",
    ".............nnnnn..............",
    ".............nnnnn..............",
    ".............nnnnn..............",
    ".............nnnnn..............",
    ".............nnnnn..............",
    "............nnnnnnn.............",
    "...........nnnnnnnnn............",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "....kwwwwwwkwwwwwwwwkwwwwwwk....",
    "....kwbbbbwkwwrrrrwwkwbbbbwk....",
    "....kwwwwwwkwwwwwwwwkwwwwwwk....",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "................................",
    "................................",
]

FAMILY = [
    "................................",
    "................................",
    "......kkkk............kkkk......",
    ".....knnnnk..........koooook....",
    "....knnnnnnk........koooooook...",
    "....knwwwwnk........kowwwwook...",
    "....kwkwwkwk........kwkwwkwok...",
    "....kwwwwwwk........kwwwwwwok...",
    "....kwwkkwwk........kwwkkwwok...",
    ".....kwwwwk..........kwwwwkok...",
    "......kwwk............kwwkoo....",
    "....kkkbbkkk........kkkrrkkk....",
    "...kbbbbbbbbk......krrrrrrrrk...",
    "..kbbbbbbbbbbk....krrrrrrrrrrk..",
    "..kbbkbbbbkbbk....krrkrrrrkrrk..",
    "..kbbkbbbbkbbk....krrkrrrrkrrk..",
    "..kbbkbbbbkbbk...krrrkrrrrkrrrk.",
    "..kwwkbbbbkwwk...kwwkrrrrrrkwwk.",
    "...kkkbbbbkkk.....kkrrrrrrrrkk..",
    ".....kbbbbk.......krrrrrrrrrrk..",
    ".....kbbkbk.......kkkkkkkkkkkk..",
    ".....kbbkbk..........kwk.kwk....",
    ".....kbbkbk...kkkk...kwk.kwk....",
    ".....kbbkbk..kyyyyk..kwk.kwk....",
    ".....kbbkbk..kwwwwk..kwk.kwk....",
    ".....kbbkbk..kwkkwk..kwk.kwk....",
    "....kkkkkkkk.kwwwwk.kkkk.kkkk...",
    "..............kggk..............",
    ".............kggggk.............",
    ".............kgkkgk.............",
    ".............kk..kk.............",
    "................................",
]

ICONS = {2: TREE, 104: FAMILY}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources')
    for cmd, rows in TOOLBAR.items():
        with open(os.path.join(root, 'toolbar', f'{cmd}.png'), 'wb') as f:
            f.write(png(rows))
    for icon, rows in ICONS.items():
        with open(os.path.join(root, 'icons', f'{icon}.png'), 'wb') as f:
            f.write(png(rows))


if __name__ == '__main__':
    main()
