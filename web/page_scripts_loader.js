// The page's own scripts come gzipped in one file, so that any host sends
// them small, and run here in the order of their tags in the page's source,
// each as a script of its own. The build puts this in the page in place of
// those tags. Opened from a file on disk, where the page can fetch nothing,
// the scripts are read one by one as they are.
"use strict";

(function () {
    const SCRIPTS = [@PAGE_SCRIPTS@];
    const BUNDLE = "page_scripts.js";
    // Between two scripts in the bundle; no script holds it.
    const SEPARATOR = "\u001e";

    if (window.location.protocol === "file:") {
        document.write(SCRIPTS.map((name) => `<script src="${name}"></` + "script>").join(""));
        return;
    }

    function fail(why) {
        const box = document.getElementById("error");
        box.textContent = `Marrowdeep could not be loaded.\n\n${why}\n\nCheck the connection and `
            + "reload the page.";
        box.style.display = "block";
        document.getElementById("canvas").style.display = "none";
        document.getElementById("loading").style.display = "none";
    }

    async function unpacked() {
        let response;
        try {
            response = await fetch(BUNDLE);
        } catch (error) {
            throw new Error(`${BUNDLE} could not be downloaded: the connection failed.`);
        }
        if (!response.ok) {
            throw new Error(`${BUNDLE} could not be downloaded: the server answered `
                + `${response.status} ${response.statusText}.`.replace(" .", "."));
        }
        let bytes;
        try {
            bytes = new Uint8Array(await response.arrayBuffer());
        } catch (error) {
            throw new Error(`${BUNDLE} could not be downloaded: the connection broke off.`);
        }
        if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) {
            return new TextDecoder().decode(bytes);
        }
        try {
            const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
            return await new Response(stream).text();
        } catch (error) {
            throw new Error(`${BUNDLE} could not be unpacked: ${error.message}`);
        }
    }

    unpacked().then((text) => {
        const late = document.readyState !== "loading";
        for (const part of text.split(SEPARATOR)) {
            const script = document.createElement("script");
            script.text = part;
            document.body.appendChild(script);
        }
        // Written to run from tags at the end of the body, the scripts may
        // wait for the document to be parsed, which it may be already.
        if (late) {
            document.dispatchEvent(new Event("DOMContentLoaded"));
        }
    }, (error) => fail(error.message));
})();
