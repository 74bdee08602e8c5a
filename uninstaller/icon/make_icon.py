#!/usr/bin/env python3
"""Draws the uninstaller's icon, a monitor with a CD and a green plus sign, as a
32 x 32, 256-colour Windows icon. Usage: make_icon.py <output.ico>"""
import struct
import sys

SIZE = 32
TRANSPARENT = None

# The colours used; the rest of the 256-entry palette stays black.
PALETTE = [
    (0, 0, 0),        # 0 outline
    (192, 192, 192),  # 1 bezel
    (128, 128, 128),  # 2 bezel shadow
    (255, 255, 255),  # 3 highlight
    (0, 0, 128),      # 4 screen
    (0, 64, 160),     # 5 screen glare
    (224, 224, 232),  # 6 disc silver
    (168, 200, 240),  # 7 disc blue sheen
    (240, 200, 232),  # 8 disc pink sheen
    (0, 176, 0),      # 9 plus green
    (0, 96, 0),       # 10 plus shadow
    (96, 96, 96),     # 11 disc rim
]


def draw():
    px = [[TRANSPARENT] * SIZE for _ in range(SIZE)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = colour

    def frame(x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            px[y0][x] = px[y1][x] = colour
        for y in range(y0, y1 + 1):
            px[y][x0] = px[y][x1] = colour

    # Monitor: bezel, screen, neck and foot.
    rect(1, 1, 28, 21, 1)
    frame(1, 1, 28, 21, 0)
    rect(2, 2, 27, 2, 3)
    rect(2, 2, 2, 20, 3)
    rect(3, 20, 27, 20, 2)
    rect(27, 3, 27, 20, 2)
    rect(4, 4, 25, 18, 4)
    frame(4, 4, 25, 18, 0)
    for i in range(5):
        px[6 + i][6 + i] = 5
        px[6 + i][7 + i] = 5
    rect(12, 22, 17, 24, 2)
    rect(7, 25, 22, 27, 1)
    frame(7, 25, 22, 27, 0)

    # CD in front of the monitor's lower left corner.
    cx, cy, outer, hole = 9.5, 22.5, 8.6, 2.2
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= outer:
                if d > outer - 1.0:
                    px[y][x] = 11
                elif d <= hole:
                    px[y][x] = TRANSPARENT
                elif d <= hole + 1.0:
                    px[y][x] = 11
                elif x - cx < 0 and y - cy < 0 and d > 4:
                    px[y][x] = 7
                elif x - cx > 0 and y - cy > 0 and d > 4:
                    px[y][x] = 8
                else:
                    px[y][x] = 6

    # Green plus sign over the monitor's upper right corner, with a shadow.
    def plus(ox, oy, colour):
        rect(ox + 4, oy, ox + 7, oy + 11, colour)
        rect(ox, oy + 4, ox + 11, oy + 7, colour)

    plus(20, 1, 0)
    plus(19, 0, 10)
    rect(23, 1, 25, 10, 9)
    rect(20, 4, 29, 6, 9)
    return px


def encode(px):
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += b"\0" * (4 * (256 - len(PALETTE)))
    xor = b""
    mask = b""
    for row in reversed(px):  # bitmaps run bottom-up
        xor += bytes(0 if c is TRANSPARENT else c for c in row)
        bits = 0
        for c in row:
            bits = (bits << 1) | (1 if c is TRANSPARENT else 0)
        mask += struct.pack(">I", bits)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(encode(draw()))
