// The core in a Worker, for the work on songs: the page posts
// {id, request} (core_calls.js's request) and gets {id, reply} back, the
// song's bytes kept in the Worker's core between requests. Made from a Blob
// of the page's own scripts (the core, core_calls.js, this), so that it
// needs no file or network of its own.
"use strict";

const workerCalls = ZpxgCore().then((core) => zpxgCalls(core));

self.onmessage = async (e) => {
  const {id, request} = e.data;
  let reply;
  try {
    reply = (await workerCalls).run(request);
  } catch (err) {
    reply = {status: 1, out: new Uint8Array(0), err: "zphost: " + err + "\n", files: {}};
  }
  // Standard error goes as bytes, moved rather than copied: a long song's
  // notes run to many megabytes, and a string that size is slow to clone.
  const err = new TextEncoder().encode(reply.err);
  self.postMessage({id, reply: {...reply, err}}, [reply.out.buffer, err.buffer, ...Object.values(reply.files).map((f) => f.buffer)]);
};
