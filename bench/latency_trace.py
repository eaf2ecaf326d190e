#!/usr/bin/env python3
"""Splits each hot-key press of `bench-driver latency --trace` into the wait for the program to
take WM_HOTKEY from its queue and the time from there to the player's stamp, and names what the
program's thread took from its queue last before the hot key: where the slow presses come from."""
import json
import statistics
import sys

WM_TIMER, WM_HOTKEY = 0x113, 0x312
NAMES = {WM_TIMER: "WM_TIMER", WM_HOTKEY: "WM_HOTKEY", 0x0F: "WM_PAINT", 0x200: "WM_MOUSEMOVE"}


def percentile(values, fraction):
    values = sorted(values)
    return values[min(len(values) - 1, int(fraction * (len(values) - 1) + 0.5))] if values else None


def split(presses, takings, frequency):
    """One row per press: latency, wait for the taking, from the taking to the stamp, the message
    taken before the hot key and how long before the press it was taken (negative: after)."""
    ms = 1000.0 / frequency
    rows = []
    at = 0
    for pressed, received in presses:
        while at < len(takings) and takings[at][0] < pressed:
            at += 1
        hot = next((i for i in range(at, len(takings)) if takings[i][1] == WM_HOTKEY and takings[i][0] <= received),
                   None)
        if hot is None:
            continue
        before = takings[hot - 1] if hot > 0 else None
        rows.append(dict(latency=(received - pressed) * ms, wait=(takings[hot][0] - pressed) * ms,
                         handler=(received - takings[hot][0]) * ms, between=hot - at,
                         before=None if before is None else NAMES.get(before[1], hex(before[1])),
                         before_ms=None if before is None else (pressed - before[0]) * ms))
    return rows


def main(path):
    for raw in open(path):
        if not raw.startswith("{"):
            continue
        line = json.loads(raw)
        if line.get("measure") != "latency_trace":
            continue
        print("Trace%s:" % (" (two plain floors)" if line.get("two_floors") else ""))
        for name, presses in line["presses"].items():
            rows = split(presses, line["takings"][name], line["frequency"])
            if not rows:
                print("  %s: no press matched a taking" % name)
                continue
            latencies = [r["latency"] for r in rows]
            p99 = percentile(latencies, 0.99)
            tail = [r for r in rows if r["latency"] >= percentile(latencies, 0.98)]
            in_tick = [r for r in tail if r["before"] == "WM_TIMER" and r["before_ms"] is not None
                       and 0 <= r["before_ms"] < 20]
            print("  %s: %d presses; latency median %.2f, p99 %.2f ms; wait for the taking median %.2f, p99 %.2f; "
                  "taking to stamp median %.2f, p99 %.2f" % (
                      name, len(rows), statistics.median(latencies), p99,
                      statistics.median(r["wait"] for r in rows), percentile([r["wait"] for r in rows], 0.99),
                      statistics.median(r["handler"] for r in rows), percentile([r["handler"] for r in rows], 0.99)))
            print("    slowest 2 %%: %d presses, %d of them pressed within 20 ms after a WM_TIMER was taken "
                  "(the thread in its poll tick)" % (len(tail), len(in_tick)))
            for r in sorted(tail, key=lambda r: -r["latency"]):
                print("      %.2f ms = wait %.2f + %.2f; %d takings in between; before: %s %s" % (
                    r["latency"], r["wait"], r["handler"], r["between"], r["before"],
                    "-" if r["before_ms"] is None else "%.2f ms before the press" % r["before_ms"]))


if __name__ == "__main__":
    main(sys.argv[1])
