// The web page in headless Chromium. It plays fixed seeds and keys, and a
// whole game to its end, and after every key compares the console with what
// marrowdeep-headless shows for the same seed and keys; compares the canvas with the desktop window's picture of
// the same game, pixel for pixel, before and after a resize; checks the page's
// own duties (keys kept from the browser, no key repeat, bursts of keys,
// full screen, the error text, the download's progress and failures); keeps,
// resumes, files and shares games; and measures the page's budgets and how
// soon a key's frame is drawn (page_key_to_frame_ms=).
//
//   node browser_test.mjs PAGE_DIR HEADLESS_RUNNER DESKTOP_PICTURES_DIR
//
// With MARROWDEEP_WEB_PICTURES naming a folder, the page's pictures (loading,
// failing, full screen, a refused address) are saved there.
//
// The desktop pictures come from desktop_pictures.sh, which plays the game of
// picture_game.json in a real window.

import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import puppeteer from "puppeteer-core";

import { keyToFrame } from "./key_to_frame.mjs";
import { startServer } from "./static_server.mjs";
import { readXwd } from "./xwd.mjs";

const [pageDir, headlessRunner, picturesDir] = process.argv.slice(2);
const PICTURE_GAME = JSON.parse(
    fs.readFileSync(new URL("./picture_game.json", import.meta.url), "utf8"));
const WHOLE_GAME = JSON.parse(
    fs.readFileSync(new URL("./whole_game.json", import.meta.url), "utf8"));

const BUDGETS = {
    gzipBytes: 250 * 1000,
    loadMilliseconds: 1000,
    turnMilliseconds: 4,
    idleShare: 0.002,
};
const IDLE_SECONDS = 30;

// Keys as the headless runner's --keys scripts write them, and the key the
// browser presses for each. A keypad digit types its digit in the browser,
// so the script gives that character too.
const BROWSER_KEYS = new Map([
    ["<SPACE>", "Space"], ["<ESC>", "Escape"], ["<RET>", "Enter"],
    ["<UP>", "ArrowUp"], ["<DOWN>", "ArrowDown"], ["<LEFT>", "ArrowLeft"], ["<RIGHT>", "ArrowRight"],
    ["<HOME>", "Home"], ["<END>", "End"], ["<PGUP>", "PageUp"], ["<PGDN>", "PageDown"],
    ["<F1>", "F1"], ["<F2>", "F2"],
    ["<256:48>", "Numpad0"], ["<257:49>", "Numpad1"], ["<258:50>", "Numpad2"], ["<259:51>", "Numpad3"],
    ["<260:52>", "Numpad4"], ["<261:53>", "Numpad5"], ["<262:54>", "Numpad6"], ["<263:55>", "Numpad7"],
    ["<264:56>", "Numpad8"], ["<265:57>", "Numpad9"],
]);

function browserKey(key) {
    if (BROWSER_KEYS.has(key)) {
        return BROWSER_KEYS.get(key);
    }
    if (key === "<<") {
        return "<";
    }
    if (key.length !== 1) {
        throw new Error(`no browser key for ${key}`);
    }
    return key;
}

// Fixed games: seed and keys, one key a string. The longest is the start of
// the automatic player's game on its seed.
const GAMES = [
    {
        name: "the title and help pages",
        seed: 11,
        keys: [
            "<F1>", "<ESC>", "?", "<SPACE>", "x", "<SPACE>", "<SPACE>", "<F1>", "<ESC>", "?",
            "<SPACE>",
        ],
    },
    {
        name: "a walk",
        seed: 3,
        keys: [
            "<SPACE>", "<SPACE>", "<LEFT>", "<UP>", "<264:56>", "<HOME>", "7", "<RIGHT>",
            "<262:54>", "<END>", "<SPACE>", "<PGDN>", "<SPACE>", "<259:51>", "j", "<DOWN>", "u",
            ".", "<261:53>", "o", "<SPACE>", "<SPACE>", "<PGUP>", "<SPACE>",
        ],
    },
    {
        name: "item choosers",
        seed: 4,
        keys: [
            "<SPACE>", "<SPACE>", "i", "<PGDN>", "<PGUP>", "<ESC>", "w", "b", "i", "c", "D",
            "<ESC>", "<F2>", "<SPACE>", "M", "<SPACE>", "a", "j",
        ],
    },
    {
        name: "a fire zap with its animation, then a descent",
        seed: 13,
        keys: [
            "<SPACE>", "<SPACE>", "<SPACE>", "i", "j", "i", "i", "<259:51>", "<SPACE>", "<SPACE>",
            "<SPACE>", "i", "g", "<263:55>", "<SPACE>", "i", "f", "<260:52>", "<263:55>",
            "<264:56>", "<260:52>", "<263:55>", "<264:56>", "<264:56>", "<264:56>", "i", "g",
            "<263:55>", "<SPACE>", "<265:57>", "<262:54>", "<262:54>", "<260:52>", "<260:52>",
            "<257:49>", "<263:55>", "<263:55>", "<263:55>", "<263:55>", "<263:55>", "<264:56>",
            "<260:52>", "<263:55>", "<263:55>", "<SPACE>", "<263:55>", "<264:56>", "<263:55>",
            "<264:56>", ">", "<SPACE>", "<SPACE>",
        ],
    },
];

function fail(message) {
    console.error(`browser test: ${message}`);
    process.exitCode = 1;
}

// ---- the headless runner ----

// Two runs at a time (the machine is shared); they go on while the browser
// plays the next game.
let runsGoing = 0;
const runsWaiting = [];

async function headlessFrame(seed, keys) {
    if (runsGoing >= 2) {
        await new Promise((resolve) => runsWaiting.push(resolve));
    }
    ++runsGoing;
    try {
        return await runHeadless(seed, keys);
    } finally {
        --runsGoing;
        runsWaiting.shift()?.();
    }
}

function runHeadless(seed, keys) {
    return runHeadlessFor(["--seed", String(seed), "--keys", keys.join(""), "--format", "json"])
        .then((output) => JSON.parse(output));
}

// The runner's standard output for these arguments.
function runHeadlessFor(args) {
    return runHeadlessWithSummary(args).then(({ output }) => output);
}

// The runner's standard output, and the summary it ends with on standard
// error.
function runHeadlessWithSummary(args) {
    return new Promise((resolve, reject) => {
        const child = spawn(headlessRunner, args);
        let output = "";
        let errors = "";
        child.stdout.on("data", (chunk) => { output += chunk; });
        child.stderr.on("data", (chunk) => { errors += chunk; });
        child.on("close", (code) => {
            if (code !== 0) {
                reject(new Error(`marrowdeep-headless ${args.map((arg) => `'${arg}'`).join(" ")} `
                    + `ended with ${code}: ${errors}`));
            } else {
                resolve({ output, summary: JSON.parse(errors.trim().split("\n").pop()) });
            }
        });
    });
}

