#!/usr/bin/env python3
"""Turns the driver's JSON lines into medians: a table on stdout and one JSON file."""
import datetime
import json
import random
import statistics
import sys

# Windows' own DLLs; anything else would have to ship beside the exe.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "advapi32.dll",
               "comctl32.dll", "msvcrt.dll", "ole32.dll", "comdlg32.dll", "shlwapi.dll"}


def kept(values):
    return [v for v in values if v is not None and v >= 0]


def median(values):
    values = kept(values)
    return statistics.median(values) if values else None


def percentile(values, fraction):
    values = sorted(kept(values))
    if not values:
        return None
    return values[min(len(values) - 1, int(fraction * (len(values) - 1) + 0.5))]


def ratio(ours, floor):
    return ours / floor if ours is not None and floor else None


def paired_ratio_interval(ours, floor, statistic=statistics.median, resamples=2000):
    """95 % interval of statistic(ours) / statistic(floor) over rounds drawn again with replacement,
    so that each drawn round keeps both of its presses."""
    pairs = [(a, b) for a, b in zip(ours, floor) if a >= 0 and b >= 0]
    if len(pairs) < 20:
        return None
    draw = random.Random(1)
    ratios = []
    for _ in range(resamples):
        sample = [pairs[draw.randrange(len(pairs))] for _ in pairs]
        ratios.append(statistic([a for a, _ in sample]) / statistic([b for _, b in sample]))
    ratios.sort()
    return ratios[int(0.025 * resamples)], ratios[int(0.975 * resamples)]


