#!/usr/bin/python3
"""The page's library of named setups, in Debian's headless Chromium opened
from disk with the network off: saved, listed, opened, renamed, removed,
kept across reloads (chromedriver starts each session with a fresh profile,
so a reload within the session is what shows it kept), exported and
imported as one JSON file.

usage: library_test.py PAGE ZPHOST [unittest options]
"""
import json
import os
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_driver import OwnChromium, run_tests

PAGE = None
CONTROLS = "input, select, textarea, button, fieldset, pre, form, dialog, section, ul"

WARM = '"XG System ON"\n"Reverb Parameter" --type "HALL 2"\n'
DARK = '"XG System ON"\n"Chorus Parameter" --type "Flanger 1"\n'
OTHER = '"XG System ON"\n"Master Volume"\n'
THIRD = '"XG System ON"\n"Variation Parameter" --type "DELAY LCR"\n'

# What the test's own connection does to the page's database, the page closed.
CLEAR = """
const done = arguments[arguments.length - 1];
const r = indexedDB.open("zpxg-library");
r.onupgradeneeded = () => r.result.createObjectStore("setups", {keyPath: "name"});
r.onsuccess = () => {
  const t = r.result.transaction("setups", "readwrite");
  t.objectStore("setups").clear();
  t.oncomplete = () => { r.result.close(); done("cleared"); };
};
r.onerror = () => done(String(r.error));
"""