// ---- the page ----

// beforeLoad, if given, runs in the page before any of its own scripts.
async function openGame(browser, url, seed, viewport, beforeLoad = null) {
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
    if (beforeLoad !== null) {
        await page.evaluateOnNewDocument(beforeLoad);
    }
    await page.goto(`${url}?seed=${seed}`);
    await ready(page);
    return page;
}

// The game is running and has played every key pressed.
async function ready(page) {
    await page.waitForFunction(
        () => typeof Module !== "undefined" && Module.calledRun && !Module._webInputWaiting(),
        { polling: 10, timeout: 20000 });
}

async function frameOf(page) {
    return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._webFrameJson())));
}

// Every key pressed so far has been played and drawn. The game keeps one
// key between two frames, as on the desktop, so keys wait for this.
async function settle(page) {
    await page.evaluate(() => new Promise((resolve) => {
        const check = () => (Module._webInputWaiting() ? setTimeout(check, 5) : resolve());
        check();
    }));
}

async function press(page, key) {
    await page.keyboard.press(browserKey(key));
    await settle(page);
}

function firstDifference(browserFrame, headless) {
    for (let row = 0; row < headless.cells.length; ++row) {
        if (JSON.stringify(browserFrame.cells[row]) !== JSON.stringify(headless.cells[row])) {
            return `row ${row}:\n  browser  |${browserFrame.rows[row]}|\n  headless |${headless.rows[row]}|`;
        }
    }
    return null;
}

// Plays the game in the page; the promise it returns compares the frames
// with the headless runner's.
async function playAndCompare(browser, url, game) {
    const page = await openGame(browser, url, game.seed, { width: 800, height: 600 });
    const frames = [await frameOf(page)];
    for (const key of game.keys) {
        await press(page, key);
        frames.push(await frameOf(page));
    }
    await page.close();
    return Promise.all(frames.map((_, count) => headlessFrame(game.seed, game.keys.slice(0, count))))
        .then((expected) => {
            for (let count = 0; count < frames.length; ++count) {
                const difference = firstDifference(frames[count], expected[count]);
                if (difference !== null) {
                    const after = count === 0 ? "the first frame"
                        : `key ${count} (${game.keys[count - 1]})`;
                    fail(`${game.name}, seed ${game.seed}: after ${after} the page differs from `
                        + `marrowdeep-headless in ${difference}`);
                    return;
                }
            }
            console.log(`${game.name}: seed ${game.seed}, ${game.keys.length} keys, `
                + "every frame as marrowdeep-headless shows it");
        });
}

// A key script as the runner reads it, a key a string: "<<" is "<", a name
// or number in angle brackets one key, any other character itself.
function scriptKeys(script) {
    return script.match(/<<|<[^<>]+>|[^<]/g) ?? [];
}

// The runner's --frame-hashes: FNV-1a over every cell's glyph and colours.
function frameHash(frame) {
    const PRIME = 1099511628211n;
    const MASK = (1n << 64n) - 1n;
    let hash = 14695981039346656037n;
    for (const row of frame.cells) {
        for (const cell of row) {
            for (const value of cell) {
                hash = ((hash ^ BigInt(value & 0xff)) * PRIME) & MASK;
            }
        }
    }
    return hash.toString(16).padStart(16, "0");
}

// The whole of a won game, frame by frame, against one run of the runner.
async function playWholeGame(browser, url) {
    const keys = scriptKeys(WHOLE_GAME.keys);
    const run = runHeadlessWithSummary(["--seed", String(WHOLE_GAME.seed), "--keys",
        WHOLE_GAME.keys, "--frame-hashes"]);
    const expected = run.then(({ output }) => output.trim().split("\n"));
    const page = await openGame(browser, url, WHOLE_GAME.seed, { width: 800, height: 600 });
    const hashes = [frameHash(await frameOf(page))];
    for (const key of keys) {
        await press(page, key);
        hashes.push(frameHash(await frameOf(page)));
    }
    const last = await frameOf(page);
    await savePicture(page, "game-won.png");
    await page.close();
    const runner = await expected;
    if (runner.length !== hashes.length) {
        fail(`the whole game: the page drew ${hashes.length} frames, marrowdeep-headless `
            + `${runner.length}`);
        return;
    }
    const differing = hashes.findIndex((hash, count) => hash !== runner[count]);
    if (differing >= 0) {
        const after = differing === 0 ? "the first frame" : `key ${differing} (${keys[differing - 1]})`;
        fail(`the whole game, seed ${WHOLE_GAME.seed}: after ${after} the page differs from `
            + "marrowdeep-headless");
    } else if (!last.rows[0].startsWith("THE END")) {
        fail(`the whole game, seed ${WHOLE_GAME.seed}: it ends on "${last.rows[0].trim()}", `
            + "not on the page of a game won");
    } else {
        console.log(`a whole game won: seed ${WHOLE_GAME.seed}, ${keys.length} keys, `
            + "every frame as marrowdeep-headless shows it");
    }
    return { hashes: runner, summary: (await run).summary, keys: keys.length };
}

// ---- the desktop pictures ----

async function canvasPicture(page) {
    const picture = await page.evaluate(() => {
        const canvas = document.getElementById("canvas");
        const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = "";
        for (let i = 0; i < data.length; i += 0x8000) {
            binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        }
        return { width: canvas.width, height: canvas.height, rgba: btoa(binary) };
    });
    return { ...picture, rgba: Buffer.from(picture.rgba, "base64") };
}

function comparePictures(label, canvas, desktop) {
    if (canvas.width !== desktop.width || canvas.height !== desktop.height) {
        fail(`${label}: the canvas is ${canvas.width} x ${canvas.height}, the desktop window `
            + `${desktop.width} x ${desktop.height}`);
        return;
    }
    let differing = 0;
    let first = null;
    for (let i = 0; i < desktop.width * desktop.height; ++i) {
        const ours = canvas.rgba.subarray(i * 4, i * 4 + 3);
        const theirs = desktop.rgb.subarray(i * 3, i * 3 + 3);
        if (ours[0] !== theirs[0] || ours[1] !== theirs[1] || ours[2] !== theirs[2]) {
            ++differing;
            if (first === null) {
                first = `(${i % desktop.width}, ${Math.floor(i / desktop.width)}): canvas `
                    + `${ours.join(",")}, desktop ${theirs.join(",")}`;
            }
        }
    }
    if (differing > 0) {
        fail(`${label}: ${differing} pixels differ from the desktop window's, first at ${first}`);
    } else {
        console.log(`${label}: the canvas is the desktop window's picture, pixel for pixel `
            + `(${desktop.width} x ${desktop.height})`);
    }
}

