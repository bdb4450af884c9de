// Every screen of the web build fits the screen at a phone's sizes (390x844 at pixel ratio 3,
// 360x640), a tablet's (768x1024) and a landscape window's (960x540): each text and button that
// the page's debug hook reports lies inside the screen and each text fits its box. The page keeps
// the board a portrait column on a wide screen; a phone turned sideways shows the "turn your phone"
// hint beside it. The settings chosen on the settings screen survive a
// reload. With TESSEL_WEB_SCREENSHOT_DIR set, the screens are also written there as pictures.
// Exits with 77 (skipped) when the web build, Chromium or playwright-core is missing.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { kSkip, launch, missingPrerequisite, openGame, serve, state, watchConsole } from "./support.mjs";

const missing = await missingPrerequisite();
if (missing) {
  console.log(`skipped: ${missing}`);
  process.exit(kSkip);
}

let server;
before(async () => { server = await serve(); });
after(async () => { await server.close(); });

const shotDir = process.env.TESSEL_WEB_SCREENSHOT_DIR;

async function withPage(options, fn) {
  const browser = await launch(options);
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    const log = watchConsole(page);
    await openGame(page, server.url, { frames: 10 });
    await fn(page);
    assert.deepEqual(log.errors(), [], "console errors");
  } finally {
    await browser.close();
  }
}

const frames = async (page, n) => {
  const now = (await state(page)).frames;
  await page.waitForFunction((f) => window.tessel.state().frames >= f, now + n, { timeout: 10000 });
};

// The UI element whose object path ends with `name`, as the last frame drew it.
async function element(page, name) {
  const s = await state(page);
  return s.ui.elements.find((e) => e.name === name || e.name.endsWith("/" + name));
}

// Taps (or clicks, without touch) the middle of the named button.
async function press(page, name, touch) {
  await page.waitForFunction((n) => window.tessel.state().ui.elements.some(
    (e) => e.kind === "button" && (e.name === n || e.name.endsWith("/" + n))), name, { timeout: 10000 });
  const s = await state(page);
  const e = s.ui.elements.find((x) => x.kind === "button" && (x.name === name || x.name.endsWith("/" + name)));
  // Canvas pixels from the lower left to page coordinates: the canvas may be a column.
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const x = box.left + (e.rect[0] + e.rect[2]) / 2 * box.width / s.ui.screen[0];
  const y = box.top + (s.ui.screen[1] - (e.rect[1] + e.rect[3]) / 2) * box.height / s.ui.screen[1];
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await frames(page, 3);
}

// Asks for the match with the left arrow key; the first match of a run shows the help screen
// first.
async function startMatch(page) {
  await page.focus("#canvas");
  await page.keyboard.press("ArrowLeft");
  await page.waitForFunction(() => window.tessel.state().ui.elements.some(
    (e) => e.name.endsWith("/GotIt")), null, { timeout: 10000 });
}

// What lies off the screen or does not fit its box on the screen shown now.
async function problems(page) {
  const s = await state(page);
  const [w, h] = s.ui.screen;
  const out = [];
  for (const e of s.ui.elements) {
    const [l, b, r, t] = e.rect;
    if (l < -1 || b < -1 || r > w + 1 || t > h + 1)
      out.push(`${e.name} at [${e.rect.map(Math.round)}] is off the ${w}x${h} screen`);
    if (e.kind === "text" && (e.textSize[0] > e.boxSize[0] + 1 || e.textSize[1] > e.boxSize[1] + 1))
      out.push(`${e.name} "${e.text}" (${e.textSize.map(Math.round)}) overflows its box (${e.boxSize.map(Math.round)})`);
  }
  return out;
}

// Played with the mouse and keys: the layout does not depend on touch, and a swipe's speed is
// measured over frames, which a busy machine may draw too slowly for it to count (the swipe has
// its own browser test).
const sizes = [
  { width: 390, height: 844, scale: 3, touch: false, name: "phone" },
  { width: 360, height: 640, scale: 1, touch: false, name: "small_phone" },
  { width: 768, height: 1024, scale: 1, touch: false, name: "tablet" },
  { width: 960, height: 540, scale: 1, touch: false, name: "landscape" },
];

for (const size of sizes) {
  test(`every screen fits at ${size.width}x${size.height}`, async () => {
    await withPage(size, async (page) => {
      const found = {};
      const look = async (screen) => {
        await frames(page, 20);
        found[screen] = await problems(page);
        if (shotDir) fs.writeFileSync(path.join(shotDir, `layout_${size.name}_${screen}.png`), await page.screenshot());
      };
      await look("menu");
      await press(page, "SettingsButton", size.touch);
      await look("settings");
      await press(page, "DoneButton", size.touch);
      await press(page, "QuestButton", size.touch);
      await look("quest");
      await press(page, "OkButton", size.touch);
      await press(page, "StoreButton", size.touch);
      await frames(page, 40);
      await look("store");
      await press(page, "CloseButton", size.touch);
      await frames(page, 40);

      await startMatch(page);
      await look("help");
      await press(page, "GotIt", size.touch);
      await page.keyboard.press("ArrowUp");
      await look("play");
      assert.equal((await state(page)).game.inMatch, true);
      await press(page, "PauseButton", size.touch);
      assert.equal((await state(page)).game.timeScale, 0);
      await look("pause");
      await press(page, "SettingsButton", size.touch);
      await look("pause_settings");
      await press(page, "DoneButton", size.touch);
      await press(page, "GiveUpButton", size.touch);
      await frames(page, 60);
      assert.ok(await element(page, "RetryButton"), "the result screen is up");
      await look("result");

      for (const [screen, list] of Object.entries(found))
        assert.deepEqual(list, [], `${screen} at ${size.width}x${size.height}`);
    });
  });
}

test("a phone turned sideways shows the turn-your-phone hint beside the board", async () => {
  await withPage({ width: 844, height: 390, scale: 1, touch: true }, async (page) => {
    const hint = () => page.evaluate(() => {
      const r = document.getElementById("turn-hint").getBoundingClientRect();
      const c = document.getElementById("canvas").getBoundingClientRect();
      return { shown: getComputedStyle(document.getElementById("turn-hint")).display !== "none",
               right: r.right, canvasLeft: c.left };
    });
    const sideways = await hint();
    assert.ok(sideways.shown, "the hint shows in landscape");
    assert.ok(sideways.right <= sideways.canvasLeft + 1, "the hint stays beside the board");
    await page.setViewportSize({ width: 390, height: 844 });
    assert.equal((await hint()).shown, false);
  });
});

test("settings chosen on the settings screen apply at once and survive a reload", async () => {
  await withPage({ width: 390, height: 844, scale: 1, touch: true }, async (page) => {
    await press(page, "SettingsButton", true);
    for (let i = 0; i < 10; ++i) await press(page, "MusicDown", true);
    await press(page, "VibrationButton", true);
    await press(page, "PaletteButton", true);
    let s = (await state(page)).game;
    assert.deepEqual(s.settings, { musicVolume: 0, effectsVolume: 1, vibration: false,
                                   colourBlindPalette: true });
    assert.equal(s.vibration, false);
    await press(page, "DoneButton", true);

    await openGame(page, server.url, { frames: 10 });
    s = (await state(page)).game;
    assert.equal(s.settings.musicVolume, 0);
    assert.equal(s.vibration, false);
    await press(page, "SettingsButton", true);
    assert.equal((await element(page, "MusicValue")).text, "0%");
    assert.equal((await element(page, "PaletteButton/Value")).text, "ON");
  });
});
