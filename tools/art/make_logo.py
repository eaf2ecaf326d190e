#!/usr/bin/env python3
"""Writes res/logo.bmp: the about box's 65 x 45 logo, 8 bits per pixel with a 256-colour palette.

The picture: a teal tile with rounded corners and a dark rim, lit from above, carrying the
icon's motif: a white play triangle and its pale mirror image meeting at a thin seam. The
ground around the tile is pure magenta, palette entry 0; the bottom-left pixel is ground, so
the about box draws the form's colour there. Edges inside the tile are smoothed by 4 x 4
supersampling; the tile's own outline is hard, since blending into the ground would leave a
magenta fringe.
"""
import struct
import sys

WIDTH, HEIGHT = 65, 45
GROUND = (255, 0, 255)
RIM = (0, 72, 72)
TOP, BOTTOM = (70, 180, 176), (0, 104, 112)
FRONT = (255, 255, 255)
MIRROR = (170, 235, 235)
SEAM = (40, 70, 80)
SAMPLES = 4
RADIUS = 9.0
RIM_WIDTH = 1.6


def corner_distance(x, y):
    """Signed distance from the tile's rounded outline (negative inside)."""
    left, top, right, bottom = 0.5, 0.5, WIDTH - 0.5, HEIGHT - 0.5
    cx = min(max(x, left + RADIUS), right - RADIUS)
    cy = min(max(y, top + RADIUS), bottom - RADIUS)
    if cx == x or cy == y:  # along a straight side
        return max(left - x, x - right, top - y, y - bottom)
    return ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - RADIUS


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def sample(x, y):
    """The colour at a point inside the tile."""
    if corner_distance(x, y) > -RIM_WIDTH:
        return RIM
    colour = mix(TOP, BOTTOM, y / HEIGHT)
    if y < HEIGHT * 0.42:  # a soft sheen over the upper part
        colour = mix(colour, (255, 255, 255), 0.18 * (1 - y / (HEIGHT * 0.42)))
    axis, mid = WIDTH / 2, HEIGHT / 2
    half = 14.0
    dy = abs(y - mid)
    if axis + 2 <= x <= axis + 2 + 20 and dy <= half * (1 - (x - axis - 2) / 20):
        return FRONT
    if axis - 2 - 20 <= x <= axis - 2 and dy <= half * (1 - (axis - 2 - x) / 20):
        return MIRROR
    if abs(x - axis) <= 0.75 and dy <= half + 2:
        return SEAM
    return colour


def render():
    """Rows of RGB tuples, top first; None marks the ground."""
    rows = []
    for py in range(HEIGHT):
        row = []
        for px in range(WIDTH):
            if corner_distance(px + 0.5, py + 0.5) > 0:
                row.append(None)
                continue
            total = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = sample(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for i in range(3):
                        total[i] += c[i]
            n = SAMPLES * SAMPLES
            row.append(tuple(int(round(v / n)) for v in total))
        rows.append(row)
    return rows


def quantise(rows):
    """Maps colours to palette entries 1..255, coarsening until they fit; 0 is the ground."""
    step = 1
    while True:
        def snap(c):
            return tuple(min(255, (v // step) * step + step // 2) for v in c)
        colours = sorted({snap(c) for row in rows for c in row if c is not None} - {GROUND})
        if len(colours) <= 255:
            break
        step *= 2
    index = {c: i + 1 for i, c in enumerate(colours)}
    palette = [GROUND] + colours + [(0, 0, 0)] * (255 - len(colours))
    pixels = [[0 if c is None else index[snap(c)] for c in row] for row in rows]
    return palette, pixels


def build():
    palette, pixels = quantise(render())
    assert pixels[HEIGHT - 1][0] == 0, "the bottom-left pixel must be ground"
    stride = (WIDTH + 3) & ~3
    data = b"".join(bytes(row) + b"\0" * (stride - WIDTH) for row in reversed(pixels))  # bottom-up
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(data), 3780, 3780, 256, 0)
    offset = 14 + len(info) + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return header + info + colours + data


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "res/logo.bmp"
    with open(out, "wb") as f:
        f.write(build())
