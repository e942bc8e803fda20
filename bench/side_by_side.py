#!/usr/bin/python3
"""zphost's file paths against Debian's midicsv, measured side by side in one
run on the files bench/make_files.py made: the two commands take turns, and
each line gives the ratio of the medians, both medians and each side's
spread (slowest less fastest run, against its median) as the noise of the
machine.

usage: side_by_side.py ZPHOST FOLDER SETUP RUNS
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1024 * 1024


def run(command):
    """Wall time in seconds, peak resident memory in bytes, exit status."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=null, stderr=null)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    return seconds, usage.ru_maxrss * 1024, child.returncode


class Runs:
    def __init__(self):
        self.seconds, self.peaks = [], []

    def add(self, seconds, peak):
        self.seconds.append(seconds)
        self.peaks.append(peak)

    def median(self):
        return statistics.median(self.seconds)

    def spread(self):
        return (max(self.seconds) - min(self.seconds)) / self.median()


def side_by_side(ours, theirs, runs):
    """Both commands, taking turns; None and the failing side when one exits
    with a status other than 0."""
    a, b = Runs(), Runs()
    for _ in range(runs):
        for command, into in ((ours, a), (theirs, b)):
            seconds, peak, status = run(command)
            if status != 0:
                return None, f"{' '.join(command[:2])} exited with {status}"
            into.add(seconds, peak)
    return (a, b), None


def print_ratio(what, goal, measured, ours="zphost", theirs="midicsv"):
    pair, failure = measured
    if pair is None:
        print(f"{what} not measured: {failure} (goal {goal}x)")
        return
    a, b = pair
    print(f"{what} {a.median() / b.median():.2f}x (goal {goal}x; {ours} {a.median():.3f} s, {theirs} "
          f"{b.median():.3f} s; spread {a.spread():.0%} and {b.spread():.0%} over {len(a.seconds)} runs)")


def print_memory(what, path, measured, theirs="midicsv"):
    """The peak resident memory of zphost's runs against the file's size:
    the goal is the size and 32 MiB."""
    pair, failure = measured
    if pair is None:
        print(f"{what} peak memory not measured: {failure}")
        return
    size = os.path.getsize(path)
    peak = max(pair[0].peaks)
    print(f"{what} peak memory/file size {peak / size:.1f}x ({peak / MIB:.1f} MiB for {size / MIB:.1f} MiB; "
          f"goal at most {size / MIB + 32:.1f} MiB, the size and 32 MiB; {theirs} {max(pair[1].peaks) / MIB:.1f} MiB)")


def main():
    zphost, folder, setup, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    xg = os.path.join(folder, "xg-changes.mid")
    notes = os.path.join(folder, "notes.mid")
    song = os.path.join(folder, "song.mid")

    decode_xg = side_by_side([zphost, "decode", xg, "--format", "tsv"], ["midicsv", xg], runs)
    print_ratio("decode tsv of 1,000,000 XG changes/midicsv", 0.5, decode_xg)
    xg_map = os.path.join(folder, "xg-map-changes.mid")
    print_ratio("decode tsv of 1,000,000 XG map changes/midicsv", 1,
                side_by_side([zphost, "decode", xg_map, "--format", "tsv"], ["midicsv", xg_map], runs))
    print_ratio("decode tsv of a song of 1,000,000 notes/midicsv", 0.2,
                side_by_side([zphost, "decode", notes, "--format", "tsv"], ["midicsv", notes], runs))

    print_memory("decode", xg, decode_xg)

    with tempfile.TemporaryDirectory() as scratch:
        ours = os.path.join(scratch, "ours.mid")
        theirs = os.path.join(scratch, "theirs.mid")
        into = side_by_side([zphost, "setup", setup, "--into", song, "-o", ours],
                            ["sh", "-c", 'midicsv "$1" | csvmidi - "$2"', "sh", song, theirs], runs)
        print_ratio(f"setup --into a song of {os.path.getsize(song) / 1e6:.0f} MB/midicsv | csvmidi", 1, into,
                    theirs="midicsv | csvmidi")
        print_memory("setup --into", song, into, theirs="midicsv | csvmidi")


if __name__ == "__main__":
    main()
