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
    at: new Map(),    // each Multi Part record's place in the reply's lists, by its index
    categories: null, // the voice categories' list, copied into each card
    drawing: 0,       // the last draw begun: the cards an older one left for later are not drawn
  };
  // The cards built anew in the frame that shows the view: as many as a
  // window of 1080 lines shows at the top of the view (up to three columns
  // of two). A card's sliders and lists take long to style and lay out, so
  // the others follow in the task after that frame, every control there
  // before the view counts as drawn (data-parts-revision).
  const kCardsAtOnce = 6;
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
    view.at = new Map(data.records.map((r, k) => [r.index, k]));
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

  // A value's control: a slider with its value text beside it, or a text
  // field, which takes what the record takes; each commits its edit once.
  // A slider's value is told to `drag` as it moves, before it is committed.
  function valueField(kind, id, name, record, value, text, commit, drag) {
    if (kind === "slider") {
      const input = el("input", {type: "range", id, min: record.min, max: record.max, step: 1, value});
      input.setAttribute("aria-label", name);
      input.setAttribute("aria-valuetext", text);
      const shown = el("output", {id: id + "-text", textContent: text, htmlFor: id});
      input.addEventListener("input", () => {
        shown.textContent = input.value;
        if (drag) drag(input.value);
      });
      input.addEventListener("change", () => commit(input.value, input));
      return [input, shown];
    }
    const input = el("input", {type: "text", id, value: text, spellcheck: false, autocomplete: "off", size: 8});
    input.setAttribute("aria-label", name);
    const done = () => {
      if (input.value !== text) commit(input.value.trim(), input);
    };
    input.addEventListener("change", done);
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") {
        e.preventDefault();
        done();
      }
    });
    return [input];
  }

  // One value's row of a part's card, a slider of the mixer or a field of
  // every other record: its label, its control and what stands beside it,
  // marked where the value came from.
  function valueRow(kind, part, prefix, record, k, beside) {
    const id = prefix + (kind === "slider" ? "-" : "-record-") + record.index;
    const how = kind === "slider" ? "value" : "text";
    const controls = valueField(kind, id, "Part " + part.part + " " + record.name, record, part.values[k], part.texts[k],
      (value, field) => partSet("Multi Part", part.part, record, how, value, field),
      (value) => devices.dragged("Multi Part", record.index, value, part.part));
    const row = el("div", {className: kind === "slider" ? "part-row" : "record"},
      [el("label", {htmlFor: id, textContent: record.name}), ...controls, ...beside(id, controls[0])]);
    mark(row, part.from[k], part.setupTexts[record.index]);
    return row;
  }

  // A voice as the list shows it: its name, then Bank Select MSB/LSB and program.
  function label(v) {
    return v.name + "  " + v.msb + "/" + v.lsb + "/" + v.program;
  }

  // The categories' list is built once and copied into each card: a copy
  // is quicker than its options made anew sixteen times.
  function categoryList() {
    if (!view.categories) {
      const list = voiceList();
      const of = new Map();
      list.categories.forEach((c, k) => c.voices.forEach((n) => of.has(n) || of.set(n, k)));
      const select = el("select", {}, list.categories.map((c, k) => el("option", {value: String(k), textContent: c.name})));
      view.categories = {select, of};
    }
    return view.categories;
  }

  function voiceControls(part, prefix) {
    const list = voiceList();
    const known = part.voice >= 0 ? list.voices[part.voice] : null;
    const categories = categoryList();
    const category = known && categories.of.has(part.voice) ? categories.of.get(part.voice) : -1;
    const kinds = categories.select.cloneNode(true);
    kinds.id = prefix + "-category";
    kinds.setAttribute("aria-label", "Part " + part.part + " Voice category");
    if (category < 0) kinds.prepend(el("option", {value: "", textContent: "", selected: true}));
    else kinds.selectedIndex = category;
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
    return view.at.has(index) ? view.at.get(index) : -1;
  }

  // A disclosure whose content is drawn when it is first opened; it stays
  // open across redraws.
  function disclosure(id, className, summary, content) {
    const details = el("details", {className, id});
    details.append(el("summary", {textContent: summary}));
    const fill = () => {
      if (details.childElementCount === 1) details.append(content());
    };
    details.addEventListener("toggle", () => {
      if (details.open) {
        view.open.add(id);
        fill();
      } else {
        view.open.delete(id);
      }
    });
    if (view.open.has(id)) {
      details.open = true;
      fill();
    }
    return details;
  }

  // Every Multi Part record of the part, drawn when first opened.
  function allRecords(part, prefix) {
    return disclosure(prefix + "-all", "part-all", "All parameters of part " + part.part, () => {
      const grid = el("div", {className: "records"});
      view.data.records.forEach((r, k) => {
        if (view.data.main.includes(r.index)) return;  // shown above
        grid.append(valueRow("field", part, prefix, r, k, (id, input) => {
          const takes = el("p", {className: "takes", id: id + "-takes", textContent: r.takes, title: r.takes});
          input.setAttribute("aria-describedby", takes.id);
          return [el("span"), takes];
        }));
      });
      return grid;
    });
  }

  // A drum part's kit: each note with the Drum Setup records shown.
  function drumNotes(part, prefix) {
    const group = part.drumSetup;
    return disclosure(prefix + "-drums", "part-drums", "Drum notes (" + group + ")", () => {
      const records = view.data.drumRecords;
      const table = el("table", {className: "drum-notes"});
      table.append(el("thead", {}, [el("tr", {}, [el("th", {textContent: ""}), ...records.map((r) => el("th", {scope: "col", textContent: r.name}))])]));
      const body = el("tbody");
      for (const n of view.data.drums[group] || []) {
        const row = el("tr", {}, [el("th", {scope: "row", textContent: n.name})]);
        records.forEach((r, k) => {
          const id = prefix + "-note-" + n.note + "-" + r.index;
          const cell = el("td", {}, valueField("field", id, "Part " + part.part + " " + n.name + " " + r.name, r, n.values[k],
            n.texts[k], (text, field) => partSet(group, n.note, r, "text", text, field)));
          if (n.from[k] === "s") cell.classList.add("from-setup");
          row.append(cell);
        });
        body.append(row);
      }
      table.append(body);
      return table;
    });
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

  // The card drawn for the part that can take its new values in place.
  function reusable(part) {
    const old = $("part-" + part.part);
    return old && old.dataset.shape === shapeOf(part) && !old.querySelector("details[open], [aria-invalid]") ? old : null;
  }

  function drawPart(part) {
    const prefix = "part-" + part.part;
    const title = "Part " + part.part;
    const old = reusable(part);
    if (old) {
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
      grid.append(valueRow("slider", part, prefix, view.data.records[k], k, () => []));
    }
    box.append(grid);
    if (part.drumSetup) box.append(drumNotes(part, prefix));
    box.append(allRecords(part, prefix));
    return box;
  }

  // The grid takes the cards in order. A card already in it stays where it
  // is: taken out and put back, it would be styled and laid out anew.
  function place(grid, cards) {
    const kept = new Set(cards);
    for (const child of [...grid.children]) if (!kept.has(child)) child.remove();
    let at = grid.firstElementChild;
    for (const card of cards) {
      if (card === at) at = at.nextElementSibling;
      else grid.insertBefore(card, at);
    }
  }

  function draw() {
    const started = performance.now();
    const drawing = ++view.drawing;
    const active = document.activeElement && container.contains(document.activeElement) ? document.activeElement : null;
    const focused = active ? active.id : "";
    const shown = view.data.parts.slice(0, count());
    wideBox.checked = shown.length > 16;
    const said = view.data.said ? [el("p", {className: "error", textContent: view.data.said.replace(/^zphost: /gm, "")})] : [];
    // Cards that take new values in place, the first cards built anew and
    // the one with the focus are drawn now; the others after this frame.
    let built = 0;
    const cards = shown.map((part) => {
      const old = $("part-" + part.part);
      const kept = reusable(part);
      if (kept || built < kCardsAtOnce || (old && active && old.contains(active))) {
        if (!kept) built++;
        return drawPart(part);
      }
      return null;
    });
    const grid = container.querySelector(".parts-grid") || el("div", {className: "parts-grid"});
    place(grid, cards.filter(Boolean));
    const children = [...said, grid];
    if (container.children.length !== children.length || children.some((c, k) => container.children[k] !== c)) {
      container.replaceChildren(...children);
    }
    // Focus asks for the layout at once: only a control drawn anew takes it back.
    const now = focused && $(focused);
    if (now && now !== document.activeElement) now.focus();
    page.state.timings.partsDraw = performance.now() - started;
    if (cards.includes(null)) {
      // The frame that shows these cards is rendered before the task after
      // its animation frame callbacks.
      requestAnimationFrame(() => setTimeout(() => {
        if (drawing !== view.drawing || !grid.isConnected) return;  // a newer draw has them, or none is wanted
        page.state.timings.partsShownAt = performance.now();
        place(grid, shown.map((part, k) => cards[k] || drawPart(part)));
        drawn();
      }, 0));
    } else {
      drawn();
    }
  }

  // Every card of the view drawn: the tests and the benchmark wait for this.
  function drawn() {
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
