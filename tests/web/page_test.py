#!/usr/bin/python3
"""The web page in Debian's headless Chromium, opened from disk with the
network off, its controls found by their accessible names as a screen reader
finds them. Every download is held against zphost run natively on the same
setup text: zphost is the reference.

usage: page_test.py PAGE ZPHOST [unittest options]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_driver import PageCase, offline_chromium

PAGE = ZPHOST = None
# The page names the setup text file it shows; zphost is given the same name,
# so that its messages name the same file and line.
SETUP_NAME = "setup.txt"
CONTROLS = "input, select, textarea, button, fieldset, pre, form, dialog"

# Setups typed as text: every group, several effect types, each kind of
# dialog answered (a line of the choice dialog, the numeric dialog's value,
# its delay calculator, a cancelled one), parts, and the timing of a .mid.
#   name              tempo, ppq   text
TYPED = [
    ("every_group",   ("", ""), "\n".join([
        '"XG System ON"', '"Master Volume"', '"Reverb Parameter"', '"Chorus Parameter"',
        '"Variation Parameter"', '"Insertion1 Parameter"', '"Insertion2 Parameter"',
        'Detune --part 1', '"Dry Level" --part 2', '"MW Pitch Control" --part 3',
        '"MW Filter Control" --part 4', '"MW Amplitude Control" --part 5',
        '"MW LFO Pitch Mod. Depth" --part 16', '"MW LFO Filter Mod. Depth" --part 17',
        '"MW LFO Amp. Mod. Depth" --part 32'])),
    ("types_and_text", ("96", "96"), "\n".join([
        "# reset, then a short room", '"XG System ON"',
        '"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=1.0"',
        '"Chorus Parameter" --type "Flanger 1" --text "LFO Depth=20"',
        '"Insertion1 Parameter" --type "DISTORTION" --text Drive=60'])),
    ("dialogs",       ("140", "480"), "\n".join([
        '"Reverb Parameter" --type "HALL 2" --edit "Reverb Time=3.0" --edit Diffusion=5',
        '"Variation Parameter" --type "DELAY LCR" --set Connect=0 --edit "Lch Delay=tempo=96,note=L8" --text Dry/Wet=D=W',
        '"Chorus Parameter" --edit-cancel "LFO Freq"'])),
    ("song_setup_doc", ("96", "960"), None),  # docs/song-setup.txt as it stands
    ("parts",         ("", ""), "\n".join([
        "Detune --text 0=-0.5 --part 3", '"Dry Level" --text 0=64 --part 10',
        '"MW LFO Pitch Mod. Depth" --part 32 --set 0=20'])),
]


def zphost(folder, text, *words):
    with open(os.path.join(folder, SETUP_NAME), "w", encoding="utf-8") as f:
        f.write(text)
    return subprocess.run([ZPHOST, "setup", SETUP_NAME, *words], cwd=folder, capture_output=True)


def said(stderr):
    """zphost's own messages, without the lines that tell what each action answered."""
    return "\n".join(l for l in stderr.decode().splitlines() if l.startswith("zphost: "))


