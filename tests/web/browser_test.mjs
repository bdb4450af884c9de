// The web build in headless Chromium: it loads and draws without errors at a phone's size and
// pixel ratio, real touch, mouse and key events reach the engine's input (read back through the
// page's debug hook, window.tessel), swipes start a match and turn the character, preferences
// survive a reload and a damaged stored value is kept aside while its backup is restored,
// vibration and sharing reach the navigator's, hiding the page pauses the game, and once opened
// the page plays offline. Exits with 77 (skipped) when the web build,
// Chromium or playwright-core is missing.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, test } from "node:test";

import { decodePng, launch, openGame, serveOrSkip, state, watchConsole } from "./support.mjs";

const server = await serveOrSkip();

// Runs `fn(page, context, log)` on a fresh browser profile.
async function withGame(options, fn) {
  const browser = await launch(options);
  try {
    if (options.init) await browser.context.addInitScript(options.init);
    const page = browser.context.pages()[0] || await browser.context.newPage();
    const log = watchConsole(page);
    await openGame(page, server.url);
    await fn(page, browser.context, log);
    assert.deepEqual(log.errors(), [], "console errors");
  } finally {
    await browser.close();
  }
}

const until = (page, fn, arg) => page.waitForFunction(fn, arg, { timeout: 5000, polling: 16 });

test("the page fills a phone screen in portrait at its pixel ratio and draws the scene",
     async () => {
  await withGame({ width: 390, height: 844, scale: 2 }, async (page) => {
    const s = await state(page);
    assert.equal(s.platform, "web");
    assert.equal(s.scene, 0);
    assert.deepEqual(s.canvas.css, [390, 844]);
    assert.deepEqual(s.canvas.pixels, [780, 1688]);
    assert.equal(s.input.touchDevice, true);
    assert.equal(s.log.errors, 0);
    assert.ok(s.drawn.meshes > 0 && s.drawn.uiQuads > 0, JSON.stringify(s.drawn));

    await page.waitForFunction(() => window.tessel.state().frames >= 30);
    const shot = await page.screenshot();
    const dir = process.env.TESSEL_WEB_SCREENSHOT_DIR;
    if (dir) fs.writeFileSync(path.join(dir, "web_phone.png"), shot);
    const png = decodePng(shot);
    assert.deepEqual([png.width, png.height], [780, 1688]);
    // A drawn scene, not one colour: the sky at the top and many colours in the middle.
    const colours = new Set();
    for (let y = 600; y < 1100; y += 7)
      for (let x = 0; x < 780; x += 7) colours.add(png.at(x, y).slice(0, 3).join());
    assert.ok(colours.size > 25, `${colours.size} colours`);
  });
});

test("touches reach the engine at canvas pixels: one finger, two fingers, a cancelled touch",
     async () => {
  await withGame({ width: 390, height: 844, scale: 2 }, async (page, context) => {
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    // CSS (x, y) from the top left is engine pixel (2x, 2(844 - y)) from the lower left.
    await touch("touchStart", [{ x: 100, y: 200, id: 1 }]);
    await until(page, () => window.tessel.state().input.touches.length === 1);
    let s = await state(page);
    assert.deepEqual(s.input.touches[0].position, [200, 1288]);
    assert.deepEqual(s.input.lastBegan, [200, 1288]);
    await touch("touchMove", [{ x: 150, y: 260, id: 1 }]);
    await until(page, () => window.tessel.state().input.touches[0]?.position[0] === 300);
    s = await state(page);
    assert.deepEqual(s.input.touches[0].position, [300, 1168]);
    // The simulated mouse follows the first finger.
    assert.deepEqual(s.input.mouse.position, [300, 1168]);
    await touch("touchEnd", []);
    await until(page, () => window.tessel.state().input.touchesEnded === 1);
    s = await state(page);
    assert.deepEqual(s.input.lastEnded, [300, 1168]);
    await until(page, () => window.tessel.state().input.touches.length === 0);

    await touch("touchStart", [{ x: 50, y: 100, id: 7 }, { x: 300, y: 700, id: 8 }]);
    await until(page, () => window.tessel.state().input.touches.length === 2);
    s = await state(page);
    assert.deepEqual(s.input.touches.map((t) => t.position), [[100, 1488], [600, 288]]);
    assert.deepEqual(s.input.touches.map((t) => t.id), [0, 1]);
    // The second finger is lifted, the first stays.
    await touch("touchEnd", [{ x: 300, y: 700, id: 8 }]);
    await until(page, () => window.tessel.state().input.touches.length === 1);
    assert.deepEqual((await state(page)).input.touches[0].position, [100, 1488]);
    await touch("touchCancel", []);
    await until(page, () => window.tessel.state().input.touchesCanceled === 1);
    await until(page, () => window.tessel.state().input.touches.length === 0);
    s = await state(page);
    assert.equal(s.input.mostTouches, 2);
    assert.equal(s.input.touchesBegan, 3);
  });
});