async function compareWithDesktop(browser, url) {
    const [first, resized] = PICTURE_GAME.sizes;
    const page = await openGame(browser, url, PICTURE_GAME.seed, first);
    for (const [key] of PICTURE_GAME.keys) {
        await press(page, key);
    }
    comparePictures(`seed ${PICTURE_GAME.seed} at ${first.width} x ${first.height}`,
        await canvasPicture(page), readXwd(path.join(picturesDir, "first.xwd")));
    const cells = await frameOf(page);
    // The desktop window is resized the same way; the picture keeps its shape.
    await page.setViewport({ ...resized, deviceScaleFactor: 1 });
    await page.waitForFunction((width, height) => {
        const canvas = document.getElementById("canvas");
        return canvas.width === width && canvas.height === height && !Module._webInputWaiting();
    }, { polling: 10, timeout: 10000 }, resized.width, resized.height);
    // A resize redraws in two frames: the font, then the cells.
    await new Promise((resolve) => setTimeout(resolve, 200));
    comparePictures(`the same after a resize to ${resized.width} x ${resized.height}`,
        await canvasPicture(page), readXwd(path.join(picturesDir, "resized.xwd")));
    if (JSON.stringify((await frameOf(page)).cells) !== JSON.stringify(cells.cells)) {
        fail("a resize changed the console");
    }
    await page.close();
}

// ---- what the page itself must do ----

async function checkPageDuties(browser, url) {
    // Here the player can walk four steps to the right.
    const seed = 8;
    const page = await openGame(browser, url, seed, { width: 800, height: 600 });
    await page.evaluate(() => { window.samePage = true; });
    // F5 and Backspace reach the game, not the browser.
    await press(page, "<SPACE>");
    await press(page, "<SPACE>");
    await page.keyboard.press("F5");
    await page.keyboard.press("Backspace");
    await settle(page);
    await new Promise((resolve) => setTimeout(resolve, 300));
    if (!(await page.evaluate(() => window.samePage === true))) {
        fail("F5 or Backspace reached the browser and left the page");
        return;
    }
    // A key held down is one key press, as on the desktop.
    await page.keyboard.down("ArrowRight");
    await page.keyboard.down("ArrowRight");
    await page.keyboard.down("ArrowRight");
    await page.keyboard.up("ArrowRight");
    await settle(page);
    const keys = ["<SPACE>", "<SPACE>", "<286>", "<8:8>", "<RIGHT>"];
    const difference = firstDifference(await frameOf(page), await headlessFrame(seed, keys));
    if (difference !== null) {
        fail(`F5, Backspace and a held arrow did not reach the game as ${keys.join("")}: `
            + difference);
    } else {
        console.log("page keys: F5 and Backspace stay in the page, a held key does not repeat");
    }
    await page.close();

    // The title names the seed played: the address's, or the clock's.
    const titles = [];
    for (const address of [`${url}?seed=${seed}`, `${url}?new`]) {
        const titled = await browser.newPage();
        const openedAt = Math.floor(Date.now() / 1000);
        await titled.goto(address);
        await titled.waitForFunction(() => document.title !== "Marrowdeep",
            { polling: 10, timeout: 20000 });
        titles.push({ title: await titled.evaluate(() => document.title), openedAt });
        await titled.close();
    }
    const clockSeed = Number(/^Marrowdeep, seed (\d+)$/.exec(titles[1].title)?.[1]);
    if (titles[0].title !== `Marrowdeep, seed ${seed}`) {
        fail(`the page for ?seed=${seed} is titled "${titles[0].title}"`);
    } else if (!(Math.abs(clockSeed - titles[1].openedAt) <= 60)) {
        fail(`the page for ?new is titled "${titles[1].title}", not with the clock's seed `
            + `near ${titles[1].openedAt}`);
    } else {
        console.log("page title: names the seed of ?seed=N, and for ?new the clock's");
    }

    // A bad seed ends in the fatal error text, shown in the page.
    const bad = await browser.newPage();
    await bad.goto(`${url}?seed=forty-two`);
    await bad.waitForFunction(() => document.getElementById("error").textContent !== "",
        { polling: 10, timeout: 20000 });
    const text = await bad.evaluate(() => document.getElementById("error").textContent);
    const expectedText = "An error has occurred:\nthe seed must be a number from 0 to 4294967295"
        + "\n\n'Marrowdeep' is shutting down.";
    if (text !== expectedText) {
        fail(`the page shows ${JSON.stringify(text)} for a bad seed`);
    } else {
        console.log("page error: a bad seed shows the fatal error text in the page");
    }
    await bad.close();
}

// ---- keys in bursts and full screen ----

const PICTURES = process.env.MARROWDEEP_WEB_PICTURES || null;

async function savePicture(page, name) {
    if (PICTURES !== null) {
        fs.mkdirSync(PICTURES, { recursive: true });
        await page.screenshot({ path: path.join(PICTURES, name) });
    }
}

// Keys pressed closer together than a frame (20 ms), all sent before the
// first reaches the page: each reaches the game, in order. Held keys are
// distinct, or the browser would take the second press for a repeat.
const KEY_BURSTS = [
    { name: "i then k", seed: 4, opening: ["<SPACE>", "<SPACE>"], burst: ["i", "k"] },
    {
        name: "six moves",
        seed: 3,
        opening: ["<SPACE>", "<SPACE>"],
        burst: ["<LEFT>", "<UP>", "<RIGHT>", "<DOWN>", "<HOME>", "<END>"],
    },
];

async function checkKeyBursts(browser, url) {
    for (const burst of KEY_BURSTS) {
        const page = await browser.newPage();
        page.on("pageerror", (error) => fail(`page error: ${error.message}`));
        // Before the page's own listener, which keeps keys to itself.
        await page.evaluateOnNewDocument(() => {
            window.keyTimes = [];
            window.addEventListener("keydown", (event) => window.keyTimes.push(event.timeStamp), true);
        });
        await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
        await page.goto(`${url}?seed=${burst.seed}`);
        await ready(page);
        for (const key of burst.opening) {
            await press(page, key);
        }
        await page.evaluate(() => { window.keyTimes = []; });
        await Promise.all(burst.burst.map((key) => page.keyboard.press(browserKey(key))));
        await settle(page);
        const times = await page.evaluate(() => window.keyTimes);
        const keys = [...burst.opening, ...burst.burst];
        const difference = firstDifference(await frameOf(page), await headlessFrame(burst.seed, keys));
        if (difference !== null) {
            fail(`a burst of keys (${burst.name}) did not reach the game as ${keys.join("")}: `
                + difference);
        } else {
            console.log(`a burst of keys (${burst.name}): ${times.length} keys pressed within `
                + `${(times.at(-1) - times[0]).toFixed(1)} ms (a frame is 20 ms), every one `
                + "reached the game, in order");
        }
        await page.close();
    }
}

