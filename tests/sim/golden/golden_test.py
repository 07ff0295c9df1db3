#!/usr/bin/python3
"""korvex-sim's traces and frames of the golden runs, byte for byte against
the kept ones. A difference names the run and its first differing tick."""

import lzma
import os
import sys

import runs

here = os.path.dirname(os.path.abspath(__file__))


def first_difference(expected, actual):
    for number, (a, b) in enumerate(zip(expected.splitlines(), actual.splitlines())):
        if a != b:
            return f"line {number + 1}:\n  kept: {a[:400]!r}\n  made: {b[:400]!r}"
    return f"kept {len(expected.splitlines())} lines, made {len(actual.splitlines())}"


def main():
    korvex_sim = os.path.abspath(sys.argv[1])
    failures = []
    for name in runs.runs():
        with lzma.open(os.path.join(here, name + ".jsonl.xz")) as f:
            expected = f.read()
        actual = runs.trace_of(korvex_sim, name)
        if actual != expected:
            failures.append(f"{name}: the trace differs at {first_difference(expected, actual)}")
    with open(os.path.join(here, "frames.sha256"), "rb") as f:
        expected = f.read()
    actual = runs.frame_digests(korvex_sim)
    if actual != expected:
        failures.append(f"frames: {first_difference(expected, actual)}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
