// The web page on an emulated phone, played by touch alone: from the title to
// the first level's stairs and down them by tapping the controls, an item
// chosen by tapping its line, the kept recording holding exactly the keys
// the taps mean and the game as marrowdeep-headless plays those keys; the
// layout on a phone both ways and on a tablet; the messages and status line
// as text; the page installable, and a reload with the server gone resuming
// the game.
//
//   node touch_test.mjs PAGE_DIR HEADLESS_RUNNER
//
// With MARROWDEEP_WEB_PICTURES naming a folder, the phone and tablet pictures
// are saved there.

import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import puppeteer from "puppeteer-core";

import { startServer } from "./static_server.mjs";

const [pageDir, headlessRunner] = process.argv.slice(2);
const PICTURES = process.env.MARROWDEEP_WEB_PICTURES || null;
const TOUCH_GAME = JSON.parse(
    fs.readFileSync(new URL("./touch_game.json", import.meta.url), "utf8"));

// Each control's name, as a screen reader reads it, and the key a keyboard
// would press for it in the runner's notation.
const CONTROL_KEYS = {
    "Continue": "<SPACE>", "Back": "<ESC>", "Return": "<RET>",
    "Move north-west": "<263:55>", "Move north": "<264:56>", "Move north-east": "<265:57>",
    "Move west": "<260:52>", "Rest for a turn": "<261:53>", "Move east": "<262:54>",
    "Move south-west": "<257:49>", "Move south": "<258:50>", "Move south-east": "<259:51>",
    "Use / activate item": "i", "Wield weapon": "w", "Drop item": "d", "Pick up item": "p",
    "Descend stairs": ">", "Message history": "m", "Help screen": "?",
};

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SCREENS = [
    { name: "phone-portrait", viewport: PHONE },
    { name: "phone-landscape", viewport: { ...PHONE, width: 844, height: 390, isLandscape: true } },
    { name: "tablet", viewport: { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true,
        hasTouch: true } },
];
const PHONE_AGENT = "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
    + "Chrome/124.0 Mobile Safari/537.36";

function fail(message) {
    console.error(`touch test: ${message}`);
    process.exitCode = 1;
}

function runHeadless(args) {
    return new Promise((resolve, reject) => {
        const child = spawn(headlessRunner, args);
        let output = "";
        let errors = "";
        child.stdout.on("data", (chunk) => { output += chunk; });
        child.stderr.on("data", (chunk) => { errors += chunk; });
        child.on("close", (code) => (code === 0 ? resolve(output)
            : reject(new Error(`marrowdeep-headless ${args.join(" ")} ended with ${code}: ${errors}`))));
    });
}

async function headlessRows(seed, keys) {
    const output = await runHeadless(["--seed", String(seed), "--keys", keys.join(""),
        "--format", "json"]);
    return JSON.parse(output).rows;
}

async function headlessMessages(seed, keys) {
    const output = await runHeadless(["--seed", String(seed), "--keys", keys.join(""),
        "--messages"]);
    return output;
}

// ---- the page ----

async function openPhone(browser, address, viewport) {
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail(`page error: ${error.message}`));
    await page.setUserAgent(PHONE_AGENT);
    await page.setViewport(viewport);
    await page.goto(address);
    await ready(page);
    return page;
}

async function ready(page) {
    await page.waitForFunction(
        () => typeof Module !== "undefined" && Module.calledRun && !Module._webInputWaiting()
            && !document.getElementById("touch").hidden,
        { polling: 10, timeout: 30000 });
}

async function settle(page) {
    await page.evaluate(() => new Promise((resolve) => {
        const check = () => (Module._webInputWaiting() ? setTimeout(check, 5) : resolve());
        check();
    }));
}

async function rows(page) {
    return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._webFrameJson())).rows);
}

