#!/usr/bin/python3
"""A long song opened in the web page in headless Chromium, against zphost
natively in the same run: from the file chosen to its XG changes listed and
its setup made the steps (the page's decode and decode --format setup, in its
Worker), against `zphost decode SONG` and `zphost decode SONG --format setup`
(target 1 s), and the longest frame meanwhile (target 100 ms): the longest
animation frame Chromium reports, and the longest gap between two frames.

usage: web_song.py PAGE ZPHOST SONG RUNS
"""
import os
import statistics
import subprocess
import sys
import time

from web_page import browser, open_page


# The longest frame from now on: long animation frames (over 50 ms) as
# Chromium reports them, and the gaps between frames.
LONG_FRAMES = """
    const seen = window.longFrames = {frame: 0, gap: 0, stop: false};
    const kind = PerformanceObserver.supportedEntryTypes.includes('long-animation-frame') ? 'long-animation-frame'
                                                                                         : 'longtask';
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) seen.frame = Math.max(seen.frame, e.duration);
    }).observe({type: kind});
    let last = performance.now();
    const tick = (now) => {
      seen.gap = Math.max(seen.gap, now - last);
      last = now;
      if (!seen.stop) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);"""


def main():
    page, zphost, song, runs = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3]), int(sys.argv[4])
    driver = browser()
    opened, frames = [], []
    try:
        for _ in range(runs):
            open_page(driver, page)
            end = time.time() + 30
            while driver.execute_script("return document.body.dataset.songCore") is None:
                if time.time() > end:
                    sys.exit("web_song.py: the page's song core did not start")
                time.sleep(0.005)
            driver.execute_script(LONG_FRAMES)
            driver.find_element("id", "open-song-file").send_keys(song)
            end = time.time() + 120
            while driver.execute_script("return page.state.timings.songOpen") is None:
                if time.time() > end:
                    sys.exit("web_song.py: the song did not open")
                time.sleep(0.005)
            opened.append(driver.execute_script("return page.state.timings.songOpen"))
            # The frame that shows the steps counts too.
            frames.append(driver.execute_async_script("""
                const done = arguments[0];
                requestAnimationFrame(() => setTimeout(() => {
                  window.longFrames.stop = true;
                  done(window.longFrames);
                }, 0));"""))
        where = driver.execute_script("return document.body.dataset.songCore")
    finally:
        driver.quit()
    native = []
    for _ in range(runs):
        start = time.perf_counter()
        for extra in ([], ["--format", "setup"]):
            subprocess.run([zphost, "decode", song, *extra], check=True, capture_output=True)
        native.append((time.perf_counter() - start) * 1000)
    page_ms, native_ms = statistics.median(opened), statistics.median(native)
    print(f"web page: a {os.path.getsize(song) / 1e6:.1f} MB song opened, listed and made the steps, "
          f"{page_ms:.0f} ms in a {where} (zphost decode and decode --format setup natively {native_ms:.0f} ms; "
          f"{page_ms / native_ms:.1f}x; target 1000 ms: {page_ms / 1000:.2f}x)")
    frame = statistics.median(max(f["frame"], f["gap"]) for f in frames)
    print(f"web page: the longest frame while the song opened {frame:.0f} ms (target 100 ms: {frame / 100:.2f}x; "
          f"longest animation frame {statistics.median(f['frame'] for f in frames):.0f} ms, "
          f"longest gap between frames {statistics.median(f['gap'] for f in frames):.0f} ms; medians of {runs})")


if __name__ == "__main__":
    main()
