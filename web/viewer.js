// The replay's controls, under the console while a shared game is watched:
// play and pause, a key back and forwards, the pace, and a timeline from the
// first key to the last with a mark at each arrival on a new level and at
// the end; dragging along it shows the frame under the pointer or finger.
// Real buttons and a real slider, named for screen readers, working with a
// mouse, a finger and the keyboard. The game's viewer keys work as well:
// the buttons press them, the timeline asks the game to go to a key.
//
// Also the game of the day's formula, which the page's past games use to
// mark daily games: the seed of the day D whole days after 1970-01-01 (UTC)
// is (D * 2654435761) mod 2^32, as the game computes it.
"use strict";

(function () {
    const DAY_MS = 24 * 60 * 60 * 1000;

    function dailySeed(milliseconds) {
        return Math.imul(Math.floor(milliseconds / DAY_MS), 2654435761 | 0) >>> 0;
    }

    // "2026-12-17" when the recording is the game of the day it began on.
    window.marrowdeepDailyDay = (recording) => {
        const started = /^started (\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)$/m.exec(recording ?? "")?.[1];
        const seed = Number(/^seed (\d+)$/m.exec(recording ?? "")?.[1] ?? NaN);
        if (started === undefined || dailySeed(Date.parse(started)) !== seed) {
            return null;
        }
        return started.slice(0, 10);
    };

    // The page's key codes (browser_keys) and characters of the viewer's keys.
    const KEYS = {
        playPause: { code: 32, character: 32 },
        back: { code: 37, character: 0 },
        forward: { code: 39, character: 0 },
        slower: { code: 189, character: 45 },
        faster: { code: 187, character: 43 },
    };

    function button(label, text, key) {
        const element = document.createElement("button");
        element.type = "button";
        element.textContent = text;
        element.setAttribute("aria-label", label);
        element.title = label;
        element.addEventListener("click", () => window.marrowdeepPage.pressKey(key.code, key.character));
        return element;
    }

    function build(timeline) {
        const box = document.createElement("div");
        box.id = "viewer";
        box.setAttribute("role", "group");
        box.setAttribute("aria-label", "Replay");
        // The page leaves these controls their own keys.
        box.dataset.ownKeys = "";

        const back = button("Step back one key", "\u25c0\u2759", KEYS.back);
        const play = button("Play", "\u25b6", KEYS.playPause);
        const forward = button("Step forward one key", "\u2759\u25b6", KEYS.forward);
        const slower = button("Slower", "\u2212", KEYS.slower);
        const pace = document.createElement("span");
        pace.className = "pace";
        const faster = button("Faster", "+", KEYS.faster);

        const track = document.createElement("div");
        track.className = "track";
        const slider = document.createElement("input");
        slider.type = "range";
        slider.min = "0";
        slider.max = String(timeline.keys);
        slider.step = "1";
        slider.value = "0";
        slider.setAttribute("aria-label", "Timeline, by key");
        const marks = document.createElement("div");
        marks.className = "marks";
        marks.setAttribute("aria-hidden", "true");
        const places = [...timeline.arrivals.map((key) => ["level", key]), ["end", timeline.keys]];
        for (const [kind, key] of places) {
            const mark = document.createElement("span");
            mark.className = `mark ${kind}`;
            mark.style.left = `${timeline.keys === 0 ? 100 : (100 * key) / timeline.keys}%`;
            mark.title = kind === "end" ? "the end" : `a new level at key ${key}`;
            marks.append(mark);
        }
        track.append(slider, marks);

        const where = document.createElement("span");
        where.className = "where";
        where.setAttribute("role", "status");
        const share = document.createElement("button");
        share.type = "button";
        share.textContent = "Share";
        share.setAttribute("aria-label", "Share this game");
        const moment = document.createElement("button");
        moment.type = "button";
        moment.textContent = "Share this moment";
        let position = 0;
        share.addEventListener("click", () => window.marrowdeepPage.offerShare(null));
        moment.addEventListener("click", () => window.marrowdeepPage.offerShare(position));

        const day = document.createElement("span");
        day.className = "day";
        day.textContent = timeline.day ? `The game of ${timeline.day}` : "";

        box.append(back, play, forward, slower, pace, faster, track, where, day, share, moment);
        document.body.append(box);
        // The canvas ends above the controls, however many lines they wrap
        // to; the game is told its new size.
        // A rule of the page, not the canvas's own style, which the video
        // library sets as it pleases.
        const root = document.documentElement.style;
        document.body.classList.add("viewing");
        const fit = () => {
            const height = `${box.offsetHeight}px`;
            if (root.getPropertyValue("--viewer-height") !== height) {
                root.setProperty("--viewer-height", height);
                window.dispatchEvent(new Event("resize"));
            }
        };
        new ResizeObserver(fit).observe(box);
        fit();

        // Each move of the thumb goes to the frame under it; the game takes
        // the last asked for when it gets to it.
        slider.addEventListener("input", () => {
            Module._webSeekReplay(Number(slider.value));
            window.marrowdeepPage.wake();
        });

        return (state) => {
            position = state.position;
            if (document.activeElement !== slider || !slider.matches(":active")) {
                slider.value = String(state.position);
            }
            const words = `key ${state.position} of ${state.keys}, turn ${state.turn}, level ${state.level}`;
            slider.setAttribute("aria-valuetext", words);
            const playing = !state.paused && !state.over;
            play.textContent = playing ? "\u275a\u275a" : "\u25b6";
            play.setAttribute("aria-label", playing ? "Pause" : "Play");
            play.title = play.getAttribute("aria-label");
            pace.textContent = state.pace;
            where.textContent = `${words}, ${state.over ? "over" : playing ? state.pace : "paused"}`;
        };
    }

    document.addEventListener("DOMContentLoaded", () => {
        let show = null;
        Module.replayTimeline = (timeline) => {
            show = build(timeline);
        };
        Module.replayState = (state) => {
            show?.(state);
        };
    });
})();