// A tap on the middle of the control of that name: touch events only.
async function tap(page, name) {
    const box = await page.evaluate((label) => {
        const control = [...document.querySelectorAll("#touch button")]
            .find((button) => button.getAttribute("aria-label") === label);
        if (!control) {
            return null;
        }
        const { x, y, width, height } = control.getBoundingClientRect();
        return { x: x + width / 2, y: y + height / 2 };
    }, name);
    if (box === null) {
        throw new Error(`no control is named "${name}"`);
    }
    await page.touchscreen.tap(box.x, box.y);
    await settle(page);
}

// A tap on the middle of the console's row on the canvas.
async function tapRow(page, row) {
    const point = await page.evaluate((wanted) => {
        const box = document.getElementById("canvas").getBoundingClientRect();
        const cell = Math.min(box.width / 56, box.height / 40);
        return {
            x: box.left + box.width / 2,
            y: box.top + (box.height - 40 * cell) / 2 + (wanted + 0.5) * cell,
        };
    }, row);
    await page.touchscreen.tap(point.x, point.y);
    await settle(page);
}

async function keptKeys(page) {
    const text = await page.evaluate(() => localStorage.getItem("marrowdeep.game"));
    const lines = text.split("\n");
    return lines.slice(lines.findIndex((line) => /^seed \d+$/.test(line)) + 1)
        .filter((line) => line !== "");
}

function sameRows(label, actual, expected) {
    const row = expected.findIndex((text, index) => text !== actual[index]);
    if (row >= 0) {
        fail(`${label}: row ${row} is\n  page     |${actual[row]}|\n  headless |${expected[row]}|`);
        return false;
    }
    return true;
}

async function savePicture(page, name) {
    if (PICTURES !== null) {
        fs.mkdirSync(PICTURES, { recursive: true });
        await page.screenshot({ path: path.join(PICTURES, name) });
    }
}

// The console at the full width or height it can have, the controls beside
// or below it and never over it, every control on the screen, nothing to
// scroll, and every control named.
async function checkLayout(page, screen) {
    const layout = await page.evaluate(() => {
        const box = (element) => {
            const { left, top, right, bottom } = element.getBoundingClientRect();
            return { left, top, right, bottom };
        };
        const canvas = document.getElementById("canvas");
        return {
            canvas: box(canvas),
            pixels: { width: canvas.width, height: canvas.height },
            controls: [...document.querySelectorAll("#touch button")].map((button) => ({
                ...box(button), name: button.getAttribute("aria-label") ?? "",
            })),
            scroll: { width: document.documentElement.scrollWidth,
                height: document.documentElement.scrollHeight },
            window: { width: innerWidth, height: innerHeight, ratio: devicePixelRatio },
        };
    });
    const { canvas, window: screenBox } = layout;
    const problems = [];
    const consoleWidth = Math.min(canvas.right - canvas.left, (canvas.bottom - canvas.top) * 1.4);
    const landscape = screenBox.width > screenBox.height;
    const full = landscape ? (consoleWidth / 1.4) / screenBox.height : consoleWidth / screenBox.width;
    if (!landscape && full < 0.99) {
        problems.push(`the console is ${consoleWidth.toFixed(0)} wide on a ${screenBox.width} wide screen`);
    }
    if (landscape && full < 0.95) {
        problems.push(`the console is ${(consoleWidth / 1.4).toFixed(0)} high on a `
            + `${screenBox.height} high screen`);
    }
    if (layout.pixels.width !== Math.round((canvas.right - canvas.left) * screenBox.ratio)) {
        problems.push(`the canvas has ${layout.pixels.width} pixels across for `
            + `${(canvas.right - canvas.left).toFixed(1)} CSS pixels`);
    }
    for (const control of layout.controls) {
        const over = control.left < canvas.right && control.right > canvas.left
            && control.top < canvas.bottom && control.bottom > canvas.top;
        const off = control.left < 0 || control.top < 0 || control.right > screenBox.width + 0.5
            || control.bottom > screenBox.height + 0.5;
        if (over || off || control.name === "") {
            problems.push(`the control "${control.name}" at (${control.left.toFixed(0)}, `
                + `${control.top.toFixed(0)})-(${control.right.toFixed(0)}, `
                + `${control.bottom.toFixed(0)}) is ${over ? "over the console" : off ? "off the screen" : "unnamed"}`);
        }
    }
    if (layout.scroll.width > screenBox.width || layout.scroll.height > screenBox.height) {
        problems.push(`the page scrolls: ${layout.scroll.width} x ${layout.scroll.height} `
            + `on a ${screenBox.width} x ${screenBox.height} screen`);
    }
    if (problems.length > 0) {
        fail(`${screen.name}: ${problems.join("; ")}`);
    } else {
        console.log(`${screen.name}: the console ${consoleWidth.toFixed(0)} x `
            + `${(consoleWidth / 1.4).toFixed(0)}, ${layout.controls.length} named controls `
            + "beside it, nothing over it, nothing to scroll");
    }
}