// F11 and Alt+Return toggle full screen; neither reaches the game (the Alt
// key alone does, as on the desktop), and the picture keeps its shape.
async function checkFullScreen(browser, url) {
    const seed = 8;
    const page = await openGame(browser, url, seed, { width: 800, height: 600 });
    await press(page, "<SPACE>");
    await page.keyboard.press("F11");
    await page.waitForFunction(() => document.fullscreenElement !== null,
        { polling: 10, timeout: 10000 });
    await page.waitForFunction(() => {
        const canvas = document.getElementById("canvas");
        return canvas.width === Math.round(window.innerWidth * devicePixelRatio)
            && canvas.height === Math.round(window.innerHeight * devicePixelRatio)
            && !Module._webInputWaiting();
    }, { polling: 10, timeout: 10000 });
    await sleep(200);
    await press(page, "<SPACE>");
    const shape = await page.evaluate(() => {
        // The lit part of the canvas, and the canvas's size on the page.
        const canvas = document.getElementById("canvas");
        const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        let left = canvas.width, right = -1, top = canvas.height, bottom = -1;
        for (let y = 0; y < canvas.height; ++y) {
            for (let x = 0; x < canvas.width; ++x) {
                const i = (y * canvas.width + x) * 4;
                if (data[i] + data[i + 1] + data[i + 2] > 0) {
                    left = Math.min(left, x); right = Math.max(right, x);
                    top = Math.min(top, y); bottom = Math.max(bottom, y);
                }
            }
        }
        const box = canvas.getBoundingClientRect();
        return {
            width: canvas.width, height: canvas.height, left, right, top, bottom,
            shownWidth: Math.round(box.width * devicePixelRatio),
            shownHeight: Math.round(box.height * devicePixelRatio),
        };
    });
    await savePicture(page, "full-screen.png");
    await page.keyboard.down("Alt");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Alt");
    await page.waitForFunction(() => document.fullscreenElement === null,
        { polling: 10, timeout: 10000 });
    await settle(page);
    const keys = ["<SPACE>", "<SPACE>", "<LALT>"];
    const difference = firstDifference(await frameOf(page), await headlessFrame(seed, keys));
    // The canvas is shown at its own size, not stretched, and what the game
    // drew lies within the console's place: 56 x 40 square cells, centred.
    const cell = Math.min(shape.width / 56, shape.height / 40);
    const console_ = {
        left: (shape.width - 56 * cell) / 2, top: (shape.height - 40 * cell) / 2,
        right: (shape.width + 56 * cell) / 2, bottom: (shape.height + 40 * cell) / 2,
    };
    if (difference !== null) {
        fail(`F11 or Alt+Return reached the game: ${difference}`);
    } else if (shape.shownWidth !== shape.width || shape.shownHeight !== shape.height
        || shape.right < shape.left || shape.left < console_.left - 1
        || shape.right > console_.right + 1 || shape.top < console_.top - 1
        || shape.bottom > console_.bottom + 1) {
        fail(`in full screen the canvas is ${shape.width} x ${shape.height} shown at `
            + `${shape.shownWidth} x ${shape.shownHeight}, and the game drew from `
            + `(${shape.left}, ${shape.top}) to (${shape.right}, ${shape.bottom}), not within `
            + `56 x 40 cells of ${cell.toFixed(1)} pixels in the middle`);
    } else {
        console.log(`full screen: F11 and Alt+Return toggle it without reaching the game; at `
            + `${shape.width} x ${shape.height} the game keeps to 56 x 40 square cells in the middle`);
    }
    await page.close();
}

// ---- the download ----

async function errorText(page) {
    await page.waitForFunction(() => document.getElementById("error").textContent !== "",
        { polling: 10, timeout: 20000 });
    return page.evaluate(() => document.getElementById("error").textContent);
}

// A slow download shows its progress; a refused file, and a page opened
// from disk, say plainly that the game could not be loaded and why.
async function checkLoading(browser, url, pageDir) {
    const slow = await browser.newPage();
    slow.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await slow.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    await slow.setCacheEnabled(false);
    const network = await slow.createCDPSession();
    await network.send("Network.enable");
    await network.send("Network.emulateNetworkConditions",
        { offline: false, latency: 20, downloadThroughput: 50 * 1000, uploadThroughput: -1 });
    await slow.goto(`${url}?new`, { waitUntil: "domcontentloaded" });
    await slow.waitForFunction(() => {
        const match = /Loading Marrowdeep: (\d+) of (\d+) KB/.exec(
            document.querySelector("#loading .text").textContent);
        return match !== null && Number(match[1]) > 0 && Number(match[1]) < Number(match[2]) / 2;
    }, { polling: 10, timeout: 20000 });
    const shown = await slow.evaluate(() => ({
        text: document.querySelector("#loading .text").textContent,
        bar: document.querySelector("#loading .done").style.width,
    }));
    await savePicture(slow, "loading.png");
    await ready(slow);
    const gone = await slow.evaluate(() => getComputedStyle(document.getElementById("loading")).display);
    if (gone !== "none") {
        fail("the download's progress stays on the page once the game runs");
    } else {
        console.log(`loading: the page shows "${shown.text}" with its bar at ${shown.bar}, `
            + "and then the game");
    }
    await slow.close();

    const REFUSALS = [
        { file: "marrowdeep.wasm", how: "not found", reason: "the server answered 404" },
        { file: "marrowdeep.js", how: "refused", reason: "the connection failed" },
        { file: "marrowdeep.data", how: "refused", reason: "the connection failed" },
    ];
    for (const refusal of REFUSALS) {
        const page = await browser.newPage();
        await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
        await page.setRequestInterception(true);
        page.on("request", (request) => {
            if (!request.url().endsWith(`/${refusal.file}`)) {
                request.continue();
            } else if (refusal.how === "not found") {
                request.respond({ status: 404, contentType: "text/plain", body: "" });
            } else {
                request.abort();
            }
        });
        await page.goto(`${url}?new`);
        const text = await errorText(page);
        const expected = `Marrowdeep could not be loaded.\n\n${refusal.file} could not be `
            + `downloaded: ${refusal.reason}`;
        if (!text.startsWith(expected)) {
            fail(`with ${refusal.file} ${refusal.how}, the page says ${JSON.stringify(text)}`);
        } else {
            console.log(`loading: with ${refusal.file} ${refusal.how}, the page says so`);
        }
        if (refusal.how === "not found") {
            await savePicture(page, "load-failed.png");
        }
        await page.close();
    }

    const fromDisk = await browser.newPage();
    await fromDisk.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    await fromDisk.goto(`file://${path.resolve(pageDir)}/index.html`);
    const text = await errorText(fromDisk);
    if (!text.includes("opened from a file on disk")
        || !text.includes(`python3 -m http.server --bind 127.0.0.1 --directory '${path.resolve(pageDir)}/' 8000`)) {
        fail(`opened from disk, the page says ${JSON.stringify(text)}`);
    } else {
        console.log("loading: opened from disk, the page says the folder must be served, and how");
    }
    await savePicture(fromDisk, "opened-from-disk.png");
    await fromDisk.close();
}

