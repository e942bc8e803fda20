#!/usr/bin/python3
"""The peak memory of zphost's song paths against the song's size (the goal:
the size and 32 MiB at most), on a song of 40 MiB written here byte by byte:
a short setup of its own in the first track, then a second track of notes.
`decode --format setup` walks the file in place; `setup --into` holds the
file's bytes and the song's start as events.

usage: song_memory.py ZPHOST SETUP FOLDER (the song is made in a folder of
its own inside FOLDER, and goes when it ends)
"""
import os
import subprocess
import sys
import tempfile

MIB = 1024 * 1024
SIZE = 40 * MIB
PPQ = 480


def peak(command):
    """The command's peak resident memory in bytes; it must succeed."""
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(command, stdout=null, stderr=null)
        _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{' '.join(command)} exited with {os.waitstatus_to_exitcode(status)}")
    return usage.ru_maxrss * 1024


def chunk(kind, data):
    return kind + len(data).to_bytes(4, "big") + data


def write_song(path):
    # MThd: format 1, two tracks, 480 ticks a quarter.
    header = chunk(b"MThd", (1).to_bytes(2, "big") + (2).to_bytes(2, "big") + PPQ.to_bytes(2, "big"))
    end = b"\x00\xff\x2f\x00"                                        # delta 0, end of track
    setup = (b"\x00\xf0\x08\x43\x10\x4c\x00\x00\x7e\x00\xf7"         # tick 0: XG System ON
             b"\x18\xf0\x08\x43\x10\x4c\x02\x01\x02\x28\xf7")        # tick 24: Reverb Time 40
    first = b"\x8f\x00\x90\x3c\x40"                                  # a bar in (1920 ticks): C4 at 64
    pair = b"\x3c\x3c\x00\x3c\x3c\x40"                               # running status: off, on, 60 ticks apart
    notes = first + pair * ((SIZE - len(header) - len(setup) - len(first)) // len(pair))
    with open(path, "wb") as f:
        f.write(header + chunk(b"MTrk", setup + end) + chunk(b"MTrk", notes + end))


def main():
    zphost, setup, folder = sys.argv[1:4]
    with tempfile.TemporaryDirectory(dir=folder) as scratch:
        # Made in a process of its own: a child forked from this one starts
        # with this one's memory, which its peak would count.
        song = os.path.join(scratch, "song.mid")
        subprocess.run([sys.executable, __file__, "--write", song], check=True)
        size = os.path.getsize(song)
        out = os.path.join(scratch, "out.mid")
        for what, command in (("decode --format setup", [zphost, "decode", song, "--format", "setup"]),
                              ("setup --into", [zphost, "setup", setup, "--into", song, "-o", out])):
            used = peak(command)
            print(f"{what} peak memory/song size {used / size:.2f}x ({used / MIB:.1f} MiB for a song of "
                  f"{size / MIB:.1f} MiB; goal at most {size / MIB + 32:.1f} MiB, the size and 32 MiB)")


if __name__ == "__main__":
    if sys.argv[1] == "--write":
        write_song(sys.argv[2])
    else:
        main()
