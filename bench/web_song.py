#!/usr/bin/python3
"""A long song opened in the web page in headless Chromium, against zphost
natively in the same run: from the file chosen to its XG changes listed and
its setup made the steps (the page's decode and decode --format setup, in its
Worker), against `zphost decode SONG` and `zphost decode SONG --format setup`.

usage: web_song.py PAGE ZPHOST SONG RUNS
"""
import os
import statistics
import subprocess
import sys
import time

from web_page import browser, open_page


def main():
    page, zphost, song, runs = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3]), int(sys.argv[4])
    driver = browser()
    opened = []
    try:
        for _ in range(runs):
            open_page(driver, page)
            end = time.time() + 30
            while driver.execute_script("return document.body.dataset.songCore") is None:
                if time.time() > end:
                    sys.exit("web_song.py: the page's song core did not start")
                time.sleep(0.005)
            driver.find_element("id", "open-song-file").send_keys(song)
            end = time.time() + 120
            while driver.execute_script("return page.state.timings.songOpen") is None:
                if time.time() > end:
                    sys.exit("web_song.py: the song did not open")
                time.sleep(0.005)
            opened.append(driver.execute_script("return page.state.timings.songOpen"))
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
          f"{page_ms / native_ms:.1f}x)")


if __name__ == "__main__":
    main()
