"use strict";
// Hands finished canvas frames to the program's web module (saverFrames), when it is there.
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
    // Called for every shape of every frame: no array for the arguments, and only the first
    // call of a frame goes further.
    context[name] = function () {
      if (!presenter.pending) frameDrawn(this.canvas);
      return draw.apply(this, arguments);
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
