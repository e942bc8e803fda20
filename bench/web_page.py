#!/usr/bin/python3
"""The web page measured in Debian's headless Chromium, each figure beside
its native counterpart taken in the same run:

  - the size of the one file;
  - the time from opening the file to the first list shown, against
    `zphost info` run natively;
  - one edit's time, from a value typed into a field to the bytes shown, on
    the benchmark's setup, docs/song-setup.txt and a setup of 300 steps;
  - the core's time to generate every group's list (each effect block with
    each of its types) in WebAssembly, against the same core natively
    (goal: within 3 times).

usage: web_page.py PAGE ZPHOST CORE_RUNNER RUNS [SONG_SETUP]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from page_driver import offline_chromium  # noqa: E402  (the page's tests' own Chromium)

_downloads = tempfile.TemporaryDirectory(prefix="zpxg-bench-")


def browser(window="1280,1000"):
    """Chromium as the page's tests start it: headless, offline, the window they use unless told."""
    return offline_chromium(_downloads.name, window)


def open_page(driver, page):
    driver.get("file://" + os.path.abspath(page))
    end = time.time() + 30
    while driver.execute_script("return document.body.dataset.ready") != "1":
        if time.time() > end:
            sys.exit("web_page.py: the page did not start")
        time.sleep(0.005)


def every_list(driver):
    """A setup of every group, each effect block once with each of its types."""
    groups = driver.execute_script(
        "return JSON.parse(page.state.calls.text(page.state.calls.run({words: ['groups']}).out)).groups")
    quote = lambda word: '"' + word.replace("\\", "\\\\").replace('"', '\\"') + '"'
    # XG System ON may only open a setup.
    groups.sort(key=lambda g: not g["reset"])
    lines = []
    for g in groups:
        for t in (g["types"]["lines"] if g["types"] else [None]):
            lines.append(quote(g["name"]) + (" --type " + quote(t) if t else ""))
    return "\n".join(lines) + "\n"


def median_ms(samples):
    return statistics.median(samples)


# A value typed into a field of the step at `line`, timed to the frame that
# shows the step's new bytes ("shown"), and the edit's own work in that time:
# its script and the frame's rendering, without the wait for the display's
# next frame ("work"), which is what a frame of 16 ms has to hold.
EDIT = """
    const [text, line, runs, done] = arguments, shown = [], work = [];
    document.getElementById('setup').value = text;
    page.refresh();
    const frame = () => new Promise((r) => requestAnimationFrame(() => {
      const drawing = performance.now();
      setTimeout(() => r(drawing), 0);
    }));
    (async () => {
      await frame();
      for (let k = 0; k < runs; k++) {
        const field = document.querySelectorAll('#step-' + line + ' input')[2];
        const revision = document.body.dataset.revision;
        const start = performance.now();
        field.value = ['1.0', '2.0', '3.0'][k % 3];
        field.dispatchEvent(new Event('change'));
        const typed = performance.now();
        const drawing = await frame();
        const end = performance.now();
        if (document.body.dataset.revision === revision) return done('the edit was not taken: ' + field.id);
        shown.push(end - start);
        work.push(typed - start + end - drawing);
      }
      done({shown, work});
    })();"""


def many_steps(count):
    """A setup of `count` steps: the reset, then reverb, part and variation steps in turn."""
    steps = ['"Reverb Parameter" --type "ROOM 1"', "Detune --part {}", '"Variation Parameter" --type "DELAY LCR"']
    return '"XG System ON"\n' + "".join(steps[k % 3].format(k % 16 + 1) + "\n" for k in range(count - 1))


def time_edits(driver, name, text, line, runs, target):
    timed = driver.execute_async_script(EDIT, text, line, runs)
    if isinstance(timed, str):
        sys.exit("web_page.py: " + name + ": " + timed)
    shown, work = median_ms(timed["shown"]), median_ms(timed["work"])
    print(f"web page one edit, {name}: typed to bytes shown {shown:.1f} ms, its work {work:.1f} ms "
          f"(target {target} ms: {work / target:.2f}x; median of {runs})")


def main():
    page, zphost, runner, runs = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3]), int(sys.argv[4])
    song_setup = sys.argv[5] if len(sys.argv) > 5 else ""
    print(f"web page: {os.path.getsize(page) / 1024:.0f} KiB in one file ({page})")
    driver = browser()
    try:
        opened, info = [], []
        for _ in range(runs):
            open_page(driver, page)
            opened.append(driver.execute_script("return page.state.timings.firstListShown"))
            start = time.perf_counter()
            subprocess.run([zphost, "info"], check=True, capture_output=True)
            info.append((time.perf_counter() - start) * 1000)
        print(f"web page opened to its first list {median_ms(opened):.0f} ms "
              f"(target 300 ms: {median_ms(opened) / 300:.2f}x; "
              f"zphost info natively {median_ms(info):.1f} ms; {median_ms(opened) / median_ms(info):.0f}x)")

        # Line 2 of the benchmark's setup and line 4 of docs/song-setup.txt
        # are reverb steps; line 152 of the long setup is one.
        time_edits(driver, "the benchmark's setup", '"XG System ON"\n"Reverb Parameter" --type "ROOM 1"\n', 2,
                   runs * 4, 16)
        if song_setup:
            with open(song_setup) as f:
                time_edits(driver, os.path.basename(song_setup), f.read(), 4, runs * 4, 16)
        time_edits(driver, "a setup of 300 steps", many_steps(300), 152, runs * 2, 100)

        setup = every_list(driver)
        wasm = driver.execute_script("""
            const text = arguments[0], runs = arguments[1], times = [];
            for (let k = 0; k < runs; k++) {
              const start = performance.now();
              const reply = page.state.calls.run({words: ['setup', 'lists.txt', '--format', 'hex'],
                                                  files: {'lists.txt': text}});
              times.push(performance.now() - start);
              if (reply.status !== 0) return reply.err;
            }
            return times;""", setup, runs * 2)
        if isinstance(wasm, str):
            sys.exit("web_page.py: the core refused the setup of every list: " + wasm)
    finally:
        driver.quit()
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "lists.txt")
        with open(path, "w") as f:
            f.write(setup)
        done = subprocess.run([runner, str(runs * 2), "--file", "lists.txt", path, "setup", "lists.txt", "--format", "hex"],
                              cwd=folder, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit("web_page.py: the native core refused the setup of every list: " + done.stderr)
        native = float(done.stderr.split("median-us ")[-1]) / 1000
    steps = setup.count("\n")
    print(f"core: every group's list ({steps} lists) in WebAssembly/natively {median_ms(wasm) / native:.2f}x "
          f"(goal 3x; WebAssembly {median_ms(wasm):.1f} ms, natively {native:.1f} ms)")


if __name__ == "__main__":
    main()