test("a swipe starts a match and turns the character; the save survives a reload", async () => {
  await withGame({ width: 390, height: 844, scale: 2 }, async (page, context) => {
    let game = (await state(page)).game;
    assert.equal(game.inMatch, false);
    assert.deepEqual(game.player.direction, [0, 1]);
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    const frames = (n) => page.evaluate((k) => new Promise((resolve) => {
      const next = () => (--k <= 0 ? resolve() : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }), n);
    // A stroke right across the screen soon after the finger lands. The game takes it for a
    // swipe when it is fast over the stroke's first five frames, which a software-drawn page on
    // a busy machine may miss, so the player tries again as a person would.
    await page.waitForFunction(() => window.tessel.state().time > 1);
    for (let attempt = 0; attempt < 5 && !game.inMatch; ++attempt) {
      await touch("touchStart", [{ x: 20, y: 420, id: 1 }]);
      await frames(2);
      await touch("touchMove", [{ x: 370, y: 420, id: 1 }]);
      await frames(6);
      await touch("touchEnd", []);
      await frames(3);
      game = (await state(page)).game;
    }
    assert.equal(game.inMatch, true);
    assert.deepEqual(game.player.direction, [1, 0]);
    assert.ok(game.flags.includes("game-made-first-run"), JSON.stringify(game.flags));
    assert.ok(game.save, "the game stored its save document");
    assert.equal(await page.evaluate(() => window.tessel.preference("TesselSaveData")), game.save);

    await openGame(page, server.url);
    const reloaded = (await state(page)).game;
    assert.equal(reloaded.save, game.save);
    assert.equal(reloaded.inMatch, false);
  });
});

test("keys reach the engine; a desktop page drives the mouse", async () => {
  await withGame({ width: 450, height: 800, scale: 1, touch: false }, async (page) => {
    let s = await state(page);
    assert.equal(s.input.touchDevice, false);
    await page.keyboard.down("ArrowLeft");
    await until(page, () => window.tessel.state().input.horizontal === -1);
    await page.keyboard.up("ArrowLeft");
    await page.keyboard.down("KeyW");
    await until(page, () => window.tessel.state().input.vertical === 1);
    await page.keyboard.up("KeyW");
    await until(page, () => window.tessel.state().input.vertical === 0);

    await page.mouse.move(100, 300);
    await page.mouse.down();
    await until(page, () => window.tessel.state().input.mouse.buttons[0]);
    s = await state(page);
    assert.deepEqual(s.input.mouse.position, [100, 500]);
    assert.equal(s.input.touches.length, 0);
    await page.mouse.up();
    await until(page, () => !window.tessel.state().input.mouse.buttons[0]);

    // A landscape window shows a portrait column in its middle; positions are the column's.
    await page.setViewportSize({ width: 1280, height: 720 });
    await until(page, () => window.tessel.state().canvas.pixels[0] === 405);
    s = await state(page);
    assert.deepEqual(s.canvas.css, [405, 720]);
    assert.deepEqual(s.canvas.pixels, [405, 720]);
    await page.mouse.move(640, 360);
    await until(page, () => window.tessel.state().input.mouse.position[0] === 202.5);
    assert.deepEqual((await state(page)).input.mouse.position, [202.5, 360]);
  });
});

// The stored form of a value, as the game writes it.
function encode(text) {
  let h = 2166136261;
  for (const byte of new TextEncoder().encode(text)) h = Math.imul(h ^ byte, 16777619) >>> 0;
  return `v1:${h.toString(16).padStart(8, "0")}:${text}`;
}

test("preferences survive a reload; a damaged stored value is kept aside and its backup used",
     async () => {
  await withGame({}, async (page, context, log) => {
    const text = '{"coins": 12, "name": "Zoë ✓"}';
    assert.equal(await page.evaluate((t) => window.tessel.setPreference("progress", t), text), true);
    assert.equal(await page.evaluate(() => localStorage.getItem("tessel/v/progress")), encode(text));
    await page.evaluate(() => window.tessel.setPreference("gone", "x"));
    await page.evaluate(() => window.tessel.setPreference("gone", null));
    await openGame(page, server.url);
    assert.equal(await page.evaluate(() => window.tessel.preference("progress")), text);
    assert.equal(await page.evaluate(() => window.tessel.preference("gone")), null);

    // A second save keeps the first as the backup; then the stored text is cut short.
    await page.evaluate(() => window.tessel.setPreference("progress", '{"coins": 40}'));
    assert.equal(await page.evaluate(() => localStorage.getItem("tessel/bak/progress")), encode(text));
    const cut = encode('{"coins": 40}').slice(0, -3);
    await page.evaluate((v) => localStorage.setItem("tessel/v/progress", v), cut);
    await page.evaluate(() => localStorage.setItem("tessel/v/foreign", "not ours"));
    await openGame(page, server.url);
    const s = await state(page);
    assert.equal(await page.evaluate(() => window.tessel.preference("progress")), text);
    assert.equal(await page.evaluate(() => window.tessel.preference("foreign")), null);
    assert.equal(s.storage.setAside.length, 2);
    const kept = await page.evaluate((names) => names.map((n) => localStorage.getItem(n)),
                                     s.storage.setAside);
    assert.deepEqual(kept.sort(), [cut, "not ours"].sort());
    // The restored copy is back in place, so the next start reads it without a warning.
    assert.equal(await page.evaluate(() => localStorage.getItem("tessel/v/progress")), encode(text));
    assert.ok(log.warnings().some((l) => l.text.includes("tessel/v/progress is damaged")));
    assert.ok(log.warnings().some((l) => l.text.includes("restored from its backup")));
    assert.equal(s.log.errors, 0);
  });
});

test("vibration and sharing reach navigator.vibrate and navigator.share", async () => {
  const init = () => {
    window.vibrations = [];
    navigator.vibrate = (p) => { window.vibrations.push(p); return true; };
    window.shared = [];
    navigator.canShare = () => true;
    navigator.share = (d) => { window.shared.push(d); return Promise.resolve(); };
  };
  await withGame({ init }, async (page, context, log) => {
    const vibrations = () => page.evaluate(() => window.vibrations);
    // Patterns are off, on, off ...; the browser's start with a vibration.
    await page.evaluate(() => window.tessel.vibrate(100));
    await page.evaluate(() => window.tessel.vibrate([100, 200], -1));
    await page.evaluate(() => window.tessel.vibrate([0, 100, 200], -1));
    assert.deepEqual(await vibrations(), [[100], [0, 100, 200], [100, 200]]);
    await page.evaluate(() => window.tessel.vibrate([100, 200], 5));
    assert.ok(log.warnings().some((l) => l.text.includes("repeat index 5 is outside")));
    // Repeating from index 1 (an "on" step) plays [60, 70] again after the first 180 ms.
    await page.evaluate(() => { window.vibrations = []; window.tessel.vibrate([50, 60, 70], 1); });
    await page.waitForFunction(() => window.vibrations.length >= 3, null, { timeout: 5000 });
    await page.evaluate(() => window.tessel.cancelVibration());
    const played = await vibrations();
    assert.deepEqual(played.slice(0, 3), [[0, 50, 60, 70], [60, 70], [60, 70]]);
    assert.equal(played.at(-1), 0);
    await page.waitForTimeout(400);
    assert.equal((await vibrations()).length, played.length, "no repeat after cancelling");

    assert.equal(await page.evaluate(() => window.tessel.share("Beat 42", "http://127.0.0.1/")),
                 true);
    assert.deepEqual(await page.evaluate(() => window.shared),
                     [{ text: "Beat 42", url: "http://127.0.0.1/" }]);
  });
});

test("hiding the page pauses the game; the hidden time does not count", async () => {
  await withGame({}, async (page) => {
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true,
                                                           get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const paused = await state(page);
    assert.equal(paused.paused, true);
    await page.waitForTimeout(1000);
    const later = await state(page);
    assert.equal(later.frames, paused.frames);
    await setHidden(false);
    await until(page, (n) => window.tessel.state().frames > n + 5, later.frames);
    const resumed = await state(page);
    assert.equal(resumed.paused, false);
    assert.ok(resumed.time - paused.time < 0.5, `${resumed.time - paused.time} s passed`);
  });
});

test("once opened, the page plays offline", async () => {
  await withGame({}, async (page, context) => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                               { timeout: 10000 });
    await context.setOffline(true);
    await openGame(page, server.url);
    assert.equal((await state(page)).scene, 0);
    await context.setOffline(false);
  });
});
