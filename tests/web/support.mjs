// Helpers of the browser tests and the web benchmark: a static server for the web build on
// 127.0.0.1, Debian's Chromium driven by playwright-core in a fresh profile, and the page's
// console collected per page.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, "../..");
export const webDir = path.resolve(process.env.TESSEL_WEB_DIR || path.join(sourceDir, "build/web"));
export const kSkip = 77;  // CTest's "skipped"

// Chromium from TESSEL_CHROMIUM or the PATH; null when there is none.
export function findChromium() {
  if (process.env.TESSEL_CHROMIUM) return process.env.TESSEL_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  return null;
}

// Why the browser tests cannot run here, or null when they can.
export async function missingPrerequisite() {
  for (const f of ["index.html", "tessel.js", "tessel.wasm", "tessel.data"])
    if (!fs.existsSync(path.join(webDir, f)))
      return `no web build in ${webDir} (cmake --preset web && cmake --build --preset web)`;
  if (!findChromium()) return "no chromium on the PATH (set TESSEL_CHROMIUM to one)";
  try {
    await import("playwright-core");
  } catch {
    return `no playwright-core (npm ci --prefix ${here})`;
  }
  return null;
}

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves `root` on 127.0.0.1 at a free port; close() stops it.
export async function serve(root = webDir) {
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                           "Cache-Control": "no-cache" });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// A phone in portrait unless told otherwise.
export async function launch({ width = 390, height = 844, scale = 1, touch = true } = {}) {
  const { chromium } = await import("playwright-core");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tessel-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    hasTouch: touch,
    isMobile: touch,
    deviceScaleFactor: scale,
    viewport: { width, height },
    args: ["--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--autoplay-policy=no-user-gesture-required"],
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// Collects the page's console lines and uncaught errors.
export function watchConsole(page) {
  const lines = [];
  page.on("console", (m) => lines.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => lines.push({ type: "pageerror", text: String(e) }));
  return {
    lines,
    errors: () => lines.filter((l) => l.type === "error" || l.type === "pageerror"),
    warnings: () => lines.filter((l) => l.type === "warning"),
  };
}

// Opens the game and waits until it has drawn `frames` frames; returns the milliseconds from
// navigation to the first frame.
export async function openGame(page, url, { frames = 2 } = {}) {
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.tessel && window.tessel.state().frames >= 1, null,
                             { timeout: 20000 });
  const firstFrame = Date.now() - started;
  if (frames > 1)
    await page.waitForFunction((n) => window.tessel.state().frames >= n, frames, { timeout: 20000 });
  return firstFrame;
}

// Runs `fn(page)` on the game at `url` in a fresh browser profile launched with `options`, and
// fails on any console error.
export async function withGamePage(url, options, fn) {
  const browser = await launch(options);
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    const log = watchConsole(page);
    await openGame(page, url, { frames: 10 });
    await fn(page);
    if (log.errors().length) throw new Error("console errors: " + JSON.stringify(log.errors()));
  } finally {
    await browser.close();
  }
}

export const state = (page) => page.evaluate(() => window.tessel.state());

// The UI element whose object path ends with `name`, as the last frame drew it.
export async function element(page, name) {
  const s = await state(page);
  return s.ui.elements.find((e) => e.name === name || e.name.endsWith("/" + name));
}

// Taps (or clicks, without touch) the middle of the named button.
export async function press(page, name, touch) {
  await page.waitForFunction((n) => window.tessel.state().ui.elements.some(
    (e) => e.kind === "button" && (e.name === n || e.name.endsWith("/" + n))), name, { timeout: 30000 });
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

// Sizes of the files the page downloads, as stored and gzipped.
export function downloadSizes(root = webDir) {
  const out = {};
  for (const f of ["index.html", "tessel.js", "tessel.wasm", "tessel.data"]) {
    const data = fs.readFileSync(path.join(root, f));
    out[f] = { bytes: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length };
  }
  return out;
}

// The pixels of an 8-bit RGB or RGBA PNG (as Chromium writes screenshots), as RGBA rows.
export function decodePng(buffer) {
  const sig = "89504e470d0a1a0a";
  if (buffer.subarray(0, 8).toString("hex") !== sig) throw new Error("not a PNG");
  let width = 0, height = 0, channels = 0;
  const idat = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("ascii", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error("only 8-bit RGB and RGBA PNGs without interlacing are read");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rgba = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 4; ++k)
        rgba[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    previous = line;
  }
  return { width, height, rgba, at: (x, y) => [...rgba.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)] };
}

// Waits for `n` of the page's animation frames.
export const frames = (page, n) => page.evaluate((k) => new Promise((resolve) => {
  const next = () => (--k <= 0 ? resolve() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), n);

// A quick finger stroke from `from` to `to` (CSS pixels) through the DevTools protocol: the
// finger lands, jumps to the end two frames later and lifts after six more.
export async function stroke(cdp, page, from, to, id = 1) {
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await touch("touchStart", [{ x: from[0], y: from[1], id }]);
  await frames(page, 2);
  await touch("touchMove", [{ x: to[0], y: to[1], id }]);
  await frames(page, 6);
  await touch("touchEnd", []);
  await frames(page, 3);
}

// Ends the test file as skipped when a prerequisite is missing; else serves the web build for
// the file's tests and returns the server, whose url is set once the tests begin.
export async function serveOrSkip() {
  const { after, before } = await import("node:test");
  const why = await missingPrerequisite();
  if (why) {
    console.log(`skipped: ${why}`);
    process.exit(kSkip);
  }
  const handle = { url: null };
  let server;
  before(async () => { server = await serve(); handle.url = server.url; });
  after(async () => { await server.close(); });
  return handle;
}
