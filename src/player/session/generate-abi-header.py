#!/usr/bin/env python3
"""Writes the C header of the media-session ABI table: X-macro lists of its IIDs and slots.

usage: generate-abi-header.py TABLE.tsv OUT.h

An IID whose row gives a generic instance's signature is recomputed from it (the parameterized
IID of WinRT: a SHA-1 name-based UUID in the namespace 11f47ad5-7b73-42c0-abae-878b1e16adee);
a difference, a slot on an undeclared interface, a slot used twice or a malformed row fails.
"""
import hashlib
import os
import sys
import uuid

PINTERFACE_NAMESPACE = uuid.UUID("11f47ad5-7b73-42c0-abae-878b1e16adee")


def parameterized_iid(signature):
    digest = bytearray(hashlib.sha1(PINTERFACE_NAMESPACE.bytes + signature.encode()).digest()[:16])
    digest[6] = (digest[6] & 0x0F) | 0x50
    digest[8] = (digest[8] & 0x3F) | 0x80
    return uuid.UUID(bytes=bytes(digest))


def read_table(path):
    iids, slots, errors = {}, [], []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        cells = line.split("\t")
        where = f"{path}:{number}"
        if cells[0] == "iid" and len(cells) == 5:
            _, name, text, signature, _source = cells
            iid = uuid.UUID(text)
            if signature != "-" and parameterized_iid(signature) != iid:
                errors.append(f"{where}: {name}'s IID is {parameterized_iid(signature)} by its signature")
            if name in iids:
                errors.append(f"{where}: {name} declared twice")
            iids[name] = iid
        elif cells[0] == "slot" and len(cells) == 6:
            _, name, slot, method, parameters, _source = cells
            if name not in iids:
                errors.append(f"{where}: slot of {name}, which has no iid row before it")
            if any(s[0] == name and (s[1] == int(slot) or s[2] == method) for s in slots):
                errors.append(f"{where}: {name} slot {slot} {method} given twice")
            types = [] if parameters == "-" else parameters.split(",")
            slots.append((name, int(slot), method, types))
        else:
            errors.append(f"{where}: not an iid row of 5 cells or a slot row of 6")
    return iids, slots, errors


def main():
    table, out = sys.argv[1], sys.argv[2]
    iids, slots, errors = read_table(table)
    if errors:
        sys.exit("\n".join(errors))
    lines = [
        "// Generated from the media-session ABI table (MediaSessionAbi.tsv); do not edit.",
        "#pragma once",
        "",
        "// X(interface, Data1, Data2, Data3, Data4[0], ..., Data4[7])",
        "#define MIRROWEN_SESSION_ABI_IIDS(X) \\",
    ]
    for name, iid in iids.items():
        b = iid.bytes
        data4 = ", ".join(f"0x{x:02x}" for x in b[8:])
        lines.append(f"  X({name}, 0x{b[0:4].hex()}, 0x{b[4:6].hex()}, 0x{b[6:8].hex()}, {data4}) \\")
    lines += ["", "", "// X(interface, slot, method, (parameter types after the interface's own pointer))",
              "#define MIRROWEN_SESSION_ABI_SLOTS(X) \\"]
    for name, slot, method, types in slots:
        lines.append(f"  X({name}, {slot}, {method}, ({', '.join(types)})) \\")
    lines += ["", ""]
    text = "\n".join(lines)
    try:
        if open(out, encoding="utf-8").read() == text:
            return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w", encoding="utf-8") as file:
        file.write(text)


main()
