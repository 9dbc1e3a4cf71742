// The built page served on 127.0.0.1 as a plain static host serves it: the
// files as they are, each with its length and no caching.

import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const MIME_TYPES = {
    ".html": "text/html",
    ".js": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

// Serves root on a free port; served collects the files sent.
export function startServer(root, served) {
    const server = http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, "http://page").pathname);
        if (name.endsWith("/")) {
            name += "index.html";
        }
        const file = path.join(root, path.normalize(name));
        fs.readFile(file, (error, data) => {
            if (error || !file.startsWith(root)) {
                response.writeHead(404);
                response.end();
                return;
            }
            served.add(file);
            response.writeHead(200, {
                "Content-Type": MIME_TYPES[path.extname(file)] || "application/octet-stream",
                "Content-Length": data.length,
                "Cache-Control": "no-store",
            });
            response.end(data);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => resolve(server));
    });
}
