// Songs for the tests of zphost on songs, as Python that fills `f`, a
// mido.MidiFile (MakeSong in tests/mido_song.h saves it), and the setup file
// that the README documents.
#pragma once

namespace zpxg::testing {

// GM System On, XG System ON, Reverb HALL 2 and its Reverb Time 32, then a
// program change, a controller and two notes (in running status) at tick 0.
inline const char* const kOwnSetupAtTickZero = R"(f = MidiFile(type=0, ticks_per_beat=96)
t = MidiTrack(); f.tracks.append(t)
t += [MetaMessage('track_name', name='own setup'), MetaMessage('set_tempo', tempo=600000),
      MetaMessage('time_signature', numerator=3, denominator=4),
      Message('sysex', data=[0x7E, 0x7F, 0x09, 0x01]),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00]),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x01]),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x20]),
      Message('program_change', program=1), Message('control_change', control=7, value=90),
      Message('note_on', note=60, velocity=100), Message('note_on', note=64, velocity=100),
      Message('note_off', note=60, time=96), Message('note_off', note=64)]
)";

// Format 1 in 6/8: a tempo track with three tempi, a part with notes from
// tick 0, a part with an XG change in its middle.
inline const char* const kSeveralTempi = R"(f = MidiFile(type=1, ticks_per_beat=480)
c = MidiTrack(); f.tracks.append(c)
c += [MetaMessage('copyright', text='none'), MetaMessage('key_signature', key='Bb'),
      MetaMessage('time_signature', numerator=6, denominator=8), MetaMessage('set_tempo', tempo=500000),
      MetaMessage('set_tempo', tempo=400000, time=240), MetaMessage('marker', text='B', time=240),
      MetaMessage('set_tempo', tempo=600000, time=240)]
p = MidiTrack(); f.tracks.append(p)
p += [MetaMessage('track_name', name='keys'), Message('note_on', note=50, velocity=70),
      Message('note_on', note=57, velocity=70, time=0), Message('note_on', note=50, velocity=0, time=480),
      Message('note_on', note=57, velocity=0), Message('pitchwheel', pitch=-200, time=10)]
q = MidiTrack(); f.tracks.append(q)
q += [Message('control_change', channel=9, control=0, value=0, time=1440),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x05, 0x00], time=5),
      Message('note_on', channel=9, note=36, velocity=127, time=5), Message('note_off', channel=9, note=36, time=60)]
)";

// A song with its setup in ticks 0 to 60 and its first note at 1920 (120
// BPM, no tempo event), and XG changes after that.
inline const char* const kSetupThenABar = R"(f = MidiFile(type=1, ticks_per_beat=480)
c = MidiTrack(); f.tracks.append(c)
c += [MetaMessage('track_name', name='setup first')]
p = MidiTrack(); f.tracks.append(p)
p += [Message('sysex', data=[0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00]),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x01], time=48),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x20], time=4),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x20, 0x41, 0x02], time=4),
      Message('program_change', program=20, time=44), Message('note_on', note=70, velocity=90, time=1820),
      Message('note_off', note=70, time=240),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x03, 0x00], time=10),
      Message('sysex', data=[0x7E, 0x7F, 0x09, 0x01], time=10)]
)";

// No setup of its own, a note at tick 0, and a chunk of another type after
// the tracks, where mido passes over it.
inline const char* const kPlainWithAChunk = R"(f = MidiFile(type=0, ticks_per_beat=120)
t = MidiTrack(); f.tracks.append(t)
t += [MetaMessage('set_tempo', tempo=500000), Message('note_on', note=48, velocity=64),
      Message('note_off', note=48, time=120)]
post = lambda data: data + b'XFKM' + (4).to_bytes(4, 'big') + b'\x01\x02\x03\x04'
)";

// A setup in two tracks of format 1, interleaved at one tick: Variation
// DELAY LCR and its two-byte Lch Delay in the first, Detune of part 5 and
// Dry Level of part 10 in the second; the first note at tick 254.
inline const char* const kSetupInTwoTracks = R"(f = MidiFile(type=1, ticks_per_beat=240)
c = MidiTrack(); f.tracks.append(c)
c += [MetaMessage('set_tempo', tempo=750000), MetaMessage('time_signature', numerator=2, denominator=4),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00]),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x05, 0x00], time=20),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x18, 0x35], time=2),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x5A, 0x00], time=2)]
p = MidiTrack(); f.tracks.append(p)
p += [Message('sysex', data=[0x43, 0x10, 0x4C, 0x08, 0x04, 0x09, 0x07, 0x0B], time=22),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x08, 0x09, 0x11, 0x40], time=2),
      Message('program_change', channel=4, program=30, time=10),
      Message('note_on', channel=4, note=40, velocity=90, time=220), Message('note_off', channel=4, note=40, time=120),
      Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x5A, 0x01], time=10)]
)";

inline const char* const kDocumentedSetup =
    "\"XG System ON\"\n"
    "\"Reverb Parameter\" --type \"ROOM 1\" --text 1=1.0\n"
    "\"Variation Parameter\" --type \"DELAY LCR\" --set 1=0 --edit 3=tempo=96,note=L8 --text 10=D=W\n"
    "Detune --text 0=-0.5 --part 3\n";

}  // namespace zpxg::testing
