#!/usr/bin/python3
"""Songs and XG devices on the web page, in Debian's headless Chromium opened
from disk with the network off. The songs are made here with mido; a
stand-in navigator.requestMIDIAccess, put in before the page's own scripts,
records what the page sends with its timestamps and feeds input messages.
zphost run natively on the same files is the reference.

usage: song_test.py PAGE ZPHOST [unittest options]
"""
import os
import shutil
import subprocess
import tempfile
import time

import mido
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_driver import STAND_IN_MIDI, PageCase, offline_chromium, run_tests

PAGE = ZPHOST = None
CONTROLS = "input, select, textarea, button, fieldset, pre, section"

XG_ON = [0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00]
GM_ON = [0x7E, 0x7F, 0x09, 0x01]
REVERB_HALL_1 = [0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x00]
REVERB_TIME_5_5 = [0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x30]
CHORUS_1 = [0x43, 0x10, 0x4C, 0x02, 0x01, 0x20, 0x41, 0x00]
DRY_LEVEL_PART_2 = [0x43, 0x10, 0x4C, 0x08, 0x01, 0x11, 0x40]
GS_REVERB_MACRO = [0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x30, 0x04, 0x0B]
MASTER_VOLUME_DEVICE_2 = [0x43, 0x11, 0x4C, 0x00, 0x00, 0x04, 0x64]


def read_phrase():
    """tests/data/play_phrase.txt: (note, start ms, length ms) a row."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "play_phrase.txt")) as f:
        return [tuple(int(w) for w in line.split()) for line in f if line.strip() and not line.startswith("#")]


PHRASE = read_phrase()


def phrase(track, channel, first_delta, notes=8):
    for k in range(notes):
        track.append(mido.Message("note_on", channel=channel, note=60 + k, velocity=90, time=first_delta if k == 0 else 0))
        track.append(mido.Message("note_off", channel=channel, note=60 + k, velocity=0, time=240))


def song_format_0():
    """Its own whole setup after a GM System On, tempo changes, notes 100 ms on."""
    f = mido.MidiFile(type=0, ticks_per_beat=480)
    t = mido.MidiTrack()
    f.tracks.append(t)
    t += [mido.MetaMessage("set_tempo", tempo=500000, time=0),
          mido.Message("sysex", data=GM_ON, time=0), mido.Message("sysex", data=XG_ON, time=0),
          mido.Message("sysex", data=REVERB_HALL_1, time=48), mido.Message("sysex", data=REVERB_TIME_5_5, time=0),
          mido.Message("sysex", data=DRY_LEVEL_PART_2, time=0),
          mido.Message("program_change", channel=0, program=0, time=48)]
    phrase(t, 0, 0)
    t.insert(9, mido.MetaMessage("set_tempo", tempo=400000, time=0))
    return f


def song_format_1():
    """A tempo track and two of notes; its setup amends: XG changes, no reset."""
    f = mido.MidiFile(type=1, ticks_per_beat=96)
    tempo = mido.MidiTrack([mido.MetaMessage("set_tempo", tempo=600000, time=0),
                            mido.MetaMessage("set_tempo", tempo=450000, time=192)])
    first = mido.MidiTrack([mido.Message("sysex", data=CHORUS_1, time=0),
                            mido.Message("sysex", data=REVERB_TIME_5_5, time=0)])
    phrase(first, 0, 96)
    second = mido.MidiTrack()
    phrase(second, 1, 192)
    f.tracks += [tempo, first, second]
    return f


def song_needing_a_lead_in():
    """A reset and a note at tick 0: no room before the first note."""
    f = mido.MidiFile(type=0, ticks_per_beat=480)
    t = mido.MidiTrack([mido.MetaMessage("time_signature", numerator=3, denominator=4, time=0),
                        mido.Message("sysex", data=XG_ON, time=0)])
    phrase(t, 0, 0)
    f.tracks.append(t)
    return f


def song_with_bytes():
    """XG System ON, then SysEx that no group of the plug-in carries among XG
    changes: a GS message, another maker's, Master Volume for device 2."""
    f = mido.MidiFile(type=0, ticks_per_beat=480)
    t = mido.MidiTrack()
    f.tracks.append(t)
    t += [mido.Message("sysex", data=XG_ON, time=0), mido.Message("sysex", data=REVERB_HALL_1, time=48),
          mido.Message("sysex", data=GS_REVERB_MACRO, time=0), mido.Message("sysex", data=REVERB_TIME_5_5, time=0),
          mido.Message("sysex", data=[0x42, 0x30, 0x7F, 0x01], time=0),
          mido.Message("sysex", data=MASTER_VOLUME_DEVICE_2, time=0)]
    phrase(t, 0, 48)
    return f


def song_without_sysex():
    """Notes alone: its start holds no setup."""
    f = mido.MidiFile(type=0, ticks_per_beat=480)
    t = mido.MidiTrack()
    f.tracks.append(t)
    phrase(t, 0, 0)
    return f


def is_reset(d):
    d = list(d)
    xg = len(d) == 7 and d[0] == 0x43 and d[1] & 0xF0 == 0x10 and d[2:4] == [0x4C, 0] and d[4:] in ([0, 0x7E, 0], [0, 0x7F, 0])
    gm = len(d) == 4 and d[0] == 0x7E and d[2] == 0x09 and d[3] in (1, 2, 3)
    gs = len(d) == 9 and d[0] == 0x41 and d[2:] == [0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41]
    return xg or gm or gs


