#!/usr/bin/python3
"""The Parts view of the web page, in Debian's headless Chromium opened from
disk with the network off, its controls found by their accessible names.
Each edit's step is run by zphost natively and its bytes held against the
public XG tables' addresses (Multi Part 08 nn xx, Drum Setup 1 30 rr xx);
songs are made here with mido.

usage: parts_test.py PAGE ZPHOST [unittest options]
"""
import os
import re
import subprocess

import mido
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_driver import OwnChromium, run_tests

PAGE = ZPHOST = None
CONTROLS = "input, select, textarea, button, fieldset, pre, details"

XG_ON = bytes([0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7])


def part_change(part, low, value):
    """An XG parameter change of Multi Part record `low` for part 1..32."""
    return bytes([0xF0, 0x43, 0x10, 0x4C, 0x08, part - 1, low, value, 0xF7])


def drum_change(note, low, value):
    """An XG parameter change of Drum Setup 1 record `low` for `note`."""
    return bytes([0xF0, 0x43, 0x10, 0x4C, 0x30, note, low, value, 0xF7])


def zphost(folder, *words):
    return subprocess.run([ZPHOST, *words], cwd=folder, capture_output=True)


def song(start, channel):
    """XG System ON and SysEx `start` (data bytes of each), then the channel
    messages `channel` (mido messages), then a note on each of channels 1 to 3."""
    mid = mido.MidiFile(type=0, ticks_per_beat=480)
    track = mido.MidiTrack()
    mid.tracks.append(track)
    track.append(mido.MetaMessage("set_tempo", tempo=500000, time=0))
    for data in [list(XG_ON[1:-1])] + start:
        track.append(mido.Message("sysex", data=data, time=0))
    for m in channel:
        track.append(m)
    for c in range(3):
        track.append(mido.Message("note_on", channel=c, note=60, velocity=90, time=480 if c == 0 else 0))
    track.append(mido.Message("note_off", channel=0, note=60, velocity=0, time=480))
    return mid


