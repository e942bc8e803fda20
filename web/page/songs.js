// Songs: a .mid or .syx opened, its XG changes listed as zphost decode lists
// them and its setup made the steps (decode --format setup); the setup put
// back into the song as setup --into writes it. The work runs in a Worker
// made from the page's own scripts, so that a long song does not hold up the
// page; where no Worker starts, on the page between redraws.
"use strict";

const songs = (() => {
  const $ = (id) => document.getElementById(id);
  const song = {name: "", opened: false};
  let core = null;  // {run(request) -> Promise<reply>}

  // A Worker from the page's own script elements.
  function workerCore() {
    const text = ["zpxg-core", "zpxg-calls", "zpxg-worker"].map((id) => $(id).textContent).join("\n;\n");
    const url = window.URL.createObjectURL(new Blob([text], {type: "text/javascript"}));
    const worker = new Worker(url);
    const waiting = new Map();
    let next = 0;
    let failed = null;
    worker.onmessage = (e) => {
      const done = waiting.get(e.data.id);
      waiting.delete(e.data.id);
      if (done) done.resolve(Object.assign(e.data.reply, {err: new TextDecoder().decode(e.data.reply.err)}));
    };
    worker.onerror = (e) => {
      failed = new Error(e.message || "the Worker stopped");
      for (const done of waiting.values()) done.reject(failed);
      waiting.clear();
    };
    const run = (request, transfer) =>
      new Promise((resolve, reject) => {
        if (failed) return reject(failed);
        const id = next++;
        waiting.set(id, {resolve, reject});
        worker.postMessage({id, request}, transfer || []);
      });
    return {run, kind: "worker", url};
  }

  // The page's own core, one request at a time with a redraw between them.
  function pageCore() {
    const run = (request) =>
      new Promise((resolve) => setTimeout(() => resolve(page.state.calls.run(request)), 0));
    return {run, kind: "page"};
  }

  async function startCore() {
    try {
      const worker = workerCore();
      // A Worker that never answers counts as none.
      const reply = await Promise.race([
        worker.run({words: ["info"]}),
        new Promise((_, reject) => setTimeout(() => reject(new Error("no answer")), 20000)),
      ]);
      if (reply.status !== 0) throw new Error(reply.err);
      core = worker;
    } catch (e) {
      core = pageCore();
    }
    document.body.dataset.songCore = core.kind;
  }

  function progress(done, of, text) {
    const bar = $("song-progress");
    bar.hidden = done >= of;
    bar.max = of;
    bar.value = done;
    $("song-progress-text").textContent = text;
  }

  function plainName(name) {
    return /^[^/\\]+$/.test(name) && name !== "-" && name !== "." && name !== ".." ? name : "song.mid";
  }

  function baseOf(name) {
    return name.replace(/\.[^.]*$/, "") || "song";
  }

  function readFile(file) {
    return new Promise((resolve, reject) => {
      const reader = new FileReader();
      reader.onprogress = (e) => {
        if (e.lengthComputable) progress(e.loaded / e.total, 3, "Reading " + file.name + "…");
      };
      reader.onload = () => resolve(new Uint8Array(reader.result));
      reader.onerror = () => reject(reader.error);
      reader.readAsArrayBuffer(file);
    });
  }

  async function open(file) {
    // Steps not yet downloaded are never lost to a song's setup unasked.
    const keep = page.unsaved() && (await page.askFirst("song")) === "keep";
    const started = performance.now();
    document.body.dataset.songBusy = "1";
    $("open-song").disabled = true;
    $("download-song").disabled = true;
    showStatus($("song-status"), "", false);
    song.opened = false;
    try {
      const name = plainName(file.name);
      const bytes = await readFile(file);
      progress(1, 3, "Listing the XG changes of " + file.name + "…");
      // "--": a file may be named -intro.mid or --help.
      const listed = await core.run({words: ["decode", "--", name], files: {[name]: bytes}}, [bytes.buffer]);
      showLong($("song-changes"), page.state.calls.text(listed.out), false);
      showLong($("song-notes"), listed.err, listed.status !== 0);
      if (listed.status !== 0) {
        // No song, or a broken one: nothing to put a setup back into.
        song.name = "";
        $("song-name").textContent = noneOpened;
        showLong($("song-setup-notes"), "", false);
        showStatus($("song-status"), file.name + " was not opened: zphost cannot read it whole (see the notes).", true);
        progress(3, 3, "");
        return;
      }
      song.name = name;
      // A .syx file is messages alone, with no song to put the setup back into.
      song.opened = !/\.syx$/i.test(name);
      if (!song.opened) {
        showStatus($("song-status"), file.name + " holds messages, not a song: its setup becomes the steps, and " +
                   "Download .syx or Download .mid give it back.", false);
      }
      $("song-name").textContent = file.name;
      progress(2, 3, "Reading the setup of " + file.name + "…");
      const setup = await core.run({words: ["decode", "--format", "setup", "--", name]});
      page.state.songSetup = setup.status === 0 ? page.state.calls.text(setup.out) : "";  // the song's own, for the Effects view
      // A song read whole whose start holds no SysEx has no setup: a note, not a fault.
      showLong($("song-setup-notes"), setup.err, setup.status !== 0 && listed.status !== 0);
      if (setup.status === 0 && !keep) {
        page.state.setupName = baseOf(name) + "-setup.txt";
        $("setup-name").textContent = page.state.setupName;
        $("setup").value = page.state.calls.text(setup.out);
        page.refresh();
        page.saved();
      }
      progress(3, 3, "");
      page.state.timings.songOpen = performance.now() - started;
    } catch (e) {
      progress(3, 3, "");
      showStatus($("song-status"), "The song could not be opened: " + e, true);
    } finally {
      $("open-song").disabled = false;
      $("download-song").disabled = !song.opened;
      delete document.body.dataset.songBusy;
      document.body.dataset.songRevision = String(Number(document.body.dataset.songRevision || 0) + 1);
    }
  }

  function showStatus(node, text, failed) {
    node.textContent = text.trimEnd();
    node.classList.toggle("failed", !!failed);
  }

  // A song of many XG changes lists a line for each: the page would take
  // many seconds to lay out a million lines at once, so a listing shows a
  // block of lines and a button for the next.
  const LINES_SHOWN = 2000;
  function showLong(node, text, failed) {
    const lines = text.trimEnd().split("\n");
    let shown = Math.min(lines.length, LINES_SHOWN);
    node.textContent = lines.slice(0, shown).join("\n");
    node.classList.toggle("failed", !!failed);
    let more = node.nextElementSibling && node.nextElementSibling.classList.contains("more") ? node.nextElementSibling : null;
    if (shown === lines.length) {
      if (more) more.remove();
      return;
    }
    if (!more) {
      more = Object.assign(document.createElement("button"), {type: "button", className: "more"});
      node.after(more);
    }
    const label = () => {
      more.textContent = "Show " + Math.min(LINES_SHOWN, lines.length - shown) + " more of " + (lines.length - shown) + " lines";
      more.setAttribute("aria-label", "More of " + node.getAttribute("aria-label"));
    };
    label();
    more.onclick = () => {
      const next = Math.min(lines.length, shown + LINES_SHOWN);
      node.append("\n" + lines.slice(shown, next).join("\n"));
      shown = next;
      if (shown === lines.length) more.remove();
      else label();
    };
  }

  // The song with the setup put in, as setup --into writes it; what zphost
  // says is shown whether or not it could.
  async function downloadSong() {
    if (!song.opened) return;
    const out = baseOf(song.name) + "-xg.mid";
    const words = ["setup", "--into", song.name, "-o", out];
    const leadIn = $("lead-in").value.trim();
    if (leadIn) words.push("--lead-in", leadIn);
    words.push("--", page.state.setupName);
    $("download-song").disabled = true;
    document.body.dataset.songBusy = "1";
    try {
      const files = {[page.state.setupName]: $("setup").value};
      const reply = await core.run({words, files, read: [out]});
      const written = reply.status === 0 ? reply.files[out] : null;
      showStatus($("song-status"), reply.err, !written);
      if (written) {
        // The steps are kept in the song downloaded.
        if ($("setup").value === files[page.state.setupName]) page.saved();
        const url = window.URL.createObjectURL(new Blob([written], {type: "audio/midi"}));
        const a = Object.assign(document.createElement("a"), {href: url, download: out});
        document.body.append(a);
        a.click();
        a.remove();
        setTimeout(() => window.URL.revokeObjectURL(url), 10000);
      }
    } catch (e) {
      showStatus($("song-status"), "The song could not be written: " + e, true);
    } finally {
      $("download-song").disabled = false;
      delete document.body.dataset.songBusy;
      document.body.dataset.songRevision = String(Number(document.body.dataset.songRevision || 0) + 1);
    }
  }

  // The song's tempo where the step at `line` goes, as setup --into puts
  // the setup in (the core's tempo request); null with no song opened.
  async function tempoAt(line) {
    if (!song.opened || document.body.dataset.songBusy) return null;
    const name = page.state.setupName;
    const reply = await core.run({words: ["tempo", name, String(line), song.name], files: {[name]: $("setup").value}});
    return reply.status === 0 ? JSON.parse(page.state.calls.text(reply.out)).tempo : null;
  }

  let noneOpened = "";
  async function start() {
    noneOpened = $("song-name").textContent;
    page.state.songTempo = tempoAt;
    $("download-song").disabled = true;
    $("open-song").addEventListener("click", () => $("open-song-file").click());
    $("open-song-file").addEventListener("change", (e) => {
      if (e.target.files.length) open(e.target.files[0]);
      e.target.value = "";
    });
    $("download-song").addEventListener("click", downloadSong);
    $("song-section").hidden = false;
    $("open-song").disabled = true;
    await startCore();
    $("open-song").disabled = false;
  }

  // A request of the core that holds the song (the Parts view's).
  const run = (request) => core.run(request);

  return {start, song, run};
})();

page.whenReady(songs.start);
