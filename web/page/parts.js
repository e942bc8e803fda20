// The Parts view: the device's parts as the setup (and an opened song's
// channel messages, up to its first note) leave them, each part's voice and
// mixer at hand and every other Multi Part record a click away; a drum
// part's kit notes. Each edit is the core's: one step a part and area in the
// setup text (the parts, voices, part-set and part-voice requests).
"use strict";

const parts = (() => {
  const $ = (id) => document.getElementById(id);
  const view = {
    shown: false,
    wide: null,     // the person's choice of 32 parts; null: as the setup or song needs
    data: null,
    voices: null,
    asked: 0,       // the last request sent: an older answer is not drawn
    drawn: "",      // the revisions drawn
    open: new Set(),  // the disclosures open, by id
  };
  let container, stepsButton, partsButton, wideBox;

  function el(tag, props, children) {
    const node = document.createElement(tag);
    Object.assign(node, props || {});
    for (const child of children || []) node.append(child);
    return node;
  }

  function voiceList() {
    if (!view.voices) view.voices = page.json(page.state.calls.run({words: ["voices"]}));
    return view.voices;
  }

  // The values in force, from the song's core where a song is opened: the
  // song lies there.
  async function ask() {
    const name = page.state.setupName;
    const text = $("setup").value;
    const song = typeof songs !== "undefined" ? songs.song : null;
    const asked = ++view.asked;
    const started = performance.now();
    let reply;
    if (song && song.opened && songs.run) {
      reply = await songs.run({words: ["parts", name, song.name], files: {[name]: text}});
    } else {
      reply = page.call(["parts", name]);
    }
    if (asked !== view.asked) return null;
    page.state.timings.partsRequest = performance.now() - started;
    if (reply.status !== 0) {
      container.replaceChildren(el("p", {className: "error", textContent: reply.err.trim()}));
      return null;
    }
    return page.json(reply);
  }

  function revision() {
    return (document.body.dataset.revision || "") + "/" + (document.body.dataset.songRevision || "");
  }

  async function update() {
    if (!view.shown) return;
    const at = revision();
    const data = await ask();
    if (!data) return;
    view.data = data;
    view.drawn = at;
    draw();
  }

  function count() {
    const d = view.data;
    if (view.wide !== null) return view.wide ? d.parts.length : Math.min(16, d.parts.length);
    return d.count;
  }

  // An edit through the core; a refused one stays in its field, marked, and
  // never enters the setup text.
  function edit(words, field) {
    const reply = page.call(words);
    if (reply.status !== 0) {
      const said = reply.err.split("\n").filter((l) => l.startsWith("zphost: ")).join("\n") || reply.err;
      field.setAttribute("aria-invalid", "true");
      const id = field.id + "-refusal";
      let note = $(id);
      if (!note) {
        note = el("p", {id, className: "error refusal"});
        field.parentElement.append(note);
        field.setAttribute("aria-describedby", ((field.getAttribute("aria-describedby") || "") + " " + id).trim());
      }
      note.textContent = said.replace(/^zphost: /gm, "").trim();
      return;
    }
    page.state.timings.partsEditStart = performance.now();
    const before = $("setup").value;
    $("setup").value = page.state.calls.text(reply.out);
    page.refresh();
    page.rewritten(words, before);
  }

  function partSet(group, partOrNote, record, how, value, field) {
    edit(["part-set", page.state.setupName, group, String(partOrNote), String(record.index), how, String(value)], field);
  }

  // Where a value came from, for the person: the song's channel message
  // marks a value the setup's step does not decide.
  function mark(row, from, setupText) {
    if (from === "c") {
      row.classList.add("from-channel");
      row.append(el("span", {className: "from", textContent: "by the song's channel messages" +
        (setupText !== undefined ? " (the setup: " + setupText + ")" : "")}));
    } else if (from === "s") {
      row.classList.add("from-setup");
    }
  }

  function slider(id, name, record, value, text, commit) {
    const input = el("input", {type: "range", id, min: record.min, max: record.max, step: 1, value});
    input.setAttribute("aria-label", name);
    input.setAttribute("aria-valuetext", text);
    const shown = el("output", {id: id + "-text", textContent: text, htmlFor: id});
    input.addEventListener("input", () => (shown.textContent = input.value));
    input.addEventListener("change", () => commit(input.value, input));
    return [input, shown];
  }

  function textField(id, name, value, commit) {
    const input = el("input", {type: "text", id, value, spellcheck: false, autocomplete: "off", size: 8});
    input.setAttribute("aria-label", name);
    const done = () => {
      if (input.value !== value) commit(input.value.trim(), input);
    };
    input.addEventListener("change", done);
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") {
        e.preventDefault();
        done();
      }
    });
    return input;
  }

  // A voice as the list shows it: its name, then Bank Select MSB/LSB and program.
  function label(v) {
    return v.name + "  " + v.msb + "/" + v.lsb + "/" + v.program;
  }

  function voiceControls(part, prefix) {
    const list = voiceList();
    const known = part.voice >= 0 ? list.voices[part.voice] : null;
    const category = known ? list.categories.findIndex((c) => c.voices.includes(part.voice)) : -1;
    const kinds = el("select", {id: prefix + "-category"});
    kinds.setAttribute("aria-label", "Part " + part.part + " Voice category");
    kinds.append(...list.categories.map((c, k) => el("option", {value: String(k), textContent: c.name, selected: k === category})));
    if (category < 0) kinds.prepend(el("option", {value: "", textContent: "", selected: true}));
    const voice = el("select", {id: prefix + "-voice"});
    voice.setAttribute("aria-label", "Part " + part.part + " Voice");
    const fill = (k, chosen) => {
      const options = k >= 0 ? list.categories[k].voices.map((n) => {
        const v = list.voices[n];
        return el("option", {value: String(n), textContent: label(v), selected: n === chosen});
      }) : [];
      if (chosen < 0 || !options.some((o) => o.selected)) {
        // Nothing chosen in this category yet; a voice the list lacks shows its bank and program.
        const now = chosen < 0 && k === category ? view.data.voiceRecords.map((i) => part.texts[recordAt(i)]).join("/") : "";
        options.unshift(el("option", {value: "", textContent: now, selected: true, disabled: true}));
      }
      voice.replaceChildren(...options);
    };
    // The category's voices are put in when the list is first used: sixteen
    // lists of dozens of voices each would slow the view's drawing.
    if (known) voice.append(el("option", {value: String(part.voice), textContent: label(known), selected: true}));
    else fill(-1, -1);
    let filled = !known;
    const fillOnce = () => {
      if (!filled) fill(category, part.voice);
      filled = true;
    };
    voice.addEventListener("focus", fillOnce);
    voice.addEventListener("mousedown", fillOnce);
    kinds.addEventListener("change", () => {
      filled = true;
      fill(kinds.value === "" ? -1 : Number(kinds.value), part.voice);
    });
    voice.addEventListener("change", () => {
      if (voice.value !== "") edit(["part-voice", page.state.setupName, String(part.part), voice.value], voice);
    });
    const row = el("div", {className: "part-voice"}, [kinds, voice]);
    const from = view.data.voiceRecords.map((i) => part.from[recordAt(i)]);
    mark(row, from.includes("c") ? "c" : from.includes("s") ? "s" : "d");
    return row;
  }

  function recordAt(index) {
    return view.data.records.findIndex((r) => r.index === index);
  }

  // Every Multi Part record of the part, drawn when first opened.
  function allRecords(part, prefix) {
    const details = el("details", {className: "part-all", id: prefix + "-all"});
    details.append(el("summary", {textContent: "All parameters of part " + part.part}));
    const fill = () => {
      if (details.childElementCount > 1) return;
      const grid = el("div", {className: "records"});
      view.data.records.forEach((r, k) => {
        if (view.data.main.includes(r.index)) return;  // shown above
        const id = prefix + "-record-" + r.index;
        const name = "Part " + part.part + " " + r.name;
        const input = textField(id, name, part.texts[k], (text, field) => partSet("Multi Part", part.part, r, "text", text, field));
        const takes = el("p", {className: "takes", id: id + "-takes", textContent: r.takes, title: r.takes});
        input.setAttribute("aria-describedby", takes.id);
        const row = el("div", {className: "record"}, [el("label", {htmlFor: id, textContent: r.name}), input, el("span"), takes]);
        mark(row, part.from[k], part.setupTexts[r.index]);
        grid.append(row);
      });
      details.append(grid);
    };
    details.addEventListener("toggle", () => {
      if (details.open) {
        view.open.add(details.id);
        fill();
      } else {
        view.open.delete(details.id);
      }
    });
    if (view.open.has(details.id)) {
      details.open = true;
      fill();
    }
    return details;
  }

  // A drum part's kit: each note with the Drum Setup records shown.
  function drumNotes(part, prefix) {
    const group = part.drumSetup;
    const details = el("details", {className: "part-drums", id: prefix + "-drums"});
    details.append(el("summary", {textContent: "Drum notes (" + group + ")"}));
    const fill = () => {
      if (details.childElementCount > 1) return;
      const records = view.data.drumRecords;
      const table = el("table", {className: "drum-notes"});
      table.append(el("thead", {}, [el("tr", {}, [el("th", {textContent: ""}), ...records.map((r) => el("th", {scope: "col", textContent: r.name}))])]));
      const body = el("tbody");
      for (const n of view.data.drums[group] || []) {
        const row = el("tr", {}, [el("th", {scope: "row", textContent: n.name})]);
        records.forEach((r, k) => {
          const id = prefix + "-note-" + n.note + "-" + r.index;
          const input = textField(id, "Part " + part.part + " " + n.name + " " + r.name, n.texts[k],
            (text, field) => partSet(group, n.note, r, "text", text, field));
          const cell = el("td", {}, [input]);
          if (n.from[k] === "s") cell.classList.add("from-setup");
          row.append(cell);
        });
        body.append(row);
      }
      table.append(body);
      details.append(table);
    };
    details.addEventListener("toggle", () => {
      if (details.open) {
        view.open.add(details.id);
        fill();
      } else {
        view.open.delete(details.id);
      }
    });
    if (view.open.has(details.id)) {
      details.open = true;
      fill();
    }
    return details;
  }

  // What a part's card is built of beyond its values: a card of the same
  // shape takes new values in place, which is far quicker than a new one.
  function shapeOf(part) {
    const voiceFrom = view.data.voiceRecords.map((i) => part.from[recordAt(i)]).join("");
    return [part.voice, voiceFrom, part.drumSetup, part.voice < 0 ? part.texts.join() : ""].join("\t");
  }

  function patchPart(box, part) {
    box.querySelectorAll(".part-row").forEach((row, n) => {
      const k = recordAt(view.data.main[n]);
      const r = view.data.records[k];
      const input = row.querySelector("input");
      input.value = part.values[k];
      input.setAttribute("aria-valuetext", part.texts[k]);
      row.querySelector("output").textContent = part.texts[k];
      row.classList.remove("from-channel", "from-setup");
      for (const note of row.querySelectorAll(".from")) note.remove();
      mark(row, part.from[k], part.setupTexts[r.index]);
    });
  }

  function drawPart(part) {
    const prefix = "part-" + part.part;
    const title = "Part " + part.part;
    const old = $(prefix);
    if (old && old.dataset.shape === shapeOf(part) && !old.querySelector("details[open], [aria-invalid]")) {
      patchPart(old, part);
      return old;
    }
    const box = el("fieldset", {className: "part", id: prefix});
    box.dataset.shape = shapeOf(part);
    box.setAttribute("aria-label", title);
    box.append(el("legend", {textContent: title + (part.drumSetup ? " · " + part.drumSetup : "")}));
    box.append(voiceControls(part, prefix));
    const grid = el("div", {className: "part-mixer"});
    for (const index of view.data.main) {
      const k = recordAt(index);
      const r = view.data.records[k];
      const id = prefix + "-" + r.index;
      const controls = slider(id, title + " " + r.name, r, part.values[k], part.texts[k],
        (value, field) => partSet("Multi Part", part.part, r, "value", value, field));
      const row = el("div", {className: "part-row"}, [el("label", {htmlFor: id, textContent: r.name}), ...controls]);
      mark(row, part.from[k], part.setupTexts[r.index]);
      grid.append(row);
    }
    box.append(grid);
    if (part.drumSetup) box.append(drumNotes(part, prefix));
    box.append(allRecords(part, prefix));
    return box;
  }

  function draw() {
    const started = performance.now();
    const focused = document.activeElement && container.contains(document.activeElement) ? document.activeElement.id : "";
    const shown = view.data.parts.slice(0, count());
    wideBox.checked = shown.length > 16;
    const said = view.data.said ? [el("p", {className: "error", textContent: view.data.said.replace(/^zphost: /gm, "")})] : [];
    const cards = shown.map(drawPart);
    const grid = container.querySelector(".parts-grid") || el("div", {className: "parts-grid"});
    if (cards.length !== grid.children.length || cards.some((card, k) => grid.children[k] !== card)) grid.replaceChildren(...cards);
    container.replaceChildren(...said, grid);
    if (focused && $(focused)) $(focused).focus();
    page.state.timings.partsDraw = performance.now() - started;
    if (page.state.timings.partsEditStart !== undefined) {
      page.state.timings.partsEdit = performance.now() - page.state.timings.partsEditStart;
      delete page.state.timings.partsEditStart;
    }
    document.body.dataset.partsRevision = String(Number(document.body.dataset.partsRevision || 0) + 1);
  }

  function show(parts) {
    view.shown = parts;
    partsButton.setAttribute("aria-pressed", String(parts));
    stepsButton.setAttribute("aria-pressed", String(!parts));
    $("new-step").hidden = parts;
    $("steps").hidden = parts;
    $("parts-view").hidden = !parts;
    if (parts && view.drawn !== revision()) update();
  }

  function start() {
    stepsButton = el("button", {type: "button", id: "show-steps", textContent: "Steps"});
    partsButton = el("button", {type: "button", id: "show-parts", textContent: "Parts"});
    stepsButton.addEventListener("click", () => show(false));
    partsButton.addEventListener("click", () => show(true));
    document.querySelector("#steps-section .history").append(el("div", {className: "views"}, [stepsButton, partsButton]));
    wideBox = el("input", {type: "checkbox", id: "parts-32"});
    wideBox.addEventListener("change", () => {
      view.wide = wideBox.checked;
      draw();
    });
    container = el("div", {id: "parts-list"});
    const section = el("div", {id: "parts-view", hidden: true}, [
      el("p", {className: "parts-options"}, [el("label", {className: "check"}, [wideBox, "Parts 17 to 32"])]),
      container,
    ]);
    $("steps").after(section);
    show(false);
    // Every change to the setup or the song redraws the view when shown.
    new MutationObserver(() => {
      if (view.shown && view.drawn !== revision()) update();
    }).observe(document.body, {attributes: true, attributeFilter: ["data-revision", "data-song-revision"]});
  }

  return {start, view, update};
})();

page.whenReady(parts.start);
