#!/usr/bin/env python3
"""Medians of the start-up stamps that a -DMIRROWEN_STARTUP_STAMPS=ON build logs (see
docs/performance.md): per program, each phase and each timed call's total, in ms.
  python3 bench/stamps.py LOG"""
import statistics
import sys
from collections import defaultdict


def main(path):
    phases = defaultdict(lambda: defaultdict(list))
    starts = defaultdict(list)
    for line in open(path, encoding="utf-8", errors="replace"):
        fields = line.split()
        if not fields:
            continue
        program, total = fields[0], 0.0
        for field in fields[1:]:
            name, _, value = field.partition("=")
            try:
                ms = float(value)
            except ValueError:
                continue
            phases[program][name].append(ms)
            if name != "premain" and "*" not in name:
                total += ms
        starts[program].append(total)
    for program, named in phases.items():
        print(f"{program}: {len(starts[program])} starts, WinMain to ready "
              f"{statistics.median(starts[program]):.2f} ms (median)")
        for name, values in named.items():
            print(f"  {name:12} {statistics.median(values):9.3f} ms  ({len(values)})")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