class Library(OwnChromium):
    CONTROLS = CONTROLS
    FOLDER_PREFIX = "zpxg-library-"

    def setUp(self):
        self.driver.get("about:blank")
        self.load()
        self.assertEqual(self.driver.execute_async_script(CLEAR), "cleared")
        self.load()
        self.assertEqual(self.listed(), [])

    def load(self):
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_for(lambda: self.driver.execute_script(
            "return document.body.dataset.ready === '1' && !!document.body.dataset.library"), "the page starts")
        self.assertEqual(self.dataset("libraryStore"), "browser")

    def dataset(self, key):
        return self.driver.execute_script(f"return document.body.dataset.{key} || ''")

    # -- doing things as a person does -----------------------------------------

    def library(self):
        return self.named("Library", kind="section")

    def listed(self):
        """The names in the library, as shown, in order."""
        items = self.named("Setups in the library", kind="ul").find_elements(By.CSS_SELECTOR, "li .library-name")
        return [i.text for i in items]

    def library_done(self, action):
        before = self.dataset("library")
        action()
        self.wait_for(lambda: self.dataset("library") != before, "the library is shown anew")

    def type_setup(self, text):
        before = self.dataset("revision")
        self.named("Setup", kind="textarea").send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.DELETE, text)
        self.wait_for(lambda: self.dataset("revision") != before and not self.dataset("pending"), "the page redraws")

    def setup_text(self):
        return self.named("Setup", kind="textarea").get_attribute("value")

    def save(self, name, text):
        self.type_setup(text)
        field = self.named("Name in library", kind="input")
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, name)
        self.library_done(self.named("Save to library").click)

    def dialog(self):
        dialog = self.driver.find_element(By.ID, "library-dialog")
        self.wait_for(lambda: dialog.get_attribute("open") is not None, "the dialog opens")
        return dialog

    def answer(self, button):
        dialog = self.dialog()
        self.named(button, within=dialog, kind="button").click()
        self.wait_for(lambda: dialog.get_attribute("open") is None, "the dialog closes")

    def status(self):
        return self.driver.find_element(By.ID, "library-status").text

    def downloaded(self):
        done = lambda: [n for n in os.listdir(self.downloads) if n.endswith(".json")]
        self.wait_for(done, "the download of the library")
        path = os.path.join(self.downloads, done()[0])
        self.wait_for(lambda: os.path.getsize(path) > 0, "the download is written")
        time.sleep(0.2)
        with open(path, encoding="utf-8") as f:
            return done()[0], f.read()

    def import_file(self, name, content):
        path = os.path.join(self.folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
        self.named("Import library")
        before = self.status()
        self.driver.find_element(By.ID, "library-import-file").send_keys(path)
        self.wait_for(lambda: self.status() != before, "the import is answered")

    # -- what the library must do ----------------------------------------------

    def test_a_saved_setup_is_listed_kept_across_a_reload_and_opened(self):
        self.save("Warm hall", WARM)
        self.save("Dark room", DARK)
        self.assertEqual(self.listed(), ["Dark room", "Warm hall"])
        self.assertIn("is saved in the library", self.status())
        self.load()
        self.assertEqual(self.listed(), ["Dark room", "Warm hall"])
        # Steps kept nowhere: opening asks, and "Keep my steps" keeps them.
        self.type_setup(OTHER)
        self.named("Open Warm hall").click()
        self.answer("Keep my steps")
        self.assertEqual(self.setup_text(), OTHER)
        self.named("Open Warm hall").click()
        before = self.dataset("revision")
        self.answer("Replace my steps")
        self.wait_for(lambda: self.dataset("revision") != before, "the page redraws")
        self.assertEqual(self.setup_text(), WARM)
        self.named("Step 2: Reverb Parameter", kind="fieldset")
        self.assertEqual(self.driver.find_element(By.ID, "setup-name").text, "Warm hall.txt")
        # The steps are the library's now: opening another asks nothing.
        before = self.dataset("revision")
        self.named("Open Dark room").click()
        self.wait_for(lambda: self.dataset("revision") != before, "the page redraws")
        self.assertIsNone(self.driver.find_element(By.ID, "library-dialog").get_attribute("open"))
        self.assertEqual(self.setup_text(), DARK)

    def test_steps_kept_in_a_file_are_replaced_without_a_question(self):
        self.save("Warm hall", WARM)
        # Opened from a file: the file keeps them.
        path = os.path.join(self.folder, "dark.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(DARK)
        before = self.dataset("revision")
        self.driver.find_element(By.ID, "open-setup-file").send_keys(path)
        self.wait_for(lambda: self.dataset("revision") != before and self.setup_text() == DARK, "the file opens")
        self.named("Open Warm hall").click()
        self.wait_for(lambda: self.setup_text() == WARM, "the setup kept opens")
        # Downloaded: the download keeps them.
        self.type_setup(OTHER)
        self.named("Download setup").click()
        self.named("Open Warm hall").click()
        self.wait_for(lambda: self.setup_text() == WARM, "the setup kept opens")
        self.assertIsNone(self.driver.find_element(By.ID, "library-dialog").get_attribute("open"))
        # Changed since: asked again.
        self.type_setup(THIRD)
        self.named("Open Warm hall").click()
        self.answer("Keep my steps")
        self.assertEqual(self.setup_text(), THIRD)

    def test_saving_under_a_name_taken_asks_before_replacing(self):
        self.save("Warm hall", WARM)
        self.save("Dark room", DARK)
        self.type_setup(OTHER)
        self.named("Name in library", kind="input").send_keys(Keys.CONTROL, "a", Keys.NULL, "Warm hall")
        self.named("Save to library").click()
        self.answer("Cancel")
        self.load()
        self.named("Open Warm hall").click()  # the steps as the page starts: nothing to lose
        self.wait_for(lambda: self.setup_text() == WARM, "the setup kept opens")
        # The setup opened from the library is saved back without a question.
        self.type_setup(THIRD)
        self.assertEqual(self.named("Name in library", kind="input").get_attribute("value"), "Warm hall")
        self.library_done(self.named("Save to library").click)
        self.assertIsNone(self.driver.find_element(By.ID, "library-dialog").get_attribute("open"))
        self.load()
        self.type_setup(OTHER)
        self.named("Open Warm hall").click()
        self.answer("Replace my steps")
        self.wait_for(lambda: self.setup_text() == THIRD, "the setup saved over opens")
        self.assertEqual(self.listed(), ["Dark room", "Warm hall"])
        # No name, no save.
        self.named("Name in library", kind="input").send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.DELETE)
        self.named("Save to library").click()
        self.wait_for(lambda: "Give the setup a name" in self.status(), "the page asks for a name")
        self.assertEqual(self.named("Name in library", kind="input").get_attribute("aria-invalid"), "true")

    def test_an_entry_is_renamed_and_removed(self):
        self.save("Warm hall", WARM)
        self.save("Dark room", DARK)
        self.named("Rename Warm hall").click()
        dialog = self.dialog()
        field = self.named("New name", within=dialog, kind="input")
        # A name the library holds is refused, in words, and the dialog stays.
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, "Dark room")
        self.named("Rename", within=dialog, kind="button").click()
        self.assertIsNotNone(dialog.get_attribute("open"))
        self.assertIn("already holds a setup named", dialog.find_element(By.ID, "library-dialog-error").text)
        self.assertEqual(field.get_attribute("aria-invalid"), "true")
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, "Bright plate")
        self.library_done(lambda: self.answer("Rename"))
        self.assertEqual(self.listed(), ["Bright plate", "Dark room"])
        self.assertEqual(self.driver.switch_to.active_element.accessible_name, "Open Bright plate")
        self.load()
        self.assertEqual(self.listed(), ["Bright plate", "Dark room"])
        self.type_setup(OTHER)
        self.named("Open Bright plate").click()
        self.answer("Replace my steps")
        self.wait_for(lambda: self.setup_text() == WARM, "the renamed setup opens")
        # Removing asks, and the steps shown stay.
        self.named("Remove Bright plate").click()
        self.answer("Cancel")
        self.assertEqual(self.listed(), ["Bright plate", "Dark room"])
        self.named("Remove Bright plate").click()
        self.library_done(lambda: self.answer("Remove"))
        self.assertEqual(self.listed(), ["Dark room"])
        self.assertEqual(self.setup_text(), WARM)
        self.load()
        self.assertEqual(self.listed(), ["Dark room"])

    def test_the_library_is_exported_and_imported_as_one_file(self):
        self.save("Warm hall", WARM)
        self.save("Dark room", DARK)
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.named("Export library").click()
        name, text = self.downloaded()
        self.assertEqual(name, "zpxg-library.json")
        exported = json.loads(text)
        self.assertEqual(exported["format"], "zpxg setup library")
        self.assertEqual(exported["version"], 1)
        self.assertEqual([(s["name"], s["text"]) for s in exported["setups"]], [("Dark room", DARK), ("Warm hall", WARM)])
        # Into an emptied library: both come back, and stay after a reload.
        for entry in ("Dark room", "Warm hall"):
            self.named("Remove " + entry).click()
            self.library_done(lambda: self.answer("Remove"))
        self.assertEqual(self.listed(), [])
        self.library_done(lambda: self.import_file("mine.json", text))
        self.assertEqual(self.listed(), ["Dark room", "Warm hall"])
        self.assertIn("2 setups imported from \u201cmine.json\u201d", self.status())
        self.load()
        self.assertEqual(self.listed(), ["Dark room", "Warm hall"])
        # Again, with one of the names holding another setup now: nothing is
        # lost, the other comes in under a name of its own.
        self.type_setup(DARK)
        self.named("Name in library", kind="input").send_keys(Keys.CONTROL, "a", Keys.NULL, "Warm hall")
        self.named("Save to library").click()
        self.library_done(lambda: self.answer("Replace"))
        self.library_done(lambda: self.import_file("mine.json", text))
        self.assertEqual(self.listed(), ["Dark room", "Warm hall", "Warm hall (2)"])
        self.assertIn("1 was in the library already", self.status())

    def test_a_file_that_is_no_library_is_refused_in_words_and_its_name_shown_as_text(self):
        self.save("Warm hall", WARM)
        #   content                                                        words
        cases = [
            ("not json at all {",                                          "its text is not JSON"),
            (json.dumps({"groups": []}),                                   "not a library exported from this page"),
            (json.dumps({"format": "zpxg setup library", "version": 7, "setups": []}), "later form (version 7)"),
            (json.dumps({"format": "zpxg setup library", "version": 1, "setups": [{"name": "x"}]}),
             "its setup number 1 has no name or no text"),
        ]
        for content, words in cases:
            with self.subTest(words):
                name = "<b>not<b> a library.json"
                self.import_file(name, content)
                status = self.driver.find_element(By.ID, "library-status")
                self.assertIn("\u201c<b>not<b> a library.json\u201d was not imported", status.text)
                self.assertIn(words, status.text)
                self.assertEqual(status.find_elements(By.TAG_NAME, "b"), [])
                self.assertIn("failed", status.get_attribute("class"))
                self.assertEqual(self.listed(), ["Warm hall"])


if __name__ == "__main__":
    run_tests(globals())
