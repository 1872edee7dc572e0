#!/usr/bin/env python3
"""Draws the page's icon (the paw of icon.svg) as a PNG of SIZE x SIZE: make_icon.py SIZE OUT."""
import struct
import sys
import zlib

ORANGE, WHITE = (0xF2, 0x8C, 0x28), (0xFF, 0xFF, 0xFF)
# In the 512-unit square of icon.svg: the pad (an ellipse) and four toes (circles).
PAD = (256, 330, 104, 88)
TOES = [(150, 210, 44), (218, 150, 44), (294, 150, 44), (362, 210, 44)]
CORNER = 96


def colour_at(x, y):
    """The colour, with its alpha, at a point of the 512-unit square."""
    cx = min(max(x, CORNER), 512 - CORNER)
    cy = min(max(y, CORNER), 512 - CORNER)
    if (x - cx) ** 2 + (y - cy) ** 2 > CORNER ** 2:
        return (0, 0, 0, 0)
    px, py, rx, ry = PAD
    if ((x - px) / rx) ** 2 + ((y - py) / ry) ** 2 <= 1:
        return WHITE + (255,)
    if any((x - tx) ** 2 + (y - ty) ** 2 <= r * r for tx, ty, r in TOES):
        return WHITE + (255,)
    return ORANGE + (255,)


def main():
    size, out = int(sys.argv[1]), sys.argv[2]
    rows = bytearray()
    for row in range(size):
        rows.append(0)
        for column in range(size):
            rows.extend(colour_at((column + 0.5) * 512 / size, (row + 0.5) * 512 / size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
