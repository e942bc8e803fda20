"""What the page's tests share: Chromium headless with the network off, and
finding the page's controls as a screen reader does, by accessible name."""

import os
import shutil
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By


# A device of two MIDI ports, each an output that takes everything, and an
# input that gives what the test feeds. What the first output was sent is in
# window.standInMidi.sent, what the second was in .sent2, each with its
# timestamp; put in before the page's own scripts.
STAND_IN_MIDI = """
(() => {
  const sent = [], sent2 = [];
  const output = {id: "out-1", name: "XG test device", type: "output", state: "connected",
                  send(data, timestamp) { sent.push({data: Array.from(data), timestamp}); }};
  const output2 = {id: "out-2", name: "XG test device port 2", type: "output", state: "connected",
                   send(data, timestamp) { sent2.push({data: Array.from(data), timestamp}); }};
  const input = {id: "in-1", name: "XG test keyboard", type: "input", state: "connected", onmidimessage: null};
  const access = {sysexEnabled: true, onstatechange: null, inputs: new Map([[input.id, input]]),
                  outputs: new Map([[output.id, output], [output2.id, output2]])};
  window.standInMidi = {sent, sent2, feed(bytes) { input.onmidimessage && input.onmidimessage({data: new Uint8Array(bytes)}); }};
  Object.defineProperty(Navigator.prototype, "requestMIDIAccess", {configurable: true,
    value: (options) => options && options.sysex ? Promise.resolve(access)
                                                 : Promise.reject(new DOMException("no SysEx", "SecurityError"))});
})();
"""


def run_tests(scope):
    """A test file's own run: the command line's PAGE and ZPHOST into the
    file's globals `scope`, then its tests, the words after them going to
    unittest."""
    if len(sys.argv) < 3:
        sys.exit(scope["__doc__"])
    scope["PAGE"], scope["ZPHOST"] = sys.argv[1], os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


def offline_chromium(downloads, window="1280,1000"):
    """Debian's Chromium, headless, offline, with downloads going to `downloads`."""
    options = webdriver.ChromeOptions()
    for a in ("--headless=new", "--disable-gpu", "--window-size=" + window):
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

    def use_stand_in_midi(self):
        """STAND_IN_MIDI in each page this test loads from now on."""
        identifier = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                 {"source": STAND_IN_MIDI})["identifier"]
        self.addCleanup(self.driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": identifier})

    def page_with_live_on(self):
        """The page loaded anew with the stand-in MIDI device, "Live" ticked."""
        self.use_stand_in_midi()
        self.setUp()
        live = self.named("Live", kind="input")
        self.wait_for(live.is_enabled, "the MIDI output is there")
        live.click()

    def heard_while_held(self, slider):
        """What the stand-in's first output is sent while `slider` is taken
        and moved, and held: at least one message. let_go() ends it."""
        ActionChains(self.driver).click_and_hold(slider).move_by_offset(20, 0).perform()
        heard = []
        self.wait_for(lambda: heard.extend(self.midi_sent()) or heard, "a dragged value is heard")
        return heard

    def let_go(self):
        ActionChains(self.driver).release().perform()

    def midi_sent(self, second=False):
        """The bytes of each message the stand-in's first (or second) output
        was sent since the last look."""
        return [bytes(m["data"]) for m in self.driver.execute_script(
            "return window.standInMidi[arguments[0]].splice(0)", "sent2" if second else "sent")]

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
