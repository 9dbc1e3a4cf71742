// The game's three files, taken as they arrive rather than after the last
// byte: the wasm is unpacked and compiled while it downloads, and the game's
// script runs as soon as it and the data are in, so that on a slow phone
// little is left to do once the download ends.
"use strict";

window.MarrowdeepGameFiles = (function () {
    class LoadFailure extends Error {}

    const SCRIPT = "marrowdeep.js";
    const WASM = "marrowdeep.wasm";
    const DATA = "marrowdeep.data";

    // The response to a file the page's head asked for, or asks for now.
    async function opened(name) {
        let response;
        try {
            response = await (window.gameDownloads?.[name] ?? fetch(name));
        } catch (error) {
            throw new LoadFailure(`${name} could not be downloaded: the connection failed.`);
        }
        if (!response.ok) {
            throw new LoadFailure(`${name} could not be downloaded: the server answered `
                + `${response.status} ${response.statusText}.`.replace(" .", "."));
        }
        return response;
    }

    // The file's bytes as a stream, each piece counted as it arrives and
    // unpacked when the build shipped it gzipped (a host that sent it
    // compressed has had the browser unpack it already). The first failure
    // is kept, since the stream's readers may report it as their own.
    async function unpacking(name, response, progress) {
        progress.total = Number(response.headers.get("Content-Length")) || 0;
        const reader = response.body.getReader();
        const read = async () => {
            try {
                return await reader.read();
            } catch (error) {
                throw new LoadFailure(`${name} could not be downloaded: the connection broke off.`);
            }
        };
        const counted = (piece) => {
            if (!piece.done) {
                progress.loaded += piece.value.length;
                progress.report();
            }
            return piece;
        };
        let first = counted(await read());
        const failure = { reason: null };
        const stream = new ReadableStream({
            async pull(controller) {
                let piece = first;
                first = null;
                try {
                    piece ??= counted(await read());
                } catch (error) {
                    failure.reason = error;
                    controller.error(error);
                    return;
                }
                if (piece.done) {
                    controller.close();
                } else {
                    controller.enqueue(piece.value);
                }
            },
            cancel: (reason) => reader.cancel(reason),
        });
        const gzipped = !first.done && first.value[0] === 0x1f && first.value[1] === 0x8b;
        return {
            stream: gzipped ? stream.pipeThrough(new DecompressionStream("gzip")) : stream,
            failed: (error) => failure.reason ?? new LoadFailure(`${name} could not be unpacked: `
                + `${error.message}`),
        };
    }

    async function bytesOf(name, progress) {
        const { stream, failed } = await unpacking(name, await opened(name), progress);
        try {
            return new Uint8Array(await new Response(stream).arrayBuffer());
        } catch (error) {
            throw failed(error);
        }
    }

    async function compiled(progress) {
        const { stream, failed } = await unpacking(WASM, await opened(WASM), progress);
        try {
            if (WebAssembly.compileStreaming) {
                return await WebAssembly.compileStreaming(new Response(stream,
                    { headers: { "Content-Type": "application/wasm" } }));
            }
            return await WebAssembly.compile(await new Response(stream).arrayBuffer());
        } catch (error) {
            throw error instanceof WebAssembly.CompileError ? error : failed(error);
        }
    }

    // Starts the game in module once its files are in; report(loaded, total)
    // follows the download in bytes as sent (total 0 when unknown). Settles
    // when the game's code is ready, or with the first failure.
    async function start(module, report) {
        const progresses = [SCRIPT, WASM, DATA].map(() => ({ loaded: 0, total: 0 }));
        // The sizes are the servers' (Content-Length); one missing, or one
        // of a compressed transfer, which the bytes read overtake, gives none.
        const reportAll = () => {
            const loaded = progresses.reduce((sum, progress) => sum + progress.loaded, 0);
            const total = progresses.reduce((sum, progress) => sum + progress.total, 0);
            const known = progresses.every((progress) => progress.total > 0) && loaded <= total;
            report(loaded, known ? total : 0);
        };
        progresses.forEach((progress) => { progress.report = reportAll; });
        const [scriptProgress, wasmProgress, dataProgress] = progresses;
        const code = compiled(wasmProgress);
        code.catch(() => {});
        const [script, data] = await Promise.all(
            [bytesOf(SCRIPT, scriptProgress), bytesOf(DATA, dataProgress)]);
        return new Promise((resolve, reject) => {
            code.catch(reject);
            module.getPreloadedPackage = () => data.buffer;
            module.instantiateWasm = (imports, receive) => {
                code.then((wasm) => WebAssembly.instantiate(wasm, imports))
                    .then((instance) => {
                        receive(instance);
                        resolve();
                    }, reject);
                return {};
            };
            const element = document.createElement("script");
            element.text = new TextDecoder().decode(script);
            document.body.appendChild(element);
        });
    }

    return { LoadFailure, start };
})();
