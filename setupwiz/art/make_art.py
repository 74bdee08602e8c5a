#!/usr/bin/env python3
"""Draws the setup program's pictures into this folder: the program icon (a
guitar pick over a setup box), the side banner, the arrow marker and the
backdrop's gradient strip. Deterministic; run it again after changing a drawing.
Usage: make_art.py [output folder]"""
import math
import os
import struct
import sys

# The wizard's left panel, which the banner must fade into.
PANEL = (252, 252, 249)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Canvas:
    """Pixels painted by shapes tested at SS x SS points per pixel; a pixel
    keeps the average colour of its covered points and their share."""

    SS = 4

    def __init__(self, width, height, background=None):
        self.width = width
        self.height = height
        n = width * height * self.SS * self.SS
        self.colour = [background or (0, 0, 0)] * n
        self.covered = [background is not None] * n

    def paint(self, inside, colour, box):
        """inside(x, y) tells whether a point (in pixels) is in the shape;
        colour is a triple or colour(x, y); box is x0, y0, x1, y1 in pixels."""
        ss = self.SS
        x0, y0, x1, y1 = box
        sx0 = max(0, int(math.floor(x0 * ss)))
        sy0 = max(0, int(math.floor(y0 * ss)))
        sx1 = min(self.width * ss, int(math.ceil(x1 * ss)) + 1)
        sy1 = min(self.height * ss, int(math.ceil(y1 * ss)) + 1)
        row = self.width * ss
        for sy in range(sy0, sy1):
            y = (sy + 0.5) / ss
            for sx in range(sx0, sx1):
                x = (sx + 0.5) / ss
                if inside(x, y):
                    at = sy * row + sx
                    self.colour[at] = colour(x, y) if callable(colour) else colour
                    self.covered[at] = True

    def pixels(self):
        """Rows top to bottom of (r, g, b) or None where less than half is covered."""
        ss = self.SS
        row = self.width * ss
        out = []
        for y in range(self.height):
            line = []
            for x in range(self.width):
                samples = [
                    self.colour[(y * ss + j) * row + x * ss + i]
                    for j in range(ss)
                    for i in range(ss)
                    if self.covered[(y * ss + j) * row + x * ss + i]
                ]
                if 2 * len(samples) < ss * ss:
                    line.append(None)
                else:
                    line.append(tuple(
                        int(math.floor(sum(c[k] for c in samples) / len(samples) + 0.5))
                        for k in range(3)))
            out.append(line)
        return out


# Shapes: each returns (inside, box) in pixels.

def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return inside, (min(xs), min(ys), max(xs), max(ys))


def rect(x0, y0, x1, y1):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def ellipse(cx, cy, rx, ry):
    def inside(x, y):
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0

    return inside, (cx - rx, cy - ry, cx + rx, cy + ry)


def segment(a, b, width):
    """A stroke from a to b with round ends."""
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9
    half = width / 2.0

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= half * half

    return inside, (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)


def outline(canvas, points, colour, width, closed=True):
    ends = len(points) if closed else len(points) - 1
    for i in range(ends):
        fill(canvas, segment(points[i], points[(i + 1) % len(points)], width), colour)


def fill(canvas, shape, colour):
    inside, box = shape
    canvas.paint(inside, colour, box)


def ring(cx, cy, rx, ry, width):
    outer, box = ellipse(cx, cy, rx, ry)
    hole, _ = ellipse(cx, cy, rx - width, ry - width)
    return (lambda x, y: outer(x, y) and not hole(x, y)), box


def both(first, second):
    """The part of the first shape that is also in the second."""
    return (lambda x, y: first[0](x, y) and second[0](x, y)), first[1]


def pick(circles, inset=0.0):
    """A guitar pick: the convex hull of three circles (centre x, y, radius),
    shrunk by `inset`. Shrinking a hull of circles shrinks each radius."""
    circles = [(x, y, r - inset) for x, y, r in circles]
    cx = sum(c[0] for c in circles) / 3.0
    cy = sum(c[1] for c in circles) / 3.0
    corners = []
    for i in range(3):
        x1, y1, r1 = circles[i]
        x2, y2, r2 = circles[(i + 1) % 3]
        length = math.hypot(x2 - x1, y2 - y1)
        ux, uy = (x2 - x1) / length, (y2 - y1) / length
        vx, vy = uy, -ux
        if (cx - x1) * vx + (cy - y1) * vy > 0:  # the normal must point away from the middle
            vx, vy = -vx, -vy
        along = (r1 - r2) / length
        across = math.sqrt(1.0 - along * along)
        nx, ny = along * ux + across * vx, along * uy + across * vy
        corners += [(x1 + r1 * nx, y1 + r1 * ny), (x2 + r2 * nx, y2 + r2 * ny)]
    hull, _ = polygon(corners)

    def inside(x, y):
        return hull(x, y) or any((x - a) ** 2 + (y - b) ** 2 <= r * r for a, b, r in circles)

    xs = [c[0] for c in circles]
    ys = [c[1] for c in circles]
    rs = [c[2] for c in circles]
    return inside, (min(xs) - max(rs), min(ys) - max(rs), max(xs) + max(rs), max(ys) + max(rs))


