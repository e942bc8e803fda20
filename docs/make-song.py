#!/usr/bin/python3
"""Writes docs/song.mid, the small song of the documents' examples, with mido.

Two bars of a C major phrase on a piano at 120 BPM, 480 ticks a quarter, in
one track (format 0). Its start holds a setup of its own, as songs saved for
GM and XG devices often do: GM System On and XG System ON at tick 0, and
50 ms (48 ticks) later the Reverb type HALL 1, the program change and the
first note.

    /usr/bin/python3 docs/make-song.py docs/song.mid
"""
import sys

from mido import Message, MetaMessage, MidiFile, MidiTrack

GM_SYSTEM_ON = [0x7E, 0x7F, 0x09, 0x01]
XG_SYSTEM_ON = [0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00]
REVERB_HALL_1 = [0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x00]
PHRASE = [60, 64, 67, 72, 71, 67, 64, 60]  # C E G C' B G E C, a quarter each


def song():
    f = MidiFile(type=0, ticks_per_beat=480)
    t = MidiTrack()
    f.tracks.append(t)
    t.append(MetaMessage('track_name', name='zpxg example song', time=0))
    t.append(MetaMessage('time_signature', numerator=4, denominator=4, time=0))
    t.append(MetaMessage('set_tempo', tempo=500000, time=0))
    t.append(Message('sysex', data=GM_SYSTEM_ON, time=0))
    t.append(Message('sysex', data=XG_SYSTEM_ON, time=0))
    t.append(Message('sysex', data=REVERB_HALL_1, time=48))
    t.append(Message('program_change', channel=0, program=0, time=0))
    for note in PHRASE:
        t.append(Message('note_on', channel=0, note=note, velocity=90, time=0))
        t.append(Message('note_off', channel=0, note=note, velocity=0, time=480))
    t.append(MetaMessage('end_of_track', time=0))
    return f


if __name__ == '__main__':
    song().save(sys.argv[1] if len(sys.argv) > 1 else 'song.mid')