class Page(PageCase):
    CONTROLS = CONTROLS

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="zpxg-page-")
        cls.downloads = os.path.join(cls.folder, "downloads")
        os.mkdir(cls.downloads)
        cls.driver = offline_chromium(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_for(lambda: self.driver.execute_script("return document.body.dataset.ready") == "1", "the page starts")

    # -- finding things as a screen reader does --------------------------------

    def step(self, title):
        group = self.named(title, kind="fieldset")
        self.assertEqual(group.aria_role, "group")
        return group

    def revision(self):
        return int(self.driver.execute_script("return document.body.dataset.revision || 0"))

    def settled(self, before):
        self.wait_for(lambda: self.revision() > before and
                      self.driver.execute_script("return !document.body.dataset.pending"), "the page redraws")

    def act(self, action):
        before = self.revision()
        action()
        self.settled(before)

    def type_setup(self, text):
        area = self.named("Setup")
        self.assertEqual(area.tag_name, "textarea")
        self.act(lambda: area.send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.DELETE, *([text] if text else [])))

    def setup_text(self):
        return self.named("Setup").get_attribute("value")

    def download(self, button, suffix):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.named(button).click()
        done = lambda: [n for n in os.listdir(self.downloads) if n.endswith(suffix)]
        self.wait_for(done, "the download of " + suffix)
        path = os.path.join(self.downloads, done()[0])
        self.wait_for(lambda: os.path.getsize(path) > 0 or suffix == ".txt", "the download is written")
        with open(path, "rb") as f:
            return f.read()

    def nothing_downloaded(self, button):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.named(button).click()
        time.sleep(0.5)
        self.assertEqual(os.listdir(self.downloads), [])

    def set_field(self, step, name, text):
        field = self.named(name, within=step, kind="input")
        self.act(lambda: field.send_keys(Keys.CONTROL, "a", Keys.NULL, text, Keys.ENTER))

    def dialog_of(self, step, name):
        self.named("Dialog for " + name, within=step).click()
        dialog = self.driver.find_element(By.ID, "dialog")
        self.wait_for(lambda: dialog.get_attribute("open") is not None, "the dialog opens")
        return dialog

    def add_step(self, group, effect_type=None, part=None):
        form = self.named("New step", kind="form")
        Select(self.named("Group", within=form)).select_by_visible_text(group)
        if effect_type:
            Select(self.named("Effect type", within=form)).select_by_visible_text(effect_type)
        if part:
            self.named("Part", within=form).send_keys(part)
        self.act(self.named("Add step", within=form).click)

    # -- what the page must give -----------------------------------------------

    def assert_downloads_match_zphost(self, case, tempo="", ppq=""):
        text = self.setup_text()
        if tempo:
            self.named("Tempo").send_keys(tempo)
        if ppq:
            self.named("Ticks per quarter note").send_keys(ppq)
        timing = (["--tempo", tempo] if tempo else []) + (["--ppq", ppq] if ppq else [])
        syx = zphost(self.folder, text, "--format", "syx")
        mid = zphost(self.folder, text, "--format", "mid", *timing)
        table = zphost(self.folder, text, "--format", "table")
        self.assertEqual(syx.returncode, 0, f"{case}: zphost takes the setup: {syx.stderr.decode()}")
        self.assertEqual(self.download("Download .syx", ".syx"), syx.stdout, case)
        self.assertEqual(self.download("Download .mid", ".mid"), mid.stdout, case)
        self.assertEqual(self.download("Download setup", ".txt").decode(), text, case)
        self.assertEqual(self.named("Messages").text, table.stdout.decode().rstrip("\n"), case)

    def test_setups_typed_as_text_download_as_zphost_writes_them(self):
        for case, (tempo, ppq), text in TYPED:
            with self.subTest(case):
                if text is None:
                    with open(os.path.join(os.path.dirname(__file__), "../../docs/song-setup.txt")) as f:
                        text = f.read()
                self.setUp()
                self.type_setup(text)
                self.assertEqual(self.named("Setup text", kind="section").text.count("zphost:"), 0, case)
                self.assert_downloads_match_zphost(case, tempo, ppq)

    def test_a_new_step_starts_from_its_blocks_own_xg_type(self):
        form = self.named("New step", kind="form")
        for group, own in (("Reverb Parameter", "HALL 1"), ("Chorus Parameter", "CHORUS 1"),
                           ("Variation Parameter", "DELAY LCR"), ("Insertion1 Parameter", "DISTORTION"),
                           ("Insertion2 Parameter", "DISTORTION")):
            with self.subTest(group):
                Select(self.named("Group", within=form)).select_by_visible_text(group)
                self.assertEqual(Select(self.named("Effect type", within=form)).first_selected_option.text, own)

    def test_steps_show_the_setup_text_group_by_group(self):
        self.type_setup('"XG System ON"\n"Variation Parameter" --type "DELAY LCR"\nDetune --part 3\n')
        variation = self.step("Step 2: Variation Parameter")
        self.assertEqual(Select(self.named("Effect type", within=variation)).first_selected_option.text, "DELAY LCR")
        table = zphost(self.folder, self.setup_text(), "--format", "table").stdout.decode()
        # Each field shows the text the plug-in shows, as zphost's table lists it.
        self.assertIn(self.named("Lch Delay", within=variation).get_attribute("value"), table)
        self.assertEqual(self.named("Part", within=self.step("Step 3: Detune")).get_attribute("value"), "3")

    def test_setups_built_with_the_controls_download_as_zphost_writes_them(self):
        # Starts from the reset a new setup opens with.
        self.step("Step 1: XG System ON")
        self.add_step("Reverb Parameter", "ROOM 1")
        reverb = self.step("Step 2: Reverb Parameter")
        self.set_field(reverb, "Reverb Time", "1.0")                   # typed: zpSetString
        dialog = self.dialog_of(self.step("Step 2: Reverb Parameter"), "HPF Cutoff")  # the choice dialog
        Select(self.named("HPF Cutoff", within=dialog, kind="select")).select_by_visible_text("160")
        self.act(self.named("OK", within=dialog).click)
        dialog = self.dialog_of(self.step("Step 2: Reverb Parameter"), "Diffusion")   # the numeric dialog
        value = self.named("Diffusion", within=dialog, kind="input")
        value.clear()
        value.send_keys("7")
        self.act(self.named("OK", within=dialog).click)

        self.add_step("Variation Parameter", "DELAY LCR")
        dialog = self.dialog_of(self.step("Step 3: Variation Parameter"), "Lch Delay")  # its delay calculator
        tempo = self.named("Tempo", within=dialog)
        tempo.clear()
        tempo.send_keys("96")
        Select(self.named("Note length", within=dialog)).select_by_visible_text("L8")
        self.named("Set", within=dialog).click()
        # The plug-in's calculator gives the time, and Set puts it into the value.
        self.assertEqual(self.driver.find_element(By.ID, "dialog-time").text, "312.5ms")
        self.assertEqual(self.named("Lch Delay", within=dialog, kind="input").get_attribute("value"), "3125")
        self.act(self.named("OK", within=dialog).click)
        self.add_step("Detune", part="3")
        self.set_field(self.step("Step 4: Detune"), "Detune", "-0.5")
        # The block's type and a part changed on steps already made.
        self.act(lambda: Select(self.named("Effect type", within=self.step("Step 2: Reverb Parameter")))
                 .select_by_visible_text("HALL 2"))
        self.set_field(self.step("Step 4: Detune"), "Part", "5")

        # Each change is the step's option as zphost's scripted user takes it.
        self.assertEqual(self.setup_text().splitlines(), [
            '"XG System ON"',
            '"Reverb Parameter" --type "HALL 2"',
            # DELAY LCR is the Variation block's own type, which a step without --type has.
            '"Variation Parameter" --edit "Lch Delay=tempo=96,note=L8"',
            "Detune --text Detune=-0.5 --part 5",
        ])
        self.assert_downloads_match_zphost("built")

    def test_an_edit_keeps_the_lines_comment_and_a_step_of_bytes_shows_its_bytes(self):
        self.type_setup('"Reverb Parameter" --type "ROOM 1"  # a short room\nSysEx F0 43 10 4C 00 00 04 64 F7 # volume\n')
        self.set_field(self.step("Step 1: Reverb Parameter"), "Reverb Time", "1.0")
        self.assertEqual(self.setup_text(), '"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=1.0"  # a short room\n'
                                            "SysEx F0 43 10 4C 00 00 04 64 F7 # volume\n")
        bytes_step = self.step("Step 2: SysEx")
        message = self.named("Message", within=bytes_step, kind="pre")
        self.assertEqual(message.text, "f0 43 10 4c 00 00 04 64 f7")
        self.assertEqual(message.find_elements(By.XPATH, "./*"), [])
        self.assertEqual(bytes_step.find_elements(By.CSS_SELECTOR, "input"), [])
        self.assert_downloads_match_zphost("bytes")

    def test_a_map_step_shows_its_fields_and_edits_them_through_the_core(self):
        self.type_setup('"Multi Part" --part 1 --text Voice=GrandPno --text Volume=100  # piano\n'
                        '"Drum Setup 1" --note 36 --text Level=100\n')
        part = self.step("Step 1: Multi Part")
        values = {name: self.named(name, within=part, kind="input").get_attribute("value")
                  for name in ("Bank Select MSB", "Bank Select LSB", "Program Number", "Volume")}
        self.assertEqual(values, {"Bank Select MSB": "0", "Bank Select LSB": "0", "Program Number": "1", "Volume": "100"})
        self.assertEqual(self.named("Part", within=part, kind="input").get_attribute("value"), "1")
        self.assertIn("0 to 127", part.text)
        self.set_field(part, "Volume", "90")
        self.assertEqual(self.setup_text().splitlines()[0],
                         '"Multi Part" --part 1 --text Voice=GrandPno --text Volume=90  # piano')
        # A voice's record edited: the voice becomes its three records, the others kept.
        self.set_field(self.step("Step 1: Multi Part"), "Program Number", "5")
        self.assertEqual(self.setup_text().splitlines()[0],
                         '"Multi Part" --part 1 --text "Bank Select MSB=0" --text "Bank Select LSB=0" '
                         '--text "Program Number=5" --text Volume=90  # piano')
        drums = self.step("Step 2: Drum Setup 1")
        self.assertEqual(self.named("Note", within=drums, kind="input").get_attribute("value"), "36")
        self.set_field(drums, "Level", "80")
        self.assertEqual(self.setup_text().splitlines()[1], '"Drum Setup 1" --note 36 --text Level=80')
        # A text the record does not take is said as zphost says it.
        self.set_field(self.step("Step 2: Drum Setup 1"), "Level", "200")
        self.assertIn("Level takes 0 to 127", self.named("Step 2: Drum Setup 1", kind="fieldset").text)
        self.assertEqual(self.setup_text().splitlines()[1], '"Drum Setup 1" --note 36 --text Level=200')
        self.type_setup(self.setup_text().replace("Level=200", "Level=80"))
        self.assert_downloads_match_zphost("map")

    def test_dialog_answers_are_the_options_zphost_takes(self):
        self.type_setup('"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=1.0"\n')
        reverb = self.step("Step 1: Reverb Parameter")
        dialog = self.dialog_of(reverb, "HPF Cutoff")
        Select(self.named("HPF Cutoff", within=dialog, kind="select")).select_by_visible_text("160")
        self.act(self.named("OK", within=dialog).click)
        dialog = self.dialog_of(self.step("Step 1: Reverb Parameter"), "Diffusion")
        value = self.named("Diffusion", within=dialog, kind="input")
        value.clear()
        value.send_keys("7")
        self.act(self.named("OK", within=dialog).click)
        # Cancel changes nothing.
        dialog = self.dialog_of(self.step("Step 1: Reverb Parameter"), "Reverb Time")
        self.named("Cancel", within=dialog).click()
        self.assertEqual(self.setup_text(),
                         '"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=1.0" --edit "HPF Cutoff=160"'
                         " --edit Diffusion=7\n")
        self.assert_downloads_match_zphost("dialogs")

    def test_a_refused_text_is_answered_as_zphost_answers_it(self):
        self.type_setup('"Reverb Parameter" --type "ROOM 1"\n')
        self.set_field(self.step("Step 1: Reverb Parameter"), "Reverb Time", "99")
        run = zphost(self.folder, self.setup_text(), "--format", "syx")
        self.assertEqual(run.returncode, 1)
        refusal = said(run.stderr).splitlines()[0]
        self.assertIn("Reverb Time takes one of", refusal)
        self.assertIn(refusal, self.step("Step 1: Reverb Parameter").text)
        self.assertEqual(self.driver.find_element(By.ID, "setup-status").text, said(run.stderr))
        self.nothing_downloaded("Download .syx")

    def test_a_bad_line_is_shown_with_its_line(self):
        text = '"XG System ON"\nReverb --type "HALL 1"\n"Master Volume" --text "M.Volume=100"\n'
        self.type_setup(text)
        run = zphost(self.folder, text, "--format", "syx")
        self.assertEqual(run.returncode, 2)
        self.assertEqual(self.driver.find_element(By.ID, "setup-status").text, said(run.stderr))
        self.assertIn(SETUP_NAME + ":2: no group is named", said(run.stderr))
        # The steps around it are still shown, the bad one with zphost's words.
        self.assertIn(said(run.stderr), self.step("Step 2: Reverb").text)
        self.step("Step 3: Master Volume")
        self.nothing_downloaded("Download .mid")

    def test_an_opened_setup_file_becomes_the_steps(self):
        path = os.path.join(self.folder, "opened <b>song<b>.txt")
        with open(path, "w") as f:
            f.write('"XG System ON"\nDetune --part 2\n')
        self.named("Open setup")
        self.act(lambda: self.driver.find_element(By.ID, "open-setup-file").send_keys(path))
        self.step("Step 2: Detune")
        # A file's name is shown as text, never as markup.
        self.assertIn("opened <b>song<b>.txt", self.named("Setup text", kind="section").text)

    def test_works_from_the_keyboard(self):
        self.type_setup("")
        form = self.named("New step", kind="form")
        group = self.named("Group", within=form)
        group.send_keys("Reverb")  # a select takes a typed start of its line
        self.assertEqual(Select(group).first_selected_option.text, "Reverb Parameter")
        self.act(lambda: self.named("Add step", within=form).send_keys(Keys.ENTER))
        reverb = self.step("Step 1: Reverb Parameter")
        self.named("Dialog for HPF Cutoff", within=reverb).send_keys(Keys.ENTER)
        dialog = self.driver.find_element(By.ID, "dialog")
        self.wait_for(lambda: dialog.get_attribute("open") is not None, "the dialog opens")
        listing = self.named("HPF Cutoff", within=dialog, kind="select")
        self.assertEqual(self.driver.switch_to.active_element, listing)
        listing.send_keys(Keys.DOWN)
        chosen = Select(listing).first_selected_option.text
        self.act(lambda: self.driver.switch_to.active_element.send_keys(Keys.TAB, Keys.ENTER))
        self.assertIn(f'--edit "HPF Cutoff={chosen}"', self.setup_text())
        # Focus comes back to where the person was.
        self.assertEqual(self.driver.switch_to.active_element.accessible_name, "Dialog for HPF Cutoff")

    def test_fits_a_screen_360_pixels_wide(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 360, "height": 740, "deviceScaleFactor": 1, "mobile": True})
        self.type_setup(TYPED[2][2])
        for what in ("the page", "the page with a dialog open"):
            if what != "the page":
                self.dialog_of(self.step("Step 2: Variation Parameter"), "Lch Delay")
            width = self.driver.execute_script("return document.documentElement.scrollWidth")
            inner = self.driver.execute_script("return window.innerWidth")
            self.assertLessEqual(width, inner, what)


def main():
    global PAGE, ZPHOST
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, ZPHOST = sys.argv[1], os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


if __name__ == "__main__":
    main()
