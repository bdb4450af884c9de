// Haptics of a real match in headless Chromium, steered with the keyboard as a desktop player
// would: left to the first column of pieces, up through its three pieces and the door, on into a
// wall. Each piece ticks, the door's opening pulses twice and death vibrates long, all through
// navigator.vibrate; with the game's vibration switched off, the same match calls it not once.
// Exits with 77 (skipped) when the web build, Chromium or playwright-core is missing.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, openGame, serveOrSkip, state, watchConsole } from "./support.mjs";

const server = await serveOrSkip();

const kWidth = 450, kHeight = 800;  // the reference 1080x1920 at 5/12
const recordVibrations = () => {
  window.vibrations = [];
  navigator.vibrate = (p) => { window.vibrations.push(p); return true; };
};

// Plays the first room; returns what navigator.vibrate was given and how the match went.
async function playFirstRoom({ vibration }) {
  const browser = await launch({ width: kWidth, height: kHeight, touch: false });
  try {
    await browser.context.addInitScript(recordVibrations);
    const page = browser.context.pages()[0] || await browser.context.newPage();
    const log = watchConsole(page);
    await openGame(page, server.url);
    let switchedOff = null;
    if (!vibration) {
      // Switching off stops whatever vibrates (navigator.vibrate(0)); the match starts after.
      switchedOff = await page.evaluate(() => {
        window.tessel.setVibrationEnabled(false);
        const sent = window.vibrations;
        window.vibrations = [];
        return sent;
      });
    }
    const game = async () => (await state(page)).game;
    const until = (fn, arg, timeout = 10000) =>
      page.waitForFunction(fn, arg, { timeout, polling: 16 });
    await until(() => window.tessel.state().time > 1);

    // Left starts the match; the first-run help waits for its button.
    await page.keyboard.down("ArrowLeft");
    await until(() => window.tessel.state().game.inMatch);
    await page.keyboard.up("ArrowLeft");
    await page.waitForTimeout(600);  // the help slides in
    // "GOT IT" sits 450 reference pixels above the bottom of the screen, in its middle.
    await page.mouse.click(kWidth / 2, kHeight - 450 * kWidth / 1080);
    // Left along the row of pieces for three of them, up to the row below the top wall, right to
    // the door's column, up through the door, and left into the next room's side wall. Each key
    // goes down past the middle of the cell before the turn, so the turn is made on that cell.
    const [x0, y0] = (await game()).player.gridPos;
    // Waits until the character's x (axis 0) or y (1) from the start is past `beyond`, on the
    // side `sign` says, then turns.
    const turn = async (key, direction, [axis, sign, beyond]) => {
      await until(([a, g, b, o]) => g * (window.tessel.state().game.player.gridPos[a] - o - b) > 0,
                  [axis, sign, beyond, axis === 0 ? x0 : y0], 20000)
          .catch(async (e) => {
            throw new Error(`before ${key}: ${JSON.stringify((await game()).player)} from ${x0}, ${y0}: ${e}`);
          });
      await page.keyboard.down(key);
      await until((d) => window.tessel.state().game.player.direction.join() === d,
                  direction.join(), 2000);
      await page.keyboard.up(key);
    };
    await turn("ArrowUp", [0, 1], [0, -1, -7.6]);
    await turn("ArrowRight", [1, 0], [1, 1, 6.6]);
    await turn("ArrowUp", [0, 1], [0, 1, -1.4]);
    await turn("ArrowLeft", [-1, 0], [1, 1, 9.6]);
    await until(() => window.tessel.state().game.player.causeOfDeath !== "", null, 30000);

    const end = await game();
    // The death's vibration is asked for in the frame of the death.
    const vibrations = await page.evaluate(() => window.vibrations);
    assert.deepEqual(log.errors(), [], "console errors");
    return { vibrations, end, switchedOff };
  } finally {
    await browser.close();
  }
}

test("a match's pieces, door and death reach navigator.vibrate, and nothing when switched off",
     async () => {
  const on = await playFirstRoom({ vibration: true });
  assert.equal(on.end.vibration, true);
  assert.ok(on.end.player.gridPos[1] > 5, `passed the first door: ${JSON.stringify(on.end)}`);
  const is = (p, pattern) => JSON.stringify(p) === JSON.stringify(pattern);
  const ticks = on.vibrations.filter((p) => is(p, [20])).length;
  const doors = on.vibrations.filter((p) => is(p, [50, 70, 50])).length;
  const deaths = on.vibrations.filter((p) => is(p, [400])).length;
  assert.equal(ticks, 3, JSON.stringify(on.vibrations));
  assert.equal(doors, 1, JSON.stringify(on.vibrations));
  assert.equal(deaths, 1, JSON.stringify(on.vibrations));
  assert.equal(on.vibrations.length, 5, JSON.stringify(on.vibrations));
  assert.ok(is(on.vibrations.at(-1), [400]), "death comes last");

  const off = await playFirstRoom({ vibration: false });
  assert.deepEqual(off.switchedOff, [0]);
  assert.equal(off.end.vibration, false);
  assert.notEqual(off.end.player.causeOfDeath, "");
  assert.deepEqual(off.vibrations, []);
});
