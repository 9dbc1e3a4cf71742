// The web page in headless Chromium. It plays fixed seeds and keys, and a
// whole game to its end, and after every key compares the console with what
// marrowdeep-headless shows for the same seed and keys; compares the canvas with the desktop window's picture of
// the same game, pixel for pixel, before and after a resize; checks the page's
// own duties (keys kept from the browser, no key repeat, the error text); and
// measures the page's budgets.
//
//   node browser_test.mjs PAGE_DIR HEADLESS_RUNNER DESKTOP_PICTURES_DIR
//
// The desktop pictures come from desktop_pictures.sh, which plays the game of
// picture_game.json in a real window.

import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import puppeteer from "puppeteer-core";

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
    idleShare: 0.02,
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

// ---- the page on 127.0.0.1 ----

const MIME_TYPES = {
    ".html": "text/html",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
};

function startServer(root, served) {
    const server = http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, "http://page").pathname);
        if (name.endsWith("/")) {
            name += "index.html";
        }
        const file = path.join(root, path.normalize(name));
        fs.readFile(file, (error, data) => {
            if (error || !file.startsWith(root)) {
                response.writeHead(404);
                response.end();
                return;
            }
            served.add(file);
            response.writeHead(200, {
                "Content-Type": MIME_TYPES[path.extname(file)] || "application/octet-stream",
                "Cache-Control": "no-store",
            });
            response.end(data);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => resolve(server));
    });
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
                resolve(output);
            }
        });
    });
}

// ---- the page ----

async function openGame(browser, url, seed, viewport) {
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
    await page.goto(`${url}?seed=${seed}`);
    await page.waitForFunction(
        () => typeof Module !== "undefined" && Module.calledRun && !Module._webInputWaiting(),
        { polling: 10, timeout: 20000 });
    return page;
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
    const expected = runHeadlessFor(["--seed", String(WHOLE_GAME.seed), "--keys", WHOLE_GAME.keys,
        "--frame-hashes"]).then((output) => output.trim().split("\n"));
    const page = await openGame(browser, url, WHOLE_GAME.seed, { width: 800, height: 600 });
    const hashes = [frameHash(await frameOf(page))];
    for (const key of keys) {
        await press(page, key);
        hashes.push(frameHash(await frameOf(page)));
    }
    const last = await frameOf(page);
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
    for (const address of [`${url}?seed=${seed}`, url]) {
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
        fail(`the page without a seed is titled "${titles[1].title}", not with the clock's seed `
            + `near ${titles[1].openedAt}`);
    } else {
        console.log("page title: names the seed of ?seed=N, and without one the clock's");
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

// The main thread's own processor time (not its tasks' wall time, which a
// busy machine stretches) in milliseconds over a traced stretch: the time of
// every task on the main thread of the renderer that ran the most of them,
// the page's, whose game wakes fifty times a second.
async function mainThreadMilliseconds(page, during) {
    await page.tracing.start({ categories: ["toplevel"] });
    const started = Date.now();
    await during();
    const elapsed = Date.now() - started;
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
    const rendererMains = new Set(trace.traceEvents
        .filter((event) => event.name === "thread_name" && event.args.name === "CrRendererMain")
        .map((event) => `${event.pid}:${event.tid}`));
    const perThread = new Map();
    for (const event of trace.traceEvents) {
        if (event.name === "ThreadControllerImpl::RunTask" && event.ph === "X"
            && rendererMains.has(`${event.pid}:${event.tid}`)) {
            const thread = `${event.pid}:${event.tid}`;
            const sum = perThread.get(thread) || { count: 0, cpu: 0 };
            sum.count += 1;
            sum.cpu += event.tdur || 0;
            perThread.set(thread, sum);
        }
    }
    const busiest = [...perThread.values()].sort((a, b) => b.count - a.count)[0];
    return { cpu: busiest.cpu / 1000, elapsed };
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
    await playWholeGame(browser, url);
    await compareWithDesktop(browser, url);
    await checkPageDuties(browser, url);
    // The headless runs finish before the page's costs are timed.
    await Promise.all(comparisons);
    const costs = await measureCosts(browser, url);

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
