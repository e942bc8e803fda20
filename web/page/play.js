// "Play note": a short phrase on a part through the MIDI output, so that an
// edit is heard; a part on the device's second MIDI port (channels 17 to
// 32) through the output chosen for parts 17 to 32, its setup still through
// the first. The setup goes first when it changed since it was last sent
// whole (with Live on, each change went out as it was made); the phrase is
// timed to follow it. The channel the part receives, its port, and whether
// it can play, the core says (play FILE PART OUTPUTS): this script only
// sends what it says.
"use strict";

const play = (() => {
  const $ = (id) => document.getElementById(id);
  const NO_OUTPUT = "Play note needs a MIDI output: none is chosen.";
  let chosenLine = null;  // the line of the step last edited or focused
  let chosenCard = null;  // or the part of the Parts view's card last edited or focused
  let checkedPart = null; // the part the button was last set for
  let checkTimer = 0;

  function said(err) {
    return err.split("\n").filter((line) => line.startsWith("zphost: ")).join("\n") || err.trimEnd();
  }

  // The chosen card's part, or the chosen step's part where it has one, else part 1.
  function chosenPart() {
    if (chosenCard) return chosenCard;
    const step = page.state.view.steps.find((s) => s.line === chosenLine);
    return step && step.part ? step.part : "1";
  }

  // What the core says of `part` with the setup as it stands and the
  // outputs chosen.
  function ask(part) {
    const outputs = devices.secondOutput() ? "2" : "1";
    const reply = page.call(["play", page.state.setupName, String(part), outputs]);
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
    $("play-part").textContent = answer.why ? "" : "part " + answer.part + ", channel " + answer.channel + through(answer);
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
    const notes = answer.port === 2 ? devices.secondOutput() : port;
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
      for (const m of answer.messages) notes.send(m.bytes, start + m.at / 1000);
    } catch (e) {
      show("The phrase was not sent: " + e, true);
      return false;
    }
    show("Played on part " + answer.part + ", channel " + answer.channel + through(answer) + after + ".", false);
    return true;
  }

  // The second port's output named, where the part plays through it.
  function through(answer) {
    const second = answer.port === 2 && devices.secondOutput();
    return second ? " through " + (second.name || second.id) : "";
  }

  function stepLine(node) {
    const step = node && node.closest && node.closest("fieldset.step");
    const line = step && /^step-(\d+)$/.exec(step.id);
    return line ? Number(line[1]) : null;
  }

  // The part of the Parts view's card holding `node`; null outside one.
  function cardPart(node) {
    const card = node && node.closest && node.closest("fieldset.part");
    const part = card && /^part-(\d+)$/.exec(card.id);
    return part ? part[1] : null;
  }

  function changed(words) {
    if (words[0] === "part-set" && words[2] === "Multi Part") chosenCard = words[3];
    else if (words[0] === "part-voice") chosenCard = words[2];
    if (!["edit", "type", "part", "add", "remove"].includes(words[0])) return;  // the Parts and Effects views' own
    chosenCard = null;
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
      const card = cardPart(e.target);
      const line = stepLine(e.target);
      if (card !== null) chosenCard = card;
      else if (line === null || (line === chosenLine && !chosenCard)) return;
      else [chosenLine, chosenCard] = [line, null];
      if (checkedPart !== chosenPart()) check();
    });
    check();
  }

  return {start, play: playPart, check};
})();

page.whenReady(play.start);
