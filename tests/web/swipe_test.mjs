// Swipes in the web build as a phone makes them: real touch events at 390x844 CSS pixels and
// device pixel ratio 3, read back through the debug hook's count of the character's recognised
// swipes. Short gentle flicks register (judged when the page draws at least 30 frames a second);
// a slow drag, a tap and an exact diagonal (which counts as vertical) make no sideways swipe; the
// console stays free of the per-frame swipe log. Exits with 77 (skipped) when the web build,
// Chromium or playwright-core is missing.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, openGame, serveOrSkip, state, watchConsole } from "./support.mjs";

const server = await serveOrSkip();

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A deterministic jitter, the same on every run.
let seed = 17;
const unit = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const jitter = (v, by) => v * (1 + by * (2 * unit() - 1));

test("gentle flicks swipe at ratio 3; slow drags, taps and diagonals do not", async () => {
  const browser = await launch({ width: 390, height: 844, scale: 3 });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    const log = watchConsole(page);
    await openGame(page, server.url);
    await page.waitForFunction(() => window.tessel.state().time > 1);
    const swipes = async () => (await state(page)).game.player.swipes;

    // Moves a finger from the middle of the screen by (dx, dy) CSS pixels at an even speed: touch
    // events dispatched on the canvas from inside the page, every few milliseconds, so that their
    // timing does not wait on the test's connection to the browser. Returns the sideways swipes
    // made and the frames drawn meanwhile.
    async function stroke(dx, dy, ms) {
      const before = await state(page);
      await page.evaluate(([dx, dy, ms]) => new Promise((resolve) => {
        const canvas = document.querySelector("canvas");
        // Whole CSS pixels, so that an exact diagonal stays exact through the page's scaling.
        const from = { x: Math.round(195 - dx / 2), y: Math.round(422 - dy / 2) };
        const part = (d, done) => Math.sign(d) * Math.round(Math.abs(d) * done);
        const at = (done) => new Touch({ identifier: 1, target: canvas,
                                         clientX: from.x + part(dx, done),
                                         clientY: from.y + part(dy, done) });
        const send = (type, touches, changed) => canvas.dispatchEvent(new TouchEvent(type,
            { touches, targetTouches: touches, changedTouches: changed, bubbles: true, cancelable: true }));
        const started = performance.now();
        send("touchstart", [at(0)], [at(0)]);
        const step = () => {
          const done = Math.min(1, (performance.now() - started) / ms);
          send("touchmove", [at(done)], [at(done)]);
          if (done < 1) return setTimeout(step, 4);
          send("touchend", [], [at(1)]);
          resolve();
        };
        setTimeout(step, 4);
      }), [dx, dy, ms]);
      await sleep(300);
      const after = await state(page);
      return { made: after.game.player.swipes.sideways - before.game.player.swipes.sideways,
               frames: after.frames - before.frames, seconds: after.time - before.time };
    }

    const rows = [
      { what: "80 px in 60 ms", length: 80, ms: 60, swipe: true },
      { what: "120 px in 100 ms", length: 120, ms: 100, swipe: true },
      { what: "200 px in 150 ms", length: 200, ms: 150, swipe: true },
      { what: "300 px in 1 s", length: 300, ms: 1000, swipe: false, strokes: 3 },
      { what: "a tap", length: 0, ms: 60, swipe: false },
      { what: "a diagonal", length: 200, ms: 150, swipe: false, diagonal: true },
    ];
    const kStrokes = 10;
    let frames = 0, seconds = 0;
    const results = [];
    for (const row of rows) {
      let right = 0;
      const n = row.strokes || kStrokes;
      for (let i = 0; i < n; ++i) {
        const sign = unit() < 0.5 ? -1 : 1;
        const length = row.length ? jitter(row.length, 0.2) : 0;
        const ms = row.swipe ? jitter(row.ms, 0.2) : row.ms;
        const angle = (2 * unit() - 1) * 15 * Math.PI / 180;
        const dx = row.diagonal ? sign * length * Math.SQRT1_2 : sign * length * Math.cos(angle);
        const dy = row.diagonal ? -sign * length * Math.SQRT1_2 : length * Math.sin(angle);
        const r = await stroke(dx, dy, ms);
        right += row.swipe ? r.made >= 1 : r.made === 0;
        frames += r.frames;
        seconds += r.seconds;
      }
      results.push({ ...row, right, n });
    }
    // The table holds from 30 frames a second up. A software-drawn page at ratio 3 on a busy
    // machine can fall far below that, where a whole flick fits between two frames; the flicks
    // are then reported rather than judged (the native table test plays them at every rate).
    const fps = frames / seconds;
    for (const r of results) {
      const line = `${r.what}: ${r.right} of ${r.n} as expected at ${fps.toFixed(0)} fps`;
      if (!r.swipe) assert.equal(r.right, r.n, line);
      else if (fps >= 28) assert.ok(r.right >= r.n - 1, line);  // one late frame in ten
      else console.log(`not judged below 30 fps: ${line}`);
    }
    assert.deepEqual(log.lines.filter((l) => l.text.includes("SwipeDelta")), []);
    assert.deepEqual(log.errors(), [], "console errors");
  } finally {
    await browser.close();
  }
});
