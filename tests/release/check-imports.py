#!/usr/bin/env python3
"""Fails when an exe imports a function that the oldest Windows named for it is not shown to export.

usage: check-imports.py EXE EXPORTS_DIR SYSTEM...

EXPORTS_DIR/systems.tsv names the systems and their ladder: 'id<TAB>name<TAB>follows<TAB>DLLs'. A
fact shown for a system holds for every system that follows it, directly or through others, except
for the DLLs listed on a step, whose facts stop there. EXPORTS_DIR/<dll>.tsv holds the facts for
one DLL, a line per function: 'function<TAB>systems<TAB>source', systems being the ids the source
names; '#N' is an export by ordinal, '[key]' in a source a line '@key<TAB>citation' of the same
file. An import passes for a system when one of its lines names that system or one below it on the
ladder. A line without a source, with an unknown system or an uncited key is an error: it proves
nothing.
"""
import struct
import sys
from pathlib import Path

from pe_image import PeError, PeImage


def read_imports(data):
    """Returns [(dll, [name or ordinal int, ...]), ...] from the import directory of a PE image."""
    image = PeImage(data)
    wide = image.wide
    import_rva = image.directory(PeImage.IMPORT)[0]
    if image.directory(PeImage.DELAY_IMPORT)[0]:
        raise PeError("delay-load imports, which this check does not read")
    imports = []
    if not import_rva:
        return imports
    thunk_size, ordinal_flag = (8, 1 << 63) if wide else (4, 1 << 31)
    descriptor = image.offset(import_rva)
    while True:
        lookup, _, _, name, first = struct.unpack_from("<5I", data, descriptor)
        if not (lookup or name or first):
            return imports
        functions = []
        thunk = image.offset(lookup or first)
        while True:
            entry = struct.unpack_from("<Q" if wide else "<I", data, thunk)[0]
            if not entry:
                break
            functions.append(entry & 0xFFFF if entry & ordinal_flag else image.text((entry & 0x7FFFFFFF) + 2))
            thunk += thunk_size
        imports.append((image.text(name), functions))
        descriptor += 20


def table_lines(path):
    """Yields (line number, fields) for each line that is neither blank nor a comment."""
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.strip() and not line.startswith("#"):
            yield number, line.split("\t")


def read_systems(path):
    """Returns {id: (name, follows or None, {dll whose facts stop at this step})}."""
    systems = {}
    for number, fields in table_lines(path):
        if len(fields) != 4 or not all(field.strip() for field in fields):
            raise ValueError(f"{path}:{number}: needs 'id<TAB>name<TAB>follows<TAB>DLLs', '-' for none")
        system, name, follows, stops = fields
        systems[system] = (name, None if follows == "-" else follows,
                           set() if stops == "-" else {dll.lower() for dll in stops.split()})
    for system, (_, follows, _) in systems.items():
        if follows is not None and follows not in systems:
            raise ValueError(f"{path}: {system} follows the unknown system {follows}")
    return systems


def holding_for(systems, system, dll):
    """The systems whose facts about dll hold for system: itself and those below it on the ladder."""
    holding = set()
    while system is not None and system not in holding:
        holding.add(system)
        _, follows, stops = systems[system]
        if dll in stops:
            break
        system = follows
    return holding


def read_exports(path, systems):
    """Returns {function: set of system ids} and raises ValueError on a line that proves nothing."""
    citations, rows, exports = {}, [], {}
    for number, fields in table_lines(path):
        if fields[0].startswith("@"):
            if len(fields) != 2 or not fields[1].strip():
                raise ValueError(f"{path}:{number}: a citation needs '@key<TAB>text'")
            citations[fields[0][1:]] = fields[1]
        elif len(fields) != 3 or not all(field.strip() for field in fields):
            raise ValueError(f"{path}:{number}: needs 'function<TAB>systems<TAB>source', with a source")
        else:
            rows.append((number, *fields))
    for number, function, named, source in rows:
        for key in (part.split("]", 1)[0] for part in source.split("[")[1:]):
            if key not in citations:
                raise ValueError(f"{path}:{number}: source [{key}] is not cited in the file")
        for system in named.split():
            if system not in systems:
                raise ValueError(f"{path}:{number}: unknown system {system}")
        exports.setdefault(function, set()).update(named.split())
    return exports


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[2])
        return 2
    exe, folder, claimed = Path(argv[1]), Path(argv[2]), argv[3:]
    try:
        imports = read_imports(exe.read_bytes())
        systems = read_systems(folder / "systems.tsv")
        unknown = [system for system in claimed if system not in systems]
        if unknown:
            raise ValueError(f"unknown system {', '.join(unknown)}")
        tables = {}
        for dll, _ in imports:
            path = folder / f"{dll.lower().removesuffix('.dll')}.tsv"
            tables[dll] = read_exports(path, systems) if path.exists() else None
    except (OSError, PeError, ValueError) as error:
        print(f"{exe.name}: {error}")
        return 1
    failures = 0
    for system in claimed:
        name = systems[system][0]
        for dll, functions in imports:
            if tables[dll] is None:
                print(f"{dll}: no table of its exports, so {name} is not shown to ship it")
                failures += 1
                continue
            holding = holding_for(systems, system, dll.lower())
            for function in functions:
                key = f"#{function}" if isinstance(function, int) else function
                if not tables[dll].get(key, set()) & holding:
                    what = f"ordinal {function}" if isinstance(function, int) else function
                    print(f"{dll}!{what}: {name} is not shown to export it")
                    failures += 1
    names = "; ".join(systems[system][0] for system in claimed)
    if failures:
        print(f"{failures} DLLs and functions not shown to exist on {names}")
        return 1
    count = sum(len(functions) for _, functions in imports)
    print(f"{count} functions from {len(imports)} DLLs, all exported by {names}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
