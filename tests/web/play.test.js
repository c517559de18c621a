// The browser build played in headless Chromium at a phone's viewport, with touch: the guide,
// a purchase that survives a reload, and one that survives the tab being closed at once.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const b = require("./browser.js");

const MARKET = "BUYMOVIES/frame/content/movieList/movieContainer";
const OWNED = "MANAGEMOVIES/frame/content/movieList/movieContainer";

let server;
test.before(async () => { server = await b.serve(); });
test.after(() => server && server.stop());

// Titles of the rows of a movie list, in order.
async function titles(game, list) {
  const out = [];
  for (let i = 0; ; i++) {
    const row = await game.locate(`${list}/row${i}`);
    if (!row.found) return out;
    out.push((await game.texts(`${list}/row${i}`))[0]);
  }
}

const dollars = (t) => Number(t.replace(/[^0-9-]/g, ""));

// A screen's first visit brings its tips; each tap shows the next.
async function dismissTips(game) {
  for (let i = 0; i < 6 && (await game.locate("tutorial/tutorialPopup")).found; i++)
    await game.tap("tutorial/tutorialPopup", { settle: 700 });
}

// Buys the first movie of the market the company can pay for; returns its title.
async function buyFirstAffordable(game, double = false) {
  await game.tap("BUYMOVIES", { settle: 1200 });
  await dismissTips(game);
  for (let i = 0; ; i++) {
    const button = await game.locate(`${MARKET}/row${i}/buyButton`);
    assert.ok(button.found, "no movie in the market is affordable with the starting money");
    if (!button.object.enabled) continue;
    const texts = await game.texts(`${MARKET}/row${i}`);
    const o = await game.tap(`${MARKET}/row${i}/buyButton`, { settle: 0 });
    // A quick second tap where the first went: the list has changed under the finger by then,
    // and it buys nothing more.
    if (double) await game.page.touchscreen.tap(o.x, o.y);
    await game.page.waitForTimeout(1200);
    return { title: texts[0], price: dollars(texts.at(-1)) };
  }
}

async function ownedTitles(game) {
  await game.tap("MANAGEMOVIES", { settle: 1200 });
  await game.waitFor(`${OWNED}/row0`);
  return titles(game, OWNED);
}

test("a new player is guided to the movie list, buys a movie, and still owns it after a reload",
  async () => {
    const phone = await b.phone();
    try {
      const game = await b.open(phone.context, server.url);
      await b.playGuide(game);
      const money = await game.text("TopBar/moneyDisplay");
      // A finger drags the market's list up and back down.
      await game.tap("BUYMOVIES", { settle: 1200 });
      await dismissTips(game);
      const top = await game.locate(`${MARKET}/row0`);
      await game.drag(`${MARKET}/row2`, 250);
      const scrolled = await game.locate(`${MARKET}/row0`);
      assert.ok(scrolled.y < top.y - 100, `the list did not scroll: ${top.y} -> ${scrolled.y}`);
      await game.drag(`${MARKET}/row3`, -600);
      assert.ok(Math.abs((await game.locate(`${MARKET}/row0`)).y - top.y) < 2);
      await game.tap("BUYMOVIES/frame/header/CloseActivePanel", { settle: 1200 });
      const { title: bought, price } = await buyFirstAffordable(game, true);
      // Gone from the market, paid for once.
      assert.ok(!(await titles(game, MARKET)).includes(bought), `${bought} is still for sale`);
      assert.equal(dollars(await game.text("TopBar/moneyDisplay")), dollars(money) - price);
      await game.tap("BUYMOVIES/frame/header/CloseActivePanel", { settle: 1200 });
      assert.ok((await ownedTitles(game)).includes(bought));

      await game.reload();
      await game.waitFor("TopBar/moneyDisplay", { timeout: 30000 });
      // The guide is over for good: no welcome again.
      await game.page.waitForTimeout(3000);
      assert.equal((await game.locate("tutorial/tutorialPopup")).found, false,
                   "the guide started again after the reload");
      assert.ok((await ownedTitles(game)).includes(bought), `${bought} was lost by the reload`);
    } finally {
      await phone.close();
    }
  });

