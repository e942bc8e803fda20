#!/usr/bin/python3
"""The web page's screenshots in docs/, desktop and narrow, taken in Debian's
headless Chromium with docs/song-setup.txt opened.

usage: screenshots.py PAGE SETUP DOCS
"""
import base64
import os
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

#        file                     width  height  mobile
SHOTS = [("web-page.png",          1280,   900,  False),
         ("web-page-narrow.png",    360,  1200,  True)]


def main():
    page, setup, docs = sys.argv[1:4]
    options = webdriver.ChromeOptions()
    for a in ("--headless=new", "--disable-gpu", "--hide-scrollbars", "--force-color-profile=srgb"):
        options.add_argument(a)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root with its sandbox
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        for name, width, height, mobile in SHOTS:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
            driver.get("file://" + os.path.abspath(page))
            while driver.execute_script("return document.body.dataset.ready") != "1":
                time.sleep(0.02)
            driver.find_element(By.ID, "open-setup-file").send_keys(os.path.abspath(setup))
            while "song-setup" not in driver.find_element(By.ID, "setup-name").text:
                time.sleep(0.02)
            time.sleep(0.3)  # painted
            shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
            with open(os.path.join(docs, name), "wb") as f:
                f.write(base64.b64decode(shot["data"]))
            print("docs/" + name)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
