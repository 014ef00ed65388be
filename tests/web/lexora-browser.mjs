// What the browser test and the budgets script share: serving the page on 127.0.0.1, starting
// Debian's Chromium through playwright-core, and playing the page with real pointer and touch
// input at positions read from window.lexora.command("state").
import { spawn, execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");

// The page on a free loopback port; stop() ends the server.
export async function serve(pageDir) {
  if (!existsSync(path.join(pageDir, "index.html")))
    throw new Error(`no page in ${pageDir}: build it with bash scripts/web.sh`);
  const server = spawn("/usr/bin/python3", [path.join(root, "scripts/web/serve.py"), pageDir, "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = out.match(/(http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve(m[1]);
    });
    server.on("exit", (code) => reject(new Error(`the page server ended (${code})`)));
  });
  return { url, stop: () => server.kill() };
}

// Debian's Chromium, found on PATH; never a downloaded browser.
export async function launch() {
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  const args = ["--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath, headless: true, args });
}

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const DESKTOP = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

export class Game {
  constructor(page) {
    this.page = page;
  }

  async command(line) {
    return this.page.evaluate((l) => window.lexora.command(l), line);
  }

  async state() {
    return JSON.parse(await this.command("state"));
  }

  async ready() {
    await this.page.waitForFunction(() => window.lexora !== undefined);
    await this.page.evaluate(() => window.lexora.ready);
  }

  // Polls the state (in real time: the page runs its own frames) until `done` holds.
  async until(done, what, seconds = 20) {
    const limit = Date.now() + seconds * 1000;
    let s;
    while (Date.now() < limit) {
      s = await this.state();
      if (done(s)) return s;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`timed out waiting for ${what}; game: ${JSON.stringify(summary(s))}`);
  }

  // A canvas point (720 wide, y down) to a point of the page, through the canvas's box.
  async toPage(s, x, y) {
    const box = await this.page.locator("#canvas").boundingBox();
    return { x: box.x + (x * box.width) / s.canvas[0], y: box.y + (y * box.height) / s.canvas[1] };
  }

  async cellCentre(s, cell) {
    const r = s.game.cells[cell[0]][cell[1]];
    return this.toPage(s, r[0] + r[2] / 2, r[1] + r[3] / 2);
  }

  // The mouse: press, move in steps, release.
  async mouseDrag(from, to) {
    const m = this.page.mouse;
    await m.move(from.x, from.y);
    await m.down();
    for (let i = 1; i <= 6; ++i)
      await m.move(from.x + ((to.x - from.x) * i) / 6, from.y + ((to.y - from.y) * i) / 6);
    await this.page.waitForTimeout(30);
    await m.up();
  }

  // A finger: real touch events through the browser's input pipeline.
  async touchDrag(from, to) {
    const cdp = await this.page.context().newCDPSession(this.page);
    const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
    for (let i = 1; i <= 6; ++i) {
      const p = { x: from.x + ((to.x - from.x) * i) / 6, y: from.y + ((to.y - from.y) * i) / 6 };
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
      await this.page.waitForTimeout(16);
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
  }

  async tapAt(p, { touch = false } = {}) {
    if (touch) await this.page.touchscreen.tap(p.x, p.y);
    else await this.page.mouse.click(p.x, p.y);
  }

  // Taps the clickable button bound to `handler` (and `arg`), waiting for it to be on show.
  async tap(handler, arg, options = {}) {
    const s = await this.until((st) => findButton(st.tree, handler, arg), `a button for ${handler} ${arg ?? ""}`);
    const r = findButton(s.tree, handler, arg).rect;
    await this.tapAt(await this.toPage(s, r[0] + r[2] / 2, r[1] + r[3] / 2), options);
  }

  // Drags across the word on show (the Tutorial's) or across `word`, first letter to last.
  async findWord(s, word, { touch = false, backwards = false } = {}) {
    const key = word.replaceAll(" ", "");
    const p = s.game.placements.find((q) => q.word === key);
    if (!p) throw new Error(`no placement for ${word}`);
    let from = await this.cellCentre(s, p.first);
    let to = await this.cellCentre(s, p.last);
    if (backwards) [from, to] = [to, from];
    if (touch) await this.touchDrag(from, to);
    else await this.mouseDrag(from, to);
    await this.until((st) => st.game.found.includes(key) || st.game.found.includes(word), `"${word}" found`, 5);
  }
}

export function findButton(node, handler, arg) {
  if (node.buttons && node.clickable)
    for (const b of node.buttons) if (b.handler === handler && (arg === undefined || b.arg === arg)) return node;
  for (const c of node.children || []) {
    const found = findButton(c, handler, arg);
    if (found) return found;
  }
  return null;
}

export function texts(node, out = []) {
  if (node.active !== false) {
    if (typeof node.text === "string") out.push(node.text);
    for (const c of node.children || []) texts(c, out);
  }
  return out;
}

export function summary(s) {
  if (!s) return null;
  const g = s.game;
  return { screen: g.screen, popups: g.popups, mode: g.mode, boardState: g.boardState, found: g.found, sequentialWord: g.sequentialWord };
}
