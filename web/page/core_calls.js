// Calls into the core (web/zpxg_web.h) from a page or a Worker: one request
// in, one reply out, both plain data that postMessage can carry:
//   request {words: [string], files: {name: Uint8Array | string}, read: [name]}
//   reply   {status, out: Uint8Array, err: string, files: {name: Uint8Array}}
// The core knows every label, text, range and rule; this file only moves
// bytes across.
"use strict";

function zpxgCalls(core) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function bytesOf(data) {
    return typeof data === "string" ? encoder.encode(data) : data;
  }

  // A copy of `size` bytes at `at`: the core's memory may move at its next call.
  function copyOut(at, size) {
    return core.HEAPU8.slice(at, at + size);
  }

  function cString(text) {
    const bytes = encoder.encode(text + "\0");
    const at = core._zpw_buffer(bytes.length);
    core.HEAPU8.set(bytes, at);
    return at;
  }

  function putFile(name, data) {
    const bytes = bytesOf(data);
    const nameBytes = encoder.encode(name + "\0");
    const at = core._zpw_buffer(nameBytes.length + bytes.length);
    if (!at) return false;
    core.HEAPU8.set(nameBytes, at);
    core.HEAPU8.set(bytes, at + nameBytes.length);
    return core._zpw_put_file(at, at + nameBytes.length, bytes.length) === 1;
  }

  function readFile(name) {
    const sizeAt = core._zpw_buffer(4 + encoder.encode(name).length + 1);
    core.HEAPU8.set(encoder.encode(name + "\0"), sizeAt + 4);
    const at = core._zpw_file(sizeAt + 4, sizeAt);
    if (!at) return null;
    const size = new DataView(core.HEAPU8.buffer).getUint32(sizeAt, true);
    return copyOut(at, size);
  }

  function run(request) {
    for (const [name, data] of Object.entries(request.files || {})) {
      if (!putFile(name, data)) {
        return {status: 2, out: new Uint8Array(0), err: "zphost: " + name + ": cannot be stored\n", files: {}};
      }
    }
    const words = request.words.join("\0") + "\0";
    const status = core._zpw_run(cString(words), request.words.length);
    const sizeAt = core._zpw_buffer(4);
    const outAt = core._zpw_output(sizeAt);
    const size = new DataView(core.HEAPU8.buffer).getUint32(sizeAt, true);
    const out = copyOut(outAt, size);
    const errAt = core._zpw_errors();
    let end = errAt;
    while (core.HEAPU8[end] !== 0) end++;
    const err = decoder.decode(core.HEAPU8.subarray(errAt, end));
    const files = {};
    for (const name of request.read || []) {
      const bytes = readFile(name);
      if (bytes) files[name] = bytes;
    }
    return {status, out, err, files};
  }

  return {run, text: (bytes) => decoder.decode(bytes)};
}
