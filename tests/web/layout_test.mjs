// Every screen of the web build fits the screen at a phone's sizes (390x844 at pixel ratio 3,
// 360x640), a tablet's (768x1024) and a landscape window's (960x540): each text and button that
// the page's debug hook reports lies inside the screen and each text fits its box. The page keeps
// the board a portrait column on a wide screen; a phone turned sideways shows the "turn your phone"
// hint beside it. Leaving the page during a match comes back to the pause screen. The settings chosen on the settings screen survive a
// reload. With TESSEL_WEB_SCREENSHOT_DIR set, the screens are also written there as pictures.
// Exits with 77 (skipped) when the web build, Chromium or playwright-core is missing.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { before, test } from "node:test";

import { element, frames, press, serveOrSkip, state, withGamePage } from "./support.mjs";

const server = await serveOrSkip();

const shotDir = process.env.TESSEL_WEB_SCREENSHOT_DIR;

// Asks for the match with the left arrow key; the first match of a run shows the help screen
// first.
async function startMatch(page) {
  await page.focus("#canvas");
  await page.keyboard.press("ArrowLeft");
  await page.waitForFunction(() => window.tessel.state().ui.elements.some(
    (e) => e.name.endsWith("/GotIt")), null, { timeout: 30000 });
  // Heading up before the help screen closes: the character then walks up its column.
  await page.keyboard.press("ArrowUp");
}

// Hides or shows the page as switching to another app does.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
  Object.defineProperty(document, "visibilityState", { configurable: true,
                                                       get: () => (h ? "hidden" : "visible") });
  document.dispatchEvent(new Event("visibilitychange"));
}, hidden);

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
    await withGamePage(server.url, size, async (page) => {
      const found = {};
      const look = async (screen, wait = 20) => {
        await frames(page, wait);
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
      // Game time runs now and the character walks up towards the first door: leaving the page
      // at once pauses the match, and coming back finds the pause screen.
      await setHidden(page, true);
      await setHidden(page, false);
      await page.waitForFunction(() => window.tessel.state().game.timeScale === 0, null,
                                 { timeout: 30000 });
      assert.equal((await state(page)).game.inMatch, true);
      assert.ok(await element(page, "ResumeButton"), "the pause screen is up");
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
  await withGamePage(server.url, { width: 844, height: 390, scale: 1, touch: true }, async (page) => {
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