// ---- the checks ----

// A tap of the fixture: a control by its name, or "(x)", the line of item x
// in the list on screen. Answers the key a keyboard would press for it.
async function tapOnce(page, tapped) {
    const line = /^\(([a-z])\)$/.exec(tapped);
    if (line === null) {
        await tap(page, tapped);
        return CONTROL_KEYS[tapped];
    }
    const row = (await rows(page)).findIndex((text) => text.startsWith(`${tapped} `));
    if (row < 0) {
        throw new Error(`no line ${tapped} is on the screen to tap`);
    }
    await tapRow(page, row);
    return line[1];
}

// By taps alone from the title down the first level's stairs, items chosen
// on the way by tapping their lines.
async function playByTouch(browser, url) {
    const game = TOUCH_GAME;
    const page = await openPhone(browser, `${url}?seed=${game.seed}`, PHONE);
    const keys = [];
    for (const tapped of game.taps) {
        keys.push(await tapOnce(page, tapped));
    }
    const kept = await keptKeys(page);
    const lines = game.taps.filter((tapped) => tapped.startsWith("(")).length;
    if (JSON.stringify(kept) !== JSON.stringify(keys)) {
        fail(`the taps were kept as ${kept.join("")}, not as the keys they mean, ${keys.join("")}`);
    }
    const down = await rows(page);
    const expected = await headlessRows(game.seed, keys);
    if (!down.some((row) => row.includes("You descend")) && !/dlvl:2/.test(down[39])) {
        fail(`after the taps the game is not on the second level: ${down[39].trim()}`);
    } else if (sameRows(`after ${game.taps.length} taps on seed ${game.seed}`, down, expected)) {
        console.log(`by touch: seed ${game.seed} from the title down the first stairs in `
            + `${game.taps.length} taps (${lines} of them on a line of an item list), kept as the `
            + `keys they mean and played as the runner plays them; now "${down[39].trim()}"`);
    }

    // The live region holds the last messages, the status line its text.
    const shown = await page.evaluate(() => ({
        said: [...document.querySelectorAll("#said p")].map((line) => line.textContent),
        polite: document.getElementById("said").getAttribute("aria-live"),
        status: document.getElementById("status").textContent,
    }));
    const spoken = (text) => text.replace(/\s+/g, " ").trim();
    // The runner prints the frame's 40 rows, then every message shown.
    const messages = (await headlessMessages(game.seed, keys)).split("\n").slice(40).map(spoken)
        .filter((text) => text !== "");
    const last = messages.slice(-shown.said.length);
    if (shown.polite !== "polite" || shown.said.length === 0
        || JSON.stringify(shown.said) !== JSON.stringify(last)) {
        fail(`the live region holds ${JSON.stringify(shown.said)}, not the game's last messages `
            + JSON.stringify(last));
    } else if (shown.status !== spoken(down[39])) {
        fail(`the status text is "${shown.status}", the status line "${down[39].trim()}"`);
    } else {
        console.log(`screen reader: the live region holds the last ${shown.said.length} messages, `
            + `the last "${shown.said.at(-1)}"; the status line reads "${shown.status}"`);
    }
    await savePicture(page, "phone-portrait.png");
    await checkLayout(page, SCREENS[0]);
    return { page, keys };
}

