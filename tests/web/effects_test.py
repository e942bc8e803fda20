#!/usr/bin/python3
"""The page's Effects view in Debian's headless Chromium, opened from disk
with the network off, its controls found by their accessible names. Each
edit's setup is held against zphost run natively on the same text; the
block's own types come from the public XG tables, the defaults from the
plug-in's documented lists, and the song is made here with mido.

usage: effects_test.py PAGE ZPHOST [unittest options]
"""
import os
import subprocess

import mido
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_driver import OwnChromium, run_tests

PAGE = ZPHOST = None
SETUP_NAME = "setup.txt"

# The types of the Reverb and Chorus blocks in XG's effect type list (QXGEdit's
# REVERBEffectTab and CHORUSEffectTab, NO EFFECT left out: the plug-in has none).
REVERB_TYPES = ["HALL 1", "HALL 2", "ROOM 1", "ROOM 2", "ROOM 3", "STAGE 1", "STAGE 2", "PLATE",
                "WHITE ROOM", "TUNNEL", "BASEMENT"]
CHORUS_TYPES = ["CHORUS 1", "CHORUS 2", "CHORUS 3", "CHORUS 4", "CELESTE 1", "CELESTE 2", "CELESTE 3",
                "CELESTE 4", "FLANGER 1", "FLANGER 2", "FLANGER 3"]

# XG parameter changes (F0 and F7 left to mido): XG System ON, Reverb Type
# ROOM 1 (02 01 00 = 02 00), Reverb Return 80 (02 01 0C).
XG_ON = [0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00]
REVERB_ROOM_1 = [0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x02, 0x00]
REVERB_RETURN_80 = [0x43, 0x10, 0x4C, 0x02, 0x01, 0x0C, 80]


def zphost(folder, text, *words):
    with open(os.path.join(folder, SETUP_NAME), "w", encoding="utf-8") as f:
        f.write(text)
    return subprocess.run([ZPHOST, "setup", SETUP_NAME, *words], cwd=folder, capture_output=True)


