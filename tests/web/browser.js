// Shared by the browser tests: serves build/web/site on 127.0.0.1, starts Debian's Chromium
// headless through playwright-core at a phone's viewport with touch, and drives the game
// through real taps at the places the game reports for its objects (KtWebLocate).
"use strict";
const { spawn, execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const readline = require("node:readline");

const root = path.resolve(__dirname, "..", "..");
const site = path.join(root, "build", "web", "site");
const { chromium } = require(path.join(root, "build", "web", "npm", "node_modules", "playwright-core"));

const PHONE = { width: 390, height: 844 };

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error("no chromium on PATH: apt-get install chromium");
}

// The server on a free port; resolves to { url, stop }.
function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn("/usr/bin/python3", [path.join(root, "scripts", "web-serve"), site, "0"],
                        { stdio: ["ignore", "pipe", "inherit"] });
    child.on("error", reject);
    const lines = readline.createInterface({ input: child.stdout });
    lines.once("line", (url) => resolve({ url, stop: () => child.kill() }));
  });
}

// A browser with a new, empty profile (its own local storage).
async function phone(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "kinotrove-profile-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--enable-unsafe-swiftshader", ...(options.args || [])];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const viewport = options.viewport || PHONE;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), args, headless: true, viewport, deviceScaleFactor: 2,
    hasTouch: true, isMobile: true,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// A page of the game, with the log kept for failure messages.
async function open(context, url) {
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.goto(url);
  await started(page);
  return new Game(page, log);
}

function started(page) {
  return page.waitForFunction(
    () => document.getElementById("loading").classList.contains("gone"), null, { timeout: 60000 });
}

class Game {
  constructor(page, log) {
    this.page = page;
    this.log = log;
  }

  async locate(objectPath) {
    const json = await this.page.evaluate(
      (p) => Module.ccall("KtWebLocate", "string", ["string"], [p]), objectPath);
    return JSON.parse(json);
  }

  // Waits until the object is shown (and, if asked, reachable by a finger); returns it.
  async waitFor(objectPath, { reachable = false, timeout = 15000, text } = {}) {
    const end = Date.now() + timeout;
    let last = null;
    while (Date.now() < end) {
      last = await this.locate(objectPath);
      if (last.found && (!reachable || last.reachable) &&
          (text === undefined || last.object.text === text))
        return last;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`${objectPath} did not show${text !== undefined ? ` "${text}"` : ""}` +
                    ` (last: ${JSON.stringify(last && last.found ? last.object.text : last)})\n` +
                    this.log.slice(-15).join("\n"));
  }

  // A finger's tap on the object, where it is drawn, once it has stopped moving (a panel's
  // transition).
  async tap(objectPath, options = {}) {
    let o = await this.waitFor(objectPath, { reachable: true, ...options });
    for (let i = 0; i < 20; i++) {
      await this.page.waitForTimeout(120);
      const again = await this.waitFor(objectPath, { reachable: true, ...options });
      const still = again.x === o.x && again.y === o.y;
      o = again;
      if (still) break;
    }
    await this.page.touchscreen.tap(o.x, o.y);
    await this.page.waitForTimeout(options.settle === undefined ? 400 : options.settle);
    return o;
  }

  // A finger put down on the object and moved `dy` CSS pixels up (negative: down) in steps.
  async drag(objectPath, dy) {
    const o = await this.waitFor(objectPath);
    const cdp = await this.page.context().newCDPSession(this.page);
    const at = (y) => [{ x: o.x, y, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(o.y) });
    const steps = 12;
    for (let i = 1; i <= steps; i++) {
      await this.page.waitForTimeout(30);
      await cdp.send("Input.dispatchTouchEvent",
                     { type: "touchMove", touchPoints: at(o.y - (dy * i) / steps) });
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
    await this.page.waitForTimeout(500);
  }

  async text(objectPath) {
    const o = await this.waitFor(objectPath);
    return o.object.text;
  }

  // Every text shown under the object, depth first.
  async texts(objectPath) {
    const o = await this.waitFor(objectPath);
    const out = [];
    (function walk(n) {
      if (n.text) out.push(n.text);
      (n.children || []).forEach(walk);
    })(o.object);
    return out;
  }

  async reload() {
    await this.page.reload();
    await started(this.page);
  }

  storage(key) {
    return this.page.evaluate((k) => localStorage.getItem(k), key);
  }
}

// The guide from the welcome to its closing remark, tapped as a new player would.
async function playGuide(game) {
  const popup = "tutorial/tutorialPopup";
  await game.tap(popup, { timeout: 30000 });
  await game.tap(popup);
  const opens = { settle: 1200 };  // a panel fades in
  await game.tap("MANAGEMOVIES", opens);
  await game.tap(popup, { timeout: 5000 });
  await game.tap(popup);
  await game.tap("MANAGEMOVIES/frame/content/movieList/movieContainer/row0/buyButton", opens);
  await game.tap(popup);
  await game.tap(popup);
  await game.tap("MOVIEDETAILS/frame/content/theatreDetailContainer/content/row0/SelectTheatre",
                 opens);
  await game.tap(popup);
  await game.tap("MOVIEDETAILS/frame/header/CloseActivePanel", opens);
  await game.tap(popup);
  await game.tap("theatre0/door", opens);
  await game.tap(popup);
  await game.tap(popup);
  await game.tap(popup);
  await game.tap("MANAGETHEATRE/frame/header/CloseActivePanel", opens);
  await game.waitFor(`${popup}/bubble/tutorialText`, {
    text: "One last thing: the time in our world proceeds even when you leave the game. So if " +
          "you run out of stuff to do just come back later.",
  });
  await game.tap(popup);
}

module.exports = { serve, phone, open, playGuide, PHONE, site };
