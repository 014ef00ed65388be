// The browser build's budgets, measured and printed (never asserted as a test):
//   - the page's transferred size: every file gzip-compressed as the page server sends it
//     (budget 8 MB);
//   - page load to the main screen taking input, in headless Chromium on this machine: the
//     median of 5 loads of a returning player with the HTTP cache off (goal under 2 s);
//   - a steady game frame on a Classic board at the phone size: the frame's own cost inside the
//     page, and the interval between animation frames (budget 16.7 ms).
//
//   node bench/web_budgets.mjs [PAGE_DIR]
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { Game, PHONE, launch, root, serve } from "../tests/web/lexora-browser.mjs";

const pageDir = path.resolve(process.argv[2] || path.join(root, "build-web/page"));
const MB = 1024 * 1024;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const verdict = (ok) => (ok ? "within budget" : "OVER BUDGET");

// --- Size ---------------------------------------------------------------------------------
let raw = 0;
let sent = 0;
console.log("transferred size (gzip -9, as served):");
for (const name of readdirSync(pageDir).sort()) {
  const file = path.join(pageDir, name);
  if (!statSync(file).isFile()) continue;
  const bytes = readFileSync(file);
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  sent += gz;
  console.log(`  ${name.padEnd(14)} ${(bytes.length / 1024).toFixed(0).padStart(7)} KB -> ${(gz / 1024).toFixed(0).padStart(6)} KB`);
}
console.log(`  total          ${(raw / MB).toFixed(2)} MB -> ${(sent / MB).toFixed(2)} MB sent (budget 8 MB: ${verdict(sent <= 8 * MB)})`);

const server = await serve(pageDir);
const browser = await launch();
try {
  // --- Load time --------------------------------------------------------------------------
  // A returning player's start (the first start plays the Tutorial at once): one visit saves the
  // Tutorial flag in the browser's storage, then each measured load comes with the HTTP cache
  // off, so every byte of the page is fetched and compiled again.
  const loads = [];
  {
    const context = await browser.newContext({ ...PHONE });
    const page = await context.newPage();
    const game = new Game(page);
    await page.goto(server.url);
    await game.ready();
    await game.until((s) => s.game.prefs.First_Start_Tutorial === 1, "the Tutorial flag");
    await page.waitForTimeout(500);  // the flag reaches the browser's storage
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    for (let i = 0; i < 5; ++i) {
      await page.goto(server.url, { waitUntil: "domcontentloaded" });
      await page.waitForFunction(() => window.lexora !== undefined, null, { polling: 10 });
      // Time since navigation began, at the first state whose main screen takes a tap.
      const ms = await page.evaluate(async () => {
        const takesInput = (n) =>
          (n.clickable && (n.buttons || []).some((b) => b.handler === "OnClick_StartButton")) ||
          (n.children || []).some(takesInput);
        for (;;) {
          const s = JSON.parse(await window.lexora.command("state"));
          if (s.game.screen !== "game" && takesInput(s.tree)) return performance.now();
          await new Promise((r) => requestAnimationFrame(r));
        }
      });
      loads.push(ms);
    }
    await context.close();
  }
  console.log(`page load to the main screen taking input (returning player, no HTTP cache): ` +
              `${loads.map((x) => x.toFixed(0)).join(", ")} ms; median ${median(loads).toFixed(0)} ms ` +
              `(goal under 2000 ms: ${verdict(median(loads) < 2000)})`);

  // --- A steady game frame ----------------------------------------------------------------
  const context = await browser.newContext({ ...PHONE });
  const page = await context.newPage();
  const game = new Game(page);
  await page.goto(server.url);
  await game.ready();
  // The first start's Tutorial, left at once, then a normal Classic board.
  await game.until((s) => s.game.mode === "Tutorial" && s.game.boardState === "BoardActive", "the Tutorial");
  await page.waitForTimeout(800);  // the Tutorial's word slides in first
  await game.tap("OnClicked_Skip");
  await game.until((s) => s.game.screen === "main", "the main screen");
  await page.waitForTimeout(400);
  await game.tap("OnClick_StartButton", 0);
  await game.until((s) => s.game.screen === "option", "the option screen");
  await page.waitForTimeout(400);
  await game.tap("OnClick_Select_Level", 1);
  await game.tap("OnClick_Select_Category", 0);
  await game.until((s) => s.game.boardState === "BoardActive" && !s.game.paused, "the board");
  await page.waitForTimeout(1500);
  const { own, interval } = await page.evaluate(async () => {
    const stamps = [];
    const end = performance.now() + 3000;
    while (performance.now() < end) stamps.push(await new Promise((r) => requestAnimationFrame(r)));
    const frames = window.lexora.frameTimes();
    const gaps = stamps.slice(1).map((t, i) => t - stamps[i]);
    // The game's own record holds the last 600 frames; these 3 s are its newest.
    return { own: frames.slice(-Math.min(frames.length, stamps.length)), interval: gaps };
  });
  console.log(`steady game frame (Classic normal board, 390 x 844 at 3x): own cost median ${median(own).toFixed(2)} ms, ` +
              `95th percentile ${quantile(own, 0.95).toFixed(2)} ms over ${own.length} frames ` +
              `(budget 16.7 ms: ${verdict(quantile(own, 0.95) < 16.7)}); ` +
              `animation frame interval median ${median(interval).toFixed(2)} ms`);
  await context.close();

  // Headless Chromium here draws WebGL in software (no GPU): the pace of animation frames is set
  // by how many pixels the canvas has, so it is shown at each density.
  for (const scale of [1, 2, 3]) {
    const c = await browser.newContext({ ...PHONE, deviceScaleFactor: scale });
    const p = await c.newPage();
    await p.goto(server.url);
    await p.evaluate(() => window.lexora.ready);
    await p.waitForTimeout(1500);
    const fps = await p.evaluate(async () => {
      let n = 0;
      const end = performance.now() + 2000;
      while (performance.now() < end) {
        await new Promise((r) => requestAnimationFrame(r));
        ++n;
      }
      return n / 2;
    });
    console.log(`animation frames per second at 390 x 844, ${scale}x (software WebGL): ${fps.toFixed(1)}`);
    await c.close();
  }
} finally {
  await browser.close();
  server.stop();
}
