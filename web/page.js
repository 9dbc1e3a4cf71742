// The page around the game: the canvas fills the window and follows it, the
// game's keys stay away from the browser, ?seed=N reaches the game as the
// desktop's --seed N and the title names the seed played, and a fatal error
// shows in place of the game.
"use strict";

(function () {
    const canvas = document.getElementById("canvas");
    const errorBox = document.getElementById("error");

    function windowPixels() {
        const ratio = window.devicePixelRatio || 1;
        return [
            Math.max(1, Math.round(window.innerWidth * ratio)),
            Math.max(1, Math.round(window.innerHeight * ratio)),
        ];
    }

    function showError(text) {
        errorBox.textContent = text;
        errorBox.style.display = "block";
        canvas.style.display = "none";
    }

    // Keys the browser would act on itself: help, reload, find, back,
    // focus moves and scrolling. Keys that type a character keep their
    // default, or the character would never reach the game.
    const BROWSER_KEYS = new Set([
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
        "Backspace", "Tab", " ", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
        "PageUp", "PageDown", "Home", "End",
    ]);

    // Capturing on the window runs before the video library's listener on
    // the document. A held key repeats in the browser but not on the desktop.
    window.addEventListener("keydown", (event) => {
        if (event.repeat) {
            event.preventDefault();
            event.stopImmediatePropagation();
            return;
        }
        if (BROWSER_KEYS.has(event.key)) {
            event.preventDefault();
        }
    }, true);

    // The game names its seed before the video library sets the caption,
    // so the seed is added to whatever caption the title gets.
    let seedText = "";
    function nameSeed() {
        if (seedText !== "" && !document.title.endsWith(seedText)) {
            document.title += seedText;
        }
    }
    new MutationObserver(nameSeed).observe(document.querySelector("title"), { childList: true });
    function showSeed(seed) {
        seedText = `, seed ${seed}`;
        nameSeed();
    }

    let running = false;
    [canvas.width, canvas.height] = windowPixels();
    window.addEventListener("resize", () => {
        const [width, height] = windowPixels();
        if (running) {
            Module._webWindowResized(width, height);
        } else {
            canvas.width = width;
            canvas.height = height;
        }
    });

    const seed = new URLSearchParams(window.location.search).get("seed");
    window.Module = {
        canvas: canvas,
        arguments: seed === null ? [] : ["--seed", seed],
        // Only the game draws on the canvas, so locking the screen need not
        // read it back.
        screenIsReadOnly: true,
        showError: showError,
        showSeed: showSeed,
        onRuntimeInitialized: () => {
            running = true;
        },
        onAbort: (what) => {
            showError("An error has occurred:\n" + what + "\n\n'Marrowdeep' is shutting down.");
        },
    };
})();