def p99(values):
    return percentile(values, 0.99)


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

    rows = []

    def row(name, ours, floor, unit, goal, runs, minimal=None, limit=None, **extra):
        r = ratio(ours, floor)
        met = None if limit is None else (r is not None and r <= limit)
        rows.append(dict(measure=name, mirrowen=ours, floor=floor, ratio=r, minimal=minimal, unit=unit, goal=goal,
                         met=met, runs=runs, **extra))

    if "poll" in lines:
        line = lines["poll"]
        runs = "%d x %d s" % (line["runs"], line["seconds"])
        # The goal's figure: each run's CPU per tick, lumps left out (see the driver's TickCosts);
        # the median second and the whole minute, lumps and all, follow it.
        figures = (("cpu_per_tick", "per tick"), ("cpu_median_second", "median second"), ("cpu", "whole minute"))
        goal_key = next(key for key, _ in figures if key in line)
        for key, what in figures:
            if key not in line:
                continue
            cpu = line[key]
            ratios = [a / b for a, b in zip(cpu["mirrowen"], cpu["poll_floor"]) if b > 0]
            row("Poll cost, %s, CPU while the player plays (floor: the poll floor)" % what,
                median(cpu["mirrowen"]), median(cpu["poll_floor"]), "ms/s",
                "each run <= 1.05" if key == goal_key else "-", runs, run_ratios=ratios)
            if key == goal_key:
                # The goal holds for every run, not only for the median.
                rows[-1]["met"] = all(x <= 1.05 for x in ratios)
                rows[-1]["queries_per_s"] = median(line["player_queries_per_s"])
                for counts in ("lump_ticks", "split_ticks"):
                    if counts in line:
                        rows[-1][counts] = line[counts]
            row("Poll cost, %s, beside the plain floor" % what, median(cpu["mirrowen"]), median(cpu["plain"]),
                "ms/s", "-", runs, run_ratios=[a / b for a, b in zip(cpu["mirrowen"], cpu["plain"]) if b > 0])
            if key == "cpu_median_second" and "lump_seconds" in line:
                rows[-1]["lumps"] = line["lump_seconds"]
    if "latency" in lines:
        line = lines["latency"]
        lat = line["latencies"]
        runs = "%d presses, alternating" % line["presses"]
        row("Hot-key latency, median", median(lat["mirrowen"]), median(lat["plain"]), "ms", "ratio <= 1.05", runs,
            minimal=median(lat["minimal"]), limit=1.05,
            interval=paired_ratio_interval(lat["mirrowen"], lat["plain"]), missed=line["missed"],
            paired_difference=statistics.median([a - b for a, b in zip(lat["mirrowen"], lat["plain"])
                                                 if a >= 0 and b >= 0]))
        # The tail's goal: the noise of two identical programs is shown by the control pair's row.
        row("Hot-key latency, 99th percentile", p99(lat["mirrowen"]), p99(lat["plain"]), "ms", "ratio <= 1.10",
            runs, minimal=p99(lat["minimal"]), limit=1.10,
            interval=paired_ratio_interval(lat["mirrowen"], lat["plain"], p99), missed=None,
            paired_difference=None)
    if "latency_two_floors" in lines:
        # Not a goal: two copies of the plain floor pressed in the same rounds show how far two
        # programs doing the very same thing differ within one run.
        line = lines["latency_two_floors"]
        lat = line["latencies"]
        row("Hot-key latency, median, plain floor against a second plain floor", median(lat["mirrowen"]),
            median(lat["plain"]), "ms", "-", "%d presses, alternating" % line["presses"],
            minimal=median(lat["minimal"]), interval=paired_ratio_interval(lat["mirrowen"], lat["plain"]),
            missed=line["missed"],
            paired_difference=statistics.median([a - b for a, b in zip(lat["mirrowen"], lat["plain"])
                                                 if a >= 0 and b >= 0]))
        row("Hot-key latency, 99th percentile, plain floor against a second plain floor", p99(lat["mirrowen"]),
            p99(lat["plain"]), "ms", "-", "%d presses, alternating" % line["presses"], minimal=p99(lat["minimal"]),
            interval=paired_ratio_interval(lat["mirrowen"], lat["plain"], p99), missed=None, paired_difference=None)
    if "startup" in lines:
        line = lines["startup"]
        times = line["times"]
        row("Start-up until ready", median(times["mirrowen"]), median(times["plain"]), "ms", "ratio <= 1.05",
            "%d each, alternating" % line["runs"], minimal=median(times["minimal"]), limit=1.05,
            interval=paired_ratio_interval(times["mirrowen"], times["plain"]), missed=None,
            paired_difference=statistics.median([a - b for a, b in zip(times["mirrowen"], times["plain"])]),
            retried=line.get("retried"))
        # The goal takes the interval's upper end too.
        interval = rows[-1]["interval"]
        rows[-1]["met"] = rows[-1]["met"] and interval is not None and interval[1] <= 1.08
        rows[-1]["goal"] = "ratio <= 1.05, upper <= 1.08"
    if "memory" in lines:
        line = lines["memory"]
        rss = line["rss"]
        row("Resident memory after %.0f s" % line["age_s"], median(rss["mirrowen"]), median(rss["plain"]), "KiB",
            "ratio <= 1.05", "%d" % line["runs"], minimal=median(rss["minimal"]), limit=1.05)
        growth = {k: median([b - a for a, b in zip(line["growth"]["first"][k], line["growth"]["last"][k])])
                  for k in line["growth"]["first"]}
        row("Resident memory growth, %.0f s to %.0f s" % (line["growth"]["from_s"], line["age_s"]),
            growth["mirrowen"], growth.get("plain"), "KiB", "none", "%d" % line["runs"])
        rows[-1]["ratio"] = None
        rows[-1]["met"] = growth["mirrowen"] is not None and growth["mirrowen"] <= 0
    if "memory_long" in lines:
        line = lines["memory_long"]
        rss = line["mirrowen"]
        row("Resident memory growth, %.0f s to %.0f s" % (line["age_s"][0], line["age_s"][-1]), rss[-1] - rss[0],
            None, "KiB", "none", "1", samples=rss)
        rows[-1]["met"] = rss[-1] - rss[0] <= 0
    if "ctl_status" in lines:
        line = lines["ctl_status"]
        times = line["times"]
        row("One mirrowenctl status, start to exit (floor: the status floor)", median(times["mirrowenctl"]),
            median(times["floor"]), "ms", "ratio <= 1.05", "%d each, alternating" % line["rounds"], limit=1.05,
            interval=paired_ratio_interval(times["mirrowenctl"], times["floor"]), missed=None,
            paired_difference=statistics.median([a - b for a, b in zip(times["mirrowenctl"], times["floor"])
                                                 if a >= 0 and b >= 0] or [0]))
    if "ctl_follow" in lines:
        line = lines["ctl_follow"]
        goal_key = "cpu_median_second" if "cpu_median_second" in line else "cpu"
        for key, what in (("cpu_median_second", "median second"), ("cpu", "whole minute")):
            if key not in line:
                continue
            cpu = line[key]
            row("mirrowenctl metadata -F, %s, CPU while the player plays (floor: the poll floor)" % what,
                median(cpu["mirrowenctl"]), median(cpu["poll_floor"]), "ms/s",
                "ratio <= 1.05" if key == goal_key else "-", "%d x %d s" % (line["runs"], line["seconds"]),
                limit=1.05 if key == goal_key else None,
                run_ratios=[a / b for a, b in zip(cpu["mirrowenctl"], cpu["poll_floor"]) if b > 0])
    if "session" in lines:
        # A session as the source: the window thread must make no call to the session manager.
        line = lines["session"]
        runs = "%d x %d s" % (line["runs"], line["seconds"])
        on_window = int(sum(line["calls_on_window_thread"]))
        row("Media session: calls to the session manager from the window thread", on_window, None, "calls",
            "0", runs, session=line)
        rows[-1]["met"] = on_window == 0 and sum(line["calls_on_other_threads"]) > 0
        row("Media session: CPU of the window thread", median(line["cpu_window_thread"]), None, "ms/s", "-", runs)
        row("Media session: CPU of the whole process", median(line["cpu_process"]), None, "ms/s", "-", runs)
        row("Media session: hot key to the session's Play, median", median(line["press_ms"]), None, "ms", "-",
            runs)
    for size in sizes:
        dlls = [d for d in size["dlls"].split(",") if d]
        foreign = [d for d in dlls if d.lower() not in SYSTEM_DLLS]
        kib = size["bytes"] / 1024
        exe = size.get("exe", "mirrowen.exe")
        limit = 128 if exe == "mirrowenctl.exe" else 224
        row("Size of the %s release %s" % ("x86_64" if size["preset"] == "win64" else "i686", exe), kib, None, "KiB",
            "<= %d KiB, system DLLs only" % limit, "-", imports=dlls)
        rows[-1]["met"] = kib <= limit and not foreign
    if "redraws" in lines:
        line = lines["redraws"]
        row("Label text sets, steady display, %d s" % line["seconds"], line["label_sets"], None, "sets", "0", "1",
            detail=line)
        rows[-1]["met"] = line["label_sets"] == 0 and line["hook_sees_real_change"]

    def cell(value, digits=2):
        if value is None:
            return "-"
        return ("%." + str(digits) + "f") % value if isinstance(value, float) else str(value)

    date = datetime.date.today().isoformat()
    print()
    print("Mirrowen benchmark, %s, Wine on Xvfb, medians" % date)
    print()
    print("| Measure | Mirrowen | Floor | Ratio | Goal | Met | Minimal window program | Runs |")
    print("|---|---|---|---|---|---|---|---|")
    for r in rows:
        met = "-" if r["met"] is None else ("yes" if r["met"] else "no")
        print("| %s | %s %s | %s | %s | %s | %s | %s | %s |" % (
            r["measure"], cell(r["mirrowen"]), r["unit"], cell(r["floor"]), cell(r["ratio"]), r["goal"], met,
            cell(r["minimal"]), r["runs"]))
    print()
    for r in rows:
        if "queries_per_s" in r:
            print("Player queries per second, all three polling: %s" % cell(r["queries_per_s"], 1))
        if "run_ratios" in r:
            print("%s, ratio in each run: %s" % (r["measure"], ", ".join("%.3f" % x for x in r["run_ratios"])))
        if "interval" in r:
            low_high = r["interval"]
            interval_text = "-" if low_high is None else "%.3f to %.3f" % tuple(low_high)
            if r["paired_difference"] is None:
                print("%s: 95 %% interval of the ratio over resampled rounds: %s" % (r["measure"], interval_text))
            else:
                print("%s: median paired difference, first minus second in the same round, "
                      "%s %s; 95 %% interval of the ratio of medians over resampled rounds: %s" % (
                          r["measure"], cell(r["paired_difference"], 3), r["unit"], interval_text))
            if r["missed"] is not None:
                print("Presses whose command never came: %s" % ", ".join(
                    "%s %d" % (k, v) for k, v in r["missed"].items()))
        for counts, what in (("lump_ticks", "ticks charged over twice the run's median tick, left out"),
                             ("split_ticks", "ticks split by a reading")):
            if counts in r:
                print("Poll: %s, in each run: %s" % (what, "; ".join(
                    "%s %s" % (k, ", ".join("%d" % x for x in v)) for k, v in r[counts].items())))
        if "lumps" in r:
            print("Poll: seconds charged over three times the run's median second, in each run: %s" % "; ".join(
                "%s %s" % (k, ", ".join("%d" % x for x in v)) for k, v in r["lumps"].items()))
        if r.get("retried") is not None:
            print("Starts that needed another try: %s" % ", ".join(
                "%s %d" % (k, v) for k, v in r["retried"].items()))
        if "imports" in r:
            print("%s imports: %s" % (r["measure"], ", ".join(r["imports"])))
        if "detail" in r:
            d = r["detail"]
            print("Label probe: %d sets, %d of them with unchanged text, over %d player queries; a real title "
                  "change seen by the hook: %s; EVENT_OBJECT_NAMECHANGE events: %d (real change seen: %s)" % (
                      d["label_sets"], d["unchanged_sets"], d["player_queries"], d["hook_sees_real_change"],
                      d["name_change_events"], d["event_sees_real_change"]))
        if "session" in r:
            d = r["session"]
            print("Media session: calls on the window thread in each run: %s; on the other threads: %s; "
                  "presses that reached the session: %s of %d" % (
                      ", ".join("%d" % x for x in d["calls_on_window_thread"]),
                      ", ".join("%d" % x for x in d["calls_on_other_threads"]),
                      ", ".join("%d" % x for x in d["presses_arrived"]), d["seconds"]))
        if "samples" in r:
            print("Resident memory every 10 s (KiB): %s" % ", ".join("%.0f" % s for s in r["samples"]))
    if "memory_difference" in lines:
        for key, title in (("mirrowen_minus_plain", "Mirrowen minus the plain floor"),
                           ("plain_minus_minimal", "the plain floor minus the minimal program")):
            diffs = sorted(lines["memory_difference"][key].items(), key=lambda kv: -kv[1])
            print("Resident memory, %s, by mapping (KiB, 64 or more): %s" % (
                title, ", ".join("%s %+.0f" % (name, kib) for name, kib in diffs) or "none"))
    if "layout" in lines:
        for window in ("main", "about"):
            found = lines["layout"][window]
            print("Windows of the plain floor against Mirrowen's, %s window: %d and %d windows; differences: %s" % (
                window, found["windows"][0], found["windows"][1], "; ".join(found["differences"]) or "none"))
    for error in errors:
        print("ERROR in %s: %s" % (error["measure"], error["error"]))

    with open(json_path, "w") as out:
        json.dump({"date": date, "rows": rows, "raw": list(lines.values()) + sizes, "errors": errors}, out,
                  indent=1)
    print("\nJSON: %s" % json_path)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