// Each purchase: what to buy, and how to tell after a restart that it is there.
const purchases = [
  {
    what: "a movie from the market",
    async buy(game) {
      const { title } = await buyFirstAffordable(game);
      // Done once the market no longer offers it.
      assert.ok(!(await titles(game, MARKET)).includes(title));
      return title;
    },
    async kept(game, title) {
      return (await ownedTitles(game)).includes(title);
    },
  },
  {
    what: "a money pack, confirmed in the game's dialog",
    async buy(game) {
      const before = await game.text("TopBar/moneyDisplay");
      await game.tap("ShowPanel", { settle: 1200 });
      await dismissTips(game);
    await dismissTips(game);
      const pack = await game.text("IAPSHOP/frame/content/itemList/itemContainer/row0/dollarDisplay");
      await game.tap("IAPSHOP/frame/content/itemList/itemContainer/row0/getIAPBtn", { settle: 0 });
      await game.waitFor("SecurityQuestionPopup/card/questionTitle", { text: "Buy this money pack?" });
      await game.tap("SecurityQuestionPopup/card/yes", { settle: 0 });
      await game.waitFor("IAPSHOP/frame/content/storeStatus", { text: "+" + pack });
      return { before, pack };
    },
    async kept(game, { before }) {
      return dollars(await game.text("TopBar/moneyDisplay")) > dollars(before);
    },
  },
];

for (const p of purchases) {
  test(`the tab closed right after buying ${p.what} keeps the purchase`, async () => {
    const phone = await b.phone();
    try {
      const game = await b.open(phone.context, server.url);
      await b.playGuide(game);
      const bought = await p.buy(game);
      // No time for anything after the purchase: no hidden page, no unload work.
      await game.page.close({ runBeforeUnload: false });

      const again = await b.open(phone.context, server.url);
      assert.ok(await again.storage("kinotrove:/save.bin"), "no save in the page's storage");
      assert.ok(await again.storage("kinotrove:/backup.bin"), "no backup in the page's storage");
      await again.waitFor("TopBar/moneyDisplay", { timeout: 30000 });
      assert.ok(await p.kept(again, bought), `the purchase was lost: ${JSON.stringify(bought)}`);
    } finally {
      await phone.close();
    }
  });
}

test("a money pack declined in the game's dialog costs nothing and gives nothing", async () => {
  const phone = await b.phone();
  try {
    const game = await b.open(phone.context, server.url);
    await b.playGuide(game);
    const before = await game.text("TopBar/moneyDisplay");
    await game.tap("ShowPanel", { settle: 1200 });
    await dismissTips(game);
    await game.tap("IAPSHOP/frame/content/itemList/itemContainer/row0/getIAPBtn", { settle: 0 });
    await game.waitFor("SecurityQuestionPopup/card/questionTitle", { text: "Buy this money pack?" });
    await game.tap("SecurityQuestionPopup/card/no", { settle: 1200 });
    await game.waitFor("IAPSHOP/frame/content/storeStatus", { text: "Purchase cancelled." });
    assert.equal(await game.text("TopBar/moneyDisplay"), before);
  } finally {
    await phone.close();
  }
});

test("the phone's keyboard renames a theatre: other scripts, emoji, a name past the limit",
  async () => {
    const NAME = "MANAGETHEATRE/frame/content/ChangeTheatreName";
    const cases = [
      { typed: "Ciné Ωmega Кино 🎬", shown: "Ciné Ωmega Кино 🎬" },
      // The longest name a rename takes, as on a desktop.
      { typed: "Rivoli Supercinema Downtown Hall at the Old Harbour",
        shown: "Rivoli Supercinema Downtown Hall" },
    ];
    const phone = await b.phone();
    try {
      const game = await b.open(phone.context, server.url);
      await b.playGuide(game);
      await game.tap("theatre0/door", { settle: 1200 });
      await dismissTips(game);
      for (const c of cases) {
        await game.tap(NAME, { settle: 300 });
        // The keyboard's field holds the old name, so its delete key works on it.
        assert.equal(await game.page.evaluate(() => document.activeElement.id), "text-field");
        await game.page.keyboard.press("ControlOrMeta+A");
        await game.page.keyboard.press("Backspace");
        await game.page.keyboard.type(c.typed);
        await game.page.keyboard.press("Enter");
        await game.waitFor(`${NAME}/titleText`, { text: c.shown, timeout: 3000 });
      }
      await game.reload();
      await game.tap("theatre0/door", { settle: 1200, timeout: 30000 });
      await game.waitFor(`${NAME}/titleText`, { text: cases.at(-1).shown, timeout: 3000 });
    } finally {
      await phone.close();
    }
  });

test("the installed game starts without a network once it has been opened", async () => {
  const phone = await b.phone();
  try {
    const game = await b.open(phone.context, server.url);
    // The service worker has the files once it is active.
    await game.page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.ready;
      return !!r.active && (await caches.keys()).some((k) => k.startsWith("kinotrove-"));
    }, null, { timeout: 30000 });
    await game.page.waitForTimeout(1000);
    await phone.context.setOffline(true);
    await game.reload();
    await game.waitFor("tutorial/tutorialPopup", { timeout: 30000 });
  } finally {
    await phone.close();
  }
});