# The program icon: a red guitar pick leaning on a closed cardboard box with a note on it.

def draw_app_icon(size):
    s = size / 32.0  # drawn on a 32-unit grid
    line = 1.0 if size <= 32 else 1.4

    def p(x, y):
        return (x * s, y * s)

    canvas = Canvas(size, size)
    dark = (84, 50, 20)
    front = [p(2, 16), p(19, 16), p(19, 30), p(2, 30)]
    side = [p(19, 16), p(29, 11), p(29, 25), p(19, 30)]
    top = [p(2, 16), p(12, 11), p(29, 11), p(19, 16)]
    fill(canvas, polygon(front), lambda x, y: mix((214, 160, 96), (184, 128, 70), y / size))
    fill(canvas, polygon(side), (156, 104, 54))
    fill(canvas, polygon(top), (232, 192, 136))
    fill(canvas, polygon([p(6.5, 16), p(9.5, 16), p(19.5, 11), p(16.5, 11)]), (242, 222, 180))
    for face in (front, side, top):
        outline(canvas, face, dark, line)

    # An eighth note on the front, so the box reads as music.
    fill(canvas, ellipse(9.0 * s, 26.0 * s, 2.3 * s, 1.7 * s), dark)
    fill(canvas, rect(10.4 * s, 19.0 * s, 10.4 * s + line * 1.1, 26.0 * s), dark)
    fill(canvas, polygon([p(10.6, 19), p(14.5, 22), p(14.5, 23.6), p(10.6, 21.2)]), dark)

    corners = ((11.8, 7.4, 5.0), (25.2, 6.2, 5.0), (20.6, 20.4, 3.0))  # centre and radius
    circles = [(x * s, y * s, r * s) for x, y, r in corners]
    fill(canvas, pick(circles), (110, 10, 14))
    body = pick(circles, inset=line * 1.05)
    fill(canvas, body, lambda x, y: mix((246, 64, 48), (176, 18, 28), (y / size + x / size) / 1.6))
    glint = both(ellipse(15.6 * s, 6.4 * s, 4.2 * s, 1.6 * s), body)
    fill(canvas, glint, (255, 168, 150))
    return canvas.pixels()


# The arrow marker beside the current step, drawn on a 16-pixel grid scaled to
# `size`, so that the larger images for higher DPI show the same drawing.

def draw_arrow(size=16):
    k = size / 16.0
    canvas = Canvas(size, size)
    tip = [(4.0 * k, 2.0 * k), (13.0 * k, 8.0 * k), (4.0 * k, 14.0 * k)]
    fill(canvas, polygon(tip), (0, 96, 0))
    body = polygon([(5.2 * k, 4.3 * k), (11.0 * k, 8.0 * k), (5.2 * k, 11.7 * k)])
    fill(canvas, body, lambda x, y: mix((64, 208, 64), (0, 150, 0), (y / k - 4.0) / 8.0))
    return canvas.pixels()


# The side banner: a faded desktop computer, pale lines on the panel's colour.

