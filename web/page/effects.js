// The Effects view: the five XG effect blocks as a musician sees them.
// Each block's type (its own XG types first, the others after them), its
// parameters as sliders or lists with their value texts, and the XG map's
// records of the block (Return, Pan, sends), each with a reset to its
// default and marked where it differs from the default or from the opened
// song's own setup. Everything shown comes from the core's "effects"
// request; each edit is the core's rewrite of the block's one step.
"use strict";

const effects = (() => {
  const $ = (id) => document.getElementById(id);
  const ORIGINAL = "effects-song-setup.txt";  // the song's own setup, as the core reads it
  let original = {text: null, view: null};

  function el(tag, props, children) {
    const node = document.createElement(tag);
    Object.assign(node, props || {});
    for (const child of children || []) node.append(child);
    return node;
  }

  function shown() {
    return !$("effects-section").hidden;
  }

  function show(open) {
    $("effects-open").setAttribute("aria-pressed", String(open));
    $("effects-section").hidden = !open;
    $("steps").hidden = open;
    if (open) render();
  }

  // The blocks of the opened song's own setup, to mark what the steps changed.
  function originalBlocks() {
    const text = page.state.songSetup || "";
    if (!text) return null;
    if (original.text !== text) {
      const reply = page.call(["effects", ORIGINAL], {[ORIGINAL]: text});
      original = {text, view: reply.status === 0 ? page.json(reply) : null};
    }
    return original.view && original.view.blocks;
  }

  // A control's accessible name: the block's name, then the parameter's,
  // once where the parameter's own name begins with it ("Reverb Return").
  function nameOf(block, parameter) {
    return parameter.startsWith(block.name + " ") ? parameter : block.name + " " + parameter;
  }

  // REQUEST GROUP ...: the core rewrites the block's step.
  function edit(words, field) {
    page.rewrite([words[0], page.state.setupName, ...words.slice(1)], field);
  }

  // The marks of a value: changed from its default, changed from the song.
  function marks(id, text, defaultText, songText) {
    const list = [];
    if (text !== defaultText) {
      list.push(el("span", {className: "mark changed", id: id + "-changed", textContent: "changed (default " + defaultText + ")"}));
    }
    if (songText !== undefined && songText !== text) {
      list.push(el("span", {className: "mark changed-from-song", id: id + "-song",
                            textContent: "changed from the song (" + songText + ")"}));
    }
    return list;
  }

  // One value: its label, its control, its text, its reset and its marks.
  function valueRow(id, label, control, shownText, reset, changed) {
    const row = el("div", {className: "effect-value" + (changed.length ? " changed" : "")});
    const button = el("button", {type: "button", id: id + "-reset", textContent: "Reset"});
    button.setAttribute("aria-label", "Reset " + label + " to default");
    button.disabled = !changed.some((m) => m.classList.contains("changed"));
    button.addEventListener("click", reset);
    if (changed.length) control.setAttribute("aria-describedby", changed.map((m) => m.id).join(" "));
    row.append(el("label", {htmlFor: id, textContent: label}), control, shownText || el("span"), button,
               el("span", {className: "marks"}, changed));
    return row;
  }

  function parameterRow(block, k, r, songText) {
    const id = "effects-" + k + "-record-" + r.index;
    const at = [block.group, String(r.index)];
    let control, text = null;
    if (r.dialog === "number") {
      control = el("input", {type: "range", id, min: r.min, max: r.max, step: 1, value: r.position});
      text = el("output", {id: id + "-text", textContent: r.text});
      control.setAttribute("aria-valuetext", r.text);
      // While it moves, the value text is the plug-in dialog's for the position.
      control.addEventListener("input", () => {
        if (!block.line) return;
        const reply = page.call(["dialog", page.state.setupName, String(block.line), String(r.index), "number", control.value]);
        if (reply.status !== 0) return;
        const d = page.json(reply);
        text.textContent = d.valueText + d.unit;
        control.setAttribute("aria-valuetext", text.textContent);
        devices.draggedEffect(block.group, r.index, control.value);
      });
      control.addEventListener("change", () => edit(["effect", ...at, "number", control.value], control));
    } else if (r.dialog === "list") {
      control = el("select", {id});
      text = el("output", {id: id + "-text", textContent: r.text});
      control.replaceChildren(...r.lines.map((line, n) => el("option", {value: line, textContent: line, selected: n === r.selected})));
      control.addEventListener("change", () => edit(["effect", ...at, "pick", control.value], control));
    } else {
      control = el("output", {id, textContent: r.text});
    }
    return valueRow(id, nameOf(block, r.name), control, text, () => edit(["effect-reset", ...at]),
                    marks(id, r.text, r.defaultText, songText));
  }

  function mapRow(block, k, r, songText) {
    const id = "effects-" + k + "-map-" + r.index;
    const control = el("input", {type: "range", id, min: r.min, max: r.max, step: 1, value: r.value});
    const text = el("output", {id: id + "-text", textContent: r.text});
    control.setAttribute("aria-valuetext", r.text);
    // The core gave each value's text: the slider shows it as it moves.
    const textAt = () => r.texts[Number(control.value) - r.min];
    const at = [block.mapGroup, String(r.index)];
    control.addEventListener("input", () => {
      text.textContent = textAt();
      control.setAttribute("aria-valuetext", textAt());
      devices.dragged(...at, control.value);
    });
    control.addEventListener("change", () => edit(["effect", ...at, "text", textAt()], control));
    return valueRow(id, nameOf(block, r.name), control, text, () => edit(["effect-reset", ...at]),
                    marks(id, r.text, r.defaultText, songText));
  }

  function typeRow(block, k, songBlock) {
    const id = "effects-" + k + "-type";
    const select = el("select", {id});
    const option = ([line, n]) => el("option", {value: line, textContent: line, selected: n === block.type});
    const lines = block.typeLines.map((line, n) => [line, n]);
    select.append(...lines.filter(([, n]) => block.own[n]).map(option));
    const other = lines.filter(([, n]) => !block.own[n]);
    if (other.length) select.append(el("optgroup", {label: "Other types"}, other.map(option)));
    select.addEventListener("change", () => edit(["effect-type", block.group, select.value], select));
    const typeText = block.type >= 0 ? block.typeLines[block.type] : "";
    const songText = songBlock && songBlock.type >= 0 ? songBlock.typeLines[songBlock.type] : undefined;
    const changed = marks(id, typeText, block.typeLines[block.ownType], songText);
    if (block.type >= 0 && !block.own[block.type])
      changed.push(el("span", {className: "mark other-type", id: id + "-other", textContent: "not one of " + block.name + "'s own types"}));
    // The default type is the block's own: its step without --type.
    const row = valueRow(id, block.name + " type", select, null, () => edit(["effect-type", block.group, block.typeLines[block.ownType]]), changed);
    row.classList.add("effect-type");
    return row;
  }

  function renderBlock(block, k, songBlock) {
    const section = el("section", {className: "effect-block", id: "effects-" + k});
    const headingId = "effects-" + k + "-heading";
    section.setAttribute("aria-labelledby", headingId);
    section.append(el("h3", {id: headingId, textContent: block.name}));
    const grid = el("div", {className: "effect-values"});
    grid.append(typeRow(block, k, songBlock));
    if (block.error) section.append(el("p", {className: "error", textContent: block.error}));
    // A parameter is the song's where the song's block has the same type.
    const sameType = songBlock && songBlock.type === block.type;
    for (const r of block.records) {
      const s = sameType ? songBlock.records.find((x) => x.index === r.index) : null;
      grid.append(parameterRow(block, k, r, s ? s.text : undefined));
    }
    for (const r of block.map) {
      const s = songBlock ? songBlock.map.find((x) => x.index === r.index) : null;
      grid.append(mapRow(block, k, r, s ? s.text : undefined));
    }
    section.append(grid);
    return section;
  }

  function render() {
    if (!shown()) return;
    const reply = page.call(["effects", page.state.setupName]);
    const status = $("effects-status");
    if (reply.status !== 0) {
      status.textContent = reply.err.trimEnd();
      return;
    }
    status.textContent = "";
    const view = page.json(reply);
    const song = originalBlocks();
    const focused = document.activeElement && document.activeElement.id;
    $("effects").replaceChildren(...view.blocks.map((block, k) =>
      renderBlock(block, k, song ? song.find((b) => b.name === block.name) : null)));
    if (focused && focused.startsWith("effects-") && $(focused)) $(focused).focus();
    document.body.dataset.effectsRevision = String(Number(document.body.dataset.effectsRevision || 0) + 1);
  }

  function start() {
    $("effects-open").hidden = false;
    $("effects-open").addEventListener("click", () => show(!shown()));
    page.onRefresh(render);
  }

  return {start, render};
})();

page.whenReady(effects.start);
