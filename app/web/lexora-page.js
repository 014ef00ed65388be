// The page around the game (placed before the compiled game's own script): the canvas sized as a
// portrait column that fills the viewport's height, the saved files mounted from the browser's
// storage and written back after every save, the browser services the game asks for, and
// window.lexora, through which a test (or anyone at the console) drives the game:
//
//   await lexora.command("state")    the same commands and answers as the desktop app's
//                                    automation pipe, one at a time, in order
//   lexora.ready                     resolves once the game runs
//   lexora.frameTimes()              the last frames' own costs in milliseconds
//   lexora.log                       the game's log lines so far

var LexoraPage = (function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const DATA = "/data";

  // --- The canvas: portrait, as tall as the viewport, never wider than 9:16 -------------------
  function layout() {
    const vw = window.innerWidth;
    const vh = window.innerHeight;
    const w = Math.min(vw, Math.round((vh * 9) / 16));
    canvas.style.width = w + "px";
    canvas.style.height = vh + "px";
  }
  layout();
  // Registered before the game's own resize handler, so it reads the new size.
  window.addEventListener("resize", layout);
  for (const type of ["contextmenu", "dragstart", "selectstart"])
    canvas.addEventListener(type, (e) => e.preventDefault());
  // No page scroll, pinch zoom or double-tap zoom fights a drag across the letters.
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
  document.addEventListener("gesturestart", (e) => e.preventDefault());

  // --- Saved files: in IndexedDB, read before the game starts, written after every save ------
  let syncing = false;
  let again = false;
  function persist() {
    if (syncing) {
      again = true;  // one more pass once this one ends, so the last save is never lost
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("[LexoraPage] Saving to the browser's storage failed:", err);
      if (again) {
        again = false;
        persist();
      }
    });
  }
  function mountData() {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency("lexora-data");
    FS.syncfs(true, (err) => {
      if (err) console.warn("[LexoraPage] The browser's storage cannot be read:", err);
      removeRunDependency("lexora-data");
    });
    // Every save ends in a rename of a whole temporary file over the saved one, so a rename into
    // the data folder is the moment to write back: the stored copy is always a whole file.
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (String(to).startsWith(DATA + "/")) persist();
      return result;
    };
  }

  // --- Browser services ------------------------------------------------------------------
  function copyByHand(text) {
    const area = document.createElement("textarea");
    area.value = text;
    area.setAttribute("readonly", "");
    area.style.position = "fixed";
    area.style.opacity = "0";
    document.body.appendChild(area);
    area.select();
    try {
      document.execCommand("copy");
    } catch (e) {
      console.warn("[LexoraPage] The clipboard cannot be written:", e);
    }
    area.remove();
  }
  function copy(text) {
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(text).catch(() => copyByHand(text));
    } else {
      copyByHand(text);
    }
  }
  // A tab the browser refused to open (a pop-up blocker) becomes a link to tap for a while.
  function open(url) {
    const tab = window.open(url, "_blank", "noopener,noreferrer");
    if (tab !== null) return;
    const link = document.getElementById("link");
    link.href = url;
    link.textContent = "Open " + url;
    link.hidden = false;
    clearTimeout(open.timer);
    open.timer = setTimeout(() => (link.hidden = true), 8000);
  }

  // --- Automation ------------------------------------------------------------------------
  let app = 0;
  let nextId = 1;
  const answers = new Map();
  let queue = Promise.resolve();
  let markReady;
  const ready = new Promise((resolve) => (markReady = resolve));
  const frames = [];
  const log = [];

  function command(line) {
    const run = () =>
      new Promise((resolve) => {
        const id = nextId++;
        answers.set(id, resolve);
        ccall("lexora_command", null, ["number", "number", "string"], [app, id, String(line)]);
      });
    const answer = queue.then(() => ready).then(run);
    queue = answer.catch(() => {});
    return answer;
  }

  window.lexora = {
    command,
    ready,
    frameTimes: () => frames.slice(),
    log,
  };

  // The browser's back (a phone's back gesture) is the game's back key, as on the phone: it
  // pauses, closes the popup on top or asks whether to quit, instead of leaving the page.
  function trapBack() {
    history.pushState({ lexora: true }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ lexora: true }, "");
      command("back");
    });
  }

  return {
    mountData,
    copy,
    open,
    ready(appPointer) {
      app = appPointer;
      status.hidden = true;
      trapBack();
      markReady();
    },
    answer(id, line) {
      const resolve = answers.get(id);
      answers.delete(id);
      if (resolve) resolve(line);
    },
    frameDone(ms) {
      frames.push(ms);
      if (frames.length > 600) frames.shift();
    },
    ended() {
      document.getElementById("ended").hidden = false;
    },
    logLine(line) {
      log.push(line);
      if (log.length > 2000) log.shift();
    },
    failed(text) {
      status.hidden = false;
      status.textContent = text;
    },
  };
})();

Module.canvas = document.getElementById("canvas");
Module.preRun = (Module.preRun || []).concat([LexoraPage.mountData]);
Module.print = (line) => {
  LexoraPage.logLine(line);
  console.log(line);
};
Module.printErr = (line) => {
  LexoraPage.logLine(line);
  console.warn(line);
};
Module.onAbort = () => LexoraPage.failed("Lexora stopped unexpectedly. Reload the page to play again.");
Module.setStatus = (text) => {
  if (text) document.getElementById("status").textContent = text.replace(/\(.*\)/, "").trim() || "Loading…";
};