// A long press on a direction repeats it, as a held key would, and each
// repeat is kept as a key of its own.
async function checkLongPress(browser, url) {
    const seed = TOUCH_GAME.seed;
    const page = await openPhone(browser, `${url}?seed=${seed}`, PHONE);
    await tap(page, "Continue");
    await tap(page, "Continue");
    const box = await page.evaluate(() => {
        const control = [...document.querySelectorAll("#touch button")]
            .find((button) => button.getAttribute("aria-label") === "Move east");
        const { x, y, width, height } = control.getBoundingClientRect();
        return { x: x + width / 2, y: y + height / 2 };
    });
    await page.touchscreen.touchStart(box.x, box.y);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await page.touchscreen.touchEnd();
    await settle(page);
    const kept = await keptKeys(page);
    const steps = kept.length - 2;
    const expected = ["<SPACE>", "<SPACE>", ...Array(Math.max(steps, 0)).fill(CONTROL_KEYS["Move east"])];
    if (steps < 2 || JSON.stringify(kept) !== JSON.stringify(expected)) {
        fail(`a long press on "Move east" was kept as ${kept.join("")}`);
    } else if (sameRows("after a long press", await rows(page), await headlessRows(seed, kept))) {
        console.log(`long press: held for a second, "Move east" stepped ${steps} times`);
    }
    await page.close();
}

async function checkInstallable(page) {
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    const manifest = await session.send("Page.getAppManifest");
    if (installabilityErrors.length > 0 || manifest.errors.length > 0) {
        fail(`the page is not installable: ${JSON.stringify(installabilityErrors)} `
            + `${JSON.stringify(manifest.errors)}`);
    } else {
        console.log("installable: Chromium reports no installability errors");
    }
}

// The worker keeps the page: with the server gone a reload resumes the game.
async function checkOffline(page, server, game) {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
        { polling: 50, timeout: 30000 });
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions",
        { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.reload();
    await ready(page);
    if (sameRows("offline, after a reload", await rows(page),
        await headlessRows(game.seed, game.keys))) {
        console.log("offline: with the server gone and the network off, a reload resumes the game");
    }
}

async function pictures(browser, url) {
    for (const screen of SCREENS.slice(1)) {
        const page = await openPhone(browser, url, screen.viewport);
        // Mid-game: the kept game resumes.
        await savePicture(page, `${screen.name}.png`);
        await checkLayout(page, screen);
        await page.close();
    }
}

// With a keyboard and a mouse the page is the game alone.
async function checkDesktop(browser, url) {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
    await page.goto(url);
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun,
        { polling: 10, timeout: 30000 });
    const shown = await page.evaluate(() => ({
        touch: getComputedStyle(document.getElementById("touch")).display,
        canvas: document.getElementById("canvas").getBoundingClientRect().width,
    }));
    await page.close();
    if (shown.touch !== "none" || shown.canvas !== 800) {
        fail(`with a mouse the touch controls show (${shown.touch}) or the canvas is `
            + `${shown.canvas} wide`);
    } else {
        console.log("with a mouse: no touch controls, the canvas the whole window");
    }
}

const served = new Set();
const server = await startServer(path.resolve(pageDir), served);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "marrowdeep-touch-"));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
try {
    await checkDesktop(browser, url);
    await checkLongPress(browser, url);
    const played = await playByTouch(browser, url);
    await checkInstallable(played.page);
    await pictures(browser, url);
    await checkOffline(played.page, server, { seed: TOUCH_GAME.seed, keys: played.keys });
} catch (error) {
    fail(error.stack || String(error));
} finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}
console.log(process.exitCode ? "touch test: FAILED" : "touch test: passed");
