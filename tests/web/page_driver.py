"""What the page's tests share: Chromium headless with the network off, and
finding the page's controls as a screen reader does, by accessible name."""

import os
import shutil
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By


def offline_chromium(downloads):
    """Debian's Chromium, headless, offline, with downloads going to `downloads`."""
    options = webdriver.ChromeOptions()
    for a in ("--headless=new", "--disable-gpu", "--window-size=1280,1000"):
        options.add_argument(a)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root with its sandbox
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                           {"offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


class PageCase(unittest.TestCase):
    """A test of the page in `self.driver`; CONTROLS is what `named` looks among."""
    CONTROLS = "input, select, textarea, button, fieldset, pre, form, dialog"
    WAIT_SECONDS = 10


    def wait_for(self, check, what, seconds=None):
        end = time.time() + (seconds or self.WAIT_SECONDS)
        while time.time() < end:
            if check():
                return
            time.sleep(0.02)
        self.fail("timed out waiting until " + what)

    def named(self, name, within=None, kind=None):
        """The one control whose accessible name is `name`, inside `within`."""
        scope = within or self.driver
        found = [e for e in scope.find_elements(By.CSS_SELECTOR, kind or self.CONTROLS)
                 if e.accessible_name == name]
        self.assertEqual(len(found), 1, f"one control named {name!r}, found {len(found)}")
        return found[0]


class OwnChromium(PageCase):
    """Tests that share one offline Chromium, its downloads in a scratch folder
    named after FOLDER_PREFIX, both gone when the tests end."""
    FOLDER_PREFIX = "zpxg-page-"

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix=cls.FOLDER_PREFIX)
        cls.downloads = os.path.join(cls.folder, "downloads")
        os.mkdir(cls.downloads)
        cls.driver = offline_chromium(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)
