// An XG device through Web MIDI: the setup sent to an output at the times
// the core gives (MIDIOutput.send's timestamps, no timers), each change sent
// as it is made when "Live" is on, and the SysEx an input receives decoded
// as zphost decode decodes it. Without Web MIDI the page says so and the
// rest works.
"use strict";

const devices = (() => {
  const $ = (id) => document.getElementById(id);
  const RECEIVED = "received.syx";
  let access = null;
  const received = [];  // the SysEx messages an input gave, in order
  // What the core has decoded of them: the first `count` messages, `bytes`
  // long, and their notes (decode's last line, of what it read, apart).
  const decoded = {count: 0, bytes: 0, notes: "", summary: "", failed: false};
  let decodeWaiting = false;
  let sentText = null;  // the setup text the output was last sent whole
  const portHandlers = [];  // told when the output chosen may have changed

  function showStatus(node, text, failed) {
    node.textContent = text.trimEnd();
    node.classList.toggle("failed", !!failed);
  }

  function said(err) {
    return err.split("\n").filter((line) => line.startsWith("zphost: ")).join("\n") || err;
  }

  // `none` stands first where nothing is to be chosen, or always if `optional`.
  function fill(select, ports, none, optional) {
    const chosen = select.value;
    const options = [...ports.values()].map((p) => Object.assign(document.createElement("option"), {value: p.id, textContent: p.name || p.id}));
    if (!options.length || optional) options.unshift(Object.assign(document.createElement("option"), {value: "", textContent: none}));
    select.replaceChildren(...options);
    if ([...select.options].some((o) => o.value === chosen)) select.value = chosen;
  }

  function output() {
    return access && access.outputs.get($("midi-output").value);
  }

  // The output for the device's second MIDI port, its channels 17 to 32
  // (parts 17 to 32 as after a reset): their notes go there, their SysEx
  // through the first. None until one is chosen.
  function secondOutput() {
    return access && access.outputs.get($("midi-output-2").value);
  }

  // Messages of the core's {"messages": [{at, bytes}]}, from now on; when
  // they go out and how long they take ({start, end} in ms), null if not sent.
  function send(words, what, files) {
    const port = output();
    if (!port) return null;
    const reply = page.call(words, files);
    if (reply.status !== 0) {
      showStatus($("send-status"), what + " was not sent: " + said(reply.err), true);
      return null;
    }
    const timed = JSON.parse(page.state.calls.text(reply.out));
    const now = performance.now();
    try {
      for (const m of timed.messages) port.send(m.bytes, now + m.at / 1000);
    } catch (e) {
      showStatus($("send-status"), what + " was not sent: " + e, true);
      return null;
    }
    const count = timed.messages.length;
    showStatus($("send-status"), what + ": " + count + (count === 1 ? " message" : " messages") + " sent to " +
               (port.name || port.id) + " over " + (timed.end / 1000).toFixed(1) + " ms", false);
    return {start: now, end: timed.end / 1000};
  }

  // The whole setup, as Send sends it.
  function sendSetup() {
    const text = $("setup").value;
    const sent = send(["timed", page.state.setupName], "The setup");
    if (sent) sentText = text;
    return sent;
  }

  // The step an edit of the Parts or Effects view changed: the first line
  // whose text differs between the setup before and after it (a trailing
  // newline aside); "grown" the lines it added (1: the step is new, -1:
  // the step went, its last record reset).
  function changedStep(before, after) {
    const a = before.replace(/\n$/, "").split("\n"), b = after.replace(/\n$/, "").split("\n");
    let k = 0;
    while (k < a.length && k < b.length && a[k] === b[k]) k++;
    return {line: String(k + 1), grown: b.length - a.length};
  }

  // Whether the step at `line` sends record `index` (as the view lists it).
  function sends(line, index) {
    const step = page.state.view.steps.find((s) => String(s.line) === line);
    return !!(step && step.records && step.records.some((r) => String(r.index) === index));
  }

  // A change made with the step's controls, or in the Parts or Effects
  // view, sent as it is made: the one record of an edit; the whole list of
  // a step whose type, part or existence changed (the type message first);
  // for a record a map step no longer sets, its XG default's message.
  function changed(words, before) {
    dragging = null;
    if (!$("live").checked) return;
    const name = page.state.setupName;
    const at = () => changedStep(before, $("setup").value);
    if (words[0] === "edit") send(["step", name, words[2], words[3]], "Live");
    else if (words[0] === "type" || words[0] === "part") send(["step", name, words[2]], "Live");
    else if (words[0] === "add" && page.state.view.steps.length) {
      send(["step", name, String(page.state.view.steps[page.state.view.steps.length - 1].line)], "Live");
    } else if (words[0] === "part-set" || words[0] === "part-voice") {
      // part-set FILE GROUP PART|NOTE INDEX ...; a voice is Bank Select MSB, LSB and Program Number (01 02 03).
      const {line, grown} = at();
      const records = words[0] === "part-set" ? [words[4]] : ["1", "2", "3"];
      send(["step", name, line, ...(grown > 0 ? [] : records)], "Live");
    } else if (words[0] === "effect-type") {
      send(["step", name, at().line], "Live");
    } else if (words[0] === "effect" || words[0] === "effect-reset") {
      // effect FILE GROUP INDEX ...: GROUP a block's plug-in group or its map group ("Effect 1").
      const {line, grown} = at();
      const map = !page.groupNamed(words[2]);
      if (words[0] === "effect") send(["step", name, line, ...(grown > 0 ? [] : [words[3]])], "Live");
      else if (map) send(["map-default", words[2], words[3]], "Live");
      else if (sends(line, words[3])) send(["step", name, line, words[3]], "Live");
    }
  }

  // A slider dragged with Live on: its value heard as it moves, one message
  // a frame at most; the setup text takes the value when it is let go, and
  // then the committed edit is what goes (a value not yet sent is dropped).
  let dragging = null;  // what sends the latest value, at the next frame
  let frameAsked = false;
  function whileDragged(sendValue) {
    if (!$("live").checked || !output()) return;
    dragging = sendValue;
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(() => {
      frameAsked = false;
      const sendNow = dragging;
      dragging = null;
      if (sendNow) sendNow();
    });
  }

  // A record of the XG map, for the part or drum note where it has them.
  function dragged(group, index, value, partOrNote) {
    const where = partOrNote === undefined ? [] : [String(partOrNote)];
    whileDragged(() => send(["map-value", group, String(index), String(value), ...where], "Live"));
  }

  // A parameter of an effect block's plug-in group: its record as the step
  // would send it with the value, the setup text left as it is. A step not
  // yet in the setup goes whole once the value is let go.
  function draggedEffect(group, index, value) {
    whileDragged(() => {
      const name = page.state.setupName;
      const reply = page.call(["effect", name, group, String(index), "number", String(value)]);
      if (reply.status !== 0) return;
      const text = page.state.calls.text(reply.out);
      const {line, grown} = changedStep($("setup").value, text);
      if (grown === 0) send(["step", name, line, String(index)], "Live", {[name]: text});
    });
  }

  function receivedBytes() {
    return joined(received);
  }

  function joined(messages) {
    const bytes = new Uint8Array(messages.reduce((n, m) => n + m.length, 0));
    let at = 0;
    for (const m of messages) {
      bytes.set(m, at);
      at += m.length;
    }
    return bytes;
  }

  // Only what arrived since the last decoding is decoded, and added to what
  // is shown: the work grows with what arrives, not with all received.
  function showReceived() {
    decodeWaiting = false;
    $("take-received").disabled = $("clear-received").disabled = !received.length;
    if (!received.length) {
      Object.assign(decoded, {count: 0, bytes: 0, notes: "", summary: "", failed: false});
      $("received").textContent = "";
      showStatus($("received-notes"), "", false);
    } else if (decoded.count < received.length) {
      const first = decoded.count === 0;  // the core starts anew, its header first
      const fresh = joined(received.slice(decoded.count));
      const reply = page.call(["received", RECEIVED, String(decoded.bytes)], {[RECEIVED]: fresh});
      const err = reply.err.trimEnd().split("\n");
      const rows = page.state.calls.text(reply.out);
      decoded.count = received.length;
      decoded.bytes += fresh.length;
      decoded.failed = decoded.failed || reply.status !== 0;
      if (reply.status === 0) decoded.summary = err.pop();
      if (err.length) decoded.notes += err.join("\n") + "\n";
      if (first) $("received").textContent = rows;
      else $("received").append(rows);
      showStatus($("received-notes"), decoded.notes + decoded.summary, decoded.failed);
    }
    document.body.dataset.received = String(decoded.count);
  }

  function onMessage(e) {
    if (e.data.length && e.data[0] === 0xf0) {
      received.push(new Uint8Array(e.data));
      // Messages that come in a burst are decoded together, between frames.
      if (!decodeWaiting) {
        decodeWaiting = true;
        setTimeout(showReceived, 0);
      }
    }
  }

  function listen() {
    for (const port of access.inputs.values()) port.onmidimessage = null;
    const port = access.inputs.get($("midi-input").value);
    if (port) port.onmidimessage = onMessage;
  }

  function isReset(step) {
    const group = page.groupNamed(step.group);
    return !!(group && group.reset);
  }

  // What the input received, as decode --format setup makes it, after the
  // steps the setup has. A setup holds one reset, at its start: the
  // received resets are left out after the page's own, and go before the
  // steps where the page has none.
  function takeReceived() {
    if (document.body.dataset.pending) page.refresh();  // the steps as typed so far
    const reply = page.call(["decode", "--format", "setup", "--", RECEIVED], {[RECEIVED]: receivedBytes()});
    showStatus($("received-notes"), reply.err, reply.status !== 0);
    if (reply.status !== 0) return;
    const name = "received-setup.txt";
    let taken = page.state.calls.text(reply.out);
    const setup = $("setup");
    const steps = page.state.view.steps;
    let lead = "";
    if (steps.length) {
      const view = page.call(["view", name], {[name]: taken});
      const resets = view.status === 0 ? page.json(view).steps.filter(isReset).reverse() : [];
      for (const step of resets) {
        const removed = page.call(["remove", name, String(step.line)], {[name]: taken});
        if (removed.status === 0) taken = page.state.calls.text(removed.out);
      }
      if (resets.length && !isReset(steps[0])) {
        const empty = "reset.txt";
        const made = page.call(["add", empty, resets[0].group, "", ""], {[empty]: ""});
        if (made.status === 0) lead = page.state.calls.text(made.out);
      }
    }
    let text = setup.value;
    if (text && !text.endsWith("\n")) text += "\n";
    setup.value = lead + text + (text ? "\n" : "") + taken;
    page.refresh();
  }

  function ports() {
    fill($("midi-output"), access.outputs, "no MIDI output");
    fill($("midi-output-2"), access.outputs, "none", true);
    fill($("midi-input"), access.inputs, "no MIDI input");
    $("send").disabled = $("live").disabled = !output();
    listen();
    for (const handler of portHandlers) handler();
  }

  async function start() {
    $("devices-section").hidden = false;
    for (const id of ["midi-output", "midi-output-2", "send", "live", "midi-input"]) $(id).disabled = true;
    showReceived();
    $("send").addEventListener("click", sendSetup);
    $("midi-output").addEventListener("change", ports);
    $("midi-output-2").addEventListener("change", ports);
    $("midi-input").addEventListener("change", listen);
    $("take-received").addEventListener("click", takeReceived);
    $("clear-received").addEventListener("click", () => {
      received.length = 0;
      showReceived();
    });
    page.onRewrite(changed);
    if (!navigator.requestMIDIAccess) {
      document.body.dataset.midi = "0";
      showStatus($("midi-status"), "This browser has no Web MIDI: the setup can be downloaded and sent with other tools.", true);
      return;
    }
    try {
      access = await navigator.requestMIDIAccess({sysex: true});
    } catch (e) {
      showStatus($("midi-status"), "MIDI devices cannot be used: " + String(e.message || e).replace(/\.$/, "") +
                 ". The setup can be downloaded and sent with other tools.", true);
      return;
    } finally {
      document.body.dataset.midi = access ? "1" : "0";
    }
    $("midi-output").disabled = $("midi-output-2").disabled = $("midi-input").disabled = false;
    access.onstatechange = ports;
    ports();
  }

  function onPorts(handler) {
    portHandlers.push(handler);
  }

  return {start, received, output, secondOutput, sendSetup, sentText: () => sentText, dragged, draggedEffect, onPorts};
})();

page.whenReady(devices.start);
