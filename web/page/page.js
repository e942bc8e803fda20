// The page: shows what the core answers and sends it what the person does.
// Every label, value text, range, type list and rule comes from the core
// (the plug-in and zphost's XG side); this script holds the page alone.
"use strict";

const page = (() => {
  const $ = (id) => document.getElementById(id);
  const state = {
    calls: null,
    groups: [],
    setupName: "setup.txt",
    view: {steps: []},
    unfolded: new Map(),  // a step's line and group: whether it shows its fields
    adding: false,
    syxOk: false,
    timings: {},
    // The setup text is the page's one state: its history is a list of texts.
    history: {undo: [], redo: [], now: ""},
    saved: "",  // the text as last opened or downloaded
  };
  const HISTORY_DEPTH = 200;  // texts kept; a song's setup may run to many kilobytes
  const readyHandlers = [];
  const rewriteHandlers = [];
  const refreshHandlers = [];

  // One request to the core. The setup text travels with every request, so
  // the core always works on what the page shows.
  function call(words, extraFiles) {
    const files = Object.assign({[state.setupName]: $("setup").value}, extraFiles || {});
    return state.calls.run({words, files});
  }

  function json(reply) {
    return JSON.parse(state.calls.text(reply.out));
  }

  function el(tag, props, children) {
    const node = document.createElement(tag);
    Object.assign(node, props || {});
    for (const child of children || []) node.append(child);
    return node;
  }

  function groupNamed(name) {
    return state.groups.find((g) => g.name === name || g.id === name) || null;
  }

  function optionList(select, lines, selected) {
    select.replaceChildren(...lines.map((line, k) => el("option", {value: line, textContent: line, selected: k === selected})));
  }

  // A change the core made to the setup text: shown, then everything redrawn.
  // A change typed into `field` that zphost refuses for its step stays in
  // the field, marked, and never enters the setup text.
  function rewrite(words, field) {
    const reply = call(words);
    if (reply.status !== 0) {
      if (field) refuse(field, saidOf(reply.err) || reply.err);
      else showStatus($("setup-status"), reply.err, true);
      return false;
    }
    const text = state.calls.text(reply.out);
    if (field) {
      const why = refusal(text, Number(words[2]));
      if (why) {
        refuse(field, why);
        return false;
      }
    }
    const before = $("setup").value;
    $("setup").value = text;
    refresh();
    rewritten(words, before);
    return true;
  }

  // The page's other parts hear of a change the core made: its words and
  // the setup text before it (the text after it is the page's now).
  function rewritten(words, before) {
    if ($("setup").value !== before) for (const handler of rewriteHandlers) handler(words, before);
  }

  // What zphost says of the step at `line` in `text` that it does not say
  // of it now; "" when nothing new.
  function refusal(text, line) {
    const view = call(["view", state.setupName], {[state.setupName]: text});
    state.viewed = {name: state.setupName, text, view};  // the redraw of a change taken needs no second view
    if (view.status !== 0) return saidOf(view.err) || view.err;
    const after = json(view).steps.find((s) => s.line === line);
    const before = state.view.steps.find((s) => s.line === line);
    return after && after.error && (!before || after.error !== before.error) ? after.error : "";
  }

  function refuse(field, why) {
    const id = field.id + "-refusal";
    let said = $(id);
    if (!said) {
      said = el("p", {id, className: "error refusal"});
      const row = field.closest(".record");
      if (row) row.append(said);
      else field.closest("label").after(said);
      field.setAttribute("aria-describedby", ((field.getAttribute("aria-describedby") || "") + " " + id).trim());
    }
    said.textContent = why;
    field.setAttribute("aria-invalid", "true");
    field.dataset.refused = field.value;
  }

  function unrefuse(field) {
    const said = $(field.id + "-refusal");
    if (said) said.remove();
    const rest = (field.getAttribute("aria-describedby") || "").split(" ").filter((id) => id && id !== field.id + "-refusal");
    if (rest.length) field.setAttribute("aria-describedby", rest.join(" "));
    else field.removeAttribute("aria-describedby");
    field.removeAttribute("aria-invalid");
    delete field.dataset.refused;
  }

  function showStatus(node, text, failed) {
    node.textContent = text.trimEnd();
    node.classList.toggle("failed", !!failed);
  }

  function fieldId(step, record) {
    return "step-" + step.line + "-record-" + record.index;
  }

  function renderRecord(step, record, grid) {
    const id = fieldId(step, record);
    const takesId = id + "-takes";
    const input = el("input", {type: "text", id, value: record.text, spellcheck: false, autocomplete: "off"});
    input.setAttribute("aria-describedby", takesId);
    input.dataset.text = record.text;
    const commit = () => {
      if (redrawing || input.value === input.dataset.refused) return;
      if (input.value === input.dataset.text) {
        unrefuse(input);
        return;
      }
      state.timings.editStart = performance.now();
      rewrite(["edit", state.setupName, String(step.line), String(record.index), "text", input.value], input);
    };
    input.addEventListener("change", commit);
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") {
        e.preventDefault();
        commit();
      } else if (e.key === "Escape") {
        input.value = input.dataset.text;
        unrefuse(input);
      }
    });
    const label = el("label", {htmlFor: id, textContent: record.name, title: record.label});
    const row = el("div", {className: "record"});
    grid.append(row);
    grid = row;
    row.append(label, input);
    if (record.dialog === "list" || record.dialog === "number") {
      const button = el("button", {type: "button", textContent: "…", id: id + "-dialog"});
      button.setAttribute("aria-label", "Dialog for " + record.name);
      button.addEventListener("click", () => openDialog(step, record, button));
      grid.append(button);
    } else {
      grid.append(el("span"));
    }
    grid.append(el("p", {className: "takes", id: takesId, textContent: record.takes, title: record.takes}));
  }

  function renderStep(step, number) {
    const title = "Step " + number + ": " + step.group;
    const fieldset = el("fieldset", {className: "step", id: "step-" + step.line});
    fieldset.setAttribute("aria-label", title);
    const body = foldable(fieldset, title, step);
    const head = el("div", {className: "step-head"});
    const group = groupNamed(step.group);
    if (group && group.types) {
      const select = el("select", {id: "step-" + step.line + "-type"});
      optionList(select, group.types.lines, step.type);
      select.addEventListener("change", () => rewrite(["type", state.setupName, String(step.line), select.value]));
      head.append(el("label", {}, ["Effect type", select]));
    }
    if (step.multiPart || step.part) {
      const part = el("input", {type: "text", inputMode: "numeric", size: 3, value: step.part, id: "step-" + step.line + "-part"});
      part.addEventListener("change", () => {
        if (part.value === part.dataset.refused) return;
        if (part.value === step.part) unrefuse(part);
        else rewrite(["part", state.setupName, String(step.line), part.value.trim()], part);
      });
      part.addEventListener("keydown", (e) => {
        if (e.key !== "Escape") return;
        part.value = step.part;
        unrefuse(part);
      });
      head.append(el("label", {}, ["Part", part]));
    }
    if (step.drumNote) {
      const note = el("input", {type: "text", size: 4, value: step.note, id: "step-" + step.line + "-note"});
      note.addEventListener("change", () => rewrite(["note", state.setupName, String(step.line), note.value.trim()]));
      head.append(el("label", {}, ["Note", note]));
    }
    const remove = el("button", {type: "button", textContent: "Remove step", id: "step-" + step.line + "-remove"});
    remove.addEventListener("click", () => {
      const at = state.view.steps.indexOf(step);
      if (!rewrite(["remove", state.setupName, String(step.line)])) return;
      // Never onto another Remove button: Enter pressed twice removes one step.
      const next = state.view.steps[at];
      (next ? $("step-" + next.line + "-fold") : $("steps")).focus();
    });
    head.append(remove);
    body.append(head);
    if (step.error) body.append(...explained(step));
    // A step of bytes is its message, shown as text: its bytes in hex.
    if (step.bytes !== undefined) {
      const bytes = el("pre", {className: "bytes", id: "step-" + step.line + "-bytes", textContent: step.bytes});
      bytes.setAttribute("aria-label", "Message");
      body.append(bytes);
      return fieldset;
    }
    // A reset has no value to set.
    if (!(group && group.reset)) {
      const grid = el("div", {className: "records"});
      for (const record of step.records) renderRecord(step, record, grid);
      body.append(grid);
    }
    return fieldset;
  }

  // What is wrong and what to type, as the core words it for people, with
  // zphost's own words a click away.
  function explained(step) {
    const plain = [step.problem, step.fix].filter((t) => t).join(" ");
    const error = el("p", {className: "error", textContent: plain || step.error});
    if (!plain) return [error];
    const said = el("details", {className: "said"}, [
      el("summary", {textContent: "zphost's words"}),
      el("pre", {className: "status", textContent: step.error}),
    ]);
    return [error, said];
  }

  // A step folds to its title, a disclosure button in its legend. A narrow
  // screen shows the steps folded, but for one just added; each keeps its
  // state while its line holds the same group.
  const narrow = window.matchMedia("(max-width: 30rem)");
  function foldable(fieldset, title, step) {
    const key = step.line + "\t" + step.group;
    if (!state.unfolded.has(key)) state.unfolded.set(key, state.adding || !narrow.matches);
    const bodyId = "step-" + step.line + "-body";
    const button = el("button", {type: "button", className: "fold", id: "step-" + step.line + "-fold", textContent: title});
    button.setAttribute("aria-controls", bodyId);
    const body = el("div", {id: bodyId});
    const show = (open) => {
      state.unfolded.set(key, open);
      button.setAttribute("aria-expanded", String(open));
      body.hidden = !open;
      fieldset.classList.toggle("folded", !open);
    };
    button.addEventListener("click", () => show(body.hidden));
    show(state.unfolded.get(key));
    fieldset.append(el("legend", {}, [button]), body);
    return body;
  }

  // A step drawn before and unchanged (the same number and the same answer
  // of the core) keeps its node, and one whose records changed their value
  // texts alone has those fields set: an edit redraws its own step alone,
  // which a setup of hundreds of steps needs. A step with a refused value is
  // drawn anew, as a full redraw would show it.
  let redrawing = false;  // steps' nodes are being taken out
  const valuesLeftOut = (key, value) => (key === "records" ? value.map((r) => ({...r, text: ""})) : value);
  function renderSteps() {
    const focused = document.activeElement && document.activeElement.id;
    const list = $("steps");
    const before = state.drawn || [];
    state.drawn = state.view.steps.map((step, k) => {
      const key = JSON.stringify(step);
      let drawn = before[k];
      if (drawn && drawn.node.querySelector("[aria-invalid]")) drawn = null;
      if (drawn && drawn.key !== key) {
        const fields = step.records.map((record) => drawn.node.querySelector("#" + CSS.escape(fieldId(step, record))));
        if (fields.every((field) => field) && JSON.stringify(step, valuesLeftOut) === JSON.stringify(drawn.step, valuesLeftOut)) {
          step.records.forEach((record, i) => {
            fields[i].value = fields[i].dataset.text = record.text;
            drawn.step.records[i].text = record.text;
          });
        } else {
          drawn = null;
        }
      }
      if (drawn) state.view.steps[k] = drawn.step;  // the handlers know their step by identity
      else drawn = {step, node: renderStep(step, k + 1)};
      drawn.key = key;
      return drawn;
    });
    const nodes = state.drawn.map((drawn) => drawn.node);
    const keep = new Set(nodes);
    // A field taken out loses its focus: its change event then is no edit
    // (the edit that redraws its step was its own, or another's).
    redrawing = true;
    try {
      for (const child of [...list.children]) if (!keep.has(child)) child.remove();
    } finally {
      redrawing = false;
    }
    nodes.forEach((node, k) => {
      if (list.children[k] !== node) list.insertBefore(node, list.children[k] || null);
    });
    if (focused && $(focused) && document.activeElement !== $(focused) && !$("dialog").open) $(focused).focus();
  }

  // The messages, a piece of text for each step's block: an edit lays out
  // its own block again, not the whole listing. What is shown is the one
  // text as zphost writes it.
  function showTable(text) {
    const table = $("table");
    const blocks = text ? text.split(/(?<=\n\n)/) : [];
    const spans = table.children;
    if (table.childNodes.length !== spans.length) table.replaceChildren();  // text set whole elsewhere
    blocks.forEach((block, k) => {
      if (k >= spans.length) table.append(el("span", {textContent: block}));
      else if (spans[k].textContent !== block) spans[k].textContent = block;
    });
    while (spans.length > blocks.length) table.lastElementChild.remove();
  }

  // zphost's table of the setup's messages ({status, text, err}). Where one
  // line changed since the last table was made, and nothing is said of any
  // step now, zphost takes the whole setup again, and its table is the last
  // one with that step's block made anew: its line alone, at its place.
  function tableOf(steps) {
    const name = state.setupName, lines = $("setup").value.split("\n");
    const last = state.tabled;
    state.tabled = null;
    let line = 0;
    if (last && steps && last.name === name && last.lines.length === lines.length && steps.length === last.blocks.length &&
        steps.every((step, k) => step.line === last.steps[k] && !step.error)) {
      const changed = lines.flatMap((text, k) => (text === last.lines[k] ? [] : [k + 1]));
      if (changed.length === 1 && last.steps.includes(changed[0])) line = changed[0];
    }
    const at = last ? last.steps.indexOf(line) : -1;
    const one = line && call(["setup", "--format", "table", "--", name], {[name]: "\n".repeat(line - 1) + lines[line - 1] + "\n"});
    let table;
    if (one && one.status === 0) {
      const blocks = last.blocks.slice();
      blocks[at] = state.calls.text(one.out) + (at < blocks.length - 1 ? "\n" : "");
      table = {status: 0, text: blocks.join(""), err: one.err};
    } else {
      const reply = call(["setup", "--format", "table", "--", name]);
      table = {status: reply.status, text: state.calls.text(reply.out), err: reply.err};
    }
    if (table.status === 0 && steps) {
      const blocks = table.text.split(/(?<=\n\n)/);
      state.tabled = {name, lines, steps: steps.map((step) => step.line), blocks};
    }
    return table;
  }

  // The steps and the messages of the setup text as it stands.
  function refresh() {
    clearTimeout(typing);
    delete document.body.dataset.pending;
    const viewed = state.viewed;
    delete state.viewed;
    const view = viewed && viewed.text === $("setup").value && viewed.name === state.setupName ? viewed.view : call(["view", state.setupName]);
    if (view.status === 0) {
      state.view = json(view);
      renderSteps();
    }
    const table = tableOf(view.status === 0 ? state.view.steps : null);
    state.syxOk = table.status === 0;
    showTable(state.syxOk ? table.text : "");
    const said = view.status !== 0 ? view.err : table.status !== 0 ? saidOf(table.err) : "";
    // The first step that is wrong, in words for people; zphost's words behind.
    const number = state.view.steps.findIndex((step) => step.problem);
    const first = said && view.status === 0 && number >= 0 ? state.view.steps[number] : null;
    showStatus($("setup-status"), first ? "Step " + (number + 1) + ": " + [first.problem, first.fix].join(" ").trim() : said, said !== "");
    $("setup-said").hidden = !first;
    if ($("setup-said-text").textContent !== (first ? said : "")) $("setup-said").open = false;  // new words, shut again
    $("setup-said-text").textContent = first ? said : "";
    if (state.timings.editStart !== undefined) {
      state.timings.edit = performance.now() - state.timings.editStart;
      delete state.timings.editStart;
    }
    remember();
    for (const handler of refreshHandlers) handler();
    document.body.dataset.revision = String(Number(document.body.dataset.revision || 0) + 1);
  }

  // Every setup text shown enters the history once.
  function remember() {
    const h = state.history;
    const now = $("setup").value;
    if (now !== h.now) {
      h.undo.push(h.now);
      if (h.undo.length > HISTORY_DEPTH) h.undo.shift();
      h.redo.length = 0;
      h.now = now;
    }
    $("undo").disabled = !h.undo.length;
    $("redo").disabled = !h.redo.length;
  }

  function travel(from, to) {
    if (document.body.dataset.pending) refresh();  // what is being typed counts first
    if (!from.length) return;
    const h = state.history;
    to.push(h.now);
    h.now = from.pop();
    $("setup").value = h.now;
    refresh();
  }
  const undo = () => travel(state.history.undo, state.history.redo);
  const redo = () => travel(state.history.redo, state.history.undo);

  function isTextField(node) {
    return node && (node.tagName === "TEXTAREA" || (node.tagName === "INPUT" && !/^(checkbox|radio|button|submit|file)$/.test(node.type)));
  }

  function historyKeys(e) {
    if (!(e.ctrlKey || e.metaKey) || e.altKey || isTextField(e.target) || $("dialog").open || $("unsaved").open) return;
    const key = e.key.toLowerCase();
    if (key === "z" && !e.shiftKey) undo();
    else if ((key === "z" && e.shiftKey) || key === "y") redo();
    else return;
    e.preventDefault();
  }

  // The steps hold changes that were neither opened nor downloaded.
  // Where else a setup text may be kept (the library): such a text is no
  // unsaved work either.
  const keepers = [];
  function unsaved() {
    const text = $("setup").value;
    return text !== state.saved && !keepers.some((keeps) => keeps(text));
  }
  function keptBy(keeps) {
    keepers.push(keeps);
  }

  function saved() {
    state.saved = $("setup").value;
  }

  // Before a song or setup replaces the steps: "use" or "keep".
  function askFirst(what) {
    const dialog = $("unsaved");
    for (const node of dialog.querySelectorAll("[data-for]")) node.hidden = node.dataset.for !== what;
    return new Promise((resolve) => {
      dialog.onclose = () => {
        dialog.onclose = null;
        resolve(dialog.returnValue === "use" ? "use" : "keep");
      };
      dialog.returnValue = "";
      dialog.showModal();
    });
  }

  // zphost's messages, without the lines that tell what each action answered.
  function saidOf(err) {
    return err.split("\n").filter((line) => line.startsWith("zphost: ")).join("\n");
  }

  let typing = 0;
  function setupTyped() {
    clearTimeout(typing);
    document.body.dataset.pending = "1";
    typing = setTimeout(refresh, 250);
  }

  function download(words, fileName, type) {
    const reply = call(words);
    if (reply.status !== 0) {
      showStatus($("download-status"), saidOf(reply.err) || reply.err, true);
      return;
    }
    showStatus($("download-status"), "", false);
    const url = window.URL.createObjectURL(new Blob([reply.out], {type}));
    const a = el("a", {href: url, download: fileName});
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => window.URL.revokeObjectURL(url), 10000);
  }

  function baseName() {
    return state.setupName.replace(/\.[^.]*$/, "") || "setup";
  }

  function timingWords() {
    const words = [];
    if ($("tempo").value.trim()) words.push("--tempo", $("tempo").value.trim());
    if ($("ppq").value.trim()) words.push("--ppq", $("ppq").value.trim());
    return words;
  }

  // The record's dialog as the plug-in shows it; what the person picks goes
  // back through the plug-in's own dialog, answered by zphost's scripted user.
  function openDialog(step, record, opener) {
    const reply = call(["dialog", state.setupName, String(step.line), String(record.index)]);
    if (reply.status !== 0) {
      showStatus($("setup-status"), reply.err, true);
      return;
    }
    const d = json(reply);
    const dialog = $("dialog");
    $("dialog-caption").textContent = d.caption;
    const body = $("dialog-body");
    body.replaceChildren();
    let answer = null;
    if (d.kind === "list") {
      const select = el("select", {id: "dialog-list", size: Math.min(d.lines.length, 8)});
      select.setAttribute("aria-label", d.caption);
      optionList(select, d.lines, d.selected);
      body.append(select);
      answer = () => ["pick", select.value];
    } else {
      // The value and the calculator show what the plug-in's dialog shows
      // for what is typed: each change is put to the dialog and read back.
      const preview = (...answer) =>
        json(call(["dialog", state.setupName, String(step.line), String(record.index), ...answer]));
      const value = el("input", {type: "number", id: "dialog-value", min: d.min, max: d.max, step: 1, value: d.position});
      value.setAttribute("aria-label", d.caption);
      const shown = el("output", {id: "dialog-value-text", textContent: d.valueText + d.unit});
      const said = el("p", {className: "error", id: "dialog-error"});
      said.setAttribute("role", "status");
      value.addEventListener("input", () => {
        const p = preview("number", value.value.trim());
        shown.textContent = p.valueText + p.unit;
        said.textContent = p.error;
      });
      body.append(el("p", {}, [value, " ", shown]), said);
      const tempo = el("input", {type: "text", id: "dialog-tempo", inputMode: "numeric", size: 5, value: d.tempo});
      const notes = el("select", {id: "dialog-note"});
      notes.setAttribute("aria-label", "Note length");
      optionList(notes, d.lines, d.selected);
      const time = el("output", {id: "dialog-time", textContent: d.time});
      const set = el("button", {type: "button", textContent: d.setLabel, id: "dialog-set"});
      const calculate = () => {
        const p = preview("calculator", tempo.value.trim(), notes.value);
        time.textContent = p.time;
        said.textContent = p.error;
        return p;
      };
      tempo.addEventListener("input", calculate);
      // With a song opened, the calculator starts from the song's tempo
      // where the step goes, unless a tempo was typed meanwhile.
      if (state.songTempo) {
        const offered = tempo.value;
        state.songTempo(step.line).then((songTempo) => {
          if (songTempo && tempo.isConnected && dialog.open && tempo.value === offered) {
            tempo.value = songTempo;
            calculate();
          }
        }, () => {});
      }
      notes.addEventListener("change", calculate);
      // "Set" puts the calculator's time into the value, as in the plug-in's
      // dialog; OK then answers with the calculator, the way zphost does.
      let calculated = null;
      set.addEventListener("click", () => {
        const p = calculate();
        if (p.error) return;
        value.value = p.position;
        shown.textContent = p.valueText + p.unit;
        calculated = {position: String(p.position), answer: ["calculator", tempo.value.trim(), notes.value]};
      });
      const calc = el("fieldset", {className: "calculator"}, [
        el("legend", {textContent: d.calculator}),
        el("div", {}, [el("label", {}, [d.tempoLabel, tempo]), notes, set]),
        el("p", {}, [d.timeLabel + " ", time]),
      ]);
      body.append(calc);
      answer = () =>
        calculated && calculated.position === value.value.trim() ? calculated.answer : ["number", value.value.trim()];
    }
    dialog.onclose = () => {
      const how = dialog.returnValue;
      dialog.onclose = null;
      opener.focus();
      if (how !== "ok") return;
      state.timings.editStart = performance.now();
      rewrite(["edit", state.setupName, String(step.line), String(record.index), ...answer()]);
    };
    dialog.returnValue = "";
    dialog.showModal();
  }

  function fillNewStep() {
    const group = groupNamed($("new-group").value);
    const types = group && group.types;
    $("new-type-label").hidden = !types;
    if (types) optionList($("new-type"), types.lines, types.selected);
    $("new-part-label").hidden = !(group && group.multiPart);
    $("new-part").value = "";
  }

  function addStep(e) {
    e.preventDefault();
    const group = groupNamed($("new-group").value);
    if (!group) return;
    const type = group.types ? $("new-type").value : "";
    // The block's own type needs no --type: the dialog preselects it.
    const ownType = group.types && $("new-type").selectedIndex === group.types.selected;
    const part = group.multiPart ? $("new-part").value.trim() : "";
    const setup = $("setup");
    if (setup.value && !setup.value.endsWith("\n")) setup.value += "\n";
    state.adding = true;
    try {
      rewrite(["add", state.setupName, group.name, ownType ? "" : type, part]);
    } finally {
      state.adding = false;
    }
  }

  async function openSetup(file) {
    if (unsaved() && (await askFirst("setup")) === "keep") return;
    const reader = new FileReader();
    reader.onload = () => {
      state.setupName = /^[^/\\]+$/.test(file.name) && file.name !== "-" ? file.name : "setup.txt";
      $("setup-name").textContent = state.setupName;
      $("setup").value = new TextDecoder().decode(reader.result);
      refresh();
      saved();
    };
    reader.readAsArrayBuffer(file);
  }

  function wire() {
    $("setup").addEventListener("input", setupTyped);
    $("new-group").addEventListener("change", fillNewStep);
    $("new-step").addEventListener("submit", addStep);
    $("open-setup").addEventListener("click", () => $("open-setup-file").click());
    $("open-setup-file").addEventListener("change", (e) => {
      if (e.target.files.length) openSetup(e.target.files[0]);
      e.target.value = "";
    });
    $("download-syx").addEventListener("click", () =>
      download(["setup", "--format", "syx", "--", state.setupName], baseName() + ".syx", "application/octet-stream"));
    $("download-mid").addEventListener("click", () =>
      download(["setup", "--format", "mid", ...timingWords(), "--", state.setupName], baseName() + ".mid", "audio/midi"));
    $("undo").addEventListener("click", undo);
    $("redo").addEventListener("click", redo);
    document.addEventListener("keydown", historyKeys);
    $("download-setup").addEventListener("click", () => {
      saved();
      const url = window.URL.createObjectURL(new Blob([$("setup").value], {type: "text/plain"}));
      const a = el("a", {href: url, download: state.setupName});
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => window.URL.revokeObjectURL(url), 10000);
    });
  }

  async function start() {
    const t0 = performance.now();
    const core = await ZpxgCore();
    state.calls = zpxgCalls(core);
    const info = state.calls.run({words: ["info"]});
    $("plugin-name").textContent = state.calls.text(info.out).split("\n")[0].replace(/^name: /, "");
    const groups = json(state.calls.run({words: ["groups"]}));
    state.groups = groups.groups;
    $("tempo").placeholder = groups.tempo;
    $("ppq").placeholder = groups.ppq;
    optionList($("new-group"), state.groups.map((g) => g.name), 0);
    fillNewStep();
    $("setup-name").textContent = state.setupName;
    // A new setup starts with the reset that every XG setup opens with.
    $("setup").value = "";
    const reset = state.groups.find((g) => g.reset);
    if (reset) rewrite(["add", state.setupName, reset.name, "", ""]);
    else refresh();
    // The new setup is where the history starts, with nothing to save.
    state.history = {undo: [], redo: [], now: $("setup").value};
    remember();
    saved();
    wire();
    $("loading").hidden = true;
    for (const id of ["steps-section", "setup-section", "messages-section"]) $(id).hidden = false;
    state.timings.firstList = performance.now() - t0;
    state.timings.firstListShown = performance.now();  // since the file was opened
    for (const handler of readyHandlers.splice(0)) handler();
    document.body.dataset.ready = "1";
  }

  // The page's other parts (songs, devices) start once the core is there,
  // and hear of each change the core made to the setup (its words).
  function whenReady(handler) {
    if (document.body.dataset.ready === "1") handler();
    else readyHandlers.push(handler);
  }

  function onRewrite(handler) {
    rewriteHandlers.push(handler);
  }

  // The page's other views redraw after each redraw of the steps.
  function onRefresh(handler) {
    refreshHandlers.push(handler);
  }

  return {start, state, refresh, rewrite, rewritten, call, json, whenReady, onRewrite, onRefresh, unsaved, saved, keptBy, askFirst, groupNamed};
})();

page.start().catch((e) => {
  const loading = document.getElementById("loading");
  loading.textContent = "The plug-in could not start: " + e;
  loading.classList.add("error");
});
