// Replays between the browser and the native build: a match played in the browser with touch
// strokes is kept as a replay that the native `tessel replay --check` plays to the same state
// hashes, and replays recorded natively (a tests/replays match, a fresh bot match) play in the
// browser (?replay=URL) to their recorded hashes. Exits with 77 (skipped) when the web build,
// Chromium or playwright-core is missing; the native half needs build/default/tessel (or
// TESSEL_NATIVE).
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import {
  frames, kSkip, launch, missingPrerequisite, openGame, press, serve, sourceDir, state, stroke, watchConsole,
} from "./support.mjs";

const missing = await missingPrerequisite();
if (missing) {
  console.log(`skipped: ${missing}`);
  process.exit(kSkip);
}
const native = process.env.TESSEL_NATIVE || path.join(sourceDir, "build/default/tessel");
if (!fs.existsSync(native)) {
  console.log(`skipped: no native tessel at ${native} (cmake --build --preset default)`);
  process.exit(kSkip);
}

let server;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "tessel-replay-"));
before(async () => { server = await serve(); });
after(async () => {
  await server.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// The final hash and checkpoint count of a replay file.
function recorded(text) {
  const r = JSON.parse(text);
  return { hash: r.checkpoints[r.checkpoints.length - 1][1], checkpoints: r.checkpoints.length };
}

// Plays the replay `text` on a fresh page at 4x and returns window.tesselReplay at its end.
async function playInBrowser(text) {
  const browser = await launch({ width: 450, height: 800 });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    const log = watchConsole(page);
    await page.route("**/given.replay.json", (route) =>
      route.fulfill({ body: text, contentType: "application/json" }));
    await page.goto(`${server.url}?replay=given.replay.json`);
    await page.waitForFunction(() => window.tesselReplay && window.tesselReplay.frame > 0, null,
                               { timeout: 20000 });
    await page.keyboard.press("Digit4");
    await page.waitForFunction(() => window.tesselReplay.finished || window.tesselReplay.mismatch,
                               null, { timeout: 240000, polling: 250 });
    assert.deepEqual(log.errors(), [], "console errors");
    return await page.evaluate(() => window.tesselReplay);
  } finally {
    await browser.close();
  }
}

test("a replay recorded natively plays in the browser to its recorded hashes", async () => {
  for (const name of ["teaching_death", "store_purchase"]) {
    const text = fs.readFileSync(path.join(sourceDir, "tests/replays", `${name}.replay.json`), "utf8");
    const want = recorded(text);
    const got = await playInBrowser(text);
    assert.equal(got.mismatch, "", name);
    assert.equal(got.checked, want.checkpoints, name);
    assert.equal(got.stateHash, want.hash, name);
  }
});

test("a native bot match plays in the browser to the same hashes", async () => {
  const file = path.join(tmp, "bot.replay.json");
  execFileSync(native, ["bot", "--matches", "1", "--seed", "5", "--max-frames", "3600", "--record", file]);
  const text = fs.readFileSync(file, "utf8");
  const got = await playInBrowser(text);
  assert.equal(got.mismatch, "");
  assert.equal(got.stateHash, recorded(text).hash);
});

// The page plays its sounds through WebAudio, the native replay on the null device: sounds end on
// the engine's audio clock in both, so the pooled sound players are switched off in the same frame.
test("a match played in the browser with touch strokes replays natively at every checkpoint", async () => {
  // 9:16, as the UI is laid out; at pixel ratio 2 a stroke covers twice the pixels a second.
  const browser = await launch({ width: 450, height: 800, scale: 2 });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    await openGame(page, server.url);
    const cdp = await browser.context.newCDPSession(page);
    await page.waitForFunction(() => window.tessel.state().time > 1);
    // A stroke to the right, the first turn, starts the teaching run. The game takes it for a
    // swipe when it is fast over its first five frames, which a software-drawn page on a busy
    // machine may miss, so the player tries again as a person would.
    let game = (await state(page)).game;
    for (let attempt = 0; attempt < 5 && !game.inMatch; ++attempt) {
      await stroke(cdp, page, [20, 400], [440, 400]);
      game = (await state(page)).game;
    }
    assert.equal(game.inMatch, true);
    // The help screen's button, 23% of the height above the bottom; then the character walks on
    // until something ends the match, and the match's replay is kept.
    await frames(page, 30);
    await stroke(cdp, page, [225, 612], [225, 612], 2);
    await page.waitForFunction(() => window.tesselLastReplay, null, { timeout: 90000 });
    const text = await page.evaluate(() => window.tesselLastReplay);
    const file = path.join(tmp, "browser.replay.json");
    fs.writeFileSync(file, text);
    const r = JSON.parse(text);
    assert.equal(r.input, "touch");
    assert.equal(r.dt, "variable");
    assert.ok(r.events.some((e) => e[1] === "touch"), "the strokes were recorded");
    assert.ok(r.options.includes("offers-replays"), "the result screen offered the replay");
    assert.ok(await page.evaluate(() => localStorage.getItem("tessel.replay.1") !== null));
    // The result screen scales in over half a second; its "save replay" then downloads the
    // match's replay.
    await page.waitForFunction(() => window.tessel.state().ui.elements.some(
      (e) => e.name.endsWith("/SaveReplayButton")), null, { timeout: 30000 });
    await frames(page, 40);
    const download = page.waitForEvent("download");
    await press(page, "SaveReplayButton", true);
    const saved = await download;
    assert.match(saved.suggestedFilename(), /^tessel-.*\.replay\.json$/);
    assert.equal(fs.readFileSync(await saved.path(), "utf8"), text);

    const run = spawnSync(native, ["replay", file, "--check"], { encoding: "utf8" });
    assert.equal(run.status, 0, run.stdout + run.stderr);
    assert.match(run.stdout, /Matches the recording at all \d+ checkpoints/);
  } finally {
    await browser.close();
  }
});
