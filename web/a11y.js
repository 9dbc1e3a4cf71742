// For a player who cannot see the canvas: every message the game shows goes,
// as text, to a polite live region, and the status line to a labelled text
// beside it. Neither changes the game or takes a key.
"use strict";

(function () {
    const said = document.getElementById("said");
    const status = document.getElementById("status");
    // The last messages stay, to be read again; older ones go.
    const MESSAGES_KEPT = 10;

    Module.gameSays = (text) => {
        const line = document.createElement("p");
        line.textContent = text.replace(/\s+/g, " ").trim();
        said.append(line);
        while (said.childElementCount > MESSAGES_KEPT) {
            said.firstElementChild.remove();
        }
    };
    Module.gameStatus = (text) => {
        status.textContent = text.replace(/\s+/g, " ").trim();
    };
})();