class Effects(OwnChromium):
    CONTROLS = "input, select, textarea, button, section, output, optgroup"
    FOLDER_PREFIX = "zpxg-effects-"

    def setUp(self):
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_for(lambda: self.dataset("ready") == "1" and self.dataset("songCore"), "the page starts")

    def dataset(self, key):
        return self.driver.execute_script("return document.body.dataset[arguments[0]]", key)

    def revision(self):
        return int(self.dataset("revision") or 0)

    def act(self, action):
        before = self.revision()
        action()
        self.wait_for(lambda: self.revision() > before and not self.dataset("pending"), "the page redraws")

    def type_setup(self, text):
        area = self.named("Setup", kind="textarea")
        self.act(lambda: area.send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.DELETE, text))

    def setup_text(self):
        return self.named("Setup", kind="textarea").get_attribute("value")

    def open_effects(self):
        button = self.named("Effects", kind="button")
        if button.get_attribute("aria-pressed") != "true":
            button.click()
        self.assertEqual(button.get_attribute("aria-pressed"), "true")
        return self.named("Effect blocks", kind="section")

    def block(self, name):
        return self.named(name, within=self.open_effects(), kind="section")

    def press(self, name, *keys):
        """Keys pressed on the control named `name`, each a change the page redraws after."""
        for key in keys:
            self.act(lambda: self.named(name, kind="input").send_keys(key))

    def marks(self, name):
        """The marks that describe the control named `name`: what a screen reader reads after it."""
        control = self.named(name, kind="input, select")
        ids = (control.get_attribute("aria-describedby") or "").split()
        return [self.driver.find_element(By.ID, i).text for i in ids]

    def value_text(self, name):
        control = self.named(name, kind="input")
        return self.driver.find_element(By.ID, control.get_attribute("id") + "-text").text

    def download(self, button, suffix):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.named(button, kind="button").click()
        done = lambda: [n for n in os.listdir(self.downloads) if n.endswith(suffix)]
        self.wait_for(done, "the download of " + suffix)
        path = os.path.join(self.downloads, done()[0])
        self.wait_for(lambda: os.path.getsize(path) > 0, "the download is written")
        with open(path, "rb") as f:
            return f.read()

    def assert_bytes_are_zphosts(self):
        syx = zphost(self.folder, self.setup_text(), "--format", "syx")
        self.assertEqual(syx.returncode, 0, syx.stderr.decode())
        self.assertEqual(self.download("Download .syx", ".syx"), syx.stdout)

    # -- the tests -----------------------------------------------------------

    def test_each_block_lists_its_own_xg_types_first_and_the_others_marked(self):
        for block, own in (("Reverb", REVERB_TYPES), ("Chorus", CHORUS_TYPES)):
            with self.subTest(block):
                select = self.named(block + " type", within=self.block(block), kind="select")
                first = [o.text.upper() for o in select.find_elements(By.XPATH, "./option")]
                self.assertEqual(first, own)
                other = self.named("Other types", within=select, kind="optgroup")
                others = [o.text for o in other.find_elements(By.TAG_NAME, "option")]
                self.assertIn("DELAY LCR", others)
                self.assertFalse(set(o.upper() for o in others) & set(own))
        # The Variation block takes every type: nothing is other.
        variation = self.named("Variation type", within=self.block("Variation"), kind="select")
        self.assertEqual(variation.find_elements(By.TAG_NAME, "optgroup"), [])
        self.assertEqual(self.setup_text(), '"XG System ON"\n', "looking changes nothing")
        # A type that is not the block's own is marked as such.
        self.type_setup('"XG System ON"\n"Reverb Parameter" --type "DELAY LCR"\n')
        self.assertIn("not one of Reverb's own types", self.marks("Reverb type"))

    def test_a_slider_edit_becomes_the_blocks_one_step_with_zphosts_bytes(self):
        self.open_effects()
        diffusion = self.named("Reverb Diffusion", kind="input")
        self.assertEqual(diffusion.get_attribute("type"), "range")
        self.assertEqual(self.value_text("Reverb Diffusion"), "10")
        self.press("Reverb Diffusion", Keys.ARROW_LEFT, Keys.ARROW_LEFT, Keys.ARROW_LEFT)
        # One step for the block, updated rather than appended.
        self.assertEqual(self.setup_text(), '"XG System ON"\n"Reverb Parameter" --edit Diffusion=7\n')
        self.assertEqual(self.value_text("Reverb Diffusion"), "7")
        self.assert_bytes_are_zphosts()
        # The block's Return is a record of the XG map: a step of its group.
        self.assertEqual(self.value_text("Reverb Return"), "64")
        self.press("Reverb Return", Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        self.press("Chorus Pan", Keys.ARROW_LEFT)
        self.assertEqual(self.setup_text(), '"XG System ON"\n"Reverb Parameter" --edit Diffusion=7\n'
                                            '"Effect 1" --text "Reverb Return=66" --text "Chorus Pan=L1"\n')
        self.assertEqual(self.value_text("Chorus Pan"), "L1")
        self.assert_bytes_are_zphosts()
        # A list's value is picked by name; a type chosen is the block's step's --type.
        self.act(lambda: Select(self.named("Reverb Time", kind="select")).select_by_visible_text("1.0"))
        self.act(lambda: Select(self.named("Chorus type", kind="select")).select_by_visible_text("CELESTE 2"))
        self.assertEqual(self.setup_text(), '"XG System ON"\n'
                                            '"Reverb Parameter" --edit Diffusion=7 --edit "Reverb Time=1.0"\n'
                                            '"Effect 1" --text "Reverb Return=66" --text "Chorus Pan=L1"\n'
                                            '"Chorus Parameter" --type "CELESTE 2"\n')
        self.assert_bytes_are_zphosts()
        self.assertEqual(self.named("Messages", kind="pre").text,
                         zphost(self.folder, self.setup_text(), "--format", "table").stdout.decode().rstrip("\n"))

    def test_reset_puts_the_default_back(self):
        self.type_setup('"XG System ON"\n"Reverb Parameter" --type "ROOM 1" --text Diffusion=3 --text "Reverb Time=1.0"\n'
                        '"Effect 1" --text "Reverb Return=90"  # louder\n')
        self.open_effects()
        self.assertEqual(self.marks("Reverb Diffusion"), ["changed (default 10)"])
        self.act(self.named("Reset Reverb Diffusion to default", kind="button").click)
        self.assertEqual(self.setup_text().splitlines()[1], '"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=1.0"')
        self.assertEqual(self.value_text("Reverb Diffusion"), "10")
        self.assertEqual(self.marks("Reverb Diffusion"), [])
        self.assertFalse(self.named("Reset Reverb Diffusion to default", kind="button").is_enabled())
        # The map's last record reset takes its step out.
        self.act(self.named("Reset Reverb Return to default", kind="button").click)
        self.assertEqual(self.setup_text(), '"XG System ON"\n"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=1.0"\n')
        self.assertEqual(self.value_text("Reverb Return"), "64")
        # The type's default is the block's own, and takes the type's changes with it.
        self.act(self.named("Reset Reverb type to default", kind="button").click)
        self.assertEqual(self.setup_text(), '"XG System ON"\n"Reverb Parameter" --type "HALL 1"\n')
        self.assertEqual(self.marks("Reverb type"), [])
        self.assert_bytes_are_zphosts()

    def test_with_live_on_each_edit_is_sent_as_it_is_made(self):
        self.page_with_live_on()
        self.open_effects()

        def step_alone(line):
            """zphost's messages of the setup that is `line` alone."""
            run = zphost(self.folder, line + "\n", "--format", "syx")
            self.assertEqual(run.returncode, 0, run.stderr.decode())
            return [m + b"\xf7" for m in run.stdout.split(b"\xf7")[:-1]]

        def change(low, value):  # Effect 1's records, 02 01 rr (the public XG tables)
            return bytes([0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, low, value, 0xF7])

        # A new map step sends what it sets; the next edit of it, the record alone.
        self.press("Reverb Return", Keys.ARROW_RIGHT)
        self.assertEqual(self.midi_sent(), [change(0x0C, 65)])
        self.press("Chorus Pan", Keys.ARROW_LEFT)
        self.assertEqual(self.midi_sent(), [change(0x2D, 63)])
        # A new block step sends its whole list; the next edit, the record alone (Diffusion, 02 01 03).
        self.press("Reverb Diffusion", Keys.ARROW_LEFT)
        self.assertEqual(self.midi_sent(), step_alone('"Reverb Parameter" --edit Diffusion=9'))
        self.press("Reverb Diffusion", Keys.ARROW_LEFT)
        self.assertEqual(self.midi_sent(), [change(0x03, 8)])
        # A reset sends the default: HALL 1's Diffusion 10, Reverb Return 64 and Chorus Pan C (64), the
        # last two no longer in the map step, the last one's step gone.
        self.act(self.named("Reset Reverb Diffusion to default", kind="button").click)
        self.assertEqual(self.midi_sent(), [change(0x03, 10)])
        self.act(self.named("Reset Reverb Return to default", kind="button").click)
        self.assertEqual(self.midi_sent(), [change(0x0C, 64)])
        self.act(self.named("Reset Chorus Pan to default", kind="button").click)
        self.assertNotIn("Effect 1", self.setup_text())
        self.assertEqual(self.midi_sent(), [change(0x2D, 64)])
        # A type chosen: the step's whole list, its type first (Reverb Type 02 01 00).
        self.act(lambda: Select(self.named("Reverb type", kind="select")).select_by_visible_text("ROOM 1"))
        sent = self.midi_sent()
        self.assertEqual(sent, step_alone('"Reverb Parameter" --type "ROOM 1"'))
        self.assertEqual(sent[0], bytes([0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x02, 0x00, 0xF7]))
        self.assertEqual(self.setup_text(), '"XG System ON"\n"Reverb Parameter" --type "ROOM 1"\n')
        # A map record's slider dragged: heard as it moves, before the setup takes the value it is let go at.
        heard = self.heard_while_held(self.named("Reverb Return", kind="input"))
        self.assertEqual(self.setup_text(), '"XG System ON"\n"Reverb Parameter" --type "ROOM 1"\n')
        for m in heard:
            self.assertEqual(m[:7] + m[8:], change(0x0C, 0)[:7] + change(0x0C, 0)[8:], heard)
        self.act(self.let_go)
        self.assertIn('"Effect 1" --text "Reverb Return=', self.setup_text())
        self.midi_sent()  # the value let go at, as a committed edit sends it
        # And a parameter of the block's type (Diffusion, 02 01 03), through the plug-in's list, the same.
        before = self.setup_text()
        heard = self.heard_while_held(self.named("Reverb Diffusion", kind="input"))
        self.assertEqual(self.setup_text(), before)
        for m in heard:
            self.assertEqual(m[:7] + m[8:], change(0x03, 0)[:7] + change(0x03, 0)[8:], heard)
        self.act(self.let_go)
        self.assertIn('"Reverb Parameter" --type "ROOM 1" --edit Diffusion=', self.setup_text())

    def test_values_that_differ_from_the_default_are_marked(self):
        # ROOM 1's Reverb Time is 0.8s and its Diffusion 10 (docs/zphost.md's params example).
        self.type_setup('"XG System ON"\n"Reverb Parameter" --type "ROOM 1" --text "Reverb Time=1.0"\n')
        reverb = self.block("Reverb")
        self.assertEqual(self.marks("Reverb Time"), ["changed (default 0.8s)"])
        self.assertEqual(self.marks("Reverb Diffusion"), [])
        self.assertEqual(self.marks("Reverb type"), ["changed (default HALL 1)"])
        changed = reverb.find_elements(By.CSS_SELECTOR, ".effect-value.changed label")
        self.assertEqual(sorted(l.text for l in changed), ["Reverb Time", "Reverb type"])

    def test_values_that_differ_from_the_songs_own_are_marked(self):
        song = mido.MidiFile(type=0, ticks_per_beat=480)
        track = mido.MidiTrack([mido.Message("sysex", data=XG_ON, time=0),
                                mido.Message("sysex", data=REVERB_ROOM_1, time=48),
                                mido.Message("sysex", data=REVERB_RETURN_80, time=0),
                                mido.Message("note_on", note=60, velocity=90, time=96),
                                mido.Message("note_off", note=60, velocity=0, time=240)])
        song.tracks.append(track)
        path = os.path.join(self.folder, "room.mid")
        song.save(path)
        before = self.dataset("songRevision")
        self.driver.find_element(By.ID, "open-song-file").send_keys(path)
        self.wait_for(lambda: self.dataset("songRevision") != before and not self.dataset("songBusy"), "the song opens")
        self.wait_for(lambda: not self.dataset("pending"), "the page redraws")
        self.open_effects()
        self.assertEqual(self.value_text("Reverb Return"), "80")
        self.assertEqual(self.marks("Reverb Return"), ["changed (default 64)"])
        self.assertEqual(self.marks("Reverb type"), ["changed (default HALL 1)"])
        self.press("Reverb Return", Keys.ARROW_RIGHT)
        self.assertEqual(self.marks("Reverb Return"), ["changed (default 64)", "changed from the song (80)"])
        self.press("Reverb Diffusion", Keys.ARROW_LEFT)
        self.assertEqual(self.marks("Reverb Diffusion"), ["changed (default 10)", "changed from the song (10)"])
        self.assertEqual(self.marks("Chorus Return"), [])
        self.assert_bytes_are_zphosts()


if __name__ == "__main__":
    run_tests(globals())
