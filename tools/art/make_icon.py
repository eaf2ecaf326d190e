#!/usr/bin/env python3
"""Writes res/mirrowen.ico and res/mirrowen-suspended.ico: the 32 x 32 image in the 16 standard
colours, for old systems, and 16, 20, 24, 32 and 48 pixel images in 32-bit colour with an alpha
channel, so that the tray (16 px, 20 at 125 %, 24 at 150 %) and the window get an image drawn for
their size.

The picture: a round teal badge with a white play triangle and its mirror image, the
program's two halves (the key and the player), on a transparent ground. The suspended one, which
the tray shows while the hot keys are let go: the same badge in greys, crossed by a red bar from
top left to bottom right.
"""
import struct
import sys

CLASSIC_SIZE = 32
TRUE_COLOUR_SIZES = (16, 20, 24, 32, 48)
# The 16-colour palette of the classic system, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, TEAL, SILVER, GREY, RED, WHITE, CYAN = 0, 6, 7, 8, 9, 15, 14
# The suspended badge's colours for the awake one's.
GREYED = {TEAL: GREY, CYAN: SILVER, GREY: SILVER, WHITE: WHITE, BLACK: BLACK}
SUBSAMPLES = 8


def region(u, v):
    """Palette index of the picture at (u, v), both 0 to 1 across the icon, or None outside.

    In the coordinates of the 32 px design, where pixel x spans x - 0.5 to x + 0.5: its pixel
    centres give the 16-colour image, and finer samples the smooth ones.
    """
    x, y = u * 32 - 0.5, v * 32 - 0.5
    d2 = (x - 15.5) ** 2 + (y - 15.5) ** 2
    if d2 > 15.5 ** 2:
        return None
    if d2 > 13.5 ** 2:
        return BLACK
    # Two triangles meeting at the vertical axis: one points right, its mirror left.
    dy = abs(y - 15.5)
    if 16.5 <= x <= 26 and dy <= (26 - x) * 0.75:
        return WHITE
    if 5 <= x <= 14.5 and dy <= (x - 5) * 0.75:
        return CYAN
    if 14.5 <= x <= 16.5 and dy <= 9:
        return GREY
    return TEAL


def suspended_region(u, v):
    """The picture greyed, with the bar across the badge's inner disc."""
    index = region(u, v)
    if index is None:
        return None
    x, y = u * 32 - 0.5, v * 32 - 0.5
    inside = (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 13.5 ** 2
    if inside and abs(x - y) <= 2.5:
        return RED
    return GREYED[index]


def mask_rows(transparent, size):
    """The AND mask, bottom-up, each row padded to 4 bytes: 1 where the icon is transparent."""
    stride = (size + 31) // 32 * 4
    rows = []
    for y in range(size - 1, -1, -1):
        row = bytearray(stride)
        for x in range(size):
            if transparent[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


def classic_image(region):
    """The 32 x 32 image in 16 colours, one sample per pixel at its centre."""
    size = CLASSIC_SIZE
    indices = [[region((x + 0.5) / size, (y + 0.5) / size) for x in range(size)] for y in range(size)]
    pixels = []
    for y in range(size - 1, -1, -1):
        row = [0 if i is None else i for i in indices[y]]
        pixels.append(bytes((row[i] << 4) | row[i + 1] for i in range(0, size, 2)))
    transparent = [[i is None for i in row] for row in indices]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    return size, 16, 4, header + palette + b"".join(pixels) + mask_rows(transparent, size)


def true_colour_image(region, size):
    """A size x size image in 32-bit colour: each pixel the mean of SUBSAMPLES^2 samples, its
    alpha the share of them inside the badge, so that the edges are smooth at every size."""
    rows = []
    transparent = []
    for y in range(size):
        row = []
        clear = []
        for x in range(size):
            red = green = blue = inside = 0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    index = region((x + (sx + 0.5) / SUBSAMPLES) / size, (y + (sy + 0.5) / SUBSAMPLES) / size)
                    if index is None:
                        continue
                    r, g, b = PALETTE[index]
                    red, green, blue, inside = red + r, green + g, blue + b, inside + 1
            if inside == 0:
                row.append(b"\0\0\0\0")
            else:
                alpha = round(255 * inside / SUBSAMPLES ** 2)
                row.append(bytes((round(blue / inside), round(green / inside), round(red / inside), alpha)))
            clear.append(inside == 0)
        rows.append(b"".join(row))
        transparent.append(clear)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return size, 0, 32, header + b"".join(reversed(rows)) + mask_rows(transparent, size)


def build(region):
    images = [classic_image(region)] + [true_colour_image(region, size) for size in TRUE_COLOUR_SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, colours, bits, data in images:
        entries += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, _, _, data in images)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "res/mirrowen.ico"
    suspended_out = sys.argv[2] if len(sys.argv) > 2 else "res/mirrowen-suspended.ico"
    for path, picture in ((out, region), (suspended_out, suspended_region)):
        with open(path, "wb") as f:
            f.write(build(picture))
