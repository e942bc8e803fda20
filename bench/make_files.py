#!/usr/bin/python3
"""The files that scripts/bench.sh measures zphost's file paths on, made
with mido (Debian's python3-mido), an independent MIDI writer:

  xg-changes.mid  1,000,000 XG parameter changes, format 0: every list of
                  every group, each effect block with each of its types,
                  over and over, one tick apart;
  xg-map-changes.mid
                  1,000,000 XG parameter changes that no plug-in group
                  writes, which decode reads through the XG map: volumes,
                  pans, sends and modes of parts, drum notes, Multi EQ,
                  effect returns, one tick apart;
  notes.mid       a song of 1,000,000 notes in eight tracks of notes and a
                  tempo track that opens with a short XG setup;
  song.mid        the same kind of song, about 10 MB, to put a setup into.

The XG messages are the plug-in's own, written by `zphost setup --format
syx`, so that every one decodes. The files go to FOLDER/<key>/, the key a
hash of this script and those messages: a second run takes them as they are.
Prints that folder.
"""
import hashlib
import os
import subprocess
import sys
import tempfile

import mido

XG_CHANGES = 1_000_000
NOTES = 1_000_000
SONG_BYTES = 10_000_000
NOTE_TRACKS = 8
PPQ = 480


def zphost_syx(zphost, steps):
    with tempfile.TemporaryDirectory() as scratch:
        setup = os.path.join(scratch, "steps.setup")
        syx = os.path.join(scratch, "steps.syx")
        with open(setup, "w") as f:
            f.write(steps)
        subprocess.run([zphost, "setup", setup, "--format", "syx", "-o", syx], check=True,
                       stderr=subprocess.DEVNULL)
        with open(syx, "rb") as f:
            return f.read()


def effect_types(zphost):
    """The lines of the effect type dialog, as --show prints them."""
    shown = subprocess.run([zphost, "generate", "0x0200", "--show", "--cancel"], capture_output=True,
                           text=True).stderr
    types = []
    for line in shown.splitlines():
        number, _, name = line.strip().partition(": ")
        if number.isdigit():
            types.append(name)
    return types


def group_ids(zphost):
    info = subprocess.run([zphost, "info"], capture_output=True, text=True, check=True).stdout
    return [line.split()[1] for line in info.splitlines() if line.split()[1:2] and line.split()[1].startswith("0x")]


def library_steps(zphost):
    """XG System ON, the other single groups on parts 1 to 8, and each
    effect block with each type."""
    steps = ['"XG System ON"\n']
    for n, group in enumerate(group_ids(zphost)):
        if group == "0x007E":
            continue
        if group.startswith("0x02"):
            steps += [f'{group} --type "{t}"\n' for t in effect_types(zphost)]
        elif group.startswith("0x04"):
            steps.append(f"{group} --part {1 + n % 8}\n")
        else:
            steps.append(f"{group}\n")
    return "".join(steps)


def split_sysex(syx):
    """mido's sysex data: the bytes between F0 and F7."""
    return [list(m[1:]) for m in syx.split(b"\xf7") if m]


def write_xg_changes(path, library):
    track = mido.MidiTrack([mido.MetaMessage("set_tempo", tempo=500000, time=0)])
    messages = [mido.Message("sysex", data=d, time=1) for d in library]
    while len(track) - 1 < XG_CHANGES:
        track.extend(messages[: XG_CHANGES - (len(track) - 1)])
    mido.MidiFile(type=0, ticks_per_beat=PPQ, tracks=[track]).save(path)


# Addresses and values of the public XG parameter tables beyond the
# plug-in's groups: a1 a2 a3 and a data byte, a2 the part or drum note.
MAP_CHANGES = [
    (0x08, 0x00, 0x0B, 0x64), (0x08, 0x01, 0x0E, 0x20), (0x08, 0x02, 0x13, 0x28), (0x08, 0x09, 0x07, 0x02),
    (0x08, 0x03, 0x03, 0x18), (0x08, 0x04, 0x37, 0x00), (0x30, 0x24, 0x02, 0x64), (0x31, 0x26, 0x04, 0x00),
    (0x00, 0x00, 0x06, 0x40), (0x02, 0x40, 0x01, 0x46), (0x02, 0x01, 0x0C, 0x40), (0x10, 0x00, 0x0B, 0x40),
]


def write_map_changes(path):
    track = mido.MidiTrack([mido.MetaMessage("set_tempo", tempo=500000, time=0)])
    messages = [mido.Message("sysex", data=[0x43, 0x10, 0x4C, a1, a2, a3, v], time=1) for a1, a2, a3, v in MAP_CHANGES]
    track.extend(messages[k % len(messages)] for k in range(XG_CHANGES))
    mido.MidiFile(type=0, ticks_per_beat=PPQ, tracks=[track]).save(path)


def write_song(path, setup, notes):
    """A tempo track with the setup at its start, a tick apart, then
    NOTE_TRACKS tracks of short notes, each on its own channel, all playing
    at once from the first beat's eighth."""
    tempo = mido.MidiTrack([mido.MetaMessage("track_name", name="song", time=0),
                            mido.MetaMessage("time_signature", numerator=3, denominator=4, time=0),
                            mido.MetaMessage("set_tempo", tempo=600000, time=0)])
    tempo += [mido.Message("sysex", data=d, time=1) for d in setup]
    tracks = [tempo]
    per_track = notes // NOTE_TRACKS
    for channel in range(NOTE_TRACKS):
        on = [mido.Message("note_on", channel=channel, note=48 + (k * 7 + channel) % 36, velocity=90, time=60)
              for k in range(12)]
        off = [mido.Message("note_on", channel=channel, note=m.note, velocity=0, time=60) for m in on]
        track = mido.MidiTrack([mido.Message("program_change", channel=channel, program=channel * 8, time=0)])
        for k in range(per_track):
            track.append(on[k % 12])
            track.append(off[k % 12])
        tracks.append(track)
    mido.MidiFile(type=1, ticks_per_beat=PPQ, tracks=tracks).save(path)


def main():
    zphost, folder, song_setup = sys.argv[1:4]
    library = zphost_syx(zphost, library_steps(zphost))
    with open(song_setup) as f:
        setup = zphost_syx(zphost, f.read())
    with open(__file__, "rb") as f:
        key = hashlib.sha256(f.read() + library + setup).hexdigest()[:16]
    out = os.path.join(folder, key)
    if not os.path.exists(os.path.join(out, "complete")):
        os.makedirs(out, exist_ok=True)
        write_xg_changes(os.path.join(out, "xg-changes.mid"), split_sysex(library))
        write_map_changes(os.path.join(out, "xg-map-changes.mid"))
        write_song(os.path.join(out, "notes.mid"), split_sysex(setup), NOTES)
        # Six bytes a note with running status.
        write_song(os.path.join(out, "song.mid"), split_sysex(setup), SONG_BYTES // 6)
        open(os.path.join(out, "complete"), "w").close()
    print(out)


if __name__ == "__main__":
    main()
