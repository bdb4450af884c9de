// The browser store's damaged saves: every kind of damage to the stored save document starts
// the game, keeps the damaged item aside, restores a good backup, and never writes defaults
// over a good backup. Exits with 77 (skipped) when the web build, Chromium or playwright-core
// is missing.
import assert from "node:assert/strict";
import { test } from "node:test";

import { launch, openGame, serveOrSkip, state, watchConsole } from "./support.mjs";

const server = await serveOrSkip();

// The stored form of a value, as the game writes it.
function encode(text) {
  let h = 2166136261;
  for (const byte of new TextEncoder().encode(text)) h = Math.imul(h ^ byte, 16777619) >>> 0;
  return `v1:${h.toString(16).padStart(8, "0")}:${text}`;
}

const kItem = "tessel/v/TesselSaveData";
const kBackup = "tessel/bak/TesselSaveData";
const good = '{"HighScore":57,"Coins":312}';
const damage = [
  ["a number beyond any range", kItem, encode('{"HighScore":1e999}')],
  ["a number beyond 64 bits", kItem, encode('{"HighScore":18446744073709551615}')],
  ["a negative balance", kItem, encode('{"HighScore":57,"Coins":-312}')],
  ["a wrong type inside the document", kItem, encode('{"HighScore":"x","Coins":312}')],
  ["a flipped byte in a member name", kItem, encode(good).replace("HighScore", "HighScorf")],
  ["a flipped byte in the item's name", "tessel/v/TesselSaveDatb", encode(good)],
];

test("damaged save documents are kept aside and the backup, or else the default, is used", async () => {
  const browser = await launch();
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    const log = watchConsole(page);
    await openGame(page, server.url);
    for (const [name, item, stored] of damage) {
      for (const withBackup of [true, false]) {
        const label = `${name}, ${withBackup ? "with" : "no"} backup`;
        await page.evaluate(([item, stored, backup]) => {
          localStorage.clear();
          localStorage.setItem(item, stored);
          if (backup) localStorage.setItem("tessel/bak/TesselSaveData", backup);
        }, [item, stored, withBackup ? encode(good) : null]);
        await openGame(page, server.url);
        const s = await state(page);
        const save = JSON.parse(s.game.save);
        assert.equal(save.Coins, withBackup ? 312 : 0, label);
        assert.equal(save.HighScore, withBackup ? 57 : 0, label);
        const kept = await page.evaluate((names) => names.map((n) => localStorage.getItem(n)),
                                         s.storage.setAside);
        // A damaged item is kept aside untouched; one under another name is simply not ours.
        if (item === kItem) assert.deepEqual(kept, [stored], label);
        // A good backup is still there, never replaced by the defaults.
        const backup = await page.evaluate((n) => localStorage.getItem(n), kBackup);
        if (withBackup) assert.equal(backup, encode(good), label);
      }
    }
    assert.deepEqual(log.errors(), [], "console errors");
  } finally {
    await browser.close();
  }
});
