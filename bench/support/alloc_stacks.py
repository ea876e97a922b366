#!/usr/bin/env python3
"""Turns the allocation stacks a benchmark printed (SI_BENCH_ALLOC_TRACE=1) into
function names and source lines, biggest count first.

  SI_BENCH_ALLOC_TRACE=1 build/bench/bench/bench_island --benchmark_filter=Logic 2>trace.txt
  bench/support/alloc_stacks.py [FRAMES] < trace.txt
"""
import re
import subprocess
import sys

FRAME = re.compile(r"^(?P<module>\S+) \+(?P<offset>0x[0-9a-f]+)$")


def symbolize(module, offset, cache):
    key = (module, offset)
    if key not in cache:
        out = subprocess.run(["addr2line", "-f", "-C", "-i", "-e", module, offset],
                             capture_output=True, text=True).stdout.split("\n")
        pairs = []
        for i in range(0, len(out) - 1, 2):
            name, where = out[i], out[i + 1]
            if where.startswith("/usr/"):
                continue  # the standard library's own frames say nothing about the cause
            name = name.replace("(anonymous namespace)", "{anon}").split("(")[0]
            pairs.append(f"{name} {where.split('/src/')[-1].split('/bench/')[-1]}")
        cache[key] = " <- ".join(pairs)
    return cache[key]


def main():
    depth = int(sys.argv[1]) if len(sys.argv) > 1 else 8  # game frames shown per cause
    stacks, count, section = [], 0, ""
    frames = []
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line.startswith("== "):
            section = line
        elif line.startswith("-- "):
            if frames:
                stacks.append((count, section, frames))
            count, frames = int(line.split()[1]), []
        else:
            m = FRAME.match(line)
            if m:
                frames.append((m.group("module"), m.group("offset")))
    if frames:
        stacks.append((count, section, frames))
    # The same game frames reached from different benchmark runs count as one cause.
    cache, causes = {}, {}
    for count, _, frames in stacks:
        lines = []
        for module, offset in frames[1:]:
            if "libbenchmark" in module:
                break
            line = symbolize(module, offset, cache)
            if line:
                lines.append(line)
        key = "\n    ".join(lines[:depth])
        causes[key] = causes.get(key, 0) + count
    for key, count in sorted(causes.items(), key=lambda c: -c[1]):
        print(f"{count} x\n    {key}\n")


if __name__ == "__main__":
    main()
