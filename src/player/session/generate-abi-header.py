#!/usr/bin/env python3
"""Writes the C header of the media-session ABI table: X-macro lists of its IIDs and slots.

usage: generate-abi-header.py TABLE.tsv OUT.h
       generate-abi-header.py --stand-in TABLE.tsv OUT.h

The second form writes the test stand-in's vtables instead: for each interface it serves, a table
of __stdcall thunks, one per slot, that log "Interface.Method" and call the stand-in's own
Interface_Method (slots the table does not name log "Interface.slotN" and fail); for each handler
interface (ending in Handler, served by the caller), a function that calls its Invoke.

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


# The stand-in's C types for the table's parameter types: every interface pointer is an Object.
def stand_in_type(text, iids):
    base = text.rstrip("*")
    stars = text[len(base):]
    if base in iids or base in ("IInspectable", "DoubleReference"):
        return "Object" + stars
    return text


def stand_in(iids, slots):
    lines = [
        "// Generated from the media-session ABI table (MediaSessionAbi.tsv) for the test stand-in;",
        "// do not edit. Included once, by the stand-in, inside its namespace, after Object, LogCall,",
        "// the Base_* functions of slots 0-5 and ObjectOf (the object behind an interface pointer).",
        "",
    ]
    for name, iid in iids.items():
        b = iid.bytes
        data4 = ", ".join(f"0x{x:02x}" for x in b[8:])
        lines.append(f"constexpr GUID kIid{name}{{0x{b[0:4].hex()}, 0x{b[4:6].hex()}, 0x{b[6:8].hex()}, {{{data4}}}}};")
    lines.append("")
    for name in iids:
        own = [s for s in slots if s[0] == name]
        if name.endswith("Handler"):
            for _, slot, method, types in own:
                params = ", ".join(f"{stand_in_type(t, iids)} a{i}" for i, t in enumerate(types))
                args = ", ".join(f"a{i}" for i in range(len(types)))
                ctypes = ", ".join(["void*"] + [stand_in_type(t, iids) for t in types])
                lines += [
                    f"inline HRESULT Call{name}_{method}(void* self{', ' if params else ''}{params}) {{",
                    f"  LogCall(\"{name}.{method}\");",
                    f"  using Method = HRESULT(__stdcall*)({ctypes});",
                    f"  return reinterpret_cast<Method>((*static_cast<void***>(self))[{slot}])(self{', ' if args else ''}{args});",
                    "}",
                ]
            continue
        top = max(s[1] for s in own)
        entries = []
        for base in ("QueryInterface", "AddRef", "Release", "GetIids", "GetRuntimeClassName", "GetTrustLevel"):
            entries.append(f"reinterpret_cast<const void*>(&{name}Base_{base})")
        lines += [
            f"HRESULT __stdcall {name}Base_QueryInterface(void* self, const GUID* iid, void** out) {{ return Base_QueryInterface(ObjectOf(\"{name}\", self), iid, out); }}",
            f"ULONG __stdcall {name}Base_AddRef(void* self) {{ return Base_AddRef(ObjectOf(\"{name}\", self)); }}",
            f"ULONG __stdcall {name}Base_Release(void* self) {{ return Base_Release(ObjectOf(\"{name}\", self)); }}",
            f"HRESULT __stdcall {name}Base_GetIids(void*, ULONG* count, GUID** iids) {{ LogCall(\"{name}.GetIids\"); *count = 0; *iids = nullptr; return S_OK; }}",
            f"HRESULT __stdcall {name}Base_GetRuntimeClassName(void*, HSTRING* out) {{ LogCall(\"{name}.GetRuntimeClassName\"); *out = nullptr; return E_NOTIMPL; }}",
            f"HRESULT __stdcall {name}Base_GetTrustLevel(void*, INT32* level) {{ LogCall(\"{name}.GetTrustLevel\"); *level = 0; return S_OK; }}",
        ]
        for number in range(6, top + 1):
            found = [s for s in own if s[1] == number]
            if not found:
                lines.append(f"HRESULT __stdcall {name}_slot{number}(void*) {{ LogCall(\"{name}.slot{number}\"); return E_NOTIMPL; }}")
                entries.append(f"reinterpret_cast<const void*>(&{name}_slot{number})")
                continue
            _, _, method, types = found[0]
            params = "".join(f", {stand_in_type(t, iids)} a{i}" for i, t in enumerate(types))
            args = "".join(f", a{i}" for i in range(len(types)))
            lines += [
                f"HRESULT {name}_{method}(Object* self{params});",
                f"HRESULT __stdcall {name}Thunk_{method}(void* self{params}) {{",
                f"  LogCall(\"{name}.{method}\");",
                f"  return {name}_{method}(ObjectOf(\"{name}\", self){args});",
                "}",
            ]
            entries.append(f"reinterpret_cast<const void*>(&{name}Thunk_{method})")
        lines.append(f"const void* const k{name}Vtbl[] = {{")
        lines += [f"    {e}," for e in entries]
        lines += ["};", ""]
    return lines


def main():
    stand_in_mode = sys.argv[1] == "--stand-in"
    table, out = sys.argv[1 + stand_in_mode], sys.argv[2 + stand_in_mode]
    iids, slots, errors = read_table(table)
    if errors:
        sys.exit("\n".join(errors))
    if stand_in_mode:
        write(out, "\n".join(stand_in(iids, slots)) + "\n")
        return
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
    write(out, "\n".join(lines))


def write(out, text):
    try:
        if open(out, encoding="utf-8").read() == text:
            return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w", encoding="utf-8") as file:
        file.write(text)


main()