test("the page hidden or left saves at once, inside the browser's event", async () => {
  const phone = await b.phone();
  try {
    const game = await b.open(phone.context, server.url);
    await game.waitFor("tutorial/tutorialPopup", { timeout: 30000 });
    for (const how of ["visibilitychange", "pagehide"]) {
      const saved = await game.page.evaluate((event) => {
        const state = (hidden) => {
          Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
          Object.defineProperty(document, "visibilityState", {
            configurable: true, get: () => (hidden ? "hidden" : "visible") });
        };
        localStorage.removeItem("kinotrove:/save.bin");
        state(true);
        if (event === "pagehide") window.dispatchEvent(new Event("pagehide"));
        else document.dispatchEvent(new Event("visibilitychange"));
        // Nothing may be left for a later frame: the page could be gone by then.
        const written = localStorage.getItem("kinotrove:/save.bin") !== null;
        state(false);
        document.dispatchEvent(new Event("visibilitychange"));
        return written;
      }, how);
      assert.ok(saved, `no save written during ${how}`);
      // Shown again, the game goes on.
      const frames = await game.page.evaluate(() => Module._KtWebFrames(0));
      await game.page.waitForFunction((f) => Module._KtWebFrames(0) > f + 10, frames);
    }
    // A full storage: the save fails and says why, and the backup is left as it was.
    const full = await game.page.evaluate(() => {
      const backup = localStorage.getItem("kinotrove:/backup.bin");
      localStorage.removeItem("kinotrove:/save.bin");
      // Ever smaller fillers until not even a few characters fit.
      let chunk = "x".repeat(1 << 20);
      let n = 0;
      while (chunk.length >= 16) {
        try {
          localStorage.setItem("filler" + n, chunk);
          n++;
        } catch (e) {
          chunk = chunk.slice(chunk.length >> 1);
        }
      }
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
      return { saved: localStorage.getItem("kinotrove:/save.bin") !== null,
               backupKept: localStorage.getItem("kinotrove:/backup.bin") === backup };
    });
    assert.deepEqual(full, { saved: false, backupKept: true });
    assert.ok(game.log.some((l) => /could not be saved.*storage is full/.test(l)),
              "the failed save was not reported:\n" + game.log.slice(-5).join("\n"));
  } finally {
    await phone.close();
  }
});

test("the settings open links in a new tab and say where notifications show", async () => {
  const phone = await b.phone();
  // The links lead nowhere real: the test answers for them, nothing leaves the machine.
  await phone.context.route(/^https?:\/\/([a-z]+\.)*kinotrove\.example\//,
                            (r) => r.fulfill({ body: "elsewhere", contentType: "text/plain" }));
  try {
    const game = await b.open(phone.context, server.url);
    await b.playGuide(game);
    await game.tap("SETTINGS", { settle: 1200 });
    await dismissTips(game);
    const opened = phone.context.waitForEvent("page");
    await game.tap("SETTINGS/frame/content/ShowPrivacy", { settle: 0 });
    const tab = await opened;
    await tab.waitForURL("https://kinotrove.example/privacy", { timeout: 5000 });
    // The new tab cannot reach back into the game's page.
    assert.equal(await tab.evaluate(() => window.opener), null);
    await tab.close();
    // A browser that opens tabs only from the tap itself: the page asks, and Yes opens it.
    await game.page.evaluate(() => {
      const open = window.open;
      window.open = (url, ...rest) => (url === "" ? null : open.call(window, url, ...rest));
    });
    await game.tap("SETTINGS/frame/content/JoinDiscord", { settle: 0 });
    await game.page.waitForSelector("#dialog:not([hidden])");
    assert.match(await game.page.textContent("#dialog-text"), /chat\.kinotrove\.example/);
    const second = phone.context.waitForEvent("page");
    await game.page.tap("#dialog-yes");
    await (await second).waitForURL("https://chat.kinotrove.example/invite", { timeout: 5000 });
    const toggle = "SETTINGS/frame/content/notifications/ToggleNotifications";
    await game.tap(toggle);
    await game.waitFor("SETTINGS/frame/content/message", { text: "Notifications off" });
    await game.tap(toggle);
    await game.waitFor("SETTINGS/frame/content/message", {
      text: "Notifications on: they show while this page is open (a browser cannot send them " +
            "once it is closed)",
    });
  } finally {
    await phone.close();
  }
});