// ---- the game kept, resumed, filed and shared ----

// A reload mid-game, and a new tab opened on the plain address, resume the
// game on the frame of its last key.
async function checkResume(browser, url) {
    const game = GAMES[1];
    const half = Math.floor(game.keys.length / 2);
    const page = await openGame(browser, url, game.seed, { width: 800, height: 600 });
    for (const key of game.keys.slice(0, half)) {
        await press(page, key);
    }
    await page.reload();
    await ready(page);
    const resumed = firstDifference(await frameOf(page),
        await headlessFrame(game.seed, game.keys.slice(0, half)));
    const title = await page.evaluate(() => document.title);
    await savePicture(page, "resumed-after-reload.png");
    for (const key of game.keys.slice(half)) {
        await press(page, key);
    }
    await page.close();
    const reopened = await browser.newPage();
    await reopened.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    await reopened.goto(url);
    await ready(reopened);
    const again = firstDifference(await frameOf(reopened), await headlessFrame(game.seed, game.keys));
    await reopened.close();
    if (resumed !== null) {
        fail(`a reload after ${half} keys of seed ${game.seed} does not resume the game: ${resumed}`);
    } else if (title !== `Marrowdeep, seed ${game.seed}`) {
        fail(`the resumed game is titled "${title}"`);
    } else if (again !== null) {
        fail(`a tab opened again after the whole of seed ${game.seed} does not resume it: ${again}`);
    } else {
        console.log(`resume: a reload after ${half} keys, and a tab opened again after `
            + `${game.keys.length}, show the game's frame as marrowdeep-headless does`);
    }
}

// Two tabs on one kept game: the newer keeps it, the older is told and
// writes nothing more. A kept game the game cannot play is set aside, not
// lost, and a new game begins.
async function checkKeptGameFaults(browser, url) {
    const seed = 3;
    const older = await openGame(browser, url, seed, { width: 800, height: 600 });
    await press(older, "<SPACE>");
    await press(older, "<SPACE>");
    const newer = await browser.newPage();
    await newer.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    await newer.goto(url);
    await ready(newer);
    await press(newer, "<LEFT>");
    await press(older, "<UP>");
    const told = await older.evaluate(() => document.getElementById("note").textContent);
    await newer.reload();
    await ready(newer);
    const kept = firstDifference(await frameOf(newer),
        await headlessFrame(seed, ["<SPACE>", "<SPACE>", "<LEFT>"]));
    await older.close();
    if (!told.startsWith("This game is no longer being kept: it was opened in another tab")) {
        fail(`the older of two tabs on one game says ${JSON.stringify(told)}`);
    } else if (kept !== null) {
        fail(`a key in the older of two tabs reached the newer one's kept game: ${kept}`);
    } else {
        console.log("two tabs: the newer keeps the game, the older says it no longer does");
    }

    const damaged = "marrowdeep recording 1\nseed 3\n<SPACE>\n<no such key>\n";
    await newer.evaluate((text) => localStorage.setItem("marrowdeep.game", text), damaged);
    await newer.reload();
    await ready(newer);
    const after = await newer.evaluate(() => ({
        title: document.title,
        aside: Object.keys(localStorage).filter((key) => key.startsWith("marrowdeep.game.unplayable."))
            .map((key) => localStorage.getItem(key)),
        kept: localStorage.getItem("marrowdeep.game"),
        note: document.getElementById("note").textContent,
    }));
    await newer.close();
    if (!after.aside.includes(damaged) || !/^marrowdeep recording \d+\n/.test(after.kept ?? "")
        || !after.note.startsWith("The kept game cannot be played again (line 4:")
        || after.kept.includes("<no such key>") || !/^Marrowdeep, seed \d+$/.test(after.title)) {
        fail(`a kept game that cannot be played leaves ${JSON.stringify(after)}`);
    } else {
        console.log("a kept game that cannot be played is set aside whole, and a new game begins");
    }

    // A kept game from before recordings named their rules is never played
    // as if it were this version's: it is filed unfinished.
    const older_ = "marrowdeep recording 1\nseed 3\n<SPACE>\n";
    const page = await browser.newPage();
    await page.goto(`${url}?games`);
    await page.evaluate((text) => localStorage.setItem("marrowdeep.game", text), older_);
    await page.goto(url);
    await ready(page);
    const filed = await page.evaluate(() => ({
        last: JSON.parse(localStorage.getItem("marrowdeep.games")).at(-1),
        kept: localStorage.getItem("marrowdeep.game"),
    }));
    await page.close();
    if (filed.last.recording !== older_ || filed.last.outcome !== "unfinished"
        || filed.last.seed !== 3 || filed.last.keys !== 1 || filed.kept === older_) {
        fail(`a kept game of other rules leaves ${JSON.stringify(filed)}`);
    } else {
        console.log("a kept game of other rules is filed unfinished, and a new game begins");
    }

    // ?new files the kept game as abandoned, with the seed and keys that the
    // game's own reader finds in it (a last line cut short left out).
    const left = "marrowdeep recording 1\nseed 5\n6\n<SPACE>\n<SPA";
    const fresh = await browser.newPage();
    await fresh.goto(`${url}?games`);
    await fresh.evaluate((text) => localStorage.setItem("marrowdeep.game", text), left);
    await fresh.goto(`${url}?new`);
    await ready(fresh);
    const abandoned = await fresh.evaluate(
        () => JSON.parse(localStorage.getItem("marrowdeep.games")).at(-1));
    await fresh.close();
    if (abandoned.recording !== left || abandoned.outcome !== "abandoned" || abandoned.seed !== 5
        || abandoned.keys !== 2) {
        fail(`?new files the kept game as ${JSON.stringify(abandoned)}`);
    } else {
        console.log("?new files the kept game as abandoned, its seed and keys as the game reads them");
    }
}

// The browser's storage refuses the past games, as a full one would.
async function pastGamesFull(page) {
    await page.evaluateOnNewDocument(() => {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
            if (key === "marrowdeep.games") {
                throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
            }
            return setItem.call(this, key, value);
        };
    });
}

