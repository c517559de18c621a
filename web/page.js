// The page around the game: loading progress, the in-page question dialog, the hidden text
// field that brings up the phone's keyboard, notifications while the page is open, the safe
// area, and the service worker that lets the game start offline. The game calls in through
// window.KinotrovePage; answers go back through its exported functions.
"use strict";
(function () {
  var loading = document.getElementById("loading");
  var loadingFill = document.getElementById("loading-fill");
  var loadingText = document.getElementById("loading-text");
  var canvas = document.getElementById("canvas");

  function fail(why) {
    loading.classList.remove("gone");
    loadingFill.style.width = "0";
    loadingText.textContent = "The game could not start: " + why + ". Reload the page to try again.";
  }

  var totalDeps = 0;
  window.Module = {
    canvas: canvas,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (text) {
      // "Downloading data... (1234/5678)" while the game's files come in.
      var m = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (m && +m[2] > 0) {
        var part = +m[1] / +m[2];
        loadingFill.style.width = Math.round(10 + part * 80) + "%";
        loadingText.textContent = "Downloading the game… " + Math.round(part * 100) + "%";
      } else if (text) {
        loadingText.textContent = "Starting…";
      }
    },
    monitorRunDependencies: function (left) {
      totalDeps = Math.max(totalDeps, left);
      if (left === 0) { loadingFill.style.width = "95%"; loadingText.textContent = "Starting…"; }
    },
    onAbort: function (what) { fail(String(what || "it stopped")); },
  };
  window.addEventListener("error", function (e) {
    if (!loading.classList.contains("gone")) fail(e.message || "a script failed");
  });

  // The question dialog: one at a time, the others wait their turn.
  var dialog = document.getElementById("dialog");
  var dialogText = document.getElementById("dialog-text");
  var questions = [];
  function showNextQuestion() {
    if (!questions.length) { dialog.hidden = true; return; }
    dialogText.textContent = questions[0].text;
    dialog.hidden = false;
    document.getElementById("dialog-yes").focus({ preventScroll: true });
  }
  var pendingLink = null;
  function answer(yes) {
    if (dialog.hidden || !questions.length) return;
    if (pendingLink) {
      // Inside the tap: the one moment such a browser opens a tab.
      if (yes) window.open(pendingLink, "_blank", "noopener,noreferrer");
      pendingLink = null;
    }
    var q = questions.shift();
    showNextQuestion();
    q.reply(yes);
  }
  document.getElementById("dialog-yes").addEventListener("click", function () { answer(true); });
  document.getElementById("dialog-no").addEventListener("click", function () { answer(false); });
  dialog.addEventListener("keydown", function (e) {
    if (e.key === "Escape") { e.preventDefault(); answer(false); }
    e.stopPropagation();
  });
  // Taps on the dialog never reach the game underneath.
  ["touchstart", "touchend", "mousedown", "mouseup"].forEach(function (type) {
    dialog.addEventListener(type, function (e) { e.stopPropagation(); });
  });

  // The hidden field: it holds the text being edited, and every change to it goes back to the
  // game as deletions and typed text, so the keyboard's corrections and suggestions work too.
  var field = document.getElementById("text-field");
  var wanted = false;
  var last = "";
  function codePoints(s) { return Array.from(s); }
  function sendEdit(kind, text) {
    Module.ccall("KtWebTextEdit", null, ["number", "string"], [kind, text]);
  }
  field.addEventListener("input", function () {
    var now = codePoints(field.value), before = codePoints(last);
    var same = 0;
    while (same < now.length && same < before.length && now[same] === before[same]) same++;
    for (var i = same; i < before.length; i++) sendEdit(1, "");
    var added = now.slice(same).join("");
    if (added) sendEdit(0, added);
    last = field.value;
  });
  function finish() {
    if (!wanted) return;
    wanted = false;
    sendEdit(2, "");
  }
  field.addEventListener("keydown", function (e) {
    e.stopPropagation();
    if (e.key === "Enter" || e.key === "Escape") { e.preventDefault(); finish(); field.blur(); }
  });
  field.addEventListener("keyup", function (e) { e.stopPropagation(); });
  field.addEventListener("keypress", function (e) { e.stopPropagation(); });
  // Closing the keyboard ends the edit, as on a phone.
  field.addEventListener("blur", function () { finish(); });

  // Notifications: each fires from a timer while the page is open, also in a hidden tab.
  var timers = {};
  var shown = [];
  function mayNotify() { return "Notification" in window && Notification.permission === "granted"; }

  // The first tap: the moment a browser lets a page ask for notifications.
  var asked = false;
  window.addEventListener("pointerup", function () {
    if (asked) return;
    asked = true;
    try {
      if ("Notification" in window && Notification.permission === "default" &&
          !localStorage.getItem("kinotrove.asked-notifications")) {
        localStorage.setItem("kinotrove.asked-notifications", "1");
        Notification.requestPermission().catch(function () {});
      }
    } catch (e) {}
  }, { capture: true });

  var probe = document.getElementById("safe-probe");

  window.KinotrovePage = {
    started: function () {
      loadingFill.style.width = "100%";
      loading.classList.add("gone");
      canvas.focus({ preventScroll: true });
    },
    // A browser that lets only a tap itself open a tab (the game answers a frame later) gets
    // the question, and the tap on Yes opens it.
    openLink: function (url) {
      // Opened blank first: a window opened with "noopener" is never returned, so a blocked one
      // could not be told from an opened one. The new tab gets no way back to the game.
      var w = window.open("", "_blank");
      if (w) {
        w.opener = null;
        w.location.href = url;
        return;
      }
      window.KinotrovePage.ask("Open " + url + " in a new tab?", function () {});
      pendingLink = url;
    },
    ask: function (text, reply) {
      questions.push({ text: text, reply: reply });
      if (questions.length === 1) showNextQuestion();
    },
    textInput: function (on, text) {
      if (on === wanted) return;
      wanted = on;
      if (on) {
        field.value = text;
        last = text;
        field.focus({ preventScroll: true });
        var end = field.value.length;
        try { field.setSelectionRange(end, end); } catch (e) {}
      } else {
        field.blur();
        canvas.focus({ preventScroll: true });
      }
    },
    safeInset: function (side) {
      var s = getComputedStyle(probe);
      var v = [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom][side];
      return parseFloat(v) || 0;
    },
    notifyAt: function (id, delayMs, title, text, icon) {
      timers[id] = setTimeout(function () {
        delete timers[id];
        if (!mayNotify()) return;
        try {
          var n = new Notification(title, { body: text, icon: "icon-192.png", tag: "kinotrove-" + id });
          n.onclick = function () { window.focus(); n.close(); };
          shown.push(n);
        } catch (e) {}
      }, Math.min(delayMs, 2147483647));
    },
    cancelScheduled: function () {
      Object.keys(timers).forEach(function (id) { clearTimeout(timers[id]); });
      timers = {};
    },
    cancelDisplayed: function () {
      shown.forEach(function (n) { try { n.close(); } catch (e) {} });
      shown = [];
    },
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("No offline copy: " + e);
      });
    });
  }
})();
