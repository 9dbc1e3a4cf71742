// How soon the page shows a key's frame: from the keydown event to the
// canvas drawing the frame the game gives for it, and whether that happened
// before the browser's next animation frame (so the very next paint shows
// it). Only measured, never held to a figure: a busy machine stretches it.

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// Watches every keydown and the first canvas update after it; runs before
// the page's own script.
function watchKeys() {
    window.keyFrames = [];
    let animationFrame = 0;
    const count = () => {
        ++animationFrame;
        requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    let pressed = null;
    window.addEventListener("keydown", (event) => {
        pressed = { at: event.timeStamp, animationFrame };
    }, true);
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        put.apply(this, args);
        if (pressed !== null) {
            window.keyFrames.push({
                milliseconds: performance.now() - pressed.at,
                sameFrame: animationFrame === pressed.animationFrame,
            });
            pressed = null;
        }
    };
}

// Plays game.opening on game.seed, then rounds of presses of game.step's
// keys (each frame differs from the last), apart as a player's are. Returns
// the median over the rounds of each round's median milliseconds, and how
// many of the presses were drawn within their own animation frame.
export async function keyToFrame(browser, url, game, { openGame, press, settle, browserKey }) {
    const watched = await openGame(browser, url, game.seed, { width: 800, height: 600 },
        watchKeys);
    for (const key of game.opening) {
        await press(watched, key);
    }
    const roundMedians = [];
    let sameFrame = 0;
    let presses = 0;
    for (let round = 0; round < 3; ++round) {
        await watched.evaluate(() => {
            window.keyFrames = [];
        });
        for (let i = 0; i < 10; ++i) {
            await watched.keyboard.press(browserKey(game.step[i % game.step.length]));
            await sleep(150);
            await settle(watched);
        }
        const frames = await watched.evaluate(() => window.keyFrames);
        roundMedians.push(median(frames.map((frame) => frame.milliseconds)));
        sameFrame += frames.filter((frame) => frame.sameFrame).length;
        presses += 10;
    }
    await watched.close();
    return { milliseconds: median(roundMedians), sameFrame, presses };
}