class Parts(OwnChromium):
    CONTROLS = CONTROLS
    WAIT_SECONDS = 20
    FOLDER_PREFIX = "zpxg-parts-"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.set_window_size(1600, 1000)

    def setUp(self):
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_for(lambda: self.dataset("ready") == "1" and self.dataset("songCore"), "the page starts")

    def named(self, name, within=None, kind=None):
        """As PageCase.named, but looking first among the controls labelled
        `name`: the view has hundreds of controls, each asked for its name."""
        scope = within or self.driver
        quoted = name.replace('"', '\\"')
        found = [e for e in scope.find_elements(By.CSS_SELECTOR, f'{kind or "*"}[aria-label="{quoted}"]')
                 if e.accessible_name == name]
        return found[0] if len(found) == 1 else super().named(name, within, kind)

    def dataset(self, key):
        return self.driver.execute_script(f"return document.body.dataset.{key} || ''")

    def show_parts(self):
        before = self.dataset("partsRevision")
        self.named("Parts", kind="button").click()
        self.wait_for(lambda: self.dataset("partsRevision") != before, "the parts are drawn")

    def redrawn(self, action):
        before = self.dataset("partsRevision")
        action()
        self.wait_for(lambda: self.dataset("partsRevision") != before, "the parts are drawn again")

    def setup_text(self):
        return self.driver.find_element(By.ID, "setup").get_attribute("value")

    def native_syx(self, text):
        with open(os.path.join(self.folder, "setup.txt"), "w", encoding="utf-8") as f:
            f.write(text)
        run = zphost(self.folder, "setup", "--format", "syx", "setup.txt")
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        return run.stdout

    def page_syx(self):
        return bytes(self.driver.execute_script(
            "const r = page.call(['setup', '--format', 'syx', '--', page.state.setupName]); return Array.from(r.out);"))

    def value_text(self, name):
        return self.named(name, kind="input").get_attribute("aria-valuetext")

    def open_song(self, path):
        before = self.dataset("songRevision")
        self.driver.find_element(By.ID, "open-song-file").send_keys(path)
        self.wait_for(lambda: self.dataset("songRevision") != before and not self.dataset("songBusy"), "the song opens")

    # -- the view ----------------------------------------------------------------

    def test_the_view_shows_each_parts_voice_and_mixer_from_the_xg_defaults(self):
        self.show_parts()
        for n in range(1, 17):
            for what in ("Volume", "Pan", "Reverb Send", "Chorus Send", "Variation Send"):
                self.named(f"Part {n} {what}", kind="input")
            self.named(f"Part {n} Voice", kind="select")
        self.assertEqual(self.driver.find_elements(By.ID, "part-17"), [])
        # XG System ON's defaults, from the public XG tables: Volume 100, Pan
        # centre, Reverb Send 40, Chorus Send 0; part 10 plays the Standard Kit.
        self.assertEqual([self.value_text("Part 1 " + w) for w in ("Volume", "Pan", "Reverb Send", "Chorus Send")],
                         ["100", "C", "40", "0"])
        voice = Select(self.named("Part 10 Voice", kind="select")).first_selected_option.text
        self.assertTrue(voice.startswith("Standard Kit"), voice)
        self.assertIn("Drum Setup 1", self.named("Part 10", kind="fieldset").text)
        self.named("Part 1", kind="fieldset").find_element(By.CSS_SELECTOR, "summary").click()
        self.named("Part 1 Rcv Channel", kind="input")
        # The kit's notes of a drum part, and none for a normal part.
        self.assertEqual(self.named("Part 1", kind="fieldset").find_elements(By.CSS_SELECTOR, ".part-drums"), [])
        drums = self.named("Part 10", kind="fieldset").find_element(By.CSS_SELECTOR, ".part-drums summary")
        drums.click()
        self.assertEqual(self.named("Part 10 C1 Level", kind="input").get_attribute("value"), "127")
        self.named("Part 10 C1 Pan", kind="input")
        self.named("Part 10 C1 Pitch Coarse", kind="input")
        self.named("Part 10 C1 Reverb Send", kind="input")
        self.named("Part 10 C1 Variation Send", kind="input")
        self.named("Steps", kind="button").click()
        self.assertFalse(self.driver.find_element(By.ID, "parts-view").is_displayed())
        self.assertTrue(self.named("Add step").is_displayed())

    def test_each_edit_is_one_step_a_part_and_area_as_zphost_writes_it(self):
        self.show_parts()
        #   the edit                                      the setup text's steps after it         the message each adds
        cases = [
            ("Part 1 Volume", Keys.END,                  ['"Multi Part" --part 1 --text Volume=127'],
             part_change(1, 0x0B, 127)),
            ("Part 1 Pan", Keys.ARROW_LEFT,              ['"Multi Part" --part 1 --text Volume=127 --text Pan=L1'],
             part_change(1, 0x0E, 63)),
            ("Part 2 Reverb Send", Keys.ARROW_RIGHT,     ['"Multi Part" --part 1 --text Volume=127 --text Pan=L1',
                                                          '"Multi Part" --part 2 --text "Reverb Send=41"'],
             part_change(2, 0x13, 41)),
            ("Part 1 Volume", Keys.HOME,                 ['"Multi Part" --part 1 --text Volume=0 --text Pan=L1',
                                                          '"Multi Part" --part 2 --text "Reverb Send=41"'],
             None),
        ]
        expected = [XG_ON]
        for name, key, steps, message in cases:
            with self.subTest(name):
                self.redrawn(lambda: self.named(name, kind="input").send_keys(key))
                text = self.setup_text()
                self.assertEqual(text.splitlines(), ['"XG System ON"'] + steps)
                if message:
                    expected.append(message)
                else:
                    expected[1] = part_change(1, 0x0B, 0)
                native = self.native_syx(text)
                self.assertEqual(native, b"".join(expected))
                self.assertEqual(self.page_syx(), native)

    def test_a_voice_chosen_by_category_and_a_drum_note_edit_are_steps(self):
        self.show_parts()
        Select(self.named("Part 3 Voice category", kind="select")).select_by_visible_text("Organ")
        voice = Select(self.named("Part 3 Voice", kind="select"))
        option = next(o for o in voice.options if o.text.startswith("DrawOrgn"))
        self.redrawn(lambda: voice.select_by_visible_text(option.text))
        self.assertEqual(self.setup_text().splitlines()[1:], ['"Multi Part" --part 3 --text Voice=DrawOrgn'])
        # The XG list's Drawbar Organ: bank 0/0, program 17 (16 as sent).
        organ = part_change(3, 0x01, 0) + part_change(3, 0x02, 0) + part_change(3, 0x03, 16)
        self.assertEqual(self.native_syx(self.setup_text()), XG_ON + organ)
        self.assertTrue(Select(self.named("Part 3 Voice", kind="select")).first_selected_option.text.startswith("DrawOrgn"))
        self.named("Part 10", kind="fieldset").find_element(By.CSS_SELECTOR, ".part-drums summary").click()
        level = self.named("Part 10 C1 Level", kind="input")
        level.send_keys(Keys.CONTROL, "a", Keys.NULL, "100")
        self.redrawn(lambda: level.send_keys(Keys.ENTER))
        self.assertEqual(self.setup_text().splitlines()[2:], ['"Drum Setup 1" --note C1 --text Level=100'])
        self.assertEqual(self.native_syx(self.setup_text()), XG_ON + organ + drum_change(36, 0x02, 100))
        # A text the record does not take stays out of the setup, its field marked.
        before = self.setup_text()
        pan = self.named("Part 10 C1 Pan", kind="input")
        pan.send_keys(Keys.CONTROL, "a", Keys.NULL, "far left", Keys.ENTER)
        self.wait_for(lambda: pan.get_attribute("aria-invalid") == "true", "the refusal is shown")
        self.assertEqual(self.setup_text(), before)

    def test_a_card_drawn_anew_keeps_the_focus_beyond_the_first_frames_cards(self):
        # A setup that gives parts 1 to 12 new voices has each card built
        # anew; the one with the focus, the twelfth, is drawn at once.
        self.show_parts()
        volume = self.named("Part 12 Volume", kind="input")
        self.driver.execute_script("arguments[0].focus()", volume)
        text = '"XG System ON"\n' + "".join(f'"Multi Part" --part {n} --text Voice=DrawOrgn\n' for n in range(1, 13))
        self.redrawn(lambda: self.driver.execute_script(
            "document.getElementById('setup').value = arguments[0]; page.refresh();", text))
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "part-12-11")
        self.assertTrue(Select(self.named("Part 12 Voice", kind="select")).first_selected_option.text.startswith("DrawOrgn"))

    def test_an_opened_songs_parts_are_those_in_force_at_its_first_note(self):
        path = os.path.join(self.folder, "parts.mid")
        song([list(part_change(2, 0x0B, 80)[1:-1]), list(part_change(3, 0x12, 30)[1:-1])], [
            mido.Message("control_change", channel=0, control=7, value=70),
            mido.Message("control_change", channel=0, control=10, value=20),
            mido.Message("control_change", channel=0, control=91, value=60),
            mido.Message("control_change", channel=0, control=0, value=0),
            mido.Message("program_change", channel=0, program=24),   # NylonGtr, program 25
            mido.Message("control_change", channel=1, control=7, value=90),  # over the setup's 80
            mido.Message("control_change", channel=2, control=99, value=1),  # NRPN 01 20: cutoff
            mido.Message("control_change", channel=2, control=98, value=0x20),
            mido.Message("control_change", channel=2, control=6, value=80),
        ]).save(path)
        self.open_song(path)
        self.show_parts()
        self.assertEqual(self.value_text("Part 1 Volume"), "70")
        self.assertEqual(self.value_text("Part 1 Pan"), "L44")
        self.assertEqual(self.value_text("Part 1 Reverb Send"), "60")
        self.assertTrue(Select(self.named("Part 1 Voice", kind="select")).first_selected_option.text.startswith("NylonGtr"))
        self.assertEqual(self.value_text("Part 2 Volume"), "90")
        self.assertEqual(self.value_text("Part 3 Chorus Send"), "30")
        self.assertEqual(self.value_text("Part 3 Filter Cutoff Frequency"), "+16")
        # A value a channel message set is marked, with what the setup gives; one the setup set is not.
        row = self.named("Part 2 Volume", kind="input").find_element(By.XPATH, "..")
        self.assertIn("from-channel", row.get_attribute("class"))
        self.assertIn("(the setup: 80)", row.text)
        chorus = self.named("Part 3 Chorus Send", kind="input").find_element(By.XPATH, "..")
        self.assertNotIn("from-channel", chorus.get_attribute("class"))
        self.assertEqual(self.driver.find_elements(By.ID, "part-17"), [])
        # An edit of the song's setup comes back in the song as zphost writes it.
        self.redrawn(lambda: self.named("Part 3 Volume", kind="input").send_keys(Keys.END))
        # The part's one step, the song's own, takes the edit.
        self.assertIn('"Multi Part" --part 3 --text "Chorus Send=30" --text Volume=127\n', self.setup_text())
        self.assertEqual(self.setup_text().count('"Multi Part" --part 3'), 1)

    def test_with_live_on_each_edit_is_sent_as_it_is_made(self):
        self.page_with_live_on()
        self.show_parts()
        #   the edit                         what the device is sent: a new step's whole list, else the record alone
        cases = [
            ("Part 1 Volume", Keys.END,        [part_change(1, 0x0B, 127)]),
            ("Part 1 Pan", Keys.ARROW_LEFT,    [part_change(1, 0x0E, 63)]),
            ("Part 1 Volume", Keys.HOME,       [part_change(1, 0x0B, 0)]),
            ("Part 2 Volume", Keys.ARROW_LEFT, [part_change(2, 0x0B, 99)]),
        ]
        for name, key, sent in cases:
            with self.subTest(name):
                self.redrawn(lambda: self.named(name, kind="input").send_keys(key))
                self.assertEqual(self.midi_sent(), sent)
        # A voice: Bank Select MSB, LSB and Program Number (the XG list's DrawOrgn, 0/0/17).
        Select(self.named("Part 1 Voice category", kind="select")).select_by_visible_text("Organ")
        voice = Select(self.named("Part 1 Voice", kind="select"))
        option = next(o for o in voice.options if o.text.startswith("DrawOrgn"))
        self.redrawn(lambda: voice.select_by_visible_text(option.text))
        self.assertEqual(self.midi_sent(), [part_change(1, 0x01, 0), part_change(1, 0x02, 0), part_change(1, 0x03, 16)])
        # A drum note's value.
        self.named("Part 10", kind="fieldset").find_element(By.CSS_SELECTOR, ".part-drums summary").click()
        level = self.named("Part 10 C1 Level", kind="input")
        level.send_keys(Keys.CONTROL, "a", Keys.NULL, "100")
        self.redrawn(lambda: level.send_keys(Keys.ENTER))
        self.assertEqual(self.midi_sent(), [drum_change(36, 0x02, 100)])
        # The device heard what the setup says: the steps' bytes, as zphost writes them, hold each value sent.
        self.assertEqual(self.native_syx(self.setup_text()),
                         XG_ON + part_change(1, 0x0B, 0) + part_change(1, 0x0E, 63) + part_change(1, 0x01, 0) +
                         part_change(1, 0x02, 0) + part_change(1, 0x03, 16) + part_change(2, 0x0B, 99) +
                         drum_change(36, 0x02, 100))
        # A slider dragged: its values are heard as it moves, before the setup text takes the one let go at.
        before = self.setup_text()
        heard = self.heard_while_held(self.named("Part 3 Volume", kind="input"))
        self.assertEqual(self.setup_text(), before, "nothing is taken while the slider is held")
        for m in heard:
            self.assertEqual(m[:7] + m[8:], part_change(3, 0x0B, 0)[:7] + part_change(3, 0x0B, 0)[8:], heard)
        self.redrawn(self.let_go)
        taken = re.search(r'"Multi Part" --part 3 --text Volume=(\d+)', self.setup_text())
        self.assertIsNotNone(taken, self.setup_text())
        self.assertIn(part_change(3, 0x0B, int(taken.group(1))), heard + self.midi_sent())
        # Live off: nothing goes.
        self.named("Live", kind="input").click()
        self.redrawn(lambda: self.named("Part 1 Pan", kind="input").send_keys(Keys.ARROW_RIGHT))
        self.assertEqual(self.midi_sent(), [])

    def test_32_parts_when_the_song_sets_parts_17_to_32_or_when_asked(self):
        self.show_parts()
        wide = self.named("Parts 17 to 32", kind="input")
        self.assertFalse(wide.is_selected())
        self.redrawn(wide.click)
        self.named("Part 32 Volume", kind="input")
        path = os.path.join(self.folder, "wide.mid")
        song([list(part_change(17, 0x0B, 50)[1:-1])], []).save(path)
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_for(lambda: self.dataset("ready") == "1" and self.dataset("songCore"), "the page starts")
        self.open_song(path)
        self.show_parts()
        self.assertTrue(self.named("Parts 17 to 32", kind="input").is_selected())
        self.assertEqual(self.value_text("Part 17 Volume"), "50")
        self.named("Part 32 Voice", kind="select")


if __name__ == "__main__":
    run_tests(globals())
