// "Play note": a short phrase on a part through the MIDI output, so that an
// edit is heard. The setup goes first when it changed since it was last sent
// whole (with Live on, each change went out as it was made); the phrase is
// timed to follow it. The channel the part receives, and whether it can
// play, the core says (play FILE PART): this script only sends what it says.
"use strict";

const play = (() => {
  const $ = (id) => document.getElementById(id);
  const NO_OUTPUT = "Play note needs a MIDI output: none is chosen.";
  let chosenLine = null;  // the line of the step last edited or focused
  let checkedPart = null; // the part the button was last set for
  let checkTimer = 0;

  function said(err) {
    return err.split("\n").filter((line) => line.startsWith("zphost: ")).join("\n") || err.trimEnd();
  }

  // The chosen step's part where it has one, else part 1.
  function chosenPart() {
    const step = page.state.view.steps.find((s) => s.line === chosenLine);
    return step && step.part ? step.part : "1";
  }

  // What the core says of `part` with the setup as it stands.
  function ask(part) {
    const reply = page.call(["play", page.state.setupName, String(part)]);
    if (reply.status !== 0) return {why: "Nothing can be played: " + said(reply.err), messages: [], end: 0};
    return JSON.parse(page.state.calls.text(reply.out));
  }

  function show(text, failed) {
    const node = $("play-status");
    node.textContent = text;
    node.classList.toggle("failed", !!failed);
  }

  // The button as the part, the setup and the output now allow.
  function check() {
    clearTimeout(checkTimer);
    const part = chosenPart();
    const port = devices.output();
    const answer = port ? ask(part) : {why: NO_OUTPUT};
    checkedPart = part;
    $("play-note").disabled = !!answer.why;
    $("play-part").textContent = answer.why ? "" : "part " + answer.part + ", channel " + answer.channel;
    show(answer.why, false);
    document.body.dataset.play = String(Number(document.body.dataset.play || 0) + 1);
  }

  // A check once the page is still: it builds the whole setup, which an
  // edit does not wait for.
  function later() {
    clearTimeout(checkTimer);
    checkTimer = setTimeout(check, 100);
  }

  // Plays the phrase on part `part` (1 to 32), the setup sent first where the
  // output has not heard it; false where nothing was played (the reason shown).
  function playPart(part) {
    const port = devices.output();
    const answer = port ? ask(part) : {why: NO_OUTPUT};
    if (answer.why) {
      show(answer.why, true);
      return false;
    }
    let start = performance.now();
    let after = "";
    if (!$("live").checked && devices.sentText() !== $("setup").value) {
      const sent = devices.sendSetup();
      if (!sent) {
        show("Nothing was played: the setup could not be sent first.", true);
        return false;
      }
      start = sent.start + sent.end;
      after = ", after the setup";
    }
    try {
      for (const m of answer.messages) port.send(m.bytes, start + m.at / 1000);
    } catch (e) {
      show("The phrase was not sent: " + e, true);
      return false;
    }
    show("Played on part " + answer.part + ", channel " + answer.channel + after + ".", false);
    return true;
  }

  function stepLine(node) {
    const step = node && node.closest && node.closest("fieldset.step");
    const line = step && /^step-(\d+)$/.exec(step.id);
    return line ? Number(line[1]) : null;
  }

  function changed(words) {
    if (words[0] === "edit" || words[0] === "type" || words[0] === "part") chosenLine = Number(words[2]);
    else if (words[0] === "add" && page.state.view.steps.length) chosenLine = page.state.view.steps[page.state.view.steps.length - 1].line;
    else if (words[0] === "remove") chosenLine = null;
  }

  function start() {
    $("play-note").disabled = true;
    show(NO_OUTPUT, false);
    $("play-note").addEventListener("click", () => playPart(chosenPart()));
    page.onRewrite(changed);
    devices.onPorts(check);
    // Each redraw of the steps may change the part's channel.
    new MutationObserver(later).observe(document.body, {attributes: true, attributeFilter: ["data-revision"]});
    document.addEventListener("focusin", (e) => {
      const line = stepLine(e.target);
      if (line === null || line === chosenLine) return;
      chosenLine = line;
      if (checkedPart !== chosenPart()) check();
    });
    check();
  }

  return {start, play: playPart, check};
})();

page.whenReady(play.start);