def draw_banner():
    canvas = Canvas(153, 145, PANEL)
    line = (206, 210, 218)
    soft = (226, 229, 234)
    casing = (244, 244, 242)
    glass = (234, 240, 248)

    # Monitor with its screen, a faint glare and the stand.
    fill(canvas, polygon([(50, 98), (74, 98), (80, 106), (44, 106)]), casing)
    outline(canvas, [(50, 98), (74, 98), (80, 106), (44, 106)], line, 1.3)
    fill(canvas, rect(56, 88, 68, 98), casing)
    outline(canvas, [(56, 88), (56, 98)], line, 1.3, closed=False)
    outline(canvas, [(68, 88), (68, 98)], line, 1.3, closed=False)
    monitor = [(16, 20), (108, 20), (108, 90), (16, 90)]
    fill(canvas, polygon(monitor), casing)
    outline(canvas, monitor, line, 1.5)
    screen = [(24, 28), (100, 28), (100, 80), (24, 80)]
    fill(canvas, polygon(screen), lambda x, y: mix(glass, (246, 248, 252), (y - 28) / 52))
    outline(canvas, screen, line, 1.2)
    fill(canvas, polygon([(30, 76), (52, 32), (64, 32), (42, 76)]), (244, 247, 252))
    fill(canvas, ellipse(101, 85, 1.6, 1.6), (196, 226, 200))

    # Tower on the right, with drive bays and a power button.
    tower = [(116, 26), (142, 26), (142, 118), (116, 118)]
    fill(canvas, polygon(tower), casing)
    outline(canvas, tower, line, 1.5)
    for top in (36, 46):
        bay = [(121, top), (137, top), (137, top + 6), (121, top + 6)]
        fill(canvas, polygon(bay), (238, 238, 236))
        outline(canvas, bay, soft, 1.0)
    outline(canvas, [(124, 62), (134, 62)], soft, 1.0, closed=False)
    fill(canvas, ellipse(129, 102, 3.2, 3.2), (240, 232, 214))
    fill(canvas, ring(129, 102, 3.2, 3.2, 1.0), line)
    for y in range(74, 92, 4):
        outline(canvas, [(122, y), (136, y)], soft, 0.9, closed=False)

    # Keyboard in front, seen from above, with rows of keys and a mouse.
    keyboard = [(14, 114), (106, 114), (112, 136), (8, 136)]
    fill(canvas, polygon(keyboard), casing)
    outline(canvas, keyboard, line, 1.4)
    for row in range(3):
        y0 = 118 + row * 5.6
        y1 = y0 + 3.8
        left0, left1 = 14 - (y0 - 114) * 6 / 22, 14 - (y1 - 114) * 6 / 22
        right0, right1 = 106 + (y0 - 114) * 6 / 22, 106 + (y1 - 114) * 6 / 22
        keys = 13
        for k in range(keys):
            a0 = left0 + 3 + (right0 - left0 - 6) * k / keys
            b0 = left0 + 3 + (right0 - left0 - 6) * (k + 1) / keys - 1.6
            a1 = left1 + 3 + (right1 - left1 - 6) * k / keys
            b1 = left1 + 3 + (right1 - left1 - 6) * (k + 1) / keys - 1.6
            fill(canvas, polygon([(a0, y0), (b0, y0), (b1, y1), (a1, y1)]), soft)
    fill(canvas, polygon([(40, 131.4), (80, 131.4), (80.6, 134), (39.4, 134)]), soft)
    mouse = ellipse(128, 132, 5.5, 7.5)
    fill(canvas, mouse, casing)
    fill(canvas, ring(128, 132, 5.5, 7.5, 1.1), line)
    outline(canvas, [(128, 124.8), (128, 130)], soft, 0.9, closed=False)
    outline(canvas, [(112, 131), (122, 131)], soft, 0.9, closed=False)
    return canvas.pixels()


def gradient_strip():
    def level(start, rise, x):
        return int(math.floor(start + rise * x / 999.0 + 0.5))

    return [[(0, level(51, 102, x), level(153, 51, x)) for x in range(1000)]]


# File formats.

def dib_rows(pixels):
    """The 24-bit bottom-up rows of a device-independent bitmap, each padded to 4 bytes."""
    data = b""
    for row in reversed(pixels):
        line = b"".join(bytes((b, g, r)) for r, g, b in (c or (0, 0, 0) for c in row))
        data += line + b"\0" * (-len(line) % 4)
    return data


def bmp(pixels):
    width, height = len(pixels[0]), len(pixels)
    rows = dib_rows(pixels)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return header + info + rows


def icon_image(pixels):
    """One 24-bit icon image: header, colour rows, then the AND mask (1 = transparent)."""
    size = len(pixels)
    colour = dib_rows(pixels)
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for c in row:
            bits = (bits << 1) | (1 if c is None else 0)
        stride = (size + 31) // 32 * 4
        mask += (bits << (stride * 8 - size)).to_bytes(stride, "big")
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(colour) + len(mask),
                       0, 0, 0, 0)
    return info + colour + mask


def ico(images):
    data = [icon_image(px) for px in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for px, image in zip(images, data):
        size = len(px) % 256
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), offset)
        offset += len(image)
    return out + b"".join(data)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    outputs = {
        "setupwiz.ico": lambda: ico([draw_app_icon(32), draw_app_icon(48)]),
        "arrow.ico": lambda: ico([draw_arrow(size) for size in (16, 20, 24, 32)]),
        "banner.bmp": lambda: bmp(draw_banner()),
        "gradient.bmp": lambda: bmp(gradient_strip()),
    }
    for name, make in outputs.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(make())


if __name__ == "__main__":
    main()
