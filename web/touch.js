// Touch controls: the keypad's eight directions and its centre, continue,
// back and Return, and the game's commands from its own command table. Each
// presses exactly the key a keyboard would, so a game played by touch is an
// ordinary recording. Tapping a line of an item list chooses that item. The
// controls show on a touch screen (a coarse pointer), and the player can
// hide or show them.
"use strict";

(function () {
    const panel = document.getElementById("touch");
    const canvas = document.getElementById("canvas");
    const PREFERENCE = "marrowdeep.touch";
    const KEYPAD = 3;

    // The keypad, by the browser's key codes, as the game's movement keys
    // and as the compass names them.
    const PAD = [
        { code: 103, character: "7", label: "\u2196", name: "Move north-west" },
        { code: 104, character: "8", label: "\u2191", name: "Move north" },
        { code: 105, character: "9", label: "\u2197", name: "Move north-east" },
        { code: 100, character: "4", label: "\u2190", name: "Move west" },
        { code: 101, character: "5", label: "\u00b7", name: "Rest for a turn" },
        { code: 102, character: "6", label: "\u2192", name: "Move east" },
        { code: 97, character: "1", label: "\u2199", name: "Move south-west" },
        { code: 98, character: "2", label: "\u2193", name: "Move south" },
        { code: 99, character: "3", label: "\u2198", name: "Move south-east" },
    ].map((key) => ({ ...key, code: key.code + 256 * KEYPAD, character: key.character.charCodeAt(0) }));
    const PROMPT = [
        { code: 32, character: 32, label: "Continue", name: "Continue", className: "continue" },
        { code: 27, character: 27, label: "Back", name: "Back" },
        { code: 13, character: 13, label: "Return", name: "Return" },
    ];
    const PAGE_DOWN = { code: 34, character: 0 };
    const PAGE_UP = { code: 33, character: 0 };

    // A held direction repeats as a key held on a keyboard with repeat would.
    const REPEAT_DELAY = 400;
    const REPEAT_EVERY = 150;

    function press(key) {
        window.marrowdeepPage?.pressKey(key.code, key.character);
    }

    function button(label, name, key, repeats) {
        const element = document.createElement("button");
        element.type = "button";
        element.textContent = label;
        element.setAttribute("aria-label", name);
        if (key === null) {
            return element;
        }
        let timer = null;
        let byPointer = false;
        const stop = () => {
            clearTimeout(timer);
            timer = null;
            element.classList.remove("held");
        };
        element.addEventListener("pointerdown", (event) => {
            // The focus stays where the keyboard's keys go.
            event.preventDefault();
            byPointer = true;
            press(key);
            if (repeats) {
                element.classList.add("held");
                const again = () => {
                    press(key);
                    timer = setTimeout(again, REPEAT_EVERY);
                };
                timer = setTimeout(again, REPEAT_DELAY);
            }
        });
        for (const type of ["pointerup", "pointercancel", "pointerleave"]) {
            element.addEventListener(type, stop);
        }
        element.addEventListener("contextmenu", (event) => event.preventDefault());
        // A screen reader or a keyboard activates the button with a click alone.
        element.addEventListener("click", () => {
            if (!byPointer) {
                press(key);
            }
            byPointer = false;
        });
        return element;
    }

    function capitalised(text) {
        return text.charAt(0).toUpperCase() + text.slice(1);
    }

    // The command table's rows but rest, which is the keypad's centre.
    function commandButtons(commands) {
        const centre = PAD[4];
        return commands
            .filter((command) => !command.keys.some((key) => key.code === centre.code))
            .map((command) => button(capitalised(command.name), capitalised(command.name),
                command.keys[0], false));
    }

    function build(commands) {
        const prompt = document.createElement("div");
        prompt.className = "prompt";
        for (const key of PROMPT) {
            const element = button(key.label, key.name, key, false);
            if (key.className) {
                element.classList.add(key.className);
            }
            prompt.append(element);
        }
        const pad = document.createElement("div");
        pad.className = "pad";
        for (const key of PAD) {
            pad.append(button(key.label, key.name, key, true));
        }
        const list = document.createElement("div");
        list.className = "commands";
        list.append(...commandButtons(commands));
        const help = button("About", "About playing on this page", null, false);
        help.classList.add("quiet");
        help.addEventListener("click", () => document.getElementById("page-help").showModal());
        const hide = button("Hide", "Hide the touch controls", null, false);
        hide.classList.add("quiet");
        hide.addEventListener("click", () => choose(false));
        list.append(help, hide);
        panel.replaceChildren(prompt, pad, list);
    }

    // ---- shown or hidden ----

    const coarse = window.matchMedia("(pointer: coarse)");
    const anyCoarse = window.matchMedia("(any-pointer: coarse)");
    const show = document.createElement("button");
    show.id = "touch-show";
    show.type = "button";
    show.textContent = "Controls";
    show.setAttribute("aria-label", "Show the touch controls");
    show.addEventListener("click", () => choose(true));
    document.body.append(show);

    function preference() {
        try {
            return window.localStorage.getItem(PREFERENCE);
        } catch (error) {
            return null;
        }
    }

    function lay() {
        const chosen = preference();
        const wanted = chosen === null ? coarse.matches : chosen === "shown";
        const touch = wanted && !panel.dataset.off;
        document.body.classList.toggle("touch", touch);
        document.body.classList.toggle("touch-hidden", !touch && anyCoarse.matches && !panel.dataset.off);
        panel.hidden = !touch;
        // The game's window is the canvas's new box.
        window.dispatchEvent(new Event("resize"));
    }

    function choose(shown) {
        try {
            window.localStorage.setItem(PREFERENCE, shown ? "shown" : "hidden");
        } catch (error) {
            // Not kept: this visit alone.
        }
        lay();
    }

    coarse.addEventListener("change", lay);
    anyCoarse.addEventListener("change", lay);

    // ---- tapping a line of an item list ----

    // The console's row under a point of the canvas: the game fills the
    // canvas along one axis with 56 x 40 square cells and centres them.
    function consoleRow(event) {
        const box = canvas.getBoundingClientRect();
        const cell = Math.min(box.width / 56, box.height / 40);
        const top = box.top + (box.height - 40 * cell) / 2;
        const left = box.left + (box.width - 56 * cell) / 2;
        if (event.clientX < left || event.clientX >= left + 56 * cell) {
            return -1;
        }
        return Math.floor((event.clientY - top) / cell);
    }

    function itemKey(rows, row) {
        if (!/^Choose an item/.test(rows[0]) || row < 1 || row >= rows.length) {
            return null;
        }
        const line = rows[row];
        const letter = /^\(([a-z])\) /.exec(line);
        if (letter !== null) {
            // As the keyboard types it: the capital's key code, the small letter.
            return { code: letter[1].toUpperCase().charCodeAt(0), character: letter[1].charCodeAt(0) };
        }
        if (line.startsWith("... (page down)")) {
            return PAGE_DOWN;
        }
        if (line.startsWith("... (page up)")) {
            return PAGE_UP;
        }
        return null;
    }

    // The game reads no pointer: in the touch layout the video library never
    // sees the canvas's touches and mouse events, which would otherwise wait
    // in its queue, unread, while the game rests.
    for (const type of ["mousedown", "mouseup", "mousemove", "mouseout", "touchstart", "touchmove",
        "touchend", "touchcancel", "wheel"]) {
        window.addEventListener(type, (event) => {
            if (event.target === canvas && document.body.classList.contains("touch")) {
                event.stopImmediatePropagation();
            }
        }, true);
    }

    canvas.addEventListener("click", (event) => {
        if (typeof Module === "undefined" || !Module._webFrameJson) {
            return;
        }
        const row = consoleRow(event);
        if (row < 0) {
            return;
        }
        const rows = JSON.parse(Module.UTF8ToString(Module._webFrameJson())).rows;
        const key = itemKey(rows, row);
        if (key !== null) {
            press(key);
        }
    });

    // Once the first frame has been painted: building them is a layout that
    // would hold the title back on a slow phone.
    window.addEventListener("marrowdeep-first-frame", () => requestAnimationFrame(() => setTimeout(() => {
        let commands = [];
        try {
            commands = JSON.parse(Module.UTF8ToString(Module._webCommandsJson()));
        } catch (error) {
            console.warn(`marrowdeep: no command table for the touch controls: ${error.message}`);
        }
        build(commands);
    }, 0)), { once: true });
    // Laid out before the game starts, which takes the canvas's size for its
    // window: a resize at once would draw the first frame twice.
    lay();
    // The error text and the past games take the whole page.
    window.addEventListener("marrowdeep-stopped", () => {
        panel.dataset.off = "yes";
        lay();
    });
})();