// A game that ends while the browser's storage is full stays kept, and the
// page says so with its share address and its recording to download; past
// games stored damaged are left out of ?games with a note, never an error.
async function checkStorageFaults(browser, url) {
    const keys = scriptKeys(WHOLE_GAME.keys).map((key) => (key === " " ? "<SPACE>" : key));
    const header = `marrowdeep recording 2\nrules 1\nstarted 2026-12-17T00:37:22Z\nseed ${WHOLE_GAME.seed}\n`;
    const allButLast = header + keys.slice(0, -1).map((key) => `${key}\n`).join("");
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    await pastGamesFull(page);
    await page.goto(`${url}?games`);
    await page.evaluate((text) => {
        localStorage.removeItem("marrowdeep.games");
        localStorage.setItem("marrowdeep.game", text);
    }, allButLast);
    await page.goto(url);
    await ready(page);
    await press(page, keys.at(-1));
    const full = await page.evaluate(() => ({
        note: document.getElementById("note").textContent,
        download: document.querySelector("#note a[download]")?.href ?? "",
        kept: localStorage.getItem("marrowdeep.game"),
        games: localStorage.getItem("marrowdeep.games"),
    }));
    await page.close();
    if (!full.note.startsWith("This game could not be filed with the past games: the browser "
        + "refused to store it") || !full.note.includes("share it or download its recording")
        || !full.download.startsWith("blob:") || full.kept !== `${allButLast}${keys.at(-1)}\n`
        || full.games !== null) {
        fail(`a game that ends with the storage full leaves ${JSON.stringify(full)}`);
    } else {
        console.log("storage full: the game that ended stays kept, and the page offers its "
            + "address and recording");
    }

    // A new game asked for beside a kept one that cannot be filed away must
    // not take its place.
    const again = await browser.newPage();
    again.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await pastGamesFull(again);
    await again.goto(`${url}?games`);
    await again.evaluate((text) => localStorage.setItem("marrowdeep.game", text), allButLast);
    await again.goto(`${url}?new`);
    await ready(again);
    await press(again, " ");
    const abandoned = await again.evaluate(() => ({
        note: document.getElementById("note").textContent,
        kept: localStorage.getItem("marrowdeep.game"),
    }));
    await again.close();
    if (!abandoned.note.startsWith("The game left behind could not be filed with the past "
        + "games: the browser refused to store it") || abandoned.kept !== allButLast) {
        fail(`a new game beside a kept one that cannot be filed leaves ${JSON.stringify(abandoned)}`);
    } else {
        console.log("storage full: a new game leaves the kept one it cannot file where it was");
    }

    const list = await browser.newPage();
    list.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await list.goto(`${url}?games`);
    await list.evaluate((text) => localStorage.setItem("marrowdeep.games", JSON.stringify([null, 5,
        { ended: 7 }, { seed: 3, started: null, ended: "2026-12-17T00:40:00.000Z", outcome: "dead",
            level: 2, turns: 40, keys: 1, recording: text }])), header);
    await list.reload();
    const shown = await list.evaluate(() => ({
        skipped: document.getElementById("skipped")?.textContent ?? "",
        rows: document.querySelectorAll("#games tr").length - 1,
        error: document.getElementById("error").textContent,
    }));
    await list.close();
    if (shown.skipped !== "3 of the past games stored in this browser cannot be read; they are "
        + "left out." || shown.rows !== 1 || shown.error !== "") {
        fail(`damaged past games show ${JSON.stringify(shown)}`);
    } else {
        console.log("damaged past games: the one readable game is listed, the others skipped with a note");
    }
}

// The won game is in the past games with its seed, outcome, level and
// turns, and its replay address replays it in any copy of the page.
async function checkPastGames(browser, url, won) {
    const list = await browser.newPage();
    await list.goto(`${url}?games`);
    await list.waitForFunction(() => [...document.querySelectorAll("#games tr a")]
        .every((anchor) => anchor.href.includes("#game=")) && document.querySelector("#games tr a"),
    { polling: 10, timeout: 20000 });
    await savePicture(list, "past-games.png");
    const rows = await list.evaluate(() => [...document.querySelectorAll("#games tr")].slice(1)
        .map((row) => ({
            cells: [...row.cells].map((cell) => cell.textContent),
            replay: row.querySelector("a").href,
            ending: [...row.querySelectorAll("a")].find((anchor) => anchor.textContent === "how it ended")
                ?.href,
        })));
    await list.close();
    const row = rows.find((each) => each.cells[1] === String(WHOLE_GAME.seed)
        && each.cells[2] === "rescued the grandchildren");
    const expected = [String(WHOLE_GAME.seed), "rescued the grandchildren",
        String(won.summary.depth), String(won.summary.turns), String(won.keys)];
    if (row === undefined || JSON.stringify(row.cells.slice(1, 6)) !== JSON.stringify(expected)) {
        fail(`the past games do not list the won game as ${expected.join(", ")}: `
            + JSON.stringify(rows.map((each) => each.cells)));
        return;
    }
    console.log(`past games: the won game is listed (${expected.join(", ")}); its address is `
        + `${row.replay.length} characters, ${row.replay.length - row.replay.indexOf("#")} of them `
        + "the recording");

    // "how it ended" opens paused on the last frame.
    const ending = await browser.newPage();
    ending.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await ending.goto(row.ending);
    await ready(ending);
    if (frameHash(await frameOf(ending)) !== won.hashes.at(-1)) {
        fail("the won game's \"how it ended\" does not open on its last frame");
    }
    await ending.close();

    // "watch" opens paused on the first frame; played at full speed, the
    // viewer's + keys climbing the ladder.
    const replay = await browser.newPage();
    replay.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await replay.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    await replay.goto(row.replay);
    await ready(replay);
    if (frameHash(await frameOf(replay)) !== won.hashes[0]) {
        fail("the won game's \"watch\" does not open on its first frame");
    }
    await press(replay, "<SPACE>");
    for (let step = 0; step < 6; ++step) {
        await press(replay, "+");
    }
    await replay.waitForFunction(() => document.title.includes("replay over"),
        { polling: 50, timeout: 60000 });
    const last = frameHash(await frameOf(replay));
    await replay.close();
    if (last !== won.hashes.at(-1)) {
        fail("the won game's replay address does not end on the won game's last frame");
    } else {
        console.log("shared address: replays the won game to its last frame");
    }
    return row.replay.replace(/&at=.*$/, "");
}

