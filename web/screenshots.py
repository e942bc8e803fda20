#!/usr/bin/python3
"""The web page's screenshots in docs/, taken in Debian's headless Chromium:
desktop and narrow with docs/song-setup.txt opened, and the Parts view with
docs/song.mid opened.

usage: screenshots.py PAGE SETUP SONG DOCS
"""
import base64
import os
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

#        file                     width  height  mobile  shows
SHOTS = [("web-page.png",          1280,   900,  False,  "setup"),
         ("web-page-narrow.png",    360,  1200,  True,   "setup"),
         ("web-page-parts.png",    1600,  1000,  False,  "parts")]


def wait(check):
    end = time.time() + 30
    while not check():
        if time.time() > end:
            sys.exit("screenshots.py: the page did not get there")
        time.sleep(0.02)


def open_file(driver, field, path, shown_in):
    driver.find_element(By.ID, field).send_keys(os.path.abspath(path))
    name = os.path.splitext(os.path.basename(path))[0]
    wait(lambda: name in driver.find_element(By.ID, shown_in).text)


def main():
    page, setup, song, docs = sys.argv[1:5]
    options = webdriver.ChromeOptions()
    for a in ("--headless=new", "--disable-gpu", "--hide-scrollbars", "--force-color-profile=srgb"):
        options.add_argument(a)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root with its sandbox
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        for name, width, height, mobile, shows in SHOTS:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
            driver.get("file://" + os.path.abspath(page))
            wait(lambda: driver.execute_script("return document.body.dataset.ready") == "1")
            if shows == "setup":
                open_file(driver, "open-setup-file", setup, "setup-name")
            else:
                open_file(driver, "open-song-file", song, "song-name")
                drawn = driver.execute_script("return document.body.dataset.partsRevision || ''")
                driver.find_element(By.ID, "show-parts").click()
                wait(lambda: driver.execute_script("return document.body.dataset.partsRevision || ''") != drawn)
            time.sleep(0.3)  # painted
            shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
            with open(os.path.join(docs, name), "wb") as f:
                f.write(base64.b64decode(shot["data"]))
            print("docs/" + name)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
