// How fast the page shows its title on a mid-range phone over a slow mobile
// connection, against what its bytes alone need on that connection.
//
//   node phone_load.mjs PAGE_DIR
//
// Chromium emulates the phone (CPU 4x slower, a 390 x 844 touch screen) and
// the connection (1.6 Mbit/s down, 750 kbit/s up, 150 ms latency); a plain
// static host serves the files as they are. Each of three loads is in a fresh
// profile. The reference is the gzipped size of the files loaded over the
// bandwidth, plus two round trips; prints each load, the median, and
// phone_load=RATIO (median over reference).

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import puppeteer from "puppeteer-core";

import { startServer } from "./static_server.mjs";

const [pageDir] = process.argv.slice(2);
const DOWN_BITS = 1.6e6;
const UP_BITS = 750e3;
const LATENCY = 150;
const CPU_SLOWDOWN = 4;
const RUNS = 3;

// Milliseconds from navigation to the title page's first lit pixel.
async function loadOnce(browser, url) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
        hasTouch: true });
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    await session.send("Network.setCacheDisabled", { cacheDisabled: true });
    await session.send("Network.emulateNetworkConditions", {
        offline: false, latency: LATENCY, downloadThroughput: DOWN_BITS / 8,
        uploadThroughput: UP_BITS / 8,
    });
    await session.send("Emulation.setCPUThrottlingRate", { rate: CPU_SLOWDOWN });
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
        { polling: 20, timeout: 60000 });
    const milliseconds = await page.evaluate(() => window.titleShownAt);
    await context.close();
    return milliseconds;
}

const served = new Set();
const server = await startServer(path.resolve(pageDir), served);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "marrowdeep-phone-"));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
try {
    const loads = [];
    for (let run = 0; run < RUNS; ++run) {
        loads.push(await loadOnce(browser, url));
        console.log(`load ${run + 1}: the title after ${loads.at(-1).toFixed(0)} ms`);
    }
    let bytes = 0;
    for (const file of served) {
        bytes += zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    }
    const reference = (bytes * 8 / DOWN_BITS) * 1000 + 2 * LATENCY;
    const median = [...loads].sort((a, b) => a - b)[Math.floor(RUNS / 2)];
    console.log(`files loaded: ${[...served].map((file) => path.basename(file)).join(", ")}`);
    console.log(`gzipped ${(bytes / 1000).toFixed(1)} KB: ${reference.toFixed(0)} ms on the `
        + `connection with two round trips; median load ${median.toFixed(0)} ms`);
    console.log(`phone_load=${(median / reference).toFixed(2)}`);
} finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}