// The viewer in the page: opened at a key, moved by its keys, its buttons
// and its timeline, it lands each time on the very frame the game showed
// there (the frames of the won game, which marrowdeep-headless showed too).
async function checkViewer(browser, url, address, won) {
    const whole = address;
    const middle = Math.floor(won.keys / 2);
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await page.setViewport({ width: 900, height: 700, deviceScaleFactor: 1 });
    await page.goto(`${whole}&at=${middle}`);
    await ready(page);
    await page.waitForSelector("#viewer input[type=range]");
    const position = () => page.evaluate(() => Number(document.querySelector("#viewer input").value));
    const landed = async (how) => {
        await page.waitForFunction(() => !Module._webInputWaiting(), { polling: 10, timeout: 20000 });
        const at = await position();
        if (frameHash(await frameOf(page)) !== won.hashes[at]) {
            fail(`the viewer, ${how}: the frame at key ${at} is not the one the game showed there`);
            return false;
        }
        return true;
    };
    let good = await landed(`opened with &at=${middle}`) && (await position()) === middle;
    await savePicture(page, "viewer-paused.png");
    // Where each key lands, where it is known without the game's turns.
    const moves = [["<LEFT>", middle - 1], ["<LEFT>", middle - 2], ["<RIGHT>", middle - 1],
        ["<UP>", null], ["<DOWN>", null], ["<DOWN>", null], ["<PGDN>", null], ["<PGUP>", null],
        ["<END>", won.keys], ["<HOME>", 0], ["<PGDN>", null], ["1", null], ["2", null], ["<RET>", null]];
    let before = await position();
    for (const [key, lands] of moves) {
        await press(page, key);
        good = await landed(`after ${key}`) && good;
        const at = await position();
        if ((lands !== null && at !== lands) || (lands === null && /^<(UP|DOWN|PG..)>$/.test(key) && at === before)) {
            fail(`the viewer: ${key} from key ${before} went to key ${at}`
                + (lands === null ? "" : `, not ${lands}`));
            good = false;
        }
        before = at;
    }
    const title = await page.title();
    if (!title.includes(`key ${before} of ${won.keys}, turn `)) {
        fail(`the viewer: the title does not say where it stands: ${title}`);
        good = false;
    }
    // The controls: real buttons and a slider, each with a name.
    const names = await page.evaluate(() => [...document.querySelectorAll("#viewer button, #viewer input")]
        .map((control) => control.getAttribute("aria-label")));
    for (const name of ["Step back one key", "Play", "Step forward one key", "Slower", "Faster",
        "Timeline, by key"]) {
        if (!names.includes(name)) {
            fail(`the viewer has no control named "${name}": ${JSON.stringify(names)}`);
            good = false;
        }
    }
    const marks = await page.evaluate(() => document.querySelectorAll("#viewer .mark").length);
    before = await position();
    await page.click("#viewer button[aria-label='Step forward one key']");
    await page.waitForFunction((was) => Number(document.querySelector("#viewer input").value) === was + 1,
        { polling: 10, timeout: 20000 }, before);
    good = await landed("by its button") && good;
    // Dragged along the timeline, to and fro.
    for (const target of [won.keys - 3, 7, Math.floor(won.keys / 3)]) {
        await page.evaluate((value) => {
            const slider = document.querySelector("#viewer input");
            slider.value = String(value);
            slider.dispatchEvent(new Event("input"));
        }, target);
        await page.waitForFunction((value) => document.title.includes(`key ${value} of`)
            && !Module._webInputWaiting(), { polling: 10, timeout: 20000 }, target);
        good = await landed(`dragged to key ${target}`) && good;
    }
    await page.close();
    if (good) {
        console.log(`viewer: every move lands on the game's frame (opened at key ${middle} of `
            + `${won.keys}, ${marks} marks on the timeline)`);
    }
}

// ?daily plays the game of the day: the seed of today's UTC date by the
// documented formula, (days since 1970-01-01 * 2654435761) mod 2^32.
async function checkDailyGame(browser, url) {
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail(`page error: ${error.message}`));
    const days = BigInt(Math.floor(Date.now() / (24 * 60 * 60 * 1000)));
    await page.goto(`${url}?daily`);
    await ready(page);
    const seed = (days * 2654435761n) % 4294967296n;
    const title = await page.title();
    await page.close();
    if (!title.endsWith(`, seed ${seed}`)) {
        fail(`?daily does not play the seed of the day, ${seed}: the title is "${title}"`);
    } else {
        console.log(`the game of the day: seed ${seed}`);
    }
}

