#!/usr/bin/env python3
"""Writes one release zip whose bytes depend only on its inputs.

Usage: package.py ZIP EPOCH TREE EXE CTL_EXE VERSION ARCH OLDEST_WINDOWS
  ZIP             the zip to write
  EPOCH           the time every entry carries (the last commit's, in seconds since 1970)
  TREE            the source tree: docs/README.txt.in, LICENSE and CHANGELOG.md come from it
  EXE             mirrowen.exe
  CTL_EXE         mirrowenctl.exe
  VERSION, ARCH, OLDEST_WINDOWS  for the user's README.txt

The text files get CRLF line ends, and a UTF-8 byte order mark where they are not plain ASCII,
for Notepad before Windows 10. Every entry has the same time (as UTC, so the time zone of the
build does not matter), the same attributes, no extra fields, and the entries are in name order:
nothing of the machine or the file system that built it reaches the zip.
"""
import os
import re
import sys
import time
import zipfile


def crlf(text):
    data = text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")
    # Without the mark, Notepad before Windows 10 reads UTF-8 as the ANSI code page.
    return data if data.isascii() else b"\xef\xbb\xbf" + data


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main(zip_path, epoch, tree, exe, ctl_exe, version, arch, oldest):
    readme = read_text(os.path.join(tree, "docs", "README.txt.in"))
    # A 64-bit exe runs on 64-bit Windows alone.
    later = "64-bit Windows" if arch == "x86_64" else "Windows"
    fields = (("VERSION", version), ("ARCH", arch), ("OLDEST_WINDOWS", oldest), ("LATER_WINDOWS", later))
    for key, value in fields:
        readme = readme.replace("@" + key + "@", value)
    left = re.findall(r"@[A-Z_]+@", readme)
    if left:
        sys.exit("package.py: README.txt.in has placeholders left: " + " ".join(left))
    with open(exe, "rb") as f, open(ctl_exe, "rb") as g:
        entries = {
            "mirrowen.exe": f.read(),
            "mirrowenctl.exe": g.read(),
            "README.txt": crlf(readme),
            "LICENSE.txt": crlf(read_text(os.path.join(tree, "LICENSE"))),
            "CHANGELOG.txt": crlf(read_text(os.path.join(tree, "CHANGELOG.md"))),
        }
    # DOS times hold even seconds from 1980 on.
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]
    with zipfile.ZipFile(zip_path, "w") as z:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: attributes below are DOS ones
            info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE, as Windows' own zips have it
            z.writestr(info, entries[name])


if __name__ == "__main__":
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    main(*sys.argv[1:])
