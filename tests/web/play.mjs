// Plays the browser build in Debian's headless Chromium as a player would, with real touch and
// mouse input at positions read from the game's state: the first start's Tutorial by finger on a
// phone-sized page, a Classic board by mouse to its completion popup, a switch to Korean, and a
// reload that keeps the language and the Tutorial flag. Then the same page at a desktop size.
//
//   node tests/web/play.mjs PAGE_DIR [--shots DIR]    (screenshots: build-web/shots by default)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { DESKTOP, Game, PHONE, launch, root, serve, summary, texts } from "./lexora-browser.mjs";

const pageDir = path.resolve(process.argv[2] || path.join(root, "build-web/page"));
const shotsAt = process.argv.indexOf("--shots");
const shots = path.resolve(shotsAt > 0 ? process.argv[shotsAt + 1] : path.join(root, "build-web/shots"));
mkdirSync(shots, { recursive: true });

const results = [];
async function step(name, body) {
  const began = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e.stack || e}`);
    throw e;
  }
}

// The answers of the desktop app's automation pipe (build/app/lexora, headless) to `lines`.
function desktopAnswers(lines) {
  const app = path.join(root, "build/app/lexora");
  if (!existsSync(app)) return null;
  const dir = mkdtempSync(path.join(tmpdir(), "lexora-web-"));
  try {
    const out = execFileSync(app, ["--headless", "--automation", "--data-dir", dir], {
      input: lines.join("\n") + "\nquit\n",
      stdio: ["pipe", "pipe", "pipe"],
      maxBuffer: 64 * 1024 * 1024,
    });
    return out.toString().split("\n");
  } catch (e) {
    // A desktop build older than the assets (the desktop's own tests say so) is no reference.
    const why = String(e.stderr || e).trim().split("\n").pop();
    console.log(`     (the desktop app in build/ did not start: ${why})`);
    return null;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Lines of the game's log that report an error; a clean run has none.
async function errorLines(page) {
  const log = await page.evaluate(() => window.lexora.log);
  return log.filter((l) => l.startsWith("[error]"));
}

const server = await serve(pageDir);
const browser = await launch();
let failed = false;
try {
  const context = await browser.newContext({ ...PHONE, locale: "en-US" });
  const page = await context.newPage();
  const pageErrors = [];
  page.on("pageerror", (e) => pageErrors.push(String(e)));
  const game = new Game(page);
  const shot = (name) => page.screenshot({ path: path.join(shots, `${name}.png`) });

  await step("the page loads and the game answers on window.lexora", async () => {
    await page.goto(server.url);
    await game.ready();
    const s = await game.state();
    assert.equal(s.canvas[0], 720, "the canvas is laid out 720 units wide");
    assert.equal(s.screen[0], 390 * 3, "drawn at the phone's pixel density");
    const bogus = await game.command("bogus");
    assert.match(bogus, /^error: unknown command "bogus"/);
    // The desktop app's pipe, when it is built beside: the same answer, the same sections.
    const desktop = desktopAnswers(["bogus", "state"]);
    if (desktop) {
      assert.equal(bogus, desktop[0]);
      const d = JSON.parse(desktop[1]);
      // Headless, the desktop also reports the sounds it recorded; the page plays them.
      assert.deepEqual(Object.keys(s).sort(), Object.keys(d).filter((k) => k !== "audio").sort());
      assert.deepEqual(Object.keys(s.game).sort(), Object.keys(d.game).sort());
      assert.deepEqual(Object.keys(s.device).sort(), Object.keys(d.device).sort());
    } else {
      console.log("     (no desktop build in build/: the answers are not compared with its pipe)");
    }
  });

  await step("the first start plays the Tutorial, by finger, to its popup", async () => {
    let s = await game.until((st) => st.game.mode === "Tutorial" && st.game.boardState === "BoardActive" && st.game.sequentialWord !== "", "the Tutorial board");
    await page.waitForTimeout(600);  // the word slides in before the grid takes a drag
    await shot("phone_tutorial");
    const words = s.game.usedWords;
    for (let i = 0; i < words.length; ++i) {
      s = await game.until((st) => st.game.sequentialWord !== "" && !st.game.found.includes(st.game.sequentialWord.replaceAll(" ", "")), "the next Tutorial word");
      await game.findWord(s, s.game.sequentialWord, { touch: true });
    }
    s = await game.until((st) => st.game.popups.includes(8), "the Tutorial complete popup");
    assert.equal(s.game.found.length, words.length);
    assert.equal(s.game.prefs.First_Start_Tutorial, 1);
    await page.waitForTimeout(500);
    await shot("phone_tutorial_complete");
    await game.tap("OnMainMenuButtonClicked", undefined, { touch: true });
    await game.until((st) => st.game.screen === "main" && st.game.popups.length === 0, "the main screen");
  });

  await step("a Classic board, by mouse, to its completion popup", async () => {
    await page.waitForTimeout(400);
    await shot("phone_main");
    await game.tap("OnClick_StartButton", 0);
    await game.until((st) => st.game.screen === "option", "the option screen");
    await page.waitForTimeout(400);
    await game.tap("OnClick_Select_Level", 0);
    await game.tap("OnClick_Select_Category", 5);
    let s = await game.until((st) => st.game.screen === "game" && st.game.boardState === "BoardActive" && !st.game.paused, "the Classic board");
    assert.equal(s.game.mode, "Classic");
    assert.equal(s.game.difficulty, "easy");
    await page.waitForTimeout(1000);  // the screens' cross-fade ends before the grid takes drags
    // The browser's back is the game's back key: it pauses, and the page stays.
    await page.goBack();
    s = await game.until((st) => st.game.paused && st.game.popups.includes(2), "the pause popup");
    assert.equal(page.url(), server.url);
    await game.tap("Onclick_Close", 2);
    await game.until((st) => !st.game.paused && st.game.popups.length === 0, "the game again");
    await page.waitForTimeout(500);
    s = await game.state();
    for (const [i, word] of s.game.usedWords.entries()) {
      if (i === 3) await shot("phone_classic");
      await game.findWord(s, word, { backwards: i % 2 === 1 });
    }
    s = await game.until((st) => st.game.boardState === "Completed" && st.game.popups.includes(5), "the completion popup");
    await page.waitForTimeout(700);
    await shot("phone_classic_complete");
    await game.tap("OnMainMenuButtonClicked", 5);
    await page.waitForTimeout(300);
    s = await game.state();
    if (s.device.interstitial) await game.tap("OnClick_CloseInterstitial");
    await game.until((st) => st.game.screen === "main" && st.game.popups.length === 0, "the main screen");
  });

  await step("the flag switches every label to Korean", async () => {
    await game.tap("OnClick_Language");
    await page.waitForTimeout(400);
    await game.tap("OnClick_Language_Select", 1);
    const s = await game.until((st) => st.game.language === 1, "Korean");
    await game.until((st) => texts(st.tree).some((t) => /[\uac00-\ud7a3]/.test(t)), "Korean labels");
    assert.equal(s.game.prefs.Language, 1);
    await page.waitForTimeout(600);
    await shot("phone_main_ko");
  });

  await step("a reload keeps the language and the Tutorial flag", async () => {
    // The last save reaches the browser's storage a moment after the rename that made it.
    await page.waitForTimeout(500);
    await page.reload();
    await game.ready();
    await page.waitForTimeout(1200);  // longer than the first start's delay before its Tutorial
    const s = await game.state();
    assert.equal(s.game.language, 1, "Korean after the reload");
    assert.equal(s.game.prefs.First_Start_Tutorial, 1);
    assert.notEqual(s.game.mode, "Tutorial", "no second Tutorial");
    assert.equal(s.game.boardState, "None");
    assert.ok(texts(s.tree).some((t) => /[\uac00-\ud7a3]/.test(t)), "Korean labels after the reload");
    assert.deepEqual(await errorLines(page), []);
    assert.deepEqual(pageErrors, []);
  });
  await context.close();

  await step("a desktop-sized page: a portrait column in Japanese, mouse play, clipboard, new tab", async () => {
    const desk = await browser.newContext({ ...DESKTOP, locale: "ja-JP", permissions: ["clipboard-read", "clipboard-write"] });
    await desk.route("**/*", (route) =>
      route.request().url().startsWith(server.url) ? route.continue() : route.abort());
    const p = await desk.newPage();
    const g = new Game(p);
    await p.goto(server.url);
    await g.ready();
    let s = await g.state();
    assert.equal(s.game.language, 2, "the browser's Japanese is the first start's language");
    const box = await p.locator("#canvas").boundingBox();
    assert.equal(box.height, 800);
    assert.equal(box.width, 450, "9:16, centred");
    assert.equal(box.x, (1280 - 450) / 2);
    s = await g.until((st) => st.game.mode === "Tutorial" && st.game.sequentialWord !== "", "the Tutorial board");
    await p.waitForTimeout(600);
    await g.findWord(s, s.game.sequentialWord);
    await p.screenshot({ path: path.join(shots, "desktop_tutorial_ja.png") });
    await g.tap("OnClicked_Skip");
    await g.until((st) => st.game.screen === "main", "the main screen");
    await p.waitForTimeout(500);
    await p.screenshot({ path: path.join(shots, "desktop_main_ja.png") });

    // Sharing lands on the browser's clipboard; a link opens a new tab (stopped before it
    // leaves the machine: only the page's own server is ever reached).
    await g.tap("ShareAndroidText");
    s = await g.until((st) => typeof st.device.clipboard === "string", "the shared invitation");
    assert.equal(await p.evaluate(() => navigator.clipboard.readText()), s.device.clipboard);
    const tab = desk.waitForEvent("page");
    await g.tap("go_developer");
    const opened = await (await tab).waitForEvent("request");
    assert.match(opened.url(), /^https:\/\//);
    s = await g.until((st) => st.device.openedUrls.length === 1, "the opened link");
    assert.deepEqual(await errorLines(p), []);
    await desk.close();
  });
} catch (e) {
  failed = true;
} finally {
  await browser.close();
  server.stop();
}
const passed = results.filter((r) => r.ok).length;
console.log(`web: ${passed} passed, ${results.length - passed} failed (screenshots in ${shots})`);
process.exit(failed ? 1 : 0);
