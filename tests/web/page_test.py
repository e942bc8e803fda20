#!/usr/bin/python3
"""The web page in Debian's headless Chromium, opened from disk with the
network off, its controls found by their accessible names as a screen reader
finds them. Every download is held against zphost run natively on the same
setup text: zphost is the reference.

usage: page_test.py PAGE ZPHOST [unittest options]
"""
import os
import subprocess
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_driver import OwnChromium, run_tests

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


# Each visible text's contrast with what is behind it (WCAG 2's formula):
# its colour, faded by the opacity of it and its parents, over the first
# background that is not transparent (the scheme's canvas at the top).
# [[ratio, text], ...], one for each element that holds text of its own.
CONTRASTS = """
const dark = matchMedia("(prefers-color-scheme: dark)").matches;
const canvas = dark ? [18, 18, 18, 1] : [255, 255, 255, 1];
const rgba = (text) => { const v = text.match(/[\\d.]+/g).map(Number); return [v[0], v[1], v[2], v.length > 3 ? v[3] : 1]; };
const over = (top, below) => [0, 1, 2].map((k) => top[k] * top[3] + below[k] * (1 - top[3])).concat([1]);
const luminance = (c) => { const l = c.slice(0, 3).map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; });
  return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2]; };
function background(node) {
  const layers = [];
  for (let n = node; n && n.nodeType === 1; n = n.parentElement) {
    const c = rgba(getComputedStyle(n).backgroundColor);
    if (c[3] > 0) layers.push(c);
    if (c[3] === 1) break;
  }
  let color = canvas;
  for (const layer of layers.reverse()) color = over(layer, color);
  return color;
}
const found = [];
for (const node of document.querySelectorAll("body *")) {
  const own = [...node.childNodes].filter((c) => c.nodeType === 3 && c.textContent.trim()).map((c) => c.textContent.trim()).join(" ");
  const text = own || (node.matches("input, textarea, select") ? node.value : "");
  if (!text || !node.checkVisibility({checkOpacity: true, checkVisibilityCSS: true}) || node.disabled) continue;
  let alpha = 1;
  for (let n = node; n; n = n.parentElement) alpha *= Number(getComputedStyle(n).opacity);
  const fore = rgba(getComputedStyle(node).color);
  const bg = background(node);
  const shown = over([fore[0], fore[1], fore[2], fore[3] * alpha], bg);
  const [a, b] = [luminance(shown), luminance(bg)].sort((x, y) => y - x);
  found.push([(a + 0.05) / (b + 0.05), text.slice(0, 80)]);
}
return found;
"""

SIX_STEPS = "\n".join([
    '"XG System ON"', '"Reverb Parameter" --type "ROOM 1"', '"Chorus Parameter"',
    '"Variation Parameter" --type "DELAY LCR"', '"Insertion1 Parameter"', "Detune --part 3"])


def zphost(folder, text, *words):
    with open(os.path.join(folder, SETUP_NAME), "w", encoding="utf-8") as f:
        f.write(text)
    return subprocess.run([ZPHOST, "setup", SETUP_NAME, *words], cwd=folder, capture_output=True)


def said(stderr):
    """zphost's own messages, without the lines that tell what each action answered."""
    return "\n".join(l for l in stderr.decode().splitlines() if l.startswith("zphost: "))


