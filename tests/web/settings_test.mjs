// The settings screen on the web build in headless Chromium: what the player chooses applies at
// once (the stored settings, vibration) and survives a reload of the page, beside the save
// document. Exits with 77 (skipped) when the web build, Chromium or playwright-core is missing.
import assert from "node:assert/strict";
import { test } from "node:test";

import { element, openGame, press, serveOrSkip, state, withGamePage } from "./support.mjs";

const server = await serveOrSkip();

test("settings chosen on the settings screen apply at once and survive a reload", async () => {
  await withGamePage(server.url, { width: 390, height: 844, scale: 1, touch: true }, async (page) => {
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
    assert.ok(!JSON.parse((await state(page)).game.save).musicVolume, "the save keeps its shape");
  });
});
