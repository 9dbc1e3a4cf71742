// The page's storage read as the desktop reads the player's folder, trusting
// nothing: a past game that is not one the page filed is skipped and counted,
// never shown as if it were; a list that cannot be read at all is set aside
// before a new one is written. And a recording offered as a file, for a game
// the browser would not store.
"use strict";

window.MarrowdeepStorage = (function () {
    function isPastGame(entry) {
        return entry !== null && typeof entry === "object" && !Array.isArray(entry)
            && typeof entry.recording === "string"
            && entry.recording.startsWith("marrowdeep recording ")
            && typeof entry.outcome === "string"
            && (entry.ended === null || entry.ended === undefined || typeof entry.ended === "string");
    }

    // The stored list's text as { list, games, skipped }: list is what is
    // stored (null when it is no list), games those of it that can be shown.
    function readPastGames(text) {
        if (text === null) {
            return { list: [], games: [], skipped: 0 };
        }
        let list = null;
        try {
            list = JSON.parse(text);
        } catch (error) {
            list = null;
        }
        if (!Array.isArray(list)) {
            return { list: null, games: [], skipped: 1 };
        }
        const games = list.filter(isPastGame);
        return { list, games, skipped: list.length - games.length };
    }

    function downloadLink(text, fileName) {
        const anchor = document.createElement("a");
        anchor.textContent = "download its recording";
        anchor.download = fileName;
        anchor.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
        return anchor;
    }

    return { readPastGames, downloadLink };
})();
