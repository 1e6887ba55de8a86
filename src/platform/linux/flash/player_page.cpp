#include "platform/linux/flash/player_page.h"

namespace saver::linux_platform {

namespace {

constexpr std::string_view kPage = R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<style>
html, body { margin: 0; padding: 0; width: 100%; height: 100%; overflow: hidden;
  background: #000; }
#stage { position: absolute; left: 0; top: 0; }
#stage ruffle-player { display: block; width: 100%; height: 100%; }
</style>
<script>
"use strict";
// Start-up timeline, only when the program asks for it.
window.saverTraceEvent = (what) => {
  if (window.saverTrace) window.webkit.messageHandlers.saver.postMessage(
    "trace " + what + " " + Date.now());
};
saverTraceEvent("page script runs");
if (window.saverTrace) {
  const fetchFirst = window.fetch.bind(window);
  const instantiateFirst = WebAssembly.instantiateStreaming.bind(WebAssembly);
  window.fetch = (url, ...rest) => {
    saverTraceEvent("fetch " + String(url.url || url).replace(/.*\//, ""));
    return fetchFirst(url, ...rest);
  };
  WebAssembly.instantiateStreaming = async (...args) => {
    const result = await instantiateFirst(...args);
    saverTraceEvent("wasm compiled");
    return result;
  };
}
// Ruffle's own screens never show, and movies open no pages or windows.
window.RufflePlayer = { config: {
  autoplay: "on", unmuteOverlay: "hidden", splashScreen: false, contextMenu: "off",
  menu: false, letterbox: "off", allowScriptAccess: true, allowNetworking: "all",
  openUrlMode: "deny", upgradeToHttps: false, warnOnUnsupportedContent: false,
  showSwfDownload: false, allowFullscreen: false, polyfills: false, logLevel: "error",
  preferredRenderer: "canvas", scale: "exactFit", publicPath: "ruffle/",
} };
</script>
<script>
"use strict";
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
  compiled.then(() => saverTraceEvent("wasm compiled early"), () => {});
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
</script>
<script>
"use strict";
// Without a GPU, WebKit's way to the screen costs several times what Ruffle spends drawing.
// When the saver's web module is there, the canvas stays hidden and each finished frame is
// copied out for the module to put into the player window.
const presenter = {
  frames: window.saverFrames, on: !!(window.saverFrames && window.VideoFrame),
  canvas: null, pending: false, copying: false, again: false, buffer: null, hold: 0,
};
if (presenter.on) {
  const context = CanvasRenderingContext2D.prototype;
  for (const name of ["fill", "fillRect", "stroke", "strokeRect", "clearRect", "drawImage",
      "putImageData", "fillText", "strokeText", "reset"]) {
    const draw = context[name];
    if (typeof draw !== "function") continue;
    context[name] = function (...args) {
      frameDrawn(this.canvas);
      return draw.apply(this, args);
    };
  }
}
// Ruffle draws a whole frame in one go: copy it out once that task's drawing is over. Only
// the player's own canvas counts (Ruffle draws bitmaps on canvases of its own too).
function frameDrawn(canvas) {
  if (!presenter.on || presenter.pending) return;
  if (canvas !== presenter.canvas) {
    if (!ownCanvas(canvas)) return;
    presenter.canvas = canvas;
  }
  presenter.pending = true;
  queueMicrotask(copyFrame);
}
// The canvas sits far off the page while frames are presented, so the pointer events over
// the movie land on the player element; they are passed on to the canvas, where Ruffle
// listens, as if they had happened there.
const canvasShift = 100000;
const pointerEvents = ["pointermove", "pointerenter", "pointerleave", "pointerdown", "pointerup",
  "wheel"];
function forwardPointer(e) {
  const canvas = e.currentTarget.shadowRoot && e.currentTarget.shadowRoot.querySelector("canvas");
  if (!presenter.on || !e.isTrusted || !canvas) return;
  const init = { bubbles: false, cancelable: e.cancelable, clientX: e.clientX - canvasShift,
    clientY: e.clientY, screenX: e.screenX, screenY: e.screenY, button: e.button,
    buttons: e.buttons, ctrlKey: e.ctrlKey, shiftKey: e.shiftKey, altKey: e.altKey,
    metaKey: e.metaKey };
  const copy = e.type === "wheel"
    ? new WheelEvent(e.type, { ...init, deltaX: e.deltaX, deltaY: e.deltaY, deltaZ: e.deltaZ,
        deltaMode: e.deltaMode })
    : new PointerEvent(e.type, { ...init, pointerId: e.pointerId, pointerType: e.pointerType,
        isPrimary: e.isPrimary, width: e.width, height: e.height, pressure: e.pressure });
  if (!canvas.dispatchEvent(copy)) e.preventDefault();
}
// A capture would send the real events straight to the far-off canvas.
const setPointerCapture = Element.prototype.setPointerCapture;
Element.prototype.setPointerCapture = function (id) {
  if (presenter.on && this instanceof HTMLCanvasElement) return;
  return setPointerCapture.call(this, id);
};
</script>
<script src="ruffle/ruffle.js"></script>
</head><body><div id="stage"></div>
<script>
"use strict";
saverTraceEvent("ruffle.js parsed");
const post = (text) => window.webkit.messageHandlers.saver.postMessage(text);
const hidden = "#splash-screen, #unmute-overlay, #panic, #message-overlay, #play-button," +
  " #context-menu-overlay, #hardware-acceleration-modal, #save-manager, #video-modal," +
  " #volume-controls-modal, #clipboard-modal, .modal { display: none !important; }";
const stageBox = document.getElementById("stage");
let player = null, api = null, current = 0, queue = Promise.resolve();
let settings = { background: null, quality: "high", scaleMode: 0, alignMode: 0, volume: 1 };
let stageSize = { w: 0, h: 0 };
const canvasAway = "canvas { transform: translateX(-" + canvasShift + "px); }";

function ownCanvas(canvas) {
  return player !== null && player.shadowRoot !== null && player.shadowRoot.contains(canvas);
}

function frameBuffer(size) {
  if (!presenter.buffer || presenter.buffer.byteLength !== size) {
    presenter.buffer = new ArrayBuffer(size);
  }
  return presenter.buffer;
}

async function copyFrame() {
  presenter.pending = false;
  if (presenter.copying) { presenter.again = true; return; }
  const canvas = presenter.canvas, generation = current;
  if (!presenter.on || !ownCanvas(canvas) || canvas.width === 0 || canvas.height === 0) return;
  presenter.copying = true;
  try {
    const width = canvas.width, height = canvas.height;
    const buffer = frameBuffer(width * height * 4);
    const frame = new VideoFrame(canvas, { timestamp: 0 });
    let order;
    try {
      order = frame.format;
      if (frame.allocationSize() !== buffer.byteLength) throw new Error("unexpected layout");
      await frame.copyTo(buffer);
    } finally {
      frame.close();
    }
    if (generation === current && ownCanvas(canvas)) {
      const box = player.getBoundingClientRect(), scale = window.devicePixelRatio || 1;
      if (!presenter.frames.present(buffer, order, Math.round(box.left * scale),
          Math.round(box.top * scale), width, height)) throw new Error("frame refused");
      clearTimeout(presenter.hold);
    }
  } catch (e) {
    stopPresenting();
  } finally {
    presenter.copying = false;
  }
  if (presenter.again) { presenter.again = false; frameDrawn(presenter.canvas); }
}

// A stopped movie's last frame stays until the next movie shows its first (starting one takes
// a few hundred milliseconds), so the screen does not go black in between; it goes when the
// next one fails or is slow to come.
const frameHoldMs = 2000;
function holdLastFrame() {
  if (!presenter.on) return;
  clearTimeout(presenter.hold);
  presenter.hold = setTimeout(dropLastFrame, frameHoldMs);
}
function dropLastFrame() {
  clearTimeout(presenter.hold);
  if (presenter.on) presenter.frames.hide();
}

// From now on the web view shows the canvas itself.
function stopPresenting() {
  if (!presenter.on) return;
  presenter.on = false;
  presenter.frames.hide();
  const style = player && player.shadowRoot.getElementById("saver-canvas-hidden");
  if (style) style.remove();
}

function addPlayerStyle(text, id) {
  const style = document.createElement("style");
  style.id = id;
  style.textContent = text;
  player.shadowRoot.appendChild(style);
}

function createPlayer() {
  if (player) player.remove();
  player = window.RufflePlayer.newest().createPlayer();
  stageBox.appendChild(player);
  addPlayerStyle(hidden, "saver-screens-hidden");
  if (presenter.on) {
    addPlayerStyle(canvasAway, "saver-canvas-hidden");
    for (const type of pointerEvents) {
      player.addEventListener(type, forwardPointer, { capture: true, passive: false });
    }
  }
  api = player.ruffle();
  const owner = player;
  api.addFSCommandHandler((command, args) => {
    if (owner === player && command === "frame") {
      if (Number(args) === 1) saverTraceEvent("frame 1 reported");
      post(current + " frame " + Number(args));
    }
  });
  player.addEventListener("loadeddata", () => {
    if (owner === player) { saverTraceEvent("movie loaded"); post(current + " loaded"); }
  });
}

// The player element gets the movie's place and size on the screen; Ruffle draws at that size.
// (Drawing at the movie's own size and scaling the element up measured no cheaper here.)
function layout() {
  const W = window.innerWidth, H = window.innerHeight;
  const w = stageSize.w > 0 ? stageSize.w : W, h = stageSize.h > 0 ? stageSize.h : H;
  let sx = W / w, sy = H / h;
  switch (settings.scaleMode) {
    case 1: sx = sy = Math.max(sx, sy); break;
    case 2: break;
    case 3: sx = sy = 1; break;
    default: sx = sy = Math.min(sx, sy);
  }
  const a = settings.alignMode;
  const left = (a & 1) ? 0 : (a & 2) ? W - w * sx : (W - w * sx) / 2;
  const top = (a & 4) ? 0 : (a & 8) ? H - h * sy : (H - h * sy) / 2;
  stageBox.style.width = Math.round(w * sx) + "px";
  stageBox.style.height = Math.round(h * sy) + "px";
  stageBox.style.left = Math.round(left) + "px";
  stageBox.style.top = Math.round(top) + "px";
}
window.addEventListener("resize", layout);

window.saverConfigure = (next) => {
  settings = next;
  document.body.style.background = settings.background || "#000";
  layout();
  if (api) api.volume = settings.volume;
};

window.saverLoad = (generation, width, height) => {
  current = generation;
  queue = queue.then(async () => {
    if (generation !== current) return;
    stageSize = { w: width, h: height };
    layout();
    if (!player || player.shadowRoot.querySelector("#panic")) createPlayer();
    const options = { url: "movie/" + generation + ".swf", quality: settings.quality };
    if (settings.background) options.backgroundColor = settings.background;
    const loading = player, loadingApi = api;
    try {
      saverTraceEvent("player load");
      await loadingApi.load(options);
      saverTraceEvent("player load done");
      if (generation === current) loadingApi.volume = settings.volume;
    } catch (e) {
      if (generation === current) {
        dropLastFrame();
        post(generation + " failed");
      }
      loading.remove();
      if (player === loading) player = api = null;
    }
  }).catch(() => {});
};

window.saverPlay = () => { if (api) api.resume(); };

// A new movie was asked for: the old one stops at once (its last frame may stay a moment).
window.saverStop = (generation) => {
  current = generation;
  holdLastFrame();
  if (player) player.remove();
  player = null;
  api = null;
};

document.addEventListener("contextmenu", (e) => e.preventDefault(), true);
layout();
post(window.RufflePlayer && window.RufflePlayer.newest ? "ready" : "noruffle");
</script>
</body></html>
)page";

}  // namespace

std::string_view PlayerPage() {
  return kPage;
}

}  // namespace saver::linux_platform