function base64Address(bytes) {
    return Buffer.from(bytes).toString("base64").replace(/\+/g, "-").replace(/\//g, "_")
        .replace(/=+$/, "");
}

// Damaged addresses are refused with a message, never replayed as another
// game.
async function checkDamagedAddresses(browser, url, address) {
    const packed = address.slice(address.indexOf("#game=") + "#game=".length);
    const middle = Math.floor(packed.length / 2);
    const flipped = packed.slice(0, middle) + (packed[middle] === "A" ? "B" : "A")
        + packed.slice(middle + 1);
    const DAMAGES = [
        { name: "one character changed", packed: flipped, says: "it is cut short or changed" },
        { name: "cut short", packed: packed.slice(0, middle), says: "it is cut short or changed" },
        { name: "a character no address of a game has", packed: `${packed.slice(0, middle)}!`,
            says: "it holds characters that no shared game has" },
        {
            name: "whole, but not a recording",
            packed: base64Address(zlib.deflateSync("marrowdeep recording 1\nseed many\n")),
            says: "the game in it is damaged (line 2:",
        },
        {
            name: "a game of other rules",
            packed: base64Address(zlib.deflateSync("marrowdeep recording 2\nrules 99\n"
                + "started 2026-12-17T00:37:22Z\nseed 3\n<SPACE>\n")),
            says: "the game in it was played under rules version 99, and this game plays rules "
                + "version 1",
        },
    ];
    for (const damage of DAMAGES) {
        const page = await browser.newPage();
        page.on("pageerror", (error) => fail(`page error: ${error.message}`));
        await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
        await page.goto(`${url}#game=${damage.packed}`);
        const text = await errorText(page);
        const canvasShown = await page.evaluate(
            () => getComputedStyle(document.getElementById("canvas")).display !== "none");
        if (!text.startsWith(`This address does not hold a game that can be replayed: ${damage.says}`)
            || canvasShown) {
            fail(`an address with ${damage.name}: the page says ${JSON.stringify(text)}`);
        } else {
            console.log(`shared address with ${damage.name}: refused, saying "${damage.says}"`);
        }
        if (damage === DAMAGES[0]) {
            await savePicture(page, "damaged-address.png");
        }
        await page.close();
    }
}

// ---- budgets ----

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

function gzipSize(files) {
    let total = 0;
    for (const file of files) {
        total += zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    }
    return total;
}

// Milliseconds from the start of navigation until the title page is on the
// canvas, the browser's caches off.
async function loadTime(browser, url) {
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await page.setCacheEnabled(false);
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    // Once a frame, a column down the middle of the canvas, which crosses
    // the title's bar: cheap enough not to slow what it measures.
    await page.evaluateOnNewDocument(() => {
        const watch = () => {
            const canvas = document.getElementById("canvas");
            if (canvas !== null && canvas.width > 0) {
                const column = canvas.getContext("2d")
                    .getImageData(canvas.width / 2, 0, 1, canvas.height).data;
                if (column.some((value, index) => index % 4 !== 3 && value !== 0)) {
                    window.titleShownAt = performance.now();
                    return;
                }
            }
            requestAnimationFrame(watch);
        };
        requestAnimationFrame(watch);
    });
    await page.goto(url);
    await page.waitForFunction(() => window.titleShownAt !== undefined,
        { polling: 20, timeout: 20000 });
    const milliseconds = await page.evaluate(() => window.titleShownAt);
    await page.close();
    return milliseconds;
}

// The page's main thread's own processor time (not its tasks' wall time,
// which a busy machine stretches) in milliseconds over a traced stretch: the
// time of every task on the main thread of the renderer that shows the page.
async function mainThreadMilliseconds(page, during) {
    await page.tracing.start({ categories: ["toplevel", "disabled-by-default-devtools.timeline"] });
    const started = Date.now();
    await during();
    const elapsed = Date.now() - started;
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
    const frames = trace.traceEvents.find((event) => event.name === "TracingStartedInBrowser")
        ?.args?.data?.frames ?? [];
    const origin = new URL(page.url()).origin;
    const renderers = new Set(frames.filter((frame) => frame.url.startsWith(origin))
        .map((frame) => frame.processId));
    const rendererMains = new Set(trace.traceEvents
        .filter((event) => event.name === "thread_name" && event.args.name === "CrRendererMain"
            && renderers.has(event.pid))
        .map((event) => `${event.pid}:${event.tid}`));
    if (rendererMains.size !== 1) {
        throw new Error(`the trace shows ${rendererMains.size} main threads for ${page.url()}`);
    }
    let cpu = 0;
    for (const event of trace.traceEvents) {
        if (event.name === "ThreadControllerImpl::RunTask" && event.ph === "X"
            && rendererMains.has(`${event.pid}:${event.tid}`)) {
            cpu += event.tdur || 0;
        }
    }
    return { cpu: cpu / 1000, elapsed };
}

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// The turn: a step that shows a message, pressed again and again. Its cost is
// the main thread's time over the presses less what the page spends idle.
// Here two dropped items lie side by side, and each step onto one says what
// lies there.
const TURN_GAME = {
    seed: 8,
    opening: ["<SPACE>", "<SPACE>", "D", "b", "<RIGHT>", "D", "m"],
    step: ["<LEFT>", "<RIGHT>"],
};

async function measureCosts(browser, url) {
    const page = await openGame(browser, url, TURN_GAME.seed, { width: 800, height: 600 });
    for (const key of TURN_GAME.opening) {
        await press(page, key);
    }
    await sleep(1000);
    const idle = await mainThreadMilliseconds(page, () => sleep(IDLE_SECONDS * 1000));
    const idleShare = idle.cpu / idle.elapsed;
    const rounds = [];
    for (let round = 0; round < 3; ++round) {
        const presses = 10;
        const turns = await mainThreadMilliseconds(page, async () => {
            for (let i = 0; i < presses; ++i) {
                // Settling after the pause seldom has to wait: its polling
                // would be counted as the turn's.
                await page.keyboard.press(browserKey(TURN_GAME.step[i % TURN_GAME.step.length]));
                await sleep(100);
                await settle(page);
            }
        });
        rounds.push((turns.cpu - idleShare * turns.elapsed) / presses);
    }
    const expected = await headlessFrame(TURN_GAME.seed,
        [...TURN_GAME.opening, ...Array.from({ length: 30 }, (_, i) => TURN_GAME.step[i % 2])]);
    const difference = firstDifference(await frameOf(page), expected);
    if (difference !== null) {
        fail(`the timed turns did not play as marrowdeep-headless plays them: ${difference}`);
    }
    await page.close();
    return { idleShare, turnMilliseconds: median(rounds) };
}

function report(name, value, budget, unit, format) {
    const verdict = value <= budget ? "within" : "OVER";
    console.log(`budget ${name}: ${format(value)} ${unit} (${verdict} ${format(budget)} ${unit})`);
    return value <= budget;
}

// ---- the run ----

const served = new Set();
const server = await startServer(path.resolve(pageDir), served);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "marrowdeep-chromium-"));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
// The page's own download is checked here, so its offline worker (which
// touch_test.mjs checks) is bypassed: it would serve every load from its copy.
const openPage = browser.newPage.bind(browser);
browser.newPage = async () => {
    const page = await openPage();
    await page.setBypassServiceWorker(true);
    return page;
};
try {
    const loads = [];
    for (let i = 0; i < 3; ++i) {
        loads.push(await loadTime(browser, url));
    }
    const bytes = gzipSize(served);
    const comparisons = [];
    for (const game of GAMES) {
        comparisons.push(await playAndCompare(browser, url, game));
    }
    const won = await playWholeGame(browser, url);
    const address = won === undefined ? undefined : await checkPastGames(browser, url, won);
    if (address !== undefined) {
        await checkViewer(browser, url, address, won);
        await checkDamagedAddresses(browser, url, address);
    }
    await checkDailyGame(browser, url);
    await checkResume(browser, url);
    await checkKeptGameFaults(browser, url);
    await checkStorageFaults(browser, url);
    await checkKeyBursts(browser, url);
    await checkFullScreen(browser, url);
    await compareWithDesktop(browser, url);
    await checkPageDuties(browser, url);
    await checkLoading(browser, url, pageDir);
    // The headless runs finish before the page's costs are timed.
    await Promise.all(comparisons);
    const costs = await measureCosts(browser, url);
    const keyFrames = await keyToFrame(browser, url, TURN_GAME,
        { openGame, press, settle, browserKey });

    console.log(`page files: ${[...served].map((file) => path.basename(file)).join(", ")}`);
    const sizeHolds = report("gzip size of the page's files", bytes / 1000, BUDGETS.gzipBytes / 1000,
        "KB", (value) => value.toFixed(1));
    report("load to the title page (median of 3)", median(loads), BUDGETS.loadMilliseconds, "ms",
        (value) => value.toFixed(0));
    report("main thread's time per turn (median of 3 rounds of 10)", costs.turnMilliseconds,
        BUDGETS.turnMilliseconds, "ms", (value) => value.toFixed(2));
    report(`main thread's time idle over ${IDLE_SECONDS} s`, costs.idleShare * 100,
        BUDGETS.idleShare * 100,
        "% of a core", (value) => value.toFixed(2));
    console.log(`page_key_to_frame_ms=${keyFrames.milliseconds.toFixed(1)} (keydown to the `
        + `canvas, median of 3 rounds of 10; ${keyFrames.sameFrame} of ${keyFrames.presses} `
        + "drawn within the animation frame of their keydown)");
    // Sizes do not depend on the machine's load; times are printed only.
    if (!sizeHolds) {
        fail("the page's files are over their size budget");
    }
} catch (error) {
    fail(error.stack || String(error));
} finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}
if (process.exitCode) {
    console.log("browser test: FAILED");
} else {
    console.log("browser test: passed");
}
