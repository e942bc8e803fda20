// Songs written and read by mido, a MIDI file library no one here wrote
// (Debian's python3-mido, through /usr/bin/python3).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/command_run.h"

namespace zpxg::testing {

// Python that fills `f`, a mido.MidiFile, with `MidiTrack`, `Message` and
// `MetaMessage` at hand; MakeSong saves it, through `post(data)` when the
// code defines one (for bytes that mido does not write, such as a chunk of
// another type).
inline std::string MakeSong(const ScratchFolder& scratch, const std::string& name, const std::string& build) {
    const std::string script = scratch.File(name + ".make.py");
    const std::string song = scratch.File(name);
    WriteFile(script,
              "import io, sys\n"
              "from mido import MidiFile, MidiTrack, Message, MetaMessage\n"
              "post = lambda data: data\n" +
                  build +
                  "\nout = io.BytesIO()\n"
                  "f.save(file=out)\n"
                  "open(sys.argv[1], 'wb').write(post(out.getvalue()))\n");
    const HostRun made = RunCommand("/usr/bin/python3 " + script + " " + song);
    EXPECT_EQ(made.status, 0) << "python3-mido is needed (scripts/install-deps.sh): " << made.err;
    return song;
}

// mido's reading of a file: its type, division and tracks, then one line an
// event, "TRACK TICK EVENT" with the tick from the track's start. With
// `leadIn`, the events as they stand after the song moves that many ticks
// later: all but the meta events at tick 0 that describe the song (tempo,
// time and key signature, names, copyright, SMPTE offset, channel prefix,
// port), which stay and come first. Events in `dropped` (as mido prints
// them, "TRACK TICK EVENT" before the move) are left out. With `setupSyx`,
// a .syx file of messages, the first track's SysEx events that hold them,
// in their order, are left out of the track and listed last as "setup TICK
// HEX".
inline std::vector<std::string> MidoEvents(const ScratchFolder& scratch, const std::string& song, uint64_t leadIn = 0,
                                           const std::vector<std::string>& dropped = {},
                                           const std::string& setupSyx = "") {
    const std::string script = scratch.File("mido_events.py");
    const std::string droppedFile = scratch.File("mido_dropped.txt");
    std::string droppedText;
    for (const std::string& d : dropped) droppedText += d + "\n";
    WriteFile(droppedFile, droppedText);
    WriteFile(script, R"(import sys, mido
STAYS = {'copyright', 'track_name', 'instrument_name', 'device_name', 'channel_prefix', 'midi_port',
         'set_tempo', 'smpte_offset', 'time_signature', 'key_signature'}
PROGRAM_NAME = 0x08  # a name mido has no type for
f = mido.MidiFile(sys.argv[1])
lead_in = int(sys.argv[2])
dropped = set(open(sys.argv[3]).read().splitlines())
setup = []
if len(sys.argv) > 4:
    message = []
    for byte in open(sys.argv[4], 'rb').read():
        message.append(byte)
        if byte == 0xF7:
            setup.append(message[1:])  # the bytes after F0
            message = []
placed = []
print('type', f.type, 'ppq', f.ticks_per_beat, 'tracks', len(f.tracks))
for n, track in enumerate(f.tracks):
    now, events = 0, []
    for m in track:
        now += m.time
        text = str(m.copy(time=0))
        if n == 0 and len(placed) < len(setup) and m.type == 'sysex' and list(m.data) == setup[len(placed)][:-1]:
            placed.append('setup %d %s' % (now, ' '.join('%02x' % b for b in [0xF0] + setup[len(placed)])))
            continue
        if '%d %d %s' % (n, now, text) in dropped:
            continue
        stays = now == 0 and m.is_meta and (m.type in STAYS or getattr(m, 'type_byte', None) == PROGRAM_NAME)
        events.append((now if stays else now + lead_in, text))
    events.sort(key=lambda e: e[0])  # stable: what stays at 0 first
    for tick, text in events:
        print(n, tick, text)
for line in placed:
    print(line)
)");
    const HostRun r = RunCommand("/usr/bin/python3 " + script + " " + song + " " + std::to_string(leadIn) + " " +
                                 droppedFile + (setupSyx.empty() ? "" : " " + setupSyx));
    EXPECT_EQ(r.status, 0) << r.err;
    return Lines(r.out);
}

}  // namespace zpxg::testing
