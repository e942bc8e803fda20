#!/usr/bin/python3
"""Setups written by zphost, rendered by TiMidity++ and measured.

Each check is a setup file and a measurement of the WAV that TiMidity++
renders from it: the song is the setup followed by a short click on part 1
one second in, and a silent note near the end that keeps the tail. Every
render is made twice and must come out byte-identical.

Run by scripts/test-timidity.sh, which builds the preload library and the
configuration, under Debian's own python3 (for mido and numpy).
"""
import argparse
import os
import struct
import subprocess
import sys
import wave
import zlib

import mido
import numpy as np

RATE = 44100
CLICK_SECONDS = 1.0
CLICK_PROGRAM = 115  # a woodblock: short, broadband
SILENT_CHANNEL = 15  # part 16, which no setup here touches

failures = []


def check(name, ok, detail):
    print(f"timidity: {name}: {'ok' if ok else 'FAILED'} ({detail})")
    if not ok:
        failures.append(name)


class Renderer:
    def __init__(self, zphost, preload, config, work):
        self.zphost, self.preload, self.config, self.work = zphost, preload, config, work
        self.count = 0

    def setup_mid(self, name, steps):
        path = os.path.join(self.work, name)
        with open(path + ".setup", "w") as f:
            f.write(steps)
        subprocess.run([self.zphost, "setup", path + ".setup", "--format", "mid", "-o", path + ".mid"],
                       check=True, stderr=subprocess.DEVNULL)
        return path + ".mid"

    def song(self, name, steps, reverb_send=None):
        """The setup, then the click at one second and the silent note;
        `reverb_send` sets part 1's reverb send (controller 91) first."""
        setup = mido.MidiFile(self.setup_mid(name + "-setup", steps))
        tpb = setup.ticks_per_beat
        track = mido.MidiTrack()
        end = 0
        for m in setup.tracks[0]:
            end += m.time
            if m.type != "end_of_track":
                track.append(m)
        tempo = next(m.tempo for m in setup.tracks[0] if m.type == "set_tempo")
        click = int(round(CLICK_SECONDS * 1e6 / tempo * tpb))
        assert click > end, "the setup runs past the click"
        track.append(mido.Message("program_change", channel=0, program=CLICK_PROGRAM, time=click - end))
        if reverb_send is not None:
            track.append(mido.Message("control_change", channel=0, control=91, value=reverb_send, time=0))
        track.append(mido.Message("note_on", channel=0, note=72, velocity=120, time=0))
        track.append(mido.Message("note_off", channel=0, note=72, velocity=0, time=tpb // 50))
        track.append(mido.Message("note_on", channel=SILENT_CHANNEL, note=60, velocity=1, time=tpb * 5))
        track.append(mido.Message("note_off", channel=SILENT_CHANNEL, note=60, velocity=0, time=tpb // 4))
        track.append(mido.MetaMessage("end_of_track", time=0))
        song = mido.MidiFile(type=0, ticks_per_beat=tpb)
        song.tracks.append(track)
        path = os.path.join(self.work, name + ".mid")
        song.save(path)
        return path

    def own_song(self, name):
        """A song of its own, made without zphost: part 1's click at tick 0
        (its program change there too), the silent note later; 4/4 at 120
        BPM, so that a bar lasts two seconds."""
        tpb = 480
        track = mido.MidiTrack()
        track.append(mido.MetaMessage("set_tempo", tempo=500000, time=0))
        track.append(mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0))
        track.append(mido.Message("program_change", channel=0, program=CLICK_PROGRAM, time=0))
        track.append(mido.Message("note_on", channel=0, note=72, velocity=120, time=0))
        track.append(mido.Message("note_off", channel=0, note=72, velocity=0, time=tpb // 50))
        track.append(mido.Message("note_on", channel=SILENT_CHANNEL, note=60, velocity=1, time=tpb * 5))
        track.append(mido.Message("note_off", channel=SILENT_CHANNEL, note=60, velocity=0, time=tpb // 4))
        song = mido.MidiFile(type=0, ticks_per_beat=tpb)
        song.tracks.append(track)
        path = os.path.join(self.work, name + ".mid")
        song.save(path)
        return path

    def into(self, name, steps, song):
        """The setup put into `song` with --into."""
        path = os.path.join(self.work, name)
        with open(path + ".setup", "w") as f:
            f.write(steps)
        subprocess.run([self.zphost, "setup", path + ".setup", "--into", song, "-o", path + ".mid"],
                       check=True, stderr=subprocess.DEVNULL)
        return path + ".mid"

    def render(self, name, steps, reverb_send=None):
        """Samples (frames x 2, float), the log, the WAV's bytes."""
        return self.render_file(name, self.song(name, steps, reverb_send))

    def render_file(self, name, song):
        """A MIDI file rendered twice, as render does."""
        outputs = []
        for run in range(2):
            wav = os.path.join(self.work, f"{name}-{run}.wav")
            log = subprocess.run(["timidity", "-c", self.config, "-idvv", "--preserve-silence", "-s", str(RATE),
                                  "-Ow", "-o", wav, song], env=dict(os.environ, LD_PRELOAD=self.preload),
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=True).stdout
            with open(wav, "rb") as f:
                outputs.append((f.read(), log))
        self.count += 1
        check(f"{name} renders byte-identical twice", outputs[0][0] == outputs[1][0],
              f"{len(outputs[0][0])} bytes")
        with wave.open(os.path.join(self.work, f"{name}-0.wav")) as w:
            assert w.getframerate() == RATE and w.getnchannels() == 2
            samples = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float).reshape(-1, 2)
        return samples, outputs[0][1], outputs[0][0]


def sent_messages(mid_path):
    return [bytes(m.data) for m in mido.MidiFile(mid_path).tracks[0] if m.type == "sysex"]


# TiMidity++ maps XG reverb types onto its own reverbs and logs their number.
TIMIDITY_REVERB = {(0x01, 0x00): 3, (0x01, 0x01): 4, (0x02, 0x00): 0, (0x04, 0x00): 5}


def expected_log_lines(messages):
    """What TiMidity++ logs for each message, in its own wording and
    numbering (Variation parameters 1 to 10 counted from 0)."""
    lines = []
    for m in messages:  # the bytes between F0 and F7
        a, d = m[3:6], m[6:]
        if a[0] != 0x02 or a[1] != 0x01:
            continue
        lo = a[2]
        if lo == 0x00:
            lines.append(f"XG Set Reverb Type ({TIMIDITY_REVERB[(d[0], d[1])]})")
        elif 0x02 <= lo <= 0x0B:
            lines.append(f"Reverb Parameter {lo - 0x02 + 1} ({d[0]})")
        elif 0x10 <= lo <= 0x15:
            lines.append(f"Reverb Parameter {lo - 0x10 + 11} ({d[0]})")
        elif lo == 0x40:
            lines.append(f"Variation Type MSB ({d[0]:02d})")
        elif 0x42 <= lo <= 0x54:
            lines.append(f"Variation Parameter {(lo - 0x42) // 2} MSB ({d[0]})")
            lines.append(f"Variation Parameter {(lo - 0x42) // 2} LSB ({d[1]})")
        elif 0x70 <= lo <= 0x75:
            lines.append(f"Variation Parameter {lo - 0x70 + 11} ({d[0]})")
    return lines


def click_start(samples):
    a = np.abs(samples).max(axis=1)
    return int(np.argmax(a > 0.05 * a.max()))


def echo_lags_ms(wet, dry, channel, count):
    """The `count` strongest copies of the dry click in the wet render, as
    lags in ms after the dry click, by cross-correlation."""
    start = click_start(dry)
    click = dry[start:start + int(0.02 * RATE), channel]
    window = wet[start:start + int(1.6 * RATE) + len(click), channel]
    corr = np.correlate(window, click, mode="valid")
    lags = []
    for i in np.argsort(corr)[::-1]:
        if all(abs(i - k) > int(0.005 * RATE) for k in lags):
            lags.append(int(i))
        if len(lags) == count:
            break
    return sorted(k * 1000.0 / RATE for k in lags)


def decay_ms(samples, without_reverb, drop_db=30.0):
    """The reverb alone (the render less one without reverb send): from its
    loudest 10 ms until its level stays drop_db below that."""
    start = click_start(without_reverb)
    mono = (samples - without_reverb)[start:].mean(axis=1)
    hop = int(0.01 * RATE)
    energy = np.array([np.sum(mono[i:i + hop] ** 2) + 1e-9 for i in range(0, len(mono) - hop, hop)])
    level = 10 * np.log10(energy)
    peak = int(np.argmax(level))
    above = np.nonzero(level > level[peak] - drop_db)[0]
    return (above[-1] - peak) * 10.0


def high_share(samples, cutoff=2000.0):
    start = click_start(samples)
    mono = samples[start:start + int(0.5 * RATE)].mean(axis=1)
    power = np.abs(np.fft.rfft(mono)) ** 2
    freqs = np.fft.rfftfreq(len(mono), 1.0 / RATE)
    return power[freqs > cutoff].sum() / power.sum()


def delay_lcr_lags(r, name, steps, dry, expected, wet=None):
    """Lch, Rch, Cch measured: left holds Lch and Cch, right Rch and Cch."""
    if wet is None:
        wet, _, _ = r.render(name, steps)
    left = echo_lags_ms(wet, dry, 0, 2)
    right = echo_lags_ms(wet, dry, 1, 2)
    want_left = sorted([expected[0], expected[2]])
    want_right = sorted([expected[1], expected[2]])
    worst = max(abs(a - b) for a, b in zip(left + right, want_left + want_right))
    check(f"{name} echo lags", worst <= 0.2,
          f"left {left} want {want_left}, right {right} want {want_right} ms, worst {worst:.3f} ms")
    return wet, left, right


def note_ms(tempo, beats):
    return round(60000.0 / tempo * beats, 1)


def write_png(path, wet, dry, left, right):
    """Both channels from 10 ms before the dry click to 190 ms after it: the
    time of the dry click in black, each measured echo lag in green."""
    width, height, margin = 900, 360, 20
    start = click_start(dry)
    span = int(0.2 * RATE)
    image = np.full((height, width, 3), 255, dtype=np.uint8)
    for row, (channel, lags, colour) in enumerate(((0, left, (200, 30, 30)), (1, right, (30, 60, 200)))):
        top = margin + row * (height // 2)
        mid = top + (height // 2 - 2 * margin) // 2
        half = (height // 2 - 2 * margin) // 2
        signal = wet[start - int(0.01 * RATE):start - int(0.01 * RATE) + span, channel]
        scale = np.abs(signal).max() or 1.0
        columns = np.array_split(signal, width - 2 * margin)
        for x, col in enumerate(columns):
            lo_v, hi_v = col.min() / scale, col.max() / scale
            y0, y1 = int(mid - hi_v * half), int(mid - lo_v * half)
            image[max(y0, 0):y1 + 1, margin + x] = colour
        image[mid, margin:width - margin] = (160, 160, 160)
        for lag in [0.0] + list(lags):
            x = margin + int((lag + 10.0) / 200.0 * (width - 2 * margin))
            image[top:top + 2 * half, x - 1:x + 2] = (0, 170, 0) if lag else (0, 0, 0)
    raw = b"".join(b"\x00" + image[y].tobytes() for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zphost", required=True)
    parser.add_argument("--preload", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--figure", required=True)
    args = parser.parse_args()
    r = Renderer(args.zphost, args.preload, args.config, args.work)
    reset = '"XG System ON"\n'

    # The log names the reverb and Variation types and every parameter sent.
    steps = (reset + "0x0200 --type 'HALL 2' --set 1=30 --set 2=5 --set 11=13\n"
             "0x0210 --type 'DELAY LR' --text 3=250.0 --set 5=90\n")
    _, log, _ = r.render("log", steps)
    want = expected_log_lines(sent_messages(os.path.join(args.work, "log-setup.mid")))
    missing = [line for line in want if line not in log.splitlines()]
    check("log names reverb and variation types and parameters", not missing and len(want) > 20,
          f"{len(want) - len(missing)} of {len(want)} lines" + (f", missing {missing[:3]}" if missing else ""))

    # Reverb types: different renders, decay ROOM 1 < HALL 1 < PLATE.
    decays, renders = {}, {}
    unsent, _, _ = r.render("reverb-unsent", reset, reverb_send=0)
    for name in ("ROOM 1", "HALL 1", "PLATE"):
        samples, _, data = r.render("reverb-" + name.replace(" ", ""), reset + f"0x0200 --type '{name}'\n")
        decays[name], renders[name] = decay_ms(samples, unsent), data
    check("reverb types render differently", len(set(renders.values())) == 3, "three WAVs")
    check("reverb decay ROOM 1 < HALL 1 < PLATE", decays["ROOM 1"] < decays["HALL 1"] < decays["PLATE"],
          ", ".join(f"{k} {v:.0f} ms" for k, v in decays.items()))

    dry, _, dry_bytes = r.render("dry", reset)

    # Variation DELAY LCR as insertion on part 1, set by text and by the
    # delay calculator; no feedback, the centre at full level, all wet.
    common = "--set 1=0 --set 7=64 --set 8=127 --set 10=127"
    var_text = f"0x0210 --type 'DELAY LCR' {common} --text 3=50.0 --text 4=80.0 --text 5=120.0"
    wet, left, right = delay_lcr_lags(r, "variation-text", reset + var_text + " --set 2=0\n", dry, [50.0, 80.0, 120.0])
    write_png(args.figure, wet, dry, left, right)
    calc = (f"0x0210 --type 'DELAY LCR' {common} --set 2=0 --edit 3=tempo=120,note=L16 "
            "--edit 4=tempo=120,note=L8 --edit 5=tempo=90,note=L16\n")
    delay_lcr_lags(r, "variation-calculator", reset + calc, dry,
                   [note_ms(120, 0.25), note_ms(120, 0.5), note_ms(90, 0.25)])
    _, _, other_part = r.render("variation-part2", reset + var_text + " --set 2=1\n")
    check("variation on part 2 leaves part 1 bit-identical", other_part == dry_bytes, f"{len(other_part)} bytes")

    # The same setup put into a song of its own with --into: the song's
    # program change and click at tick 0 make it move a bar, two seconds,
    # later; the echoes are at the lags set.
    own = r.own_song("own-song")
    own_samples, _, _ = r.render_file("own-song", own)
    own_dry, _, _ = r.render_file("into-dry", r.into("into-dry", reset, own))
    into_wet, _, _ = r.render_file("into-variation", r.into("into-variation", reset + var_text + " --set 2=0\n", own))
    moved = (click_start(own_dry) - click_start(own_samples)) * 1000.0 / RATE
    check("--into: the song's click sounds a bar of 2000 ms later", abs(moved - 2000.0) <= 1.0,
          f"{moved:.1f} ms later")
    delay_lcr_lags(r, "into-variation", "", own_dry, [50.0, 80.0, 120.0], wet=into_wet)

    # Insertion 1: DELAY LCR through its two-byte parameter addresses, and
    # DISTORTION raising the share of energy above 2 kHz.
    ins = ("0x0220 --type 'DELAY LCR' --set 1=0 --text 2=60.0 --text 3=90.0 --text 4=130.0 "
           "--set 6=64 --set 7=127 --set 9=127\n")
    delay_lcr_lags(r, "insertion1-delay", reset + ins, dry, [60.0, 90.0, 130.0])
    distorted, _, _ = r.render("insertion1-distortion", reset + "0x0220 --type DISTORTION --set 1=0\n")
    before, after = high_share(dry), high_share(distorted)
    check("DISTORTION raises the energy above 2 kHz", after > before, f"{before:.3f} to {after:.3f}")

    print(f"timidity: {r.count} renders, each made twice")
    if failures:
        print("timidity: failed: " + ", ".join(failures), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