class Page(OwnChromium):
    CONTROLS = CONTROLS
    FOLDER_PREFIX = "zpxg-page-"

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

    def ctrl_z(self, shift=False):
        """Ctrl+Z (with Shift: Ctrl+Shift+Z) where the focus is."""
        chain = ActionChains(self.driver).key_down(Keys.CONTROL)
        if shift:
            chain = chain.key_down(Keys.SHIFT)
        chain = chain.send_keys("z")
        if shift:
            chain = chain.key_up(Keys.SHIFT)
        chain.key_up(Keys.CONTROL).perform()

    def set_field(self, step, name, text):
        field = self.named(name, within=step, kind="input")
        self.act(lambda: field.send_keys(Keys.CONTROL, "a", Keys.NULL, text, Keys.ENTER))

    def zphosts_words(self, within):
        """zphost's own words inside `within`: hidden until their disclosure is pressed."""
        summary = [e for e in within.find_elements(By.TAG_NAME, "summary") if e.text == "zphost's words"]
        self.assertEqual(len(summary), 1)
        words = summary[0].find_element(By.XPATH, "..").find_element(By.TAG_NAME, "pre")
        self.assertFalse(words.is_displayed(), "a click away")
        summary[0].click()
        self.assertTrue(words.is_displayed())
        return words.text

    def unfold(self, title):
        """The step's title, a disclosure button, pressed where the step is folded."""
        button = self.named(title, within=self.step(title), kind="button")
        if button.get_attribute("aria-expanded") == "false":
            button.click()
        self.assertEqual(button.get_attribute("aria-expanded"), "true")
        return button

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
        # A text the record does not take is said as zphost says it, and stays out of the setup.
        field = self.named("Level", within=self.step("Step 2: Drum Setup 1"), kind="input")
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, "200", Keys.ENTER)
        self.wait_for(lambda: field.get_attribute("aria-invalid") == "true", "the field is marked")
        self.assertIn("Level takes 0 to 127", self.named("Step 2: Drum Setup 1", kind="fieldset").text)
        self.assertEqual(self.setup_text().splitlines()[1], '"Drum Setup 1" --note 36 --text Level=80')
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

    def test_a_refused_value_stays_in_its_field_and_out_of_the_setup(self):
        #   setup                                  step                        field          typed  what zphost is given
        cases = [
            ('"Reverb Parameter" --type "ROOM 1"\n', "Step 1: Reverb Parameter", "Reverb Time", "99",
             '"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=99"\n'),
            ("Detune --part 3\n",                    "Step 1: Detune",            "Part",        "40",
             "Detune --part 40\n"),
        ]
        for setup, title, name, typed, refused in cases:
            with self.subTest(name):
                self.setUp()
                self.type_setup(setup)
                good = zphost(self.folder, setup, "--format", "table").stdout.decode().rstrip("\n")
                run = zphost(self.folder, refused, "--format", "syx")
                self.assertNotEqual(run.returncode, 0)
                field = self.named(name, within=self.step(title), kind="input")
                field.send_keys(Keys.CONTROL, "a", Keys.NULL, typed, Keys.ENTER)
                self.wait_for(lambda: field.get_attribute("aria-invalid") == "true", "the field is marked")
                # The field keeps what was typed, with zphost's reason beside it ...
                self.assertEqual(field.get_attribute("value"), typed)
                self.assertIn(said(run.stderr).splitlines()[0], self.step(title).text)
                described = [self.driver.find_element(By.ID, i).text for i in field.get_attribute("aria-describedby").split()]
                self.assertTrue(any(said(run.stderr).splitlines()[0] in d for d in described), described)
                # ... and the setup, its messages and its downloads stay those of the last good setup.
                self.assertEqual(self.setup_text(), setup)
                self.assertEqual(self.named("Messages").text, good)
                self.assertEqual(self.driver.find_element(By.ID, "setup-status").text, "")
                self.assertEqual(self.download("Download .syx", ".syx"),
                                 zphost(self.folder, setup, "--format", "syx").stdout)
                # Escape gives the field back its value.
                field.send_keys(Keys.ESCAPE)
                self.assertIsNone(field.get_attribute("aria-invalid"))

    def test_a_refused_value_never_enters_the_undo_history(self):
        self.type_setup('"Reverb Parameter" --type "ROOM 1"\n')
        typed = self.setup_text()
        self.set_field(self.step("Step 1: Reverb Parameter"), "Reverb Time", "1.0")
        field = self.named("Reverb Time", within=self.step("Step 1: Reverb Parameter"), kind="input")
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, "99", Keys.ENTER)
        self.wait_for(lambda: field.get_attribute("aria-invalid") == "true", "the field is marked")
        self.act(self.named("Undo").click)
        self.assertEqual(self.setup_text(), typed)

    def test_undo_and_redo_take_back_every_change_to_the_setup(self):
        first = self.setup_text()  # the reset a new setup starts with
        self.assertFalse(self.named("Undo").is_enabled())
        texts = [first]
        self.add_step("Reverb Parameter", "ROOM 1")
        texts.append(self.setup_text())
        self.set_field(self.step("Step 2: Reverb Parameter"), "Reverb Time", "1.0")
        texts.append(self.setup_text())
        self.act(lambda: Select(self.named("Effect type", within=self.step("Step 2: Reverb Parameter")))
                 .select_by_visible_text("HALL 2"))
        texts.append(self.setup_text())
        self.act(self.named("Remove step", within=self.step("Step 1: XG System ON")).click)
        texts.append(self.setup_text())
        self.type_setup('"Master Volume"\n')
        texts.append(self.setup_text())
        self.assertEqual(len(set(texts)), len(texts))
        # The buttons, then the keys outside a text field, back to the start and forth again.
        for k in range(len(texts) - 1, 0, -1):
            self.act(self.named("Undo").click)
            self.assertEqual(self.setup_text(), texts[k - 1])
        self.assertFalse(self.named("Undo").is_enabled())
        self.act(self.named("Redo").click)
        self.assertEqual(self.setup_text(), texts[1])
        self.driver.execute_script("arguments[0].focus()", self.named("Messages"))
        for k in range(2, len(texts)):
            self.act(lambda: self.ctrl_z(shift=True))
            self.assertEqual(self.setup_text(), texts[k])
        self.assertFalse(self.named("Redo").is_enabled())
        self.act(self.ctrl_z)
        self.assertEqual(self.setup_text(), texts[-2])
        # A new change after an undo drops what could be redone.
        self.set_field(self.step("Step 1: Reverb Parameter"), "Reverb Time", "2.0")
        self.assertFalse(self.named("Redo").is_enabled())
        # Ctrl+Z in a text field is the field's own.
        area = self.named("Setup")
        before = self.setup_text()
        area.send_keys(Keys.END, "# typed")
        area.send_keys(Keys.CONTROL, "z")
        time.sleep(0.4)
        self.assertEqual(self.setup_text(), before)
        self.assertNotEqual(self.setup_text(), texts[-2])

    def test_undo_goes_back_at_least_100_changes(self):
        self.type_setup('"Master Volume"\n')
        texts = [self.setup_text()]
        field_id = self.named("M.Volume", within=self.step("Step 1: Master Volume"), kind="input").get_attribute("id")
        for value in range(1, 121):
            field = self.driver.find_element(By.ID, field_id)  # drawn anew after each change
            self.act(lambda: field.send_keys(Keys.CONTROL, "a", Keys.NULL, str(value), Keys.ENTER))
            texts.append(self.setup_text())
        self.assertEqual(len(set(texts)), 121)
        self.driver.execute_script("arguments[0].focus()", self.named("Messages"))
        for k in range(120, 0, -1):
            self.act(self.ctrl_z)
            self.assertEqual(self.setup_text(), texts[k - 1], k)

    def test_remove_step_moves_the_focus_to_the_next_steps_heading(self):
        self.type_setup('"XG System ON"\n"Master Volume"\nDetune --part 2\n')
        remove = self.named("Remove step", within=self.step("Step 1: XG System ON"))
        self.act(lambda: remove.send_keys(Keys.ENTER))
        focused = self.driver.switch_to.active_element
        # The heading's own control, the step's disclosure button.
        self.assertEqual(focused.get_attribute("aria-controls"), "step-1-body")
        self.assertEqual(focused.text, "Step 1: Master Volume")
        # Enter again removes nothing.
        focused.send_keys(Keys.ENTER)
        time.sleep(0.3)
        self.assertEqual(self.setup_text(), '"Master Volume"\nDetune --part 2\n')
        # After the last step, the focus goes to the steps' list.
        self.act(lambda: self.named("Remove step", within=self.step("Step 2: Detune")).send_keys(Keys.ENTER))
        self.assertEqual(self.driver.switch_to.active_element.accessible_name, "Steps")
        self.assertEqual(self.setup_text(), '"Master Volume"\n')

    def test_an_edit_replaces_the_option_written_in_another_case(self):
        self.type_setup('"Reverb Parameter" --type "ROOM 1" --text "reverb time=2.0"\n')
        self.set_field(self.step("Step 1: Reverb Parameter"), "Reverb Time", "1.0")
        self.assertEqual(self.setup_text(), '"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=1.0"\n')

    def test_an_edit_redraws_its_own_step_and_messages_alone(self):
        # What an edit leaves as it was keeps its nodes (a long setup stays quick to edit), and the
        # messages are still zphost's table of the whole setup.
        self.type_setup('"XG System ON"\n"Reverb Parameter" --type "ROOM 1"\nDetune --part 3\n'
                        '"Chorus Parameter" --type "CHORUS 1"\n')
        steps = "return [...document.querySelectorAll('#steps > fieldset')]"
        self.driver.execute_script(steps + ".forEach((n) => { n.dataset.drawnBefore = n.id; });")
        for text in ("1.0", "2.0"):
            self.set_field(self.step("Step 2: Reverb Parameter"), "Reverb Time", text)
            self.assertIn(f'--text "Reverb Time={text}"', self.setup_text())
            table = zphost(self.folder, self.setup_text(), "--format", "table").stdout.decode().rstrip("\n")
            self.assertEqual(self.named("Messages").text, table)
            # The field shows the value text of zphost's table.
            shown = self.named("Reverb Time", within=self.step("Step 2: Reverb Parameter"), kind="input")
            self.assertIn(" " + shown.get_attribute("value") + " ", table.split("Reverb Time", 1)[1].split("\n")[0])
            kept = self.driver.execute_script(steps + ".map((n) => n.dataset.drawnBefore || '')")
            self.assertEqual(kept[0], "step-1")
            self.assertEqual(kept[2:], ["step-3", "step-4"])

    def test_the_type_list_shows_the_type_in_force(self):
        #   setup                                                          the type shown
        cases = [
            ('"Variation Parameter" --type "Early Reflection 2"',            "Early Reflection 2"),
            ('"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=1.0" --only 1', "ROOM 1"),
            ('"Variation Parameter" --only 1',                                "DELAY LCR"),
        ]
        for setup, shown in cases:
            with self.subTest(setup):
                self.type_setup(setup + "\n")
                self.assertEqual(self.driver.find_element(By.ID, "setup-status").text, "")
                select = self.named("Effect type", within=self.driver.find_element(By.ID, "steps"))
                self.assertEqual(Select(select).first_selected_option.text, shown)

    def test_controls_that_do_not_apply_are_hidden(self):
        form = self.named("New step", kind="form")
        type_label = self.driver.find_element(By.ID, "new-type-label")
        part_label = self.driver.find_element(By.ID, "new-part-label")
        for group, effect_type, part in (("Master Volume", False, False), ("Reverb Parameter", True, False),
                                         ("Detune", False, True)):
            with self.subTest(group):
                Select(self.named("Group", within=form)).select_by_visible_text(group)
                self.assertEqual(type_label.is_displayed(), effect_type)
                self.assertEqual(part_label.is_displayed(), part)
        # A reset sets no value: its step shows no field.
        self.assertEqual(self.step("Step 1: XG System ON").find_elements(By.CSS_SELECTOR, "input"), [])

    def test_text_has_a_contrast_of_4_5_to_1_in_both_schemes(self):
        # Errors shown: a bad line, with the step's words and the setup's, and a failed download.
        self.type_setup('"Reverb Parameter" --type "ROOM 1"\nReverb\n')
        self.named("Download .syx").click()
        for scheme in ("light", "dark"):
            with self.subTest(scheme):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                            {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
                worst = self.driver.execute_script(CONTRASTS)
                self.assertGreater(len(worst), 20)
                low = [w for w in worst if w[0] < 4.5]
                self.assertEqual(low, [], scheme)
                self.assertTrue(any("zphost:" in w[1] for w in worst))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_what_is_wrong_is_said_in_words_for_people(self):
        #   line                                        what is wrong                      what to type
        cases = [
            ('"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=99"',
             ['Reverb Time does not take "99"'], ["0.3s ... 30.0s", "in its field"]),
            ('Reverb --type "HALL 1"', ['no group named "Reverb"'], ["as the Group list names it"]),
            ('"Master Volume" --text "M.Volume=abc"', ['M.Volume does not take "abc"'], ["0 to 127"]),
            ("Detune --part 40", ['"40" is not a part'], ["from 1 to 32", "Part field"]),
            ('"Chorus Parameter" --type "CHRUS 1"', ['"CHRUS 1" is not an effect type'],
             ["Effect type list", '"CHORUS 1"']),
            ('"Reverb Parameter" --text "Reverb Tme=1"', ['no field named "Reverb Tme"'], ['"Reverb Time"']),
            ('"Master Volume"\n"XG System ON"', ["XG System ON resets the device"], ["first step"]),
            ('"Reverb Parameter --type', ["cannot be read"], ["double quotes", "closed"]),
        ]
        for line, wrong, fix in cases:
            with self.subTest(line):
                self.type_setup(line)
                run = zphost(self.folder, line, "--format", "syx")
                self.assertNotEqual(run.returncode, 0)
                number = line.count("\n") + 1
                step = self.driver.find_elements(By.CSS_SELECTOR, "fieldset.step")[number - 1]
                plain = step.find_element(By.CSS_SELECTOR, "p.error").text
                for words in wrong + fix:
                    self.assertIn(words, plain)
                self.assertNotIn("zphost", plain)
                self.assertNotIn("--", plain)
                status = self.driver.find_element(By.ID, "setup-status").text
                self.assertTrue(status.startswith("Step %d: " % number), status)
                self.assertIn(plain, status)
                self.assertEqual(self.zphosts_words(self.named("Setup text", kind="section")), said(run.stderr))
                self.assertIn(said(run.stderr).splitlines()[0], self.zphosts_words(step))

    def test_a_bad_line_is_shown_with_its_line(self):
        text = '"XG System ON"\nReverb --type "HALL 1"\n"Master Volume" --text "M.Volume=100"\n'
        self.type_setup(text)
        run = zphost(self.folder, text, "--format", "syx")
        self.assertEqual(run.returncode, 2)
        self.assertEqual(self.zphosts_words(self.named("Setup text", kind="section")), said(run.stderr))
        self.assertIn(SETUP_NAME + ":2: no group is named", said(run.stderr))
        # The steps around it are still shown, the bad one with zphost's words.
        self.assertIn(said(run.stderr), self.zphosts_words(self.step("Step 2: Reverb")))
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

    def test_an_opened_setup_asks_first_when_the_steps_are_not_saved(self):
        path = os.path.join(self.folder, "other.txt")
        with open(path, "w") as f:
            f.write('"XG System ON"\nDetune --part 2\n')
        self.add_step("Master Volume")
        steps = self.setup_text()
        dialog = self.driver.find_element(By.ID, "unsaved")
        for answer in ("Keep my steps", "Use the opened setup"):
            with self.subTest(answer):
                self.driver.find_element(By.ID, "open-setup-file").send_keys(path)
                self.wait_for(lambda: dialog.get_attribute("open") is not None, "the page asks")
                self.assertEqual([b.text for b in dialog.find_elements(By.TAG_NAME, "button") if b.is_displayed()],
                                 ["Use the opened setup", "Keep my steps"])
                if answer == "Keep my steps":
                    self.named(answer, within=dialog, kind="button").click()
                    time.sleep(0.3)
                    self.assertEqual(self.setup_text(), steps)
                else:
                    self.act(self.named(answer, within=dialog, kind="button").click)
                    self.assertEqual(self.setup_text(), '"XG System ON"\nDetune --part 2\n')
        # Opened, the setup is saved: the next one opens unasked.
        self.act(lambda: self.driver.find_element(By.ID, "open-setup-file").send_keys(path))
        self.assertIsNone(dialog.get_attribute("open"))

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
                self.unfold("Step 2: Variation Parameter")
                self.dialog_of(self.step("Step 2: Variation Parameter"), "Lch Delay")
            width = self.driver.execute_script("return document.documentElement.scrollWidth")
            inner = self.driver.execute_script("return window.innerWidth")
            self.assertLessEqual(width, inner, what)

    # -- where things are on screens of three widths, measured as laid out ----

    def screen(self, width, height=900, mobile=False):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})

    def box(self, element):
        return self.driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()", element)

    def sections(self):
        return [self.named(n, kind="section") for n in ("Steps", "Setup text", "Messages")]

    def test_on_a_desktop_the_messages_stay_in_view_beside_the_steps(self):
        for width in (1920, 1280):
            with self.subTest(width=width):
                self.screen(width)
                self.type_setup(SIX_STEPS)
                steps, messages = self.named("Steps", kind="section"), self.named("Messages")
                self.assertLessEqual(self.box(steps)["right"], self.box(messages)["left"], "the steps beside the messages")
                # Editing the last step, far down the page, the messages are still all in view.
                last = self.named("Step 6: Detune", kind="fieldset")
                self.driver.execute_script("arguments[0].scrollIntoView({block: 'end'})", last)
                self.named("Detune", within=last, kind="input").click()
                self.assertGreater(self.driver.execute_script("return window.scrollY"), 0, "the page scrolled")
                shown = self.box(messages)
                self.assertGreaterEqual(shown["top"], 0)
                self.assertLessEqual(shown["bottom"], self.driver.execute_script("return window.innerHeight"))

    def test_on_a_desktop_nothing_is_cut_at_the_right_and_the_width_is_used(self):
        with open(os.path.join(os.path.dirname(__file__), "../../docs/song-setup.txt")) as f:
            text = f.read()
        for width in (1920, 1280):
            with self.subTest(width=width):
                self.screen(width)
                self.type_setup(text)
                page = self.driver.execute_script(
                    "return [document.documentElement.scrollWidth, window.innerWidth]")
                self.assertLessEqual(page[0], page[1], "nothing beyond the window")
                for name in ("Messages", "Setup"):
                    sizes = self.driver.execute_script(
                        "return [arguments[0].scrollWidth, arguments[0].clientWidth]", self.named(name))
                    self.assertLessEqual(sizes[0], sizes[1], name + " shows its lines whole")
                left = min(self.box(s)["left"] for s in self.sections())
                right = max(self.box(s)["right"] for s in self.sections())
                self.assertGreaterEqual(right - left, 0.9 * width, "the page uses the width")
        # Past 1920 pixels the lines would grow too long to read: the page stays 1920 wide, in the middle.
        self.screen(2560)
        self.type_setup(text)
        left = min(self.box(s)["left"] for s in self.sections())
        right = max(self.box(s)["right"] for s in self.sections())
        self.assertGreaterEqual(right - left, 0.9 * 1920)
        self.assertLessEqual(right - left, 1920)
        main = self.box(self.driver.find_element(By.TAG_NAME, "main"))
        inside = self.driver.execute_script("return document.documentElement.clientWidth")  # less the scroll bar
        self.assertAlmostEqual(main["left"], inside - main["right"], delta=2)

    def test_on_a_phone_one_column_of_steps_that_fold(self):
        self.screen(360, 740, mobile=True)
        self.type_setup(SIX_STEPS)
        lefts = {round(self.box(s)["left"]) for s in self.sections()}
        self.assertEqual(len(lefts), 1, "one column")
        self.assertTrue(all(self.box(s)["right"] <= 360 for s in self.sections()))
        # Folded, six steps take less than a screen; each unfolds from its title.
        steps = self.box(self.driver.find_element(By.ID, "steps"))
        self.assertLess(steps["height"], 740)
        title = self.unfold("Step 2: Reverb Parameter")
        reverb = self.step("Step 2: Reverb Parameter")
        self.assertTrue(self.named("Reverb Time", within=reverb, kind="input").is_displayed())
        title.send_keys(Keys.ENTER)  # a button: the keyboard folds it again
        self.assertEqual(title.get_attribute("aria-expanded"), "false")
        self.assertFalse(reverb.find_element(By.ID, title.get_attribute("aria-controls")).is_displayed())
        # A step just added opens, to be filled in.
        self.add_step("Master Volume")
        self.assertTrue(self.named("M.Volume", within=self.step("Step 7: Master Volume"), kind="input").is_displayed())

    def test_add_step_is_at_the_top_within_15_tab_stops(self):
        self.screen(1280)
        with open(os.path.join(os.path.dirname(__file__), "../../docs/song-setup.txt")) as f:
            self.type_setup(f.read())
        steps = self.named("Steps", kind="section")
        form = self.named("New step", kind="form")
        self.assertLessEqual(self.box(form)["bottom"], self.box(self.step("Step 1: XG System ON"))["top"])
        self.assertLess(self.box(form)["top"], self.box(steps)["top"] + 100)
        self.driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
        body = self.driver.find_element(By.TAG_NAME, "body")
        stops = 0
        while self.driver.switch_to.active_element.accessible_name != "Add step":
            (self.driver.switch_to.active_element if stops else body).send_keys(Keys.TAB)
            stops += 1
            self.assertLessEqual(stops, 15, "Tab stops before Add step")
        # The first stop skips to the form, and shows itself when it has the focus.
        self.driver.get(self.driver.current_url)
        self.wait_for(lambda: self.driver.execute_script("return document.body.dataset.ready") == "1", "the page starts")
        self.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.TAB)
        skip = self.driver.switch_to.active_element
        self.assertEqual(skip.accessible_name, "Skip to Add step")
        shown = self.box(skip)
        self.assertGreaterEqual(shown["top"], 0)
        self.assertGreater(shown["width"], 20)
        skip.send_keys(Keys.ENTER)
        self.driver.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(self.driver.switch_to.active_element.accessible_name, "Group")


if __name__ == "__main__":
    run_tests(globals())
