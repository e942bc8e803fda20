// The library: named setups kept in the browser (IndexedDB, which a page
// opened from disk may use), listed, opened, renamed and removed, and
// exported and imported as one JSON file. Opening one over steps that hold
// work kept nowhere asks first. Where the browser keeps nothing, the
// library lasts until the page closes, and says so.
"use strict";

const library = (() => {
  const $ = (id) => document.getElementById(id);
  // What is kept, and in which form. A record: {name, text, saved (ISO
  // time), format}; the export file: {format, version, exported, setups:
  // [{name, text, saved}]}. A later form gets a new version, read here
  // where it can be.
  const DB_NAME = "zpxg-library";
  const DB_VERSION = 1;
  const STORE = "setups";
  const RECORD_FORMAT = 1;
  const FILE_FORMAT = "zpxg setup library";
  const FILE_VERSION = 1;
  const EXPORT_NAME = "zpxg-library.json";

  let store = null;
  let entries = [];       // as listed, by name
  let current = null;     // the name of the entry the steps came from or went to
  const kept = new Set(); // setup texts kept somewhere: opened, saved, downloaded

  // -- where the setups are kept ----------------------------------------------

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function indexedStore(db) {
    // One transaction for each change, done when it completes.
    const change = (work) =>
      new Promise((resolve, reject) => {
        const t = db.transaction(STORE, "readwrite");
        work(t.objectStore(STORE));
        t.oncomplete = () => resolve();
        t.onerror = () => reject(t.error);
        t.onabort = () => reject(t.error);
      });
    return {
      kind: "browser",
      all: () => request(db.transaction(STORE, "readonly").objectStore(STORE).getAll()),
      put: (records) => change((s) => records.forEach((r) => s.put(r))),
      remove: (name) => change((s) => s.delete(name)),
      rename: (from, record) => change((s) => {
        s.delete(from);
        s.add(record);
      }),
    };
  }

  function memoryStore() {
    const records = new Map();
    return {
      kind: "memory",
      all: async () => [...records.values()],
      put: async (list) => list.forEach((r) => records.set(r.name, r)),
      remove: async (name) => records.delete(name),
      rename: async (from, record) => {
        records.delete(from);
        records.set(record.name, record);
      },
    };
  }

  function openStore() {
    return new Promise((resolve, reject) => {
      if (!window.indexedDB) return reject(new Error("this browser has no IndexedDB"));
      const r = indexedDB.open(DB_NAME, DB_VERSION);
      r.onupgradeneeded = (e) => {
        if (e.oldVersion < 1) r.result.createObjectStore(STORE, {keyPath: "name"});
      };
      r.onsuccess = () => {
        // A page of a later form, opened beside this one, may upgrade it.
        r.result.onversionchange = () => r.result.close();
        resolve(indexedStore(r.result));
      };
      r.onerror = () => reject(r.error);
      r.onblocked = () => reject(new Error("another page holds the library open"));
    });
  }

  // -- showing it ---------------------------------------------------------------

  function showStatus(text, failed) {
    const node = $("library-status");
    node.textContent = text;
    node.classList.toggle("failed", !!failed);
  }

  function byName(a, b) {
    return a.name.localeCompare(b.name, undefined, {numeric: true, sensitivity: "base"}) || (a.name < b.name ? -1 : 1);
  }

  function savedText(iso) {
    const when = new Date(iso);
    return isNaN(when) ? "" : "saved " + when.toLocaleString();
  }

  function button(text, label, action) {
    const b = Object.assign(document.createElement("button"), {type: "button", textContent: text});
    b.setAttribute("aria-label", label);
    b.addEventListener("click", action);
    return b;
  }

  function render(focusName) {
    const list = $("library-list");
    list.replaceChildren(...entries.map((e) => {
      const item = document.createElement("li");
      const name = Object.assign(document.createElement("span"), {className: "library-name", textContent: e.name});
      const when = Object.assign(document.createElement("span"), {className: "library-saved", textContent: savedText(e.saved)});
      item.append(name, " ", when, " ",
                  button("Open", "Open " + e.name, () => open(e.name)),
                  button("Rename", "Rename " + e.name, () => rename(e.name)),
                  button("Remove", "Remove " + e.name, () => remove(e.name)));
      item.dataset.name = e.name;
      return item;
    }));
    $("library-empty").textContent = entries.length ? "" : "No setup is kept yet: give the steps a name and save them.";
    $("library-export").disabled = !entries.length;
    if (focusName !== undefined) {
      const at = entries.findIndex((e) => byName(e, {name: focusName}) >= 0);
      const item = at >= 0 ? list.children[at] : null;
      (item ? item.querySelector("button") : $("library-name")).focus();
    }
    document.body.dataset.library = String(Number(document.body.dataset.library || 0) + 1);
  }

  async function reload(focusName) {
    entries = (await store.all()).map((r) => ({name: r.name, text: r.text, saved: r.saved})).sort(byName);
    for (const e of entries) kept.add(e.text);
    render(focusName);
  }

  // -- questions ------------------------------------------------------------

  // Asks in the library's dialog; resolves with the button chosen ("ok" or
  // "cancel") and the name typed where a name is asked for. `check(name)`
  // says why a name does not do ("" when it does), keeping the dialog open.
  function ask({caption, text, ok, cancel, name, check}) {
    const dialog = $("library-dialog");
    $("library-dialog-caption").textContent = caption;
    $("library-dialog-text").textContent = text;
    const body = $("library-dialog-field");
    const error = $("library-dialog-error");
    error.textContent = "";
    body.replaceChildren();
    let field = null;
    if (name !== undefined) {
      field = Object.assign(document.createElement("input"), {type: "text", id: "library-dialog-name", value: name, autocomplete: "off"});
      field.setAttribute("aria-describedby", "library-dialog-error");
      const label = Object.assign(document.createElement("label"), {htmlFor: field.id, textContent: "New name"});
      body.append(label, field);
    }
    $("library-dialog-ok").textContent = ok;
    $("library-dialog-cancel").textContent = cancel;
    const form = $("library-dialog-form");
    return new Promise((resolve) => {
      const opener = document.activeElement;
      form.onsubmit = (e) => {
        if (!field || e.submitter !== $("library-dialog-ok")) return;
        const why = check ? check(field.value.trim()) : "";
        field.setAttribute("aria-invalid", why ? "true" : "false");
        error.textContent = why;
        if (why) {
          e.preventDefault();
          field.focus();
        }
      };
      dialog.onclose = () => {
        dialog.onclose = form.onsubmit = null;
        if (opener && opener.isConnected) opener.focus();
        resolve({how: dialog.returnValue, name: field ? field.value.trim() : ""});
      };
      dialog.returnValue = "cancel";
      dialog.showModal();
      if (field) field.select();
    });
  }

  function quoted(name) {
    return "\u201c" + name + "\u201d";
  }

  // Whether the steps hold work that opening another setup would lose: the
  // page's one judgement, which counts the texts kept here (started with,
  // opened, saved or downloaded) as kept too.
  function unsaved() {
    return page.unsaved();
  }

  function nameTaken(name, except) {
    return entries.some((e) => e.name === name && e.name !== except);
  }

  function whyNot(name, except) {
    if (!name) return "Give the setup a name.";
    if (nameTaken(name, except)) return "The library already holds a setup named " + quoted(name) + ": choose another name.";
    return "";
  }

  // -- what the person does ---------------------------------------------------

  async function save(e) {
    e.preventDefault();
    const name = $("library-name").value.trim();
    if (!name) {
      showStatus("Give the setup a name to keep it under, then Save to library.", true);
      $("library-name").setAttribute("aria-invalid", "true");
      $("library-name").focus();
      return;
    }
    $("library-name").setAttribute("aria-invalid", "false");
    if (nameTaken(name) && name !== current) {
      const answer = await ask({caption: "Replace " + quoted(name) + "?",
                                text: "The library already holds a setup named " + quoted(name) +
                                      ". Replace it with the steps as they are now?",
                                ok: "Replace", cancel: "Cancel"});
      if (answer.how !== "ok") return;
    }
    const text = $("setup").value;
    try {
      await store.put([{name, text, saved: new Date().toISOString(), format: RECORD_FORMAT}]);
    } catch (err) {
      showStatus(quoted(name) + " was not saved: " + err.message, true);
      return;
    }
    current = name;
    kept.add(text);
    await reload();
    showStatus(quoted(name) + " is saved in the library.", false);
  }

  async function open(name) {
    const entry = entries.find((e) => e.name === name);
    if (!entry) return;
    if (unsaved() && $("setup").value !== entry.text) {
      const answer = await ask({caption: "Open " + quoted(name) + "?",
                                text: "The steps hold changes that are kept nowhere: not in the library, nor in a file. " +
                                      "Opening " + quoted(name) + " puts its setup in their place.",
                                ok: "Replace my steps", cancel: "Keep my steps"});
      if (answer.how !== "ok") {
        showStatus(quoted(name) + " was not opened: the steps are as they were.", false);
        return;
      }
    }
    kept.add(entry.text);
    current = name;
    // The core's files have plain names: the setup is named after the entry.
    // (no folder, nothing zphost would read as an option).
    const file = name.replace(/[/\\]/g, "-").replace(/^[-.]+/, "") || "setup";
    page.state.setupName = file + ".txt";
    $("setup-name").textContent = page.state.setupName;
    $("setup").value = entry.text;
    $("library-name").value = name;
    page.refresh();
    showStatus(quoted(name) + " is open: its steps are shown.", false);
  }

  async function rename(name) {
    const answer = await ask({caption: "Rename " + quoted(name), text: "", ok: "Rename", cancel: "Cancel", name,
                              check: (typed) => whyNot(typed, name)});
    if (answer.how !== "ok" || answer.name === name) return;
    const entry = entries.find((e) => e.name === name);
    try {
      await store.rename(name, {name: answer.name, text: entry.text, saved: entry.saved, format: RECORD_FORMAT});
    } catch (err) {
      showStatus(quoted(name) + " was not renamed: " + err.message, true);
      return;
    }
    if (current === name) {
      current = answer.name;
      $("library-name").value = answer.name;
    }
    await reload(answer.name);
    showStatus(quoted(name) + " is now " + quoted(answer.name) + ".", false);
  }

  async function remove(name) {
    const answer = await ask({caption: "Remove " + quoted(name) + "?",
                              text: quoted(name) + " goes from the library. The steps shown stay as they are.",
                              ok: "Remove", cancel: "Cancel"});
    if (answer.how !== "ok") return;
    const next = entries[entries.findIndex((e) => e.name === name) + 1];
    try {
      await store.remove(name);
    } catch (err) {
      showStatus(quoted(name) + " was not removed: " + err.message, true);
      return;
    }
    if (current === name) current = null;
    await reload(next ? next.name : "");
    showStatus(quoted(name) + " is removed from the library.", false);
  }

  function exportAll() {
    const file = {format: FILE_FORMAT, version: FILE_VERSION, exported: new Date().toISOString(),
                  setups: entries.map((e) => ({name: e.name, text: e.text, saved: e.saved}))};
    const url = window.URL.createObjectURL(new Blob([JSON.stringify(file, null, 2) + "\n"], {type: "application/json"}));
    const a = Object.assign(document.createElement("a"), {href: url, download: EXPORT_NAME});
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => window.URL.revokeObjectURL(url), 10000);
    showStatus(entries.length + (entries.length === 1 ? " setup" : " setups") + " exported as " + EXPORT_NAME + ".", false);
  }

  // The setups of an exported library, or why the text is none.
  function readLibrary(text) {
    let data;
    try {
      data = JSON.parse(text);
    } catch (e) {
      return {why: "it is not a library exported from this page (its text is not JSON)."};
    }
    if (!data || typeof data !== "object" || data.format !== FILE_FORMAT || !Number.isInteger(data.version))
      return {why: "it is not a library exported from this page."};
    if (data.version > FILE_VERSION) {
      return {why: "it is a library of a later form (version " + data.version + ") than this page reads (version " +
                   FILE_VERSION + "): open it with a newer page."};
    }
    if (data.version < 1 || !Array.isArray(data.setups)) return {why: "it is not a library exported from this page."};
    const setups = [];
    for (const [k, s] of data.setups.entries()) {
      if (!s || typeof s.name !== "string" || !s.name.trim() || typeof s.text !== "string")
        return {why: "its setup number " + (k + 1) + " has no name or no text."};
      setups.push({name: s.name.trim(), text: s.text, saved: typeof s.saved === "string" ? s.saved : new Date().toISOString()});
    }
    return {setups};
  }

  function importFile(file) {
    const reader = new FileReader();
    reader.onerror = () => showStatus(quoted(file.name) + " could not be read: " + reader.error.message, true);
    reader.onload = async () => {
      const read = readLibrary(new TextDecoder().decode(reader.result));
      if (read.why) {
        showStatus(quoted(file.name) + " was not imported: " + read.why + " The library is as it was.", true);
        return;
      }
      // A setup already there is left as it is; another one of the same
      // name comes in under a name of its own.
      const names = new Set(entries.map((e) => e.name));
      const texts = new Map(entries.map((e) => [e.name, e.text]));
      const added = [], renamed = [];
      let there = 0;
      for (const s of read.setups) {
        if (texts.get(s.name) === s.text) {
          there++;
          continue;
        }
        let name = s.name;
        for (let n = 2; names.has(name); n++) name = s.name + " (" + n + ")";
        if (name !== s.name) renamed.push(quoted(s.name) + " as " + quoted(name));
        names.add(name);
        texts.set(name, s.text);
        added.push({name, text: s.text, saved: s.saved, format: RECORD_FORMAT});
      }
      try {
        await store.put(added);
      } catch (err) {
        showStatus(quoted(file.name) + " was not imported: " + err.message, true);
        return;
      }
      await reload();
      let words = added.length + (added.length === 1 ? " setup" : " setups") + " imported from " + quoted(file.name) + ".";
      if (there) words += " " + there + (there === 1 ? " was" : " were") + " in the library already.";
      if (renamed.length) words += " Kept under new names, the library holding others of theirs: " + renamed.join(", ") + ".";
      showStatus(words, false);
    };
    reader.readAsArrayBuffer(file);
  }

  // Setup texts that came from a file or a song are kept there.
  function watchOpened() {
    let setupOpening = false;
    let songFrom = null;
    $("open-setup-file").addEventListener("change", () => (setupOpening = true));
    $("open-song-file").addEventListener("change", () => (songFrom = $("setup").value));
    $("download-setup").addEventListener("click", () => kept.add($("setup").value));
    new MutationObserver(() => {
      if (setupOpening) kept.add($("setup").value);
      setupOpening = false;
    }).observe(document.body, {attributes: true, attributeFilter: ["data-revision"]});
    new MutationObserver(() => {
      if (songFrom !== null && $("setup").value !== songFrom) kept.add($("setup").value);
      songFrom = null;
    }).observe(document.body, {attributes: true, attributeFilter: ["data-song-revision"]});
  }

  async function start() {
    kept.add($("setup").value);
    page.keptBy((text) => kept.has(text));
    $("library-name").value = page.state.setupName.replace(/\.[^.]*$/, "");
    $("library-save").addEventListener("submit", save);
    $("library-export").addEventListener("click", exportAll);
    $("library-import").addEventListener("click", () => $("library-import-file").click());
    $("library-import-file").addEventListener("change", (e) => {
      if (e.target.files.length) importFile(e.target.files[0]);
      e.target.value = "";
    });
    watchOpened();
    $("library-section").hidden = false;
    try {
      store = await openStore();
    } catch (e) {
      store = memoryStore();
      showStatus("This browser keeps nothing for this page (" + (e.message || e) +
                 "): the library lasts until the page closes. Export it to keep it.", true);
    }
    document.body.dataset.libraryStore = store.kind;
    await reload();
  }

  return {start};
})();

page.whenReady(library.start);
