#!/usr/bin/env python3
"""Prints the speed targets of a TSV file against Google Benchmark's JSON output.

Usage: targets.py TARGETS.tsv RESULTS.json

Each target compares the rate of a measured benchmark with that of a baseline: bytes per
second when both report it, else items per second when both report it, else the inverse of
the real time. A baseline of "-" makes the figure the measured benchmark's own real time in
milliseconds. Goals: ">=0.5" on the ratio, "<=50ms" or "<1s" on a time, "-" for a figure
shown without a goal.
"""
import csv
import json
import re
import sys

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}
# With repetitions, the median stands for a benchmark; the mean when there is no median.
AGGREGATE_ORDER = ("median", "mean", "")


def load_runs(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = {}
    for run in data.get("benchmarks", []):
        if run.get("error_occurred"):
            continue
        aggregate = run.get("aggregate_name", "") if run.get("run_type") == "aggregate" else ""
        if aggregate not in AGGREGATE_ORDER:
            continue
        name = run.get("run_name", run["name"])
        known = runs.get(name)
        if known is None or AGGREGATE_ORDER.index(aggregate) < AGGREGATE_ORDER.index(known[0]):
            runs[name] = (aggregate, run)
    return {name: run for name, (_, run) in runs.items()}


def real_ms(run):
    return run["real_time"] * TO_MS[run.get("time_unit", "ns")]


def rate(run, key):
    return run[key] if key else 1000.0 / real_ms(run)


def rate_key(measured, baseline):
    for key in ("bytes_per_second", "items_per_second"):
        if key in measured and key in baseline:
            return key
    return None


def human_rate(value, key):
    if key == "bytes_per_second":
        return "%.1f MB/s" % (value / 1e6)
    if key == "items_per_second":
        for scale, unit in ((1e9, "G"), (1e6, "M"), (1e3, "k")):
            if value >= scale:
                return "%.3g %s/s" % (value / scale, unit)
        return "%.3g /s" % value
    return human_ms(1000.0 / value)


def human_ms(ms):
    if ms >= 1000:
        return "%.2f s" % (ms / 1000)
    if ms >= 1:
        return "%.1f ms" % ms
    return "%.1f us" % (ms * 1000)


GOAL = re.compile(r"^\s*(>=|<=|>|<)\s*([0-9.]+)\s*(ns|us|ms|s)?\s*$")


def met(goal, value, is_time):
    if goal.strip() in ("", "-"):
        return "-"
    match = GOAL.match(goal)
    if not match:
        return "?"
    op, number, unit = match.group(1), float(match.group(2)), match.group(3)
    if unit:
        if not is_time:
            return "?"
        number *= TO_MS[unit]
    elif is_time:
        return "?"
    ok = {">=": value >= number, "<=": value <= number, ">": value > number, "<": value < number}[op]
    return "met" if ok else "MISSED"


def rows(targets_path, runs):
    with open(targets_path, encoding="utf-8", newline="") as f:
        reader = csv.reader(f, delimiter="\t")
        header = next(reader, None)
        for line in reader:
            if not line or not line[0].strip() or line[0].startswith("#"):
                continue
            target, measured, baseline, goal = (line + ["", "", "", ""])[:4]
            run = runs.get(measured)
            if baseline.strip() == "-":
                if run is None:
                    yield [target, "not run", "-", "-", goal, "not run"]
                    continue
                ms = real_ms(run)
                yield [target, human_ms(ms), "-", "-", goal, met(goal, ms, True)]
                continue
            base = runs.get(baseline)
            if run is None or base is None:
                yield [target, "not run" if run is None else human_ms(real_ms(run)),
                       "not run" if base is None else human_ms(real_ms(base)), "-", goal, "not run"]
                continue
            key = rate_key(run, base)
            ratio = rate(run, key) / rate(base, key)
            yield [target, human_rate(rate(run, key), key), human_rate(rate(base, key), key), "%.3g" % ratio,
                   goal, met(goal, ratio, False)]


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    table = [["target", "measured", "baseline", "ratio", "goal", "result"]]
    table += list(rows(argv[1], load_runs(argv[2])))
    widths = [max(len(row[i]) for row in table) for i in range(len(table[0]))]
    for row in table:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
