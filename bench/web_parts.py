#!/usr/bin/python3
"""The web page's Parts view measured in Debian's headless Chromium: a song
of 16 parts, each given its voice and mixer by XG messages and again by
channel messages, opened; then the view drawn anew, from asking the core
for the values in force to the frame that shows them in the window (target
50 ms: the cards in view come first, the others in the next frame, which
the run checks), and to every part's card drawn; and one slider's edit to
the view drawn again (the cards take their new values in place).

usage: web_parts.py PAGE RUNS
"""
import os
import statistics
import sys
import tempfile
import time

import mido

from web_page import browser

TARGET_MS = 50


def sixteen_part_song(path):
    """XG System ON, then for each part its voice, Volume, Pan and sends by
    Multi Part messages, and Volume, Pan and a Program Change on its channel."""
    mid = mido.MidiFile(type=0, ticks_per_beat=480)
    track = mido.MidiTrack()
    mid.tracks.append(track)
    track.append(mido.Message("sysex", data=[0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00]))
    for p in range(16):
        for low, value in ((0x01, 0), (0x02, 0), (0x03, p * 8), (0x0B, 90 + p), (0x0E, 20 + p * 5), (0x13, 30 + p),
                           (0x12, p), (0x18, 60 + p)):
            track.append(mido.Message("sysex", data=[0x43, 0x10, 0x4C, 0x08, p, low, value]))
    for c in range(16):
        track.append(mido.Message("control_change", channel=c, control=7, value=100 - c))
        track.append(mido.Message("control_change", channel=c, control=10, value=64 + c))
        track.append(mido.Message("program_change", channel=c, program=(c * 8 + 1) % 128))
    for c in range(16):
        track.append(mido.Message("note_on", channel=c, note=60, velocity=90, time=480 if c == 0 else 0))
    track.append(mido.Message("note_off", channel=0, note=60, velocity=0, time=480))
    mid.save(path)


def wait(driver, script, what):
    end = time.time() + 30
    while not driver.execute_script(script):
        if time.time() > end:
            sys.exit("web_parts.py: timed out waiting until " + what)
        time.sleep(0.005)


def main():
    page, runs = sys.argv[1], int(sys.argv[2])
    driver = browser("1600,1000")  # two columns of cards
    try:
        with tempfile.TemporaryDirectory() as folder:
            song = os.path.join(folder, "parts16.mid")
            sixteen_part_song(song)
            driver.get("file://" + os.path.abspath(page))
            wait(driver, "return document.body.dataset.ready === '1' && !!document.body.dataset.songCore", "the page starts")
            driver.find_element("id", "open-song-file").send_keys(song)
            wait(driver, "return document.body.dataset.songRevision === '1' && !document.body.dataset.songBusy",
                 "the song opens")
        driver.find_element("id", "show-parts").click()
        wait(driver, "return !!document.body.dataset.partsRevision", "the parts are drawn")
        times = driver.execute_async_script("""
            const [runs, done] = arguments, shown = [], draws = [], edits = [], drawOnly = [];
            const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
            const drawn = (before) => new Promise((r) => {
              const check = () => document.body.dataset.partsRevision !== before ? r() : setTimeout(check, 0);
              check();
            });
            // The cards not yet drawn come after the last one drawn: they are
            // out of the window when it ends a row whose bottom is below it.
            const inViewDrawn = () => {
              const grid = document.querySelector('#parts-list .parts-grid');
              const cards = [...grid.children];
              if (cards.length === 16) return true;
              const columns = getComputedStyle(grid).gridTemplateColumns.split(' ').length;
              const row = cards.slice(-columns).map((c) => c.getBoundingClientRect().bottom);
              return cards.length % columns === 0 && Math.max(...row) >= window.innerHeight;
            };
            (async () => {
              for (let k = 0; k < runs; k++) {
                // Drawn anew, as when the view is first shown for the song.
                document.getElementById('parts-list').replaceChildren();
                const before = document.body.dataset.partsRevision;
                delete page.state.timings.partsShownAt;
                const start = performance.now();
                await parts.update();
                await frame();
                // The page's cards out of view are drawn in the first task
                // after that frame, which notes when it began.
                shown.push((page.state.timings.partsShownAt ?? performance.now()) - start);
                drawOnly.push(page.state.timings.partsDraw);
                if (!inViewDrawn()) return done({failed: 'the frame that shows the view left cards in the window undrawn'});
                await drawn(before);
                await frame();
                draws.push(performance.now() - start);
              }
              for (let k = 0; k < runs; k++) {
                const field = document.getElementById('part-5-11');
                const before = document.body.dataset.partsRevision;
                const start = performance.now();
                field.value = String(80 + (k % 3));
                field.dispatchEvent(new Event('change'));
                await drawn(before);
                await frame();
                edits.push(performance.now() - start);
              }
              done({shown, draws, edits, drawOnly});
            })();""", runs)
    finally:
        driver.quit()
    if "failed" in times:
        sys.exit("web_parts.py: " + times["failed"])
    shown = statistics.median(times["shown"])
    print(f"parts view of a 16-part song, asked and drawn to the frame that shows it: {shown:.1f} ms "
          f"(target {TARGET_MS} ms: {shown / TARGET_MS:.2f}x; the drawing's script alone "
          f"{statistics.median(times['drawOnly']):.1f} ms)")
    print(f"parts view of a 16-part song, asked and every part's card drawn: {statistics.median(times['draws']):.1f} ms")
    print(f"parts view, one slider's edit to the view drawn again: {statistics.median(times['edits']):.1f} ms "
          f"(median of {len(times['edits'])})")


if __name__ == "__main__":
    main()
