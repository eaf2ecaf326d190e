#!/usr/bin/env python3
"""Writes res/mirrowen.ico: one 32 x 32 image in the 16 standard colours.

The picture: a round teal badge with a white play triangle and its mirror image, the
program's two halves (the key and the player), on a transparent ground.
"""
import struct
import sys

SIZE = 32
# The 16-colour palette of the classic system, as (blue, green, red, 0).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]  # (red, green, blue)
BLACK, TEAL, GREY, WHITE, CYAN = 0, 6, 8, 15, 14


def pixel(x, y):
    """Palette index of the pixel, or None where the icon is transparent."""
    cx = cy = 15.5
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if d2 > 15.5 ** 2:
        return None
    if d2 > 13.5 ** 2:
        return BLACK
    # Two triangles meeting at the vertical axis: one points right, its mirror left.
    dy = abs(y - cy)
    if 17 <= x <= 26 and dy <= (26 - x) * 0.75:
        return WHITE
    if 5 <= x <= 14 and dy <= (x - 5) * 0.75:
        return CYAN
    if x in (15, 16) and dy <= 9:
        return GREY
    return TEAL


def build():
    xor_rows = []
    and_rows = []
    for y in range(SIZE - 1, -1, -1):  # bottom-up rows
        nibbles = []
        mask_bits = []
        for x in range(SIZE):
            index = pixel(x, y)
            nibbles.append(0 if index is None else index)
            mask_bits.append(1 if index is None else 0)
        xor_rows.append(bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, SIZE, 2)))
        row = bytearray()
        for i in range(0, SIZE, 8):
            byte = 0
            for bit in mask_bits[i:i + 8]:
                byte = (byte << 1) | bit
            row.append(byte)
        and_rows.append(bytes(row))  # 4 bytes: already a multiple of 4
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "res/mirrowen.ico"
    with open(out, "wb") as f:
        f.write(build())
