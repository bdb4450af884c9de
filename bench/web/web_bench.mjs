// Measures the web build against its goals: the download (tessel.js, .wasm, .data and the page)
// under 3 MB, the page showing its first frame within 2 s of opening it from 127.0.0.1, and 60
// frames a second in headless Chromium (a phone-sized page at pixel ratio 1, software WebGL).
// Prints a JSON report; exits 1 when a goal is missed, 77 when the web build, Chromium or
// playwright-core is missing.
//   node bench/web/web_bench.mjs [--seconds N]
import {
  downloadSizes, kSkip, launch, missingPrerequisite, openGame, serve, state,
} from "../../tests/web/support.mjs";

const missing = await missingPrerequisite();
if (missing) {
  console.error(`web_bench: skipped: ${missing}`);
  process.exit(kSkip);
}
const at = process.argv.indexOf("--seconds");
const seconds = at > 0 ? Number(process.argv[at + 1]) : 5;
if (!(seconds > 0 && seconds <= 600)) {
  console.error("web_bench: --seconds: expected a number above 0 and at most 600");
  process.exit(2);
}

const sizes = downloadSizes();
const total = Object.values(sizes).reduce((a, s) => ({ bytes: a.bytes + s.bytes, gzip: a.gzip + s.gzip }),
                                          { bytes: 0, gzip: 0 });
const server = await serve();
const browser = await launch({ width: 390, height: 844, scale: 1 });
let report;
try {
  const page = browser.context.pages()[0] || await browser.context.newPage();
  // The first visit fills the offline cache; the second is what a returning player sees.
  const firstVisitMs = await openGame(page, server.url);
  const returningMs = await openGame(page, server.url);
  await page.waitForTimeout(1000);
  // Frame intervals from the page's own animation frames over the measured time.
  const intervals = await page.evaluate((ms) => new Promise((resolve) => {
    const out = [];
    let last = 0;
    const end = performance.now() + ms;
    const tick = (t) => {
      if (last) out.push(t - last);
      last = t;
      if (t < end) requestAnimationFrame(tick); else resolve(out);
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const sorted = [...intervals].sort((a, b) => a - b);
  const pick = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const s = await state(page);
  report = {
    download: { files: sizes, total },
    firstFrameMs: { firstVisit: firstVisitMs, returning: returningMs },
    frames: {
      seconds, count: intervals.length,
      perSecond: intervals.length / seconds,
      intervalMs: { median: pick(0.5), p95: pick(0.95), max: sorted[sorted.length - 1] },
      engineWorkMs: s.workMs, drawCalls: s.drawCalls,
    },
  };
} finally {
  await browser.close();
  await server.close();
}
const goals = {
  "download under 3 MB gzipped": report.download.total.gzip < 3 * 1024 * 1024,
  "first frame within 2 s": report.firstFrameMs.firstVisit < 2000,
  "60 frames a second": report.frames.perSecond >= 57,
};
report.goals = goals;
console.log(JSON.stringify(report, null, 2));
process.exit(Object.values(goals).every(Boolean) ? 0 : 1);