def start_bytes(path):
    """The SysEx of a song's start as mido reads them, from its last reset
    there: up to its first note, in time order, whatever they are."""
    start = []
    for m in mido.MidiFile(path):
        if m.type == "note_on" and m.velocity > 0:
            break
        if m.type == "sysex":
            start = [] if is_reset(m.data) else start
            start.append(bytes([0xF0, *m.data, 0xF7]))
    return b"".join(start)


def zphost(folder, *words):
    return subprocess.run([ZPHOST, *words], cwd=folder, capture_output=True)


class Songs(PageCase):
    CONTROLS = CONTROLS
    WAIT_SECONDS = 20

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="zpxg-songs-")
        cls.downloads = os.path.join(cls.folder, "downloads")
        os.mkdir(cls.downloads)
        cls.songs = {}
        for name, make in (("format0.mid", song_format_0), ("format1.mid", song_format_1),
                           ("lead-in.mid", song_needing_a_lead_in), ("bytes.mid", song_with_bytes),
                           ("no-sysex.mid", song_without_sysex)):
            make().save(os.path.join(cls.folder, name))
            cls.songs[name] = os.path.join(cls.folder, name)
        with open(cls.songs["format0.mid"], "rb") as f:
            whole = f.read()
        cls.songs["broken.mid"] = os.path.join(cls.folder, "broken.mid")
        with open(cls.songs["broken.mid"], "wb") as f:
            f.write(whole[:len(whole) - 20])  # the track's length runs past the end
        cls.driver = offline_chromium(cls.downloads)
        cls.stand_in = cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                  {"source": STAND_IN_MIDI})["identifier"]

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.load()

    def load(self, core="worker"):
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_for(lambda: self.driver.execute_script(
            "return document.body.dataset.ready === '1' && !!document.body.dataset.songCore"
            " && document.body.dataset.midi !== undefined"), "the page starts")
        self.assertEqual(self.driver.execute_script("return document.body.dataset.songCore"), core)

    # -- finding things as a screen reader does --------------------------------

    def text_of(self, name):
        return self.named(name).text

    def dataset(self, key):
        return self.driver.execute_script(f"return document.body.dataset.{key} || ''")

    def song_done(self, action):
        before = self.dataset("songRevision")
        action()
        self.wait_for(lambda: self.dataset("songRevision") != before and not self.dataset("songBusy"), "the song work ends")
        self.wait_for(lambda: not self.dataset("pending"), "the page redraws")

    def open_song(self, path):
        self.named("Open song")
        self.song_done(lambda: self.driver.find_element(By.ID, "open-song-file").send_keys(path))

    def setup_text(self):
        return self.named("Setup", kind="textarea").get_attribute("value")

    def setup_name(self):
        return self.driver.find_element(By.ID, "setup-name").text

    def clear_downloads(self):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))

    def download_song(self, lead_in=""):
        self.clear_downloads()
        field = self.named("Lead-in in bars", kind="input")
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.DELETE, *([lead_in] if lead_in else []))
        self.song_done(self.named("Download song").click)

    def downloaded(self, suffix):
        done = lambda: [n for n in os.listdir(self.downloads) if n.endswith(suffix)]
        self.wait_for(done, "the download of " + suffix)
        path = os.path.join(self.downloads, done()[0])
        self.wait_for(lambda: os.path.getsize(path) > 0, "the download is written")
        with open(path, "rb") as f:
            return done()[0], f.read()

    def zphost_setup_into(self, song, lead_in=""):
        """zphost setup of the page's setup text into `song`: its status,
        stderr and the bytes written, under the names the page uses."""
        setup = self.setup_name()
        with open(os.path.join(self.folder, setup), "w", encoding="utf-8") as f:
            f.write(self.setup_text())
        out = os.path.splitext(song)[0] + "-xg.mid"
        if os.path.exists(os.path.join(self.folder, out)):
            os.remove(os.path.join(self.folder, out))
        run = zphost(self.folder, "setup", "--into", song, "-o", out, *(["--lead-in", lead_in] if lead_in else []),
                     "--", setup)
        written = None
        if os.path.exists(os.path.join(self.folder, out)):
            with open(os.path.join(self.folder, out), "rb") as f:
                written = f.read()
        return run, out, written

    def sent(self, second=False):
        """What the stand-in's first (or second) output was sent since the last look."""
        return self.driver.execute_script("return window.standInMidi[arguments[0]].splice(0)",
                                          "sent2" if second else "sent")

    # -- songs -----------------------------------------------------------------

    def test_an_opened_song_is_listed_and_its_setup_becomes_the_steps(self):
        for name, first in (("format0.mid", "XG System ON"), ("format1.mid", "Chorus Parameter"),
                            ("lead-in.mid", "XG System ON"), ("bytes.mid", "XG System ON")):
            with self.subTest(name):
                self.load()
                self.open_song(self.songs[name])
                listed = zphost(self.folder, "decode", name)
                setup = zphost(self.folder, "decode", name, "--format", "setup")
                self.assertEqual(self.text_of("XG changes of the song"), listed.stdout.decode().rstrip("\n"))
                self.assertEqual(self.text_of("Notes on the song"), listed.stderr.decode().rstrip("\n"))
                self.assertEqual(self.setup_text(), setup.stdout.decode())
                self.assertEqual(self.text_of("Not carried over"), setup.stderr.decode().rstrip("\n"))
                # The page's setup text runs with zphost to the song's own XG messages.
                with open(os.path.join(self.folder, "page.setup"), "w") as f:
                    f.write(self.setup_text())
                run = zphost(self.folder, "setup", "page.setup", "--format", "syx")
                self.assertEqual(run.stdout, start_bytes(self.songs[name]), name)
                self.assertEqual(self.driver.find_element(By.ID, "setup-status").text, "")
                self.named("Step 1: " + first, kind="fieldset")

    def test_sysex_no_group_carries_are_steps_of_bytes_and_the_song_comes_back_as_zphost_writes_it(self):
        self.open_song(self.songs["bytes.mid"])
        self.assertEqual(self.text_of("Not carried over"), "")
        for number, message in ((3, GS_REVERB_MACRO), (5, [0x42, 0x30, 0x7F, 0x01]), (6, MASTER_VOLUME_DEVICE_2)):
            step = self.named(f"Step {number}: SysEx", kind="fieldset")
            shown = self.named("Message", within=step, kind="pre").text
            self.assertEqual(shown, " ".join("%02x" % b for b in [0xF0, *message, 0xF7]))
        self.download_song()
        run, out, written = self.zphost_setup_into("bytes.mid")
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        self.assertEqual(self.downloaded(".mid")[1], written)

    def test_a_song_whose_start_holds_no_sysex_is_a_note_not_a_fault(self):
        before = self.setup_text()
        self.open_song(self.songs["no-sysex.mid"])
        setup = zphost(self.folder, "decode", "no-sysex.mid", "--format", "setup")
        self.assertEqual(setup.returncode, 1)
        self.assertIn("holds no SysEx message", setup.stderr.decode())
        notes = self.named("Not carried over")
        self.assertEqual(notes.text, setup.stderr.decode().rstrip("\n"))
        self.assertNotIn("failed", notes.get_attribute("class"))
        self.assertEqual(self.setup_text(), before)

    def test_download_song_is_what_setup_into_writes(self):
        #   song           how the setup is changed                   lead-in
        cases = [
            ("format0.mid", "whole, its reverb type changed",        ""),
            ("format1.mid", "an amendment as the song has it",       ""),
            ("format1.mid", "an amendment with a new step",          ""),
            # Its own setup unchanged is set where it stands; a new step has no room.
            ("lead-in.mid", "whole with a new step, moved the bars needed", ""),
            ("lead-in.mid", "whole, a lead-in of 2 bars chosen",     "2"),
        ]
        for song, how, lead_in in cases:
            with self.subTest(song=song, how=how):
                self.load()
                self.open_song(self.songs[song])
                if "reverb type" in how:
                    step = self.named("Step 2: Reverb Parameter", kind="fieldset")
                    select = [e for e in step.find_elements(By.CSS_SELECTOR, "select") if e.accessible_name == "Effect type"][0]
                    Select(select).select_by_visible_text("HALL 2")
                    self.wait_for(lambda: '--type "HALL 2"' in self.setup_text(), "the type is changed")
                if "new step" in how:
                    form = self.driver.find_element(By.ID, "new-step")
                    Select(form.find_element(By.ID, "new-group")).select_by_visible_text("Master Volume")
                    form.find_element(By.ID, "add-step").click()
                    self.wait_for(lambda: '"Master Volume"' in self.setup_text(), "the step is added")
                self.download_song(lead_in)
                run, out, written = self.zphost_setup_into(song, lead_in)
                self.assertEqual(run.returncode, 0, run.stderr.decode())
                name, page_bytes = self.downloaded(".mid")
                self.assertEqual(name, out)
                self.assertEqual(page_bytes, written)
                self.assertEqual(self.text_of("What zphost says of the song"), run.stderr.decode().rstrip("\n"))
                if song == "lead-in.mid":
                    self.assertIn("later to make room for the setup", run.stderr.decode())

    def test_a_file_that_is_no_song_is_not_shown_as_opened(self):
        path = os.path.join(self.folder, "notes.mid")
        with open(path, "w") as f:
            f.write("a text saved under a song's name\n")
        for name in ("broken.mid", "notes.mid"):
            with self.subTest(name):
                self.load()
                self.open_song(self.songs["format0.mid"])
                opened = self.setup_text()
                self.assertTrue(self.named("Download song").is_enabled())
                self.open_song(os.path.join(self.folder, name))
                # decode's words on it (a broken input with its offset), and no setup made of it.
                listed = zphost(self.folder, "decode", name)
                self.assertEqual(listed.returncode, 1)
                self.assertEqual(self.text_of("Notes on the song"), listed.stderr.decode().rstrip("\n"))
                self.assertEqual(self.setup_text(), opened)
                self.assertEqual(self.driver.find_element(By.ID, "song-name").text, "none opened")
                self.assertIn(name + " was not opened", self.text_of("What zphost says of the song"))
                self.assertFalse(self.named("Download song").is_enabled())

    def test_a_file_named_like_an_option_opens_as_a_file(self):
        for name in ("-intro.mid", "--help"):
            with self.subTest(name):
                shutil.copy(self.songs["format0.mid"], os.path.join(self.folder, name))
                self.load()
                self.open_song(os.path.join(self.folder, name))
                listed = zphost(self.folder, "decode", "--", name)
                self.assertEqual(listed.returncode, 0, listed.stderr.decode())
                self.assertEqual(self.text_of("XG changes of the song"), listed.stdout.decode().rstrip("\n"))
                self.assertEqual(self.setup_text(), zphost(self.folder, "decode", "--format", "setup", "--", name).stdout.decode())
                self.assertEqual(self.driver.find_element(By.ID, "setup-status").text, "")
                self.download_song()
                run, out, written = self.zphost_setup_into(name)
                self.assertEqual(run.returncode, 0, run.stderr.decode())
                self.assertEqual(self.downloaded(".mid"), (out, written))

    def test_unsaved_steps_are_asked_about_before_a_song_replaces_them(self):
        for answer in ("Keep my steps", "Use the song's setup"):
            with self.subTest(answer):
                self.load()
                form = self.driver.find_element(By.ID, "new-step")
                Select(form.find_element(By.ID, "new-group")).select_by_visible_text("Master Volume")
                form.find_element(By.ID, "add-step").click()
                self.wait_for(lambda: '"Master Volume"' in self.setup_text(), "the step is added")
                steps = self.setup_text()
                before = self.dataset("songRevision")
                self.driver.find_element(By.ID, "open-song-file").send_keys(self.songs["format0.mid"])
                dialog = self.driver.find_element(By.ID, "unsaved")
                self.wait_for(lambda: dialog.get_attribute("open") is not None, "the page asks")
                self.assertEqual(self.driver.find_element(By.ID, "setup").get_attribute("value"), steps)
                self.named(answer, within=dialog, kind="button").click()
                self.wait_for(lambda: self.dataset("songRevision") != before and not self.dataset("songBusy"), "the song opens")
                self.wait_for(lambda: not self.dataset("pending"), "the page redraws")
                self.assertEqual(self.driver.find_element(By.ID, "song-name").text, "format0.mid")
                if answer == "Keep my steps":
                    self.assertEqual(self.setup_text(), steps)
                    # The song is put back with the steps as they are.
                    self.download_song()
                    run, out, written = self.zphost_setup_into("format0.mid")
                    self.assertEqual(run.returncode, 0, run.stderr.decode())
                    self.assertEqual(self.downloaded(".mid"), (out, written))
                else:
                    self.assertEqual(self.setup_text(), zphost(self.folder, "decode", "format0.mid", "--format", "setup").stdout.decode())
                    # What was opened is saved: another song is opened unasked.
                    self.open_song(self.songs["format1.mid"])
                    self.assertIsNone(dialog.get_attribute("open"))
                    self.assertEqual(self.setup_text(), zphost(self.folder, "decode", "format1.mid", "--format", "setup").stdout.decode())

    def test_a_song_that_cannot_take_the_setup_is_refused_and_nothing_downloaded(self):
        for song, lead_in in (("lead-in.mid", "0"),):
            with self.subTest(song):
                self.load()
                self.open_song(self.songs[song])
                self.download_song(lead_in)
                run, _, written = self.zphost_setup_into(song, lead_in)
                self.assertNotEqual(run.returncode, 0)
                self.assertIsNone(written)
                self.assertEqual(self.text_of("What zphost says of the song"), run.stderr.decode().rstrip("\n"))
                time.sleep(0.3)
                self.assertEqual(os.listdir(self.downloads), [])

    def test_a_syx_opened_becomes_the_steps(self):
        path = os.path.join(self.folder, "device <b>dump<b>.syx")
        with open(path, "wb") as f:
            f.write(b"".join(bytes([0xF0, *m, 0xF7]) for m in (CHORUS_1, DRY_LEVEL_PART_2, REVERB_TIME_5_5)))
        self.open_song(path)
        self.assertEqual(self.driver.find_element(By.ID, "song-name").text, "device <b>dump<b>.syx")
        shutil.copy(path, os.path.join(self.folder, "dump.syx"))
        setup = zphost(self.folder, "decode", "dump.syx", "--format", "setup").stdout.decode()
        self.assertEqual(self.setup_text().splitlines()[2:], setup.splitlines()[2:])
        self.named("Step 2: Dry Level", kind="fieldset")
        # Messages alone: there is no song to put the setup back into.
        self.assertFalse(self.named("Download song").is_enabled())
        self.assertIn("holds messages, not a song", self.text_of("What zphost says of the song"))

    def test_the_delay_calculator_takes_the_songs_tempo_where_the_step_goes(self):
        # 150 BPM at the start, 96 BPM from tick 20 (16.7 ms in): the reset
        # goes at tick 0, the delay's step 50 ms after it, at 96 BPM.
        f = mido.MidiFile(type=0, ticks_per_beat=480)
        t = mido.MidiTrack([mido.MetaMessage("set_tempo", tempo=400000, time=0),
                            mido.MetaMessage("set_tempo", tempo=625000, time=20)])
        phrase(t, 0, 460, notes=2)
        f.tracks.append(t)
        f.save(os.path.join(self.folder, "tempo.mid"))
        self.open_song(os.path.join(self.folder, "tempo.mid"))
        area = self.named("Setup", kind="textarea")
        before = self.dataset("revision")
        area.send_keys(Keys.CONTROL, "a", Keys.NULL, '"XG System ON"\n"Variation Parameter" --type "DELAY LCR"')
        self.wait_for(lambda: self.dataset("revision") != before and not self.dataset("pending"), "the page redraws")
        step = self.named("Step 2: Variation Parameter", kind="fieldset")
        self.named("Dialog for Lch Delay", within=step).click()
        dialog = self.driver.find_element(By.ID, "dialog")
        tempo = self.named("Tempo", within=dialog, kind="input")
        self.wait_for(lambda: tempo.get_attribute("value") == "96", "the song's tempo in the calculator")
        Select(self.named("Note length", within=dialog, kind="select")).select_by_visible_text("L8")
        self.named("Set", within=dialog, kind="button").click()
        self.named("OK", within=dialog, kind="button").click()
        self.wait_for(lambda: "tempo=96,note=L8" in self.setup_text(), "the calculator's answer in the setup")

    def test_a_long_listing_is_shown_block_by_block(self):
        # A setup at the start, then 2500 changes while the song plays.
        f = mido.MidiFile(type=0, ticks_per_beat=480)
        t = mido.MidiTrack([mido.Message("sysex", data=XG_ON, time=0)])
        phrase(t, 0, 48, notes=1)
        t += [mido.Message("sysex", data=REVERB_TIME_5_5[:-1] + [k % 70], time=1) for k in range(2500)]
        f.tracks.append(t)
        f.save(os.path.join(self.folder, "many.mid"))
        self.open_song(os.path.join(self.folder, "many.mid"))
        # Each listing is a box of its own, far shorter than its lines, which scroll in it.
        height = self.driver.execute_script("return window.innerHeight")
        for name in ("XG changes of the song", "Not carried over"):
            box = self.driver.execute_script("const e = arguments[0]; return [e.getBoundingClientRect().height, "
                                             "e.scrollHeight]", self.named(name))
            self.assertLessEqual(box[0], height / 2, name)
            self.assertGreater(box[1], 4 * box[0], name)
        for name, words in (("XG changes of the song", []), ("Not carried over", ["--format", "setup"])):
            full = zphost(self.folder, "decode", "many.mid", *words)
            text = (full.stdout if not words else full.stderr).decode().rstrip("\n")
            self.assertGreater(text.count("\n"), 2000)
            self.assertEqual(self.text_of(name), "\n".join(text.split("\n")[:2000]), name)
            self.named("More of " + name).click()
            self.assertEqual(self.text_of(name), text, name)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "button.more"), [])

    def test_a_10_mb_song_opens_while_the_page_answers(self):
        path = os.path.join(self.folder, "long.mid")
        f = mido.MidiFile(type=1, ticks_per_beat=480)
        on = mido.Message("note_on", note=60, velocity=90, time=1)
        off = mido.Message("note_off", note=60, velocity=0, time=1)
        f.tracks.append(mido.MidiTrack([mido.Message("sysex", data=XG_ON, time=0),
                                        mido.Message("sysex", data=REVERB_HALL_1, time=48)] + [on, off] * 1_300_000))
        f.save(path)
        self.assertGreater(os.path.getsize(path), 10_000_000)
        before = self.dataset("songRevision")
        self.driver.find_element(By.ID, "open-song-file").send_keys(path)
        slowest = 0.0
        end = time.time() + 60
        while self.dataset("songRevision") == before:
            self.assertLess(time.time(), end, "the song opens")
            asked = time.time()
            self.driver.execute_script("return document.getElementById('setup').value.length")
            slowest = max(slowest, time.time() - asked)
            time.sleep(0.05)
        self.assertLess(slowest, 1.0)
        self.assertEqual(self.setup_text(), zphost(self.folder, "decode", "long.mid", "--format", "setup").stdout.decode())

    def test_without_a_worker_songs_open_on_the_page(self):
        no_worker = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                {"source": "delete window.Worker;"})["identifier"]
        try:
            self.load(core="page")
            self.open_song(self.songs["format1.mid"])
            self.assertEqual(self.setup_text(), zphost(self.folder, "decode", "format1.mid", "--format", "setup").stdout.decode())
            self.download_song()
            _, _, written = self.zphost_setup_into("format1.mid")
            self.assertEqual(self.downloaded(".mid")[1], written)
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": no_worker})

    # -- devices ---------------------------------------------------------------

    def test_send_paces_the_setup_at_midi_rate(self):
        text = '"XG System ON"\n"Reverb Parameter" --type "HALL 2"\nDetune --part 2\n'
        area = self.named("Setup", kind="textarea")
        area.send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.DELETE, text)
        self.wait_for(lambda: not self.dataset("pending"), "the page redraws")
        self.assertEqual(Select(self.named("MIDI output", kind="select")).first_selected_option.text, "XG test device")
        self.named("Send").click()
        sent = self.sent()
        with open(os.path.join(self.folder, "send.setup"), "w") as f:
            f.write(text)
        syx = zphost(self.folder, "setup", "send.setup", "--format", "syx").stdout
        self.assertEqual(b"".join(bytes(s["data"]) for s in sent), syx)
        self.assertTrue(all(bytes(s["data"]).count(0xF7) == 1 for s in sent), "one message a send")
        self.assertEqual(bytes(sent[0]["data"]), bytes([0xF0, *XG_ON, 0xF7]))
        # 50 ms for the reset, then each message after the one before by its
        # transmission time at 31,250 baud: ten bits, 0.32 ms, a byte.
        self.assertAlmostEqual(sent[1]["timestamp"] - sent[0]["timestamp"], 50.0, places=6)
        for before, after in zip(sent[1:], sent[2:]):
            self.assertAlmostEqual(after["timestamp"] - before["timestamp"], 0.32 * len(before["data"]), places=6)
        self.assertIn("sent to XG test device", self.driver.find_element(By.ID, "send-status").text)

    def test_live_sends_each_change_as_it_is_made(self):
        area = self.named("Setup", kind="textarea")
        area.send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.DELETE, '"Reverb Parameter" --type "HALL 1"\n')
        self.wait_for(lambda: not self.dataset("pending"), "the page redraws")
        self.named("Live", kind="input").click()

        def syx():
            with open(os.path.join(self.folder, "live.setup"), "w") as f:
                f.write(self.setup_text())
            return zphost(self.folder, "setup", "live.setup", "--format", "syx").stdout.split(b"\xf7")

        old = syx()
        field = self.named("Reverb Time", kind="input")
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, "2.0", Keys.ENTER)
        self.wait_for(lambda: "Reverb Time=2.0" in self.setup_text(), "the change is made")
        sent = self.sent()
        # The one message that the change made new.
        self.assertEqual([bytes(s["data"]) for s in sent], [m + b"\xf7" for m in syx() if m not in old])
        self.assertEqual(len(sent), 1)
        # A new type: its type message, then its list.
        select = self.named("Effect type", within=self.named("Step 1: Reverb Parameter", kind="fieldset"), kind="select")
        Select(select).select_by_visible_text("ROOM 1")
        self.wait_for(lambda: '--type "ROOM 1"' in self.setup_text(), "the type is changed")
        sent = self.sent()
        self.assertEqual(b"".join(bytes(s["data"]) for s in sent), b"\xf7".join(syx()))
        self.assertEqual(bytes(sent[0]["data"])[:7], bytes([0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x00]))
        self.assertGreater(len(sent), 1)
        # A step of the XG map: its record alone (part 2's Pan, 08 01 0E, L1 = 63, the public XG tables).
        area.send_keys(Keys.CONTROL, Keys.END, Keys.NULL, '"Multi Part" --part 2 --text Volume=90 --text Pan=C\n')
        self.wait_for(lambda: not self.dataset("pending"), "the page redraws")
        self.sent()
        step = self.named("Step 2: Multi Part", kind="fieldset")
        self.named("Pan", within=step, kind="input").send_keys(Keys.CONTROL, "a", Keys.NULL, "L1", Keys.ENTER)
        self.wait_for(lambda: "Pan=L1" in self.setup_text(), "the change is made")
        self.assertEqual([bytes(s["data"]) for s in self.sent()], [bytes([0xF0, 0x43, 0x10, 0x4C, 0x08, 0x01, 0x0E, 63, 0xF7])])

    # -- hearing a part ---------------------------------------------------------

    def play_setup(self, text):
        self.named("Setup", kind="textarea").send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.DELETE, text)
        self.wait_for(lambda: not self.dataset("pending"), "the page redraws")

    def settled_play(self, action):
        """`action`, then the page's next look at what Play note can play."""
        before = self.dataset("play")
        action()
        self.wait_for(lambda: self.dataset("play") != before, "Play note is checked")

    def play_refused(self):
        """Why "Play note" is disabled, as the text it is described by says."""
        play = self.named("Play note")
        self.assertFalse(play.is_enabled())
        return self.driver.find_element(By.ID, play.get_attribute("aria-describedby")).text

    def focus_step(self, title):
        step = self.named(title, kind="fieldset")
        self.settled_play(lambda: step.find_element(By.CSS_SELECTOR, "input").click())

    def zphost_syx(self, text):
        with open(os.path.join(self.folder, "play.setup"), "w") as f:
            f.write(text)
        return zphost(self.folder, "setup", "play.setup", "--format", "syx").stdout

    def assert_phrase(self, sent, channel, after):
        """The phrase of tests/data/play_phrase.txt on `channel` (0..15), its
        first note `after` ms (the page's clock) or later."""
        expected = []
        for note, start, length in PHRASE:
            expected += [(start, [0x90 | channel, note, 100]), (start + length, [0x80 | channel, note, 64])]
        expected.sort(key=lambda e: e[0])
        self.assertEqual([s["data"] for s in sent], [e[1] for e in expected])
        self.assertGreaterEqual(sent[0]["timestamp"], after - 1e-6)
        for s, (at, _) in zip(sent, expected):
            self.assertAlmostEqual(s["timestamp"] - sent[0]["timestamp"], at, places=6)

    def test_play_note_sends_a_changed_setup_then_a_phrase_on_the_parts_channel(self):
        # Part 3 is moved to channel 5 by a step of bytes: Rcv Channel (08 02 04), 4.
        text = ('"XG System ON"\n"Reverb Parameter" --type "HALL 2"\n'
                "SysEx f0 43 10 4c 08 02 04 04 f7\n" + '"Dry Level" --part 3\n')
        self.play_setup(text)
        self.focus_step("Step 4: Dry Level")
        play = self.named("Play note")
        self.assertTrue(play.is_enabled())
        self.sent()
        play.click()
        sent = self.sent()
        syx = self.zphost_syx(text)
        setup = [s for s in sent if s["data"][0] == 0xF0]
        self.assertEqual(b"".join(bytes(s["data"]) for s in setup), syx)
        self.assertEqual(sent[:len(setup)], setup, "the setup first")
        # The phrase after the last message's transmission time at 31,250 baud.
        last = setup[-1]
        self.assert_phrase(sent[len(setup):], 4, last["timestamp"] + 0.32 * len(last["data"]))
        self.assertIn("channel 5", self.driver.find_element(By.ID, "play-status").text)
        # Nothing changed since: the phrase alone.
        play.click()
        sent = self.sent()
        self.assert_phrase(sent, 4, 0)
        # An edit: the setup goes again, with it.
        step = self.named("Step 4: Dry Level", kind="fieldset")
        field = step.find_element(By.CSS_SELECTOR, "input[id$='-record-0']")
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, "40", Keys.ENTER)
        self.wait_for(lambda: "=40" in self.setup_text(), "the change is made")
        self.named("Play note").click()
        sent = self.sent()
        setup = [s for s in sent if s["data"][0] == 0xF0]
        self.assertEqual(b"".join(bytes(s["data"]) for s in setup), self.zphost_syx(self.setup_text()))
        self.assert_phrase(sent[len(setup):], 4, setup[-1]["timestamp"])

    def test_play_note_plays_the_chosen_steps_part_on_its_own_channel(self):
        #  setup                                         step focused          channel
        cases = [
            ('"XG System ON"\nDetune --part 7\n',        "Step 2: Detune",       6),
            ('"XG System ON"\n"Dry Level" --part 12\n',  "Step 2: Dry Level",    11),
            # A step without a part: part 1, here moved to channel 16.
            ('"XG System ON"\nSysEx f0 43 10 4c 08 00 04 0f f7\n"Master Volume"\n',
             "Step 3: Master Volume", 15),
        ]
        for text, title, channel in cases:
            with self.subTest(title):
                self.load()
                self.play_setup(text)
                self.focus_step(title)
                self.named("Send").click()  # the device has it: the phrase alone
                self.sent()
                self.named("Play note").click()
                self.assert_phrase(self.sent(), channel, 0)

    def test_with_live_on_play_note_sends_no_setup(self):
        self.play_setup('"XG System ON"\n"Reverb Parameter" --type "HALL 1"\n')
        self.named("Live", kind="input").click()
        field = self.named("Reverb Time", kind="input")
        field.send_keys(Keys.CONTROL, "a", Keys.NULL, "2.0", Keys.ENTER)
        self.wait_for(lambda: "Reverb Time=2.0" in self.setup_text(), "the change is made")
        self.assertEqual(len(self.sent()), 1, "Live sent the change")
        self.named("Play note").click()
        self.assert_phrase(self.sent(), 0, 0)

    def test_play_note_is_disabled_with_its_reason_where_the_part_cannot_play(self):
        self.play_setup('"XG System ON"\nSysEx f0 43 10 4c 08 02 04 7f f7\nDetune --part 3\nDetune --part 4\n')
        self.focus_step("Step 3: Detune")
        reason = self.play_refused()
        self.assertIn("Part 3", reason)
        self.assertIn("Rcv Channel to OFF", reason)
        self.assertEqual(self.sent(), [])
        # Another part plays; the OFF gone, part 3 plays again.
        self.focus_step("Step 4: Detune")
        self.assertTrue(self.named("Play note").is_enabled())
        self.settled_play(lambda: self.play_setup('"XG System ON"\nDetune --part 3\n'))
        self.focus_step("Step 2: Detune")
        self.assertTrue(self.named("Play note").is_enabled())
        # No output to play on.
        self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": self.stand_in})
        try:
            self.load()
            self.assertIn("needs a MIDI output", self.play_refused())
        finally:
            type(self).stand_in = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                              {"source": STAND_IN_MIDI})["identifier"]

    def test_a_part_of_the_second_port_plays_through_the_output_for_parts_17_to_32(self):
        text = '"XG System ON"\nDetune --part 17\nDetune --part 3\n'
        self.play_setup(text)
        second = Select(self.named("MIDI output for parts 17 to 32", kind="select"))
        self.assertEqual([o.text for o in second.options], ["none", "XG test device", "XG test device port 2"])
        self.assertEqual(second.first_selected_option.text, "none")
        # Part 17 receives channel 17 after a reset: the device's second port, its first channel.
        self.focus_step("Step 2: Detune")
        reason = self.play_refused()
        self.assertIn("Part 17", reason)
        self.assertIn("choose a MIDI output for parts 17 to 32", reason)
        self.settled_play(lambda: second.select_by_visible_text("XG test device port 2"))
        play = self.named("Play note")
        self.assertTrue(play.is_enabled())
        self.sent()
        play.click()
        # The setup through the first output, the phrase through the second after it.
        setup = self.sent()
        self.assertEqual(b"".join(bytes(s["data"]) for s in setup), self.zphost_syx(text))
        last = setup[-1]
        self.assert_phrase(self.sent(second=True), 0, last["timestamp"] + 0.32 * len(last["data"]))
        self.assertIn("through XG test device port 2", self.driver.find_element(By.ID, "play-status").text)
        # A part of the first port plays through the first output still.
        self.focus_step("Step 3: Detune")
        self.named("Play note").click()
        self.assert_phrase(self.sent(), 2, 0)
        self.assertEqual(self.sent(second=True), [])
        # The second output given up: part 17 cannot play again.
        self.focus_step("Step 2: Detune")
        self.settled_play(lambda: second.select_by_visible_text("none"))
        self.assertFalse(self.named("Play note").is_enabled())

    def test_sysex_received_is_decoded_and_taken_into_the_setup(self):
        fed = [[0xF0, *m, 0xF7] for m in (CHORUS_1, DRY_LEVEL_PART_2)]
        for m in fed + [[0x90, 60, 100], [0xF8]]:  # a note and a clock pass by
            self.driver.execute_script("window.standInMidi.feed(arguments[0])", m)
        self.wait_for(lambda: self.dataset("received") == "2", "both messages arrive")
        with open(os.path.join(self.folder, "received.syx"), "wb") as f:
            f.write(b"".join(bytes(m) for m in fed))
        listed = zphost(self.folder, "decode", "received.syx")
        self.assertEqual(self.text_of("Received"), listed.stdout.decode().rstrip("\n"))
        before = self.setup_text()
        self.named("Take into setup").click()
        self.wait_for(lambda: self.setup_text() != before, "the setup takes them")
        setup = zphost(self.folder, "decode", "received.syx", "--format", "setup").stdout.decode()
        self.assertTrue(self.setup_text().startswith(before))
        self.assertTrue(self.setup_text().endswith(setup))
        self.named("Step 3: Dry Level", kind="fieldset")

    def test_received_messages_that_begin_with_a_reset_make_a_setup_that_runs(self):
        fed = [[0xF0, *m, 0xF7] for m in (XG_ON, CHORUS_1, DRY_LEVEL_PART_2)]
        master_volume = bytes([0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7])
        #   the steps before           what zphost sends for the setup taken
        cases = [
            ("a new setup's reset",    None,                 b"".join(bytes(m) for m in fed)),
            ("steps without a reset",  '"Master Volume"\n',  bytes(fed[0]) + master_volume + b"".join(bytes(m) for m in fed[1:])),
        ]
        for case, typed, sends in cases:
            with self.subTest(case):
                self.load()
                if typed:
                    area = self.named("Setup", kind="textarea")
                    area.send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.DELETE, typed)
                    self.wait_for(lambda: not self.dataset("pending") and self.setup_text() == typed, "the page redraws")
                for m in fed:
                    self.driver.execute_script("window.standInMidi.feed(arguments[0])", m)
                self.wait_for(lambda: self.dataset("received") == "3", "the messages arrive")
                before = self.setup_text()
                self.named("Take into setup").click()
                self.wait_for(lambda: self.setup_text() != before, "the setup takes them")
                self.wait_for(lambda: not self.dataset("pending"), "the page redraws")
                with open(os.path.join(self.folder, "taken.setup"), "w") as f:
                    f.write(self.setup_text())
                run = zphost(self.folder, "setup", "taken.setup", "--format", "syx")
                self.assertEqual(run.returncode, 0, run.stderr.decode())
                self.assertEqual(run.stdout, sends)
                self.assertEqual(self.driver.find_element(By.ID, "setup-status").text, "")

    def test_received_sysex_is_decoded_as_it_arrives(self):
        # What the page hands the core to decode, counted.
        self.driver.execute_script("""
            window.decodedBytes = 0;
            const run = page.state.calls.run;
            page.state.calls.run = (request) => {
              const received = (request.files || {})["received.syx"];
              if (received) window.decodedBytes += received.length;
              return run(request);
            };""")
        variation_chorus_1 = [0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x41, 0x00, 0xF7]
        variation_lfo_depth = [0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x44, 0x00, 0x30, 0xF7]
        # The type in one burst, a parameter of it in the next, then 6,000 more in bursts of 200.
        bursts = [[variation_chorus_1], [variation_lfo_depth, [0xF0, 0x41, 0x10, 0xF7]]]
        bursts += [[[0xF0, *REVERB_TIME_5_5[:-1], (b + k) % 70, 0xF7] for k in range(200)] for b in range(30)]
        count = 0
        for burst in bursts:
            self.driver.execute_script("for (const m of arguments[0]) window.standInMidi.feed(m)", burst)
            count += len(burst)
            self.wait_for(lambda: self.dataset("received") == str(count), f"{count} messages are decoded")
        fed = b"".join(bytes(m) for burst in bursts for m in burst)
        with open(os.path.join(self.folder, "received.syx"), "wb") as f:
            f.write(fed)
        listed = zphost(self.folder, "decode", "received.syx")
        self.assertEqual(self.text_of("Received"), listed.stdout.decode().rstrip("\n"))
        self.assertEqual(self.text_of("Notes on what was received"), listed.stderr.decode().rstrip("\n"))
        self.assertIn("XG:Var LFO Depth", listed.stdout.decode().splitlines()[2])  # CHORUS 1's, not DELAY LCR's
        # Each message was decoded once: the work grew with what arrived.
        self.assertLessEqual(self.driver.execute_script("return window.decodedBytes"), len(fed))
        # Cleared, what comes next is decoded anew.
        self.named("Clear received").click()
        self.driver.execute_script("window.standInMidi.feed(arguments[0])", variation_lfo_depth)
        self.wait_for(lambda: self.dataset("received") == "1", "the message is decoded")
        with open(os.path.join(self.folder, "received.syx"), "wb") as f:
            f.write(bytes(variation_lfo_depth))
        self.assertEqual(self.text_of("Received"), zphost(self.folder, "decode", "received.syx").stdout.decode().rstrip("\n"))

    def test_without_web_midi_the_page_says_so_once_and_songs_still_work(self):
        self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": self.stand_in})
        try:
            self.load()  # headless Chromium refuses Web MIDI
            body = self.driver.find_element(By.TAG_NAME, "body").text
            self.assertEqual(body.count("MIDI devices cannot be used"), 1)
            self.assertIn("not granted", self.driver.find_element(By.ID, "midi-status").text)
            self.assertFalse(self.named("Send").is_enabled())
            self.open_song(self.songs["format0.mid"])
            self.assertEqual(self.setup_text(), zphost(self.folder, "decode", "format0.mid", "--format", "setup").stdout.decode())
        finally:
            type(self).stand_in = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                              {"source": STAND_IN_MIDI})["identifier"]


if __name__ == "__main__":
    run_tests(globals())
