// The page around the game: it downloads the game with its progress shown
// and says plainly when it cannot; the canvas fills the window and follows
// it; the page holds the player's keys and lets the game have one a frame;
// F11 and Alt+Return toggle full screen; the game in progress is kept in the
// browser's storage key by key and resumed on the next visit, a game that
// ends joins the list of past games (?games), and any game can be shared as
// an address that replays it (#game=...&at=K opens it paused after key K).
// ?seed=N plays seed N, ?new a new game, ?daily the game of the day.
"use strict";

(function () {
    const canvas = document.getElementById("canvas");
    const errorBox = document.getElementById("error");
    const loadingBox = document.getElementById("loading");
    const noteBox = document.getElementById("note");
    const gamesBox = document.getElementById("games");

    function showError(text) {
        errorBox.textContent = text;
        errorBox.style.display = "block";
        canvas.style.display = "none";
        loadingBox.style.display = "none";
        noteBox.style.display = "none";
        window.dispatchEvent(new Event("marrowdeep-stopped"));
    }

    // A line over the bottom of the game, with links when given nodes.
    function showNote(...parts) {
        noteBox.replaceChildren(...parts);
        noteBox.style.display = "block";
    }

    function link(text, href) {
        const anchor = document.createElement("a");
        anchor.textContent = text;
        anchor.href = href;
        return anchor;
    }

    // ---- the download ----

    function showProgress(loaded, total) {
        const kilobytes = (bytes) => Math.round(bytes / 1000);
        loadingBox.querySelector(".text").textContent = total > 0
            ? `Loading Marrowdeep: ${kilobytes(loaded)} of ${kilobytes(total)} KB`
            : `Loading Marrowdeep: ${kilobytes(loaded)} KB`;
        loadingBox.querySelector(".done").style.width = total > 0 ? `${(100 * loaded) / total}%` : "0";
    }

    function loadFailureText(why) {
        let text = `Marrowdeep could not be loaded.\n\n${why}\n\n`;
        if (window.location.protocol === "file:") {
            const folder = decodeURIComponent(window.location.pathname.replace(/[^/]*$/, ""));
            text += "This page was opened from a file on disk, and browsers load games like this one "
                + "only from a web server.  Serve its folder and open the address the server gives:"
                + `\n\n    python3 -m http.server --bind 127.0.0.1 --directory '${folder}' 8000\n\n`
                + "then open http://127.0.0.1:8000/ (in Marrowdeep's source tree, tools/serve-web "
                + "does both).";
        } else {
            text += "Check the connection and reload the page.";
        }
        return text;
    }

    // Starts the game as its files arrive (game_files.js).
    async function loadGame() {
        showProgress(0, 0);
        try {
            await MarrowdeepGameFiles.start(Module, showProgress);
        } catch (error) {
            showError(loadFailureText(error instanceof MarrowdeepGameFiles.LoadFailure
                ? error.message : String(error)));
        }
    }

    // ---- keys ----

    // Keys the browser would act on itself: help, reload, find, back,
    // focus moves and scrolling.
    const BROWSER_KEYS = new Set([
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
        "Backspace", "Tab", " ", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
        "PageUp", "PageDown", "Home", "End",
    ]);
    // What the desktop types for keys the browser names.
    const NAMED_CHARACTERS = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9, Delete: 127 };
    // Keys pressed between two frames wait here, in order, and the game takes
    // one a frame. A burst longer than this is more than anyone types within
    // a frame; the keys beyond it are dropped.
    const HELD_KEYS_LIMIT = 16;
    const heldKeys = [];
    let wakeGame = null;

    function typedCharacter(event) {
        if ([...event.key].length === 1) {
            return event.key.codePointAt(0);
        }
        return NAMED_CHARACTERS[event.key] ?? 0;
    }

    // Controls of their own (the replay's buttons and timeline) take their
    // keys as controls do.
    function ownsKeys(target) {
        return target instanceof Element && target.closest("[data-own-keys]") !== null;
    }

    // A key wakes the game straight after its listener, so that its frame is
    // drawn before the browser paints again; other events wait for the video
    // library's own listeners, which run after the page's.
    function wake(forKey = false) {
        if (wakeGame !== null) {
            const resume = wakeGame;
            wakeGame = null;
            if (forKey) {
                queueMicrotask(resume);
            } else {
                setTimeout(resume, 0);
            }
        }
    }

    function toggleFullScreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else {
            document.documentElement.requestFullscreen().catch(() => {});
        }
    }

    let playing = false;

    // Capturing on the window runs before the video library's listeners on
    // the document, which never see a key: the page hands them over itself.
    window.addEventListener("keydown", (event) => {
        if (!playing || noteBox.contains(event.target) || ownsKeys(event.target)
            || (event.target.closest?.("#touch") && (event.key === "Enter" || event.key === " "))) {
            return;
        }
        event.stopImmediatePropagation();
        // A held key repeats in the browser but not on the desktop.
        if (event.repeat) {
            event.preventDefault();
            return;
        }
        if (event.key === "F11" || (event.key === "Enter" && event.altKey)) {
            event.preventDefault();
            toggleFullScreen();
            return;
        }
        if (BROWSER_KEYS.has(event.key)) {
            event.preventDefault();
        }
        if (heldKeys.length < HELD_KEYS_LIMIT) {
            heldKeys.push({ code: event.keyCode + 256 * event.location, character: typedCharacter(event) });
        }
        wake(true);
    }, true);
    for (const type of ["keyup", "keypress"]) {
        window.addEventListener(type, (event) => {
            if (playing && !noteBox.contains(event.target) && !ownsKeys(event.target)) {
                event.stopImmediatePropagation();
            }
        }, true);
    }

    // A key pressed on the page's own controls, numbered as the keyboard's.
    window.marrowdeepPage = {
        pressKey: (code, character) => {
            if (playing && heldKeys.length < HELD_KEYS_LIMIT) {
                heldKeys.push({ code, character });
                wake();
            }
        },
    };

    // ---- the window ----

    // The canvas's part of the window: the touch controls or the replay's
    // may take the rest.
    function windowPixels(ratio = window.devicePixelRatio || 1) {
        const box = document.body.classList.contains("touch") ? canvas.getBoundingClientRect()
            : { width: canvas.clientWidth || window.innerWidth,
                height: canvas.clientHeight || window.innerHeight };
        return [
            Math.max(1, Math.round(box.width * ratio)),
            Math.max(1, Math.round(box.height * ratio)),
        ];
    }

    let running = false;
    // ?new, ?seed or ?daily: the kept game is filed as abandoned.
    let abandonWhenRunning = false;
    // The title is drawn at the page's own pixels first, several times fewer
    // than a phone's screen has, so that it shows sooner; the screen's own
    // follow once it has been shown.
    [canvas.width, canvas.height] = windowPixels(1);
    const fitWindow = () => {
        if (running) {
            Module._webWindowResized(...windowPixels());
            wake();
        } else {
            [canvas.width, canvas.height] = windowPixels(1);
        }
    };
    window.addEventListener("resize", fitWindow);
    window.addEventListener("marrowdeep-first-frame", () => requestAnimationFrame(() => setTimeout(() => {
        const [width, height] = windowPixels();
        if (width !== canvas.width || height !== canvas.height) {
            fitWindow();
        }
    }, 0)), { once: true });

    // The video library queues these for the game too; the game drains them
    // at once rather than holding them while it rests.
    window.addEventListener("focus", wake);
    window.addEventListener("blur", wake);
    document.addEventListener("visibilitychange", wake);

    // The game names its seed before the video library sets the caption,
    // so the seed is added to whatever caption the title gets.
    let seedText = "";
    function nameSeed() {
        if (seedText !== "" && !document.title.endsWith(seedText)) {
            document.title += seedText;
        }
    }
    new MutationObserver(nameSeed).observe(document.querySelector("title"), { childList: true });

    // ---- the kept game and the past games ----

    // The game in progress is its recording, one key a line, as the desktop
    // writes it; beside it what the page knows of it. Past games are a list,
    // newest last, each with its recording. Only the newest page to open the
    // kept game writes to it: an older one still open is told so.
    const KEPT_GAME = "marrowdeep.game";
    const KEPT_GAME_FACTS = "marrowdeep.game.facts";
    const PAST_GAMES = "marrowdeep.games";
    const PAST_GAMES_LIMIT = 100;
    const thisPage = `${Date.now()}.${Math.random()}`;

    let storage = null;
    try {
        storage = window.localStorage;
        storage.getItem(KEPT_GAME);
    } catch (error) {
        storage = null;
    }

    function read(key) {
        return storage === null ? null : storage.getItem(key);
    }

    function pastGames() {
        return MarrowdeepStorage.readPastGames(read(PAST_GAMES));
    }

    let keptText = "";
    let keptFacts = null;
    let keeping = false;
    // The kept game that a new one could not file away: { text, why } or null.
    let leftBehind = null;

    function stopKeeping(why) {
        if (keeping) {
            keeping = false;
            console.warn(`marrowdeep: the game is not being kept: ${why}`);
            showNote(`This game is no longer being kept: ${why}`);
        }
    }

    // Writes the kept game; false, with keeping stopped, when it cannot.
    function writeKept() {
        if (!keeping) {
            return false;
        }
        if (JSON.parse(read(KEPT_GAME_FACTS) ?? "{}").page !== thisPage) {
            stopKeeping("it was opened in another tab or window, which keeps it now.");
            return false;
        }
        try {
            storage.setItem(KEPT_GAME, keptText);
            storage.setItem(KEPT_GAME_FACTS, JSON.stringify(keptFacts));
            return true;
        } catch (error) {
            stopKeeping(`the browser refused to store it (${error.message}).`);
            return false;
        }
    }

    // What the game's own reader makes of a recording: its seed (null when
    // it is none) and its keys. Asked only once the game is running.
    function recordingFacts(text) {
        Module.recordingToRead = text;
        try {
            return JSON.parse(Module.UTF8ToString(Module._webRecordingFacts()));
        } finally {
            delete Module.recordingToRead;
        }
    }

    function keyLines(text) {
        return recordingFacts(text).keys;
    }

    function seedOf(text) {
        return recordingFacts(text).seed ?? NaN;
    }

    // Empty when the game is filed, else why not.
    function fileGame(text, facts, outcome) {
        const stored = pastGames();
        if (stored.list === null) {
            try {
                storage.setItem(`${PAST_GAMES}.unreadable.${new Date().toISOString()}`,
                    read(PAST_GAMES));
            } catch (error) {
                return `the past games cannot be read, nor kept aside (${error.message})`;
            }
        }
        const games = stored.list ?? [];
        games.push({
            seed: seedOf(text),
            started: facts?.started ?? null,
            ended: new Date().toISOString(),
            outcome,
            level: facts?.level ?? 1,
            turns: facts?.turns ?? 0,
            keys: keyLines(text),
            recording: text,
        });
        try {
            storage.setItem(PAST_GAMES, JSON.stringify(games.slice(-PAST_GAMES_LIMIT)));
            return "";
        } catch (error) {
            return `the browser refused to store it (${error.message})`;
        }
    }

    // A kept game left behind for a new one goes to the past games as
    // abandoned, if a key was ever pressed in it. When it cannot be filed it
    // stays kept, and the new game is not: returns why, else "".
    function abandonKeptGame(outcome = "abandoned") {
        const text = read(KEPT_GAME);
        if (text !== null && keyLines(text) > 0) {
            let facts = null;
            try {
                facts = JSON.parse(read(KEPT_GAME_FACTS));
            } catch (error) {
                facts = null;
            }
            const why = fileGame(text, facts, outcome);
            if (why !== "") {
                leftBehind = { text, why };
                return why;
            }
        }
        storage?.removeItem(KEPT_GAME);
        storage?.removeItem(KEPT_GAME_FACTS);
        return "";
    }

    function keepFrom(text, facts) {
        keptText = text;
        keptFacts = { ...facts, page: thisPage };
        keeping = storage !== null;
        if (keeping) {
            try {
                storage.setItem(KEPT_GAME_FACTS, JSON.stringify(keptFacts));
            } catch (error) {
                stopKeeping(`the browser refused to store it (${error.message}).`);
                return;
            }
            writeKept();
        }
    }

    // ---- sharing: a recording in the address ----

    // Compressed with its checksum, so that a damaged address is refused
    // rather than replayed as another game; then base64 fit for an address.
    const SHARED = "#game=";
    const LONGEST_SHARED_RECORDING = 4 * 1000 * 1000;

    async function packRecording(text) {
        const stream = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate"));
        const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
        let binary = "";
        for (const byte of bytes) {
            binary += String.fromCharCode(byte);
        }
        return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
    }

    async function unpackRecording(packed) {
        if (!/^[A-Za-z0-9_-]+$/.test(packed)) {
            throw new Error("it holds characters that no shared game has");
        }
        let binary;
        try {
            binary = atob(packed.replace(/-/g, "+").replace(/_/g, "/"));
        } catch (error) {
            throw new Error("it is cut short");
        }
        const bytes = Uint8Array.from(binary, (character) => character.charCodeAt(0));
        const reader = new Blob([bytes]).stream()
            .pipeThrough(new DecompressionStream("deflate")).getReader();
        const pieces = [];
        let length = 0;
        try {
            for (;;) {
                const piece = await reader.read();
                if (piece.done) {
                    break;
                }
                length += piece.value.length;
                if (length > LONGEST_SHARED_RECORDING) {
                    throw new RangeError("longer than any game");
                }
                pieces.push(piece.value);
            }
        } catch (error) {
            throw new Error(error instanceof RangeError ? "it unpacks to more than any game"
                : "it is cut short or changed");
        }
        return new TextDecoder().decode(await new Blob(pieces).arrayBuffer());
    }

    // at: the key the address opens on, paused ("end": the last); none for
    // the whole game from its start.
    async function shareAddress(text, at = null) {
        const here = new URL(window.location.href);
        here.search = "";
        here.hash = SHARED + await packRecording(text) + (at === null ? "" : `&at=${at}`);
        return here.href;
    }

    // The address to share, shown ready to copy; on a touch screen the
    // system's share sheet where there is one, else copied as well.
    async function offerShare(text, at = null) {
        const address = await shareAddress(text, at);
        if (window.matchMedia("(pointer: coarse)").matches) {
            if (navigator.share) {
                try {
                    await navigator.share({ title: document.title, url: address });
                    return;
                } catch (error) {
                    // Closed or refused: the address is shown below.
                }
            } else {
                navigator.clipboard?.writeText(address).catch(() => {});
            }
        }
        const field = document.createElement("input");
        field.readOnly = true;
        field.value = address;
        field.setAttribute("aria-label", at === null ? "The address that replays this game"
            : "The address that opens this game at this moment");
        field.addEventListener("focus", () => field.select());
        showNote(at === null ? "This address replays the game in any copy of Marrowdeep:"
            : "This address opens the game at this moment in any copy of Marrowdeep:", field);
        field.focus();
    }

    function showGameEnded(text) {
        const share = link("Share this game", "#");
        share.addEventListener("click", (event) => {
            event.preventDefault();
            offerShare(text);
        });
        showNote(link("New game", "?new"), " \u00b7 ", link("Past games", "?games"), " \u00b7 ", share);
    }

    // A game that ended but is not with the past games: it stays kept (the
    // plain address files it again), and it can be had whole from here.
    function showGameNotFiled(text, why) {
        const share = link("share it", "#");
        share.addEventListener("click", (event) => {
            event.preventDefault();
            offerShare(text);
        });
        showNote(`This game could not be filed with the past games: ${why}.  It stays kept in `
            + "this browser; ", share, " or ",
        MarrowdeepStorage.downloadLink(text, `marrowdeep-seed-${seedOf(text)}.rec`), ".");
    }

    // ---- the past games page ----

    function describeOutcome(game) {
        return { won: "rescued the grandchildren", dead: "died", abandoned: "abandoned",
            unfinished: "unfinished, under other rules" }[game.outcome]
            ?? game.outcome;
    }

    async function showPastGames() {
        window.dispatchEvent(new Event("marrowdeep-stopped"));
        canvas.style.display = "none";
        loadingBox.style.display = "none";
        gamesBox.style.display = "block";
        const heading = document.createElement("h1");
        heading.textContent = "Past games of Marrowdeep";
        gamesBox.append(heading);
        const stored = pastGames();
        const games = stored.games.reverse();
        if (stored.skipped > 0) {
            const skipped = document.createElement("p");
            skipped.id = "skipped";
            skipped.textContent = stored.list === null
                ? "The list of past games stored in this browser cannot be read; it is left out."
                : `${stored.skipped} of the past games stored in this browser cannot be read; `
                    + `${stored.skipped === 1 ? "it is" : "they are"} left out.`;
            gamesBox.append(skipped);
        }
        if (games.length === 0) {
            gamesBox.append("No game has been finished in this browser yet.  ");
        } else {
            const table = document.createElement("table");
            const header = table.insertRow();
            for (const title of ["Ended", "Seed", "Outcome", "Level", "Turns begun", "Keys", "", "", ""]) {
                const cell = document.createElement("th");
                cell.textContent = title;
                header.append(cell);
            }
            for (const game of games) {
                const row = table.insertRow();
                const day = window.marrowdeepDailyDay?.(game.recording);
                for (const value of [game.ended?.replace("T", " ").slice(0, 16) ?? "",
                    day ? `${game.seed} (game of ${day})` : game.seed,
                    describeOutcome(game), game.level, game.turns, game.keys]) {
                    row.insertCell().textContent = String(value);
                }
                // Paused on the first frame, or on the last: how it ended.
                const watch = link("watch", "#");
                const ending = link("how it ended", "#");
                const share = link("share", "#");
                for (const anchor of [watch, ending, share]) {
                    row.insertCell().append(anchor);
                }
                shareAddress(game.recording, 0).then((address) => { watch.href = address; });
                shareAddress(game.recording, "end").then((address) => { ending.href = address; });
                shareAddress(game.recording).then((address) => { share.href = address; });
                share.addEventListener("click", (event) => {
                    event.preventDefault();
                    offerShare(game.recording);
                });
            }
            gamesBox.append(table, "A game's address can be shared.  ");
        }
        gamesBox.append(link("Back to the game", "./"));
    }

    // ---- the run ----

    window.Module = {
        canvas,
        arguments: [],
        // Only the game draws on the canvas, so locking the screen need not
        // read it back.
        screenIsReadOnly: true,
        showError,
        showSeed: (seed) => {
            seedText = `, seed ${seed}`;
            nameSeed();
        },
        onRuntimeInitialized: () => {
            // The kept game is read by the game itself, so it is filed once
            // the game is here, before the new one begins.
            if (abandonWhenRunning) {
                abandonKeptGame();
            }
            running = true;
            loadingBox.style.display = "none";
            window.dispatchEvent(new Event("marrowdeep-running"));
        },
        onAbort: (what) => {
            showError("An error has occurred:\n" + what + "\n\n'Marrowdeep' is shutting down.");
        },
        // The game's side of the keys.
        takeKey: () => heldKeys.shift() ?? null,
        heldKeys: () => heldKeys.length,
        nextInput: () => new Promise((resolve) => {
            wakeGame = resolve;
            if (heldKeys.length > 0) {
                wake();
            }
        }),
        // The game's side of keeping it.
        gameBegins: (header) => {
            if (leftBehind === null) {
                keepFrom(header, { started: new Date().toISOString(), level: 1, turns: 0 });
            } else {
                keptText = header;
                keptFacts = { started: new Date().toISOString(), level: 1, turns: 0 };
                showNote(`The game left behind could not be filed with the past games: `
                    + `${leftBehind.why}.  It stays kept in this browser, and this new game is `
                    + "not kept; ",
                MarrowdeepStorage.downloadLink(leftBehind.text,
                    `marrowdeep-seed-${seedOf(leftBehind.text)}.rec`), ".");
            }
            // A reload now resumes this game rather than starting another.
            if (window.location.search !== "") {
                window.history.replaceState(null, "", window.location.pathname);
            }
        },
        gameKey: (line) => {
            keptText += line;
            writeKept();
        },
        gameProgress: ({ level, turns }) => {
            keptFacts.level = level;
            keptFacts.turns = turns;
            writeKept();
        },
        gameEnds: ({ won, level, turns }) => {
            keptFacts.level = level;
            keptFacts.turns = turns;
            if (storage === null) {
                showGameEnded(keptText);
                return;
            }
            const why = writeKept() ? fileGame(keptText, keptFacts, won ? "won" : "dead")
                : "the browser refused to keep it";
            if (why !== "") {
                showGameNotFiled(keptText, why);
                return;
            }
            storage.removeItem(KEPT_GAME);
            storage.removeItem(KEPT_GAME_FACTS);
            keeping = false;
            showGameEnded(keptText);
        },
        savedGameRefused: (why) => {
            const text = read(KEPT_GAME);
            const aside = `${KEPT_GAME}.unplayable.${new Date().toISOString()}`;
            try {
                storage.setItem(aside, text);
                showNote(`The kept game cannot be played again (${why}); it is kept aside in this `
                    + `browser's storage as ${aside}, and a new game begins.`);
            } catch (error) {
                // The new game takes its place in storage: it can be had from here.
                showNote(`The kept game cannot be played again (${why}), nor kept aside `
                    + `(${error.message}); a new game begins.  Before it is gone, `,
                MarrowdeepStorage.downloadLink(text, "marrowdeep-unplayable.rec"), ".");
            }
        },
        savedGameOfOtherRules: (why) => {
            if (abandonKeptGame("unfinished") === "") {
                showNote(`The kept game is filed with the past games as unfinished, not resumed: ${why}.`);
            }
        },
        replayRefused: (why) => {
            showError(`This game cannot be replayed: ${why}.`);
        },
    };

    async function start() {
        const query = new URLSearchParams(window.location.search);
        const hash = window.location.hash;
        window.addEventListener("hashchange", () => window.location.reload());
        if (query.has("games")) {
            await showPastGames();
            return;
        }
        if (hash.startsWith(SHARED)) {
            const [packed, ...rest] = hash.slice(SHARED.length).split("&");
            const at = new URLSearchParams(rest.join("&")).get("at");
            try {
                Module.recording = await unpackRecording(packed);
            } catch (error) {
                showError(`This address does not hold a game that can be replayed: ${error.message}.`
                    + "\n\nAsk for the address again, whole, or play a game of your own at "
                    + `${window.location.href.replace(/[?#].*$/, "")}`);
                return;
            }
            Module.arguments = /^(\d{1,9}|end)$/.test(at ?? "") ? ["--replay", at] : ["--replay"];
            Module.replayRefused = (why) => {
                showError(`This address does not hold a game that can be replayed: ${why}.`
                    + "\n\nAsk for the address again, whole, or play a game of your own at "
                    + `${window.location.href.replace(/[?#].*$/, "")}`);
            };
        } else if (query.has("new") || query.has("seed") || query.has("daily")) {
            abandonWhenRunning = true;
            const seed = query.get("seed");
            Module.arguments = query.has("daily") ? ["--daily"] : seed === null ? [] : ["--seed", seed];
        } else {
            const kept = read(KEPT_GAME);
            if (kept !== null) {
                Module.recording = kept;
                Module.arguments = ["--resume"];
                let facts = {};
                try {
                    facts = JSON.parse(read(KEPT_GAME_FACTS) ?? "{}") ?? {};
                } catch (error) {
                    facts = {};
                }
                keepFrom(kept, facts);
            }
        }
        if (storage === null && !Module.arguments.includes("--replay")) {
            showNote("This browser keeps nothing for this page: the game will not be kept.");
        }
        playing = true;
        await loadGame();
    }

    // What the replay's controls (viewer.js) use of the page.
    window.marrowdeepPage = {
        pressKey: (code, character) => {
            if (heldKeys.length < HELD_KEYS_LIMIT) {
                heldKeys.push({ code, character });
            }
            wake();
        },
        wake,
        offerShare: (at) => offerShare(Module.recording, at),
    };

    start().catch((error) => {
        showError(`An error has occurred:\n${error.message}\n\n'Marrowdeep' is shutting down.`);
    });
})();
