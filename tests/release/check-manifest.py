#!/usr/bin/env python3
"""Fails when an exe carries no manifest that requests an execution level, or no version resource.

usage: check-manifest.py EXE

Without a requested execution level Windows treats a 32-bit program as one from before Vista:
file writes into protected folders land in the user's VirtualStore and installer-like names are
elevated. Prints the level and the file version found.
"""
import re
import struct
import sys
from pathlib import Path

from pe_image import PeError, PeImage

RT_VERSION, RT_MANIFEST = 16, 24


def resources(data):
    """Returns {type id: [bytes of each resource of that type]} from a PE image's resource tree."""
    image = PeImage(data)
    root_rva, root_size = image.directory(PeImage.RESOURCE)
    if root_rva == 0 or root_size == 0:
        return {}
    offset = image.offset
    root = offset(root_rva)

    def entries(at):
        named, ids = struct.unpack_from("<12xHH", data, root + at)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, root + at + 16 + 8 * i)
            yield name, target

    def leaves(target):
        if target & 0x80000000:
            for _, inner in entries(target & 0x7FFFFFFF):
                yield from leaves(inner)
        else:
            rva, size = struct.unpack_from("<II", data, root + target)
            yield data[offset(rva):offset(rva) + size]

    return {name: list(leaves(target)) for name, target in entries(0) if not name & 0x80000000}


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        found = resources(Path(argv[1]).read_bytes())
    except (OSError, PeError) as error:
        print(f"{argv[1]}: {error}")
        return 1
    status = 0
    manifests = [m.decode("utf-8", "replace") for m in found.get(RT_MANIFEST, [])]
    levels = [level for m in manifests for level in re.findall(
        r'<requestedExecutionLevel\b[^>]*\blevel="(asInvoker|highestAvailable|requireAdministrator)"', m)]
    if not manifests:
        print("no manifest")
        status = 1
    elif not levels:
        print("the manifest requests no execution level")
        status = 1
    versions = found.get(RT_VERSION, [])
    # VS_FIXEDFILEINFO follows the key "VS_VERSION_INFO"; its signature starts it.
    fixed = [v.find(struct.pack("<I", 0xFEEF04BD)) for v in versions]
    if not versions or fixed[0] < 0:
        print("no version resource")
        status = 1
    if status == 0:
        ms, ls = struct.unpack_from("<II", versions[0], fixed[0] + 8)
        print(f"manifest: {levels[0]}; version {ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
