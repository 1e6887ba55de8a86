"use strict";
// Starts compiling Ruffle's WebAssembly before Ruffle itself asks for it.
// Ruffle compiles its 14 MB of WebAssembly, most of the wait for the first frame, only once
// it has loaded itself and been given a movie. The compiling starts here instead, while the
// rest loads, and Ruffle's own request for the file is answered with the result.
(() => {
  const names = window.saverRuffleWasm;
  if (!names || typeof WebAssembly.compileStreaming !== "function") return;
  // Ruffle's own choice: the extensions build where the engine validates these probes
  // (bulk memory, SIMD, saturating conversions, sign extension, reference types).
  const probes = [
    [0,97,115,109,1,0,0,0,1,4,1,96,0,0,3,2,1,0,5,3,1,0,1,10,14,1,12,0,65,0,65,0,65,0,252,10,0,0,11],
    [0,97,115,109,1,0,0,0,1,5,1,96,0,1,123,3,2,1,0,10,10,1,8,0,65,0,253,15,253,98,11],
    [0,97,115,109,1,0,0,0,1,4,1,96,0,0,3,2,1,0,10,12,1,10,0,67,0,0,0,0,252,0,26,11],
    [0,97,115,109,1,0,0,0,1,4,1,96,0,0,3,2,1,0,10,8,1,6,0,65,0,192,26,11],
    [0,97,115,109,1,0,0,0,1,4,1,96,0,0,3,2,1,0,10,7,1,5,0,208,112,26,11],
  ];
  const extensions = probes.every((bytes) => WebAssembly.validate(new Uint8Array(bytes)));
  const file = extensions ? names.extensions : names.vanilla;
  const url = new URL("ruffle/" + file, document.baseURI).href;
  const fetchFirst = window.fetch.bind(window);
  const instantiateFirst = WebAssembly.instantiateStreaming.bind(WebAssembly);
  let compiled = WebAssembly.compileStreaming(fetchFirst(url));
  window.saverWasmCompiled = compiled.then(() => saverTraceEvent("wasm compiled early"), () => {});
  let asked = false;
  window.fetch = (input, init) => {
    if (asked || String(input) !== url) return fetchFirst(input, init);
    asked = true;
    return Promise.resolve(new Response(new Uint8Array(0),
      { headers: { "Content-Type": "application/wasm" } }));
  };
  WebAssembly.instantiateStreaming = async (source, imports) => {
    const early = asked ? compiled : null;
    compiled = null;
    if (!early) return instantiateFirst(source, imports);
    try {
      const module = await early;
      return { module, instance: await WebAssembly.instantiate(module, imports) };
    } catch (e) {
      return instantiateFirst(fetchFirst(url), imports);
    }
  };
  // The first audio output costs the web engine a few hundred ms that Ruffle would wait for
  // when it creates its player; taken here, it overlaps the compiling.
  document.addEventListener("DOMContentLoaded", () => {
    try { new AudioContext().close(); } catch (e) {}
    saverTraceEvent("audio warmed");
  });
})();
