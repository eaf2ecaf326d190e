#!/usr/bin/env python3
"""Turns the driver's JSON lines into medians: a table on stdout and one JSON file."""
import datetime
import json
import statistics
import sys

# Windows' own DLLs; anything else would have to ship beside the exe.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "advapi32.dll",
               "comctl32.dll", "msvcrt.dll", "ole32.dll", "comdlg32.dll", "shlwapi.dll"}


def median(values):
    values = [v for v in values if v is not None and v >= 0]
    return statistics.median(values) if values else None


def ratio(ours, floor):
    return ours / floor if ours is not None and floor else None


def main(lines_path, json_path):
    lines = {}
    sizes = []
    errors = []
    with open(lines_path) as source:
        for raw in source:
            raw = raw.strip()
            if not raw.startswith("{"):
                continue
            line = json.loads(raw)
            if "error" in line:
                errors.append(line)
            elif line["measure"] == "size":
                sizes.append(line)
            else:
                lines[line["measure"]] = line

    rows = []  # (name, ours, floor, unit, goal text, met, runs text)

    def pair(name, line, ours, floor, unit, limit, runs):
        r = ratio(ours, floor)
        rows.append({"measure": name, "mirrowen": ours, "floor": floor, "ratio": r, "unit": unit,
                     "goal": "ratio <= %.2f" % limit, "met": (r is not None and r <= limit), "runs": runs})

    if "poll" in lines:
        line = lines["poll"]
        pair("Poll cost (CPU while playing)", line, median(line["mirrowen"]), median(line["floor"]),
             "ms/s", 1.2, "%d x %d s" % (line["runs"], line["seconds"]))
        rows[-1]["queries_per_s"] = {k: median(v) for k, v in line["queries_per_s"].items()}
    if "poll_floor_window" in lines:
        # Not a goal: the same poll floor with a hidden window of its own, as Mirrowen has.
        line = lines["poll_floor_window"]
        ours, floor = median(line["mirrowen"]), median(line["floor"])
        rows.append({"measure": "Poll cost beside a floor with a hidden window", "mirrowen": ours, "floor": floor,
                     "ratio": ratio(ours, floor), "unit": "ms/s", "goal": "-", "met": None,
                     "runs": "%d x %d s" % (line["runs"], line["seconds"])})
    if "latency" in lines:
        line = lines["latency"]
        runs = "%d x %d presses" % (line["runs"], line["presses"])
        pair("Hot-key latency, median", line, median(line["median"]["mirrowen"]),
             median(line["median"]["floor"]), "ms", 1.1, runs)
        rows.append({"measure": "Hot-key latency, 99th percentile", "mirrowen": median(line["p99"]["mirrowen"]),
                     "floor": median(line["p99"]["floor"]),
                     "ratio": ratio(median(line["p99"]["mirrowen"]), median(line["p99"]["floor"])),
                     "unit": "ms", "goal": "-", "met": None, "runs": runs, "missed": line["missed"]})
    if "startup" in lines:
        line = lines["startup"]
        pair("Start-up until ready", line, median(line["mirrowen"]), median(line["floor"]), "ms", 1.15,
             "%d" % line["runs"])
    if "memory" in lines:
        line = lines["memory"]
        pair("Resident memory after %.0f s" % line["age_s"], line, median(line["mirrowen"]),
             median(line["floor"]), "KiB", 1.15, "%d" % line["runs"])
        growth = [last - first for first, last in zip(line["growth"]["first"], line["growth"]["last"])]
        rows.append({"measure": "Memory growth, %.0f s to %.0f s" % (line["growth"]["from_s"], line["age_s"]),
                     "mirrowen": median(growth), "floor": None, "ratio": None, "unit": "KiB",
                     "goal": "no growth", "met": median(growth) is not None and median(growth) <= 0,
                     "runs": "%d" % line["runs"]})
    if "memory_long" in lines:
        line = lines["memory_long"]
        rss = line["mirrowen"]
        rows.append({"measure": "Memory growth, %.0f s to %.0f s" % (line["age_s"][0], line["age_s"][-1]),
                     "mirrowen": rss[-1] - rss[0], "floor": None, "ratio": None, "unit": "KiB",
                     "goal": "no growth", "met": rss[-1] - rss[0] <= 0, "runs": "1", "samples": rss})
    for size in sizes:
        dlls = [d for d in size["dlls"].split(",") if d]
        foreign = [d for d in dlls if d.lower() not in SYSTEM_DLLS]
        kib = size["bytes"] / 1024
        rows.append({"measure": "Size, %s release exe" % ("x86_64" if size["preset"] == "win64" else "i686"),
                     "mirrowen": kib, "floor": None, "ratio": None, "unit": "KiB",
                     "goal": "<= 160 KiB, system DLLs only", "met": kib <= 160 and not foreign, "runs": "-",
                     "imports": dlls})
    if "redraws" in lines:
        line = lines["redraws"]
        rows.append({"measure": "Label updates, steady display, %d s" % line["seconds"],
                     "mirrowen": line["label_sets"], "floor": None, "ratio": None, "unit": "sets",
                     "goal": "0", "met": line["label_sets"] == 0 and line["hook_sees_real_change"],
                     "runs": "1", "detail": line})

    def cell(value, digits=2):
        if value is None:
            return "-"
        return ("%." + str(digits) + "f") % value if isinstance(value, float) else str(value)

    date = datetime.date.today().isoformat()
    print()
    print("Mirrowen benchmark, %s, Wine on Xvfb, medians" % date)
    print()
    print("| Measure | Mirrowen | Floor | Ratio | Goal | Met | Runs |")
    print("|---|---|---|---|---|---|---|")
    for row in rows:
        met = "-" if row["met"] is None else ("yes" if row["met"] else "no")
        print("| %s | %s %s | %s | %s | %s | %s | %s |" % (
            row["measure"], cell(row["mirrowen"]), row["unit"], cell(row["floor"]), cell(row["ratio"]),
            row["goal"], met, row["runs"]))
    for row in rows:
        if "queries_per_s" in row:
            print("\nPlayer queries per second: Mirrowen %s, floor %s" % (
                cell(row["queries_per_s"]["mirrowen"], 1), cell(row["queries_per_s"]["floor"], 1)))
        if "missed" in row:
            print("Presses that never reached the player: Mirrowen %d, floor %d" % (
                row["missed"]["mirrowen"], row["missed"]["floor"]))
        if "imports" in row:
            print("%s imports: %s" % (row["measure"], ", ".join(row["imports"])))
        if "detail" in row:
            d = row["detail"]
            print("Label probe: %d sets, %d of them with unchanged text, over %d player queries; a real title "
                  "change seen by the hook: %s; EVENT_OBJECT_NAMECHANGE events: %d (real change seen: %s)" % (
                      d["label_sets"], d["unchanged_sets"], d["player_queries"], d["hook_sees_real_change"],
                      d["name_change_events"], d["event_sees_real_change"]))
        if "samples" in row:
            print("Resident memory every 10 s (KiB): %s" % ", ".join("%.0f" % s for s in row["samples"]))
    if "memory_difference" in lines:
        diffs = sorted(lines["memory_difference"]["by_mapping"].items(), key=lambda kv: -kv[1])
        print("Resident memory, Mirrowen minus floor, by mapping (KiB): %s" % ", ".join(
            "%s %+.0f" % (name, kib) for name, kib in diffs))
    for error in errors:
        print("ERROR in %s: %s" % (error["measure"], error["error"]))

    with open(json_path, "w") as out:
        json.dump({"date": date, "rows": rows, "raw": list(lines.values()) + sizes, "errors": errors}, out,
                  indent=1)
    print("\nJSON: %s" % json_path)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
