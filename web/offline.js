// The page installed and played offline: the worker keeps every file of this
// build and serves them without a network. A new build's worker takes over
// once it has kept all of its files, and the page then loads again, whole
// from the new build: never one file of each.
"use strict";

(function () {
    if (!("serviceWorker" in navigator) || !window.isSecureContext
        || window.location.protocol === "file:") {
        return;
    }
    const updating = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
        if (updating) {
            window.location.reload();
        }
    });
    // Well after the game has started: its download and its first frame
    // come first on a slow phone.
    const REGISTER_AFTER = 5000;
    const register = () => setTimeout(() => {
        navigator.serviceWorker.register("worker.js", { updateViaCache: "none" }).catch((error) => {
            console.warn(`marrowdeep: the page cannot be kept for offline play: ${error.message}`);
        });
    }, REGISTER_AFTER);
    window.addEventListener("marrowdeep-running", register, { once: true });
    window.addEventListener("marrowdeep-stopped", register, { once: true });
})();
