// Reads a window dump written by xwd: a 100-byte header of big-endian 32-bit
// fields, the window's name, a colour map, then the pixels as rows.

import fs from "node:fs";

// { width, height, rgb }: rgb holds three bytes a pixel, row after row.
export function readXwd(file) {
    const data = fs.readFileSync(file);
    const field = (index) => data.readUInt32BE(index * 4);
    const headerSize = field(0);
    const width = field(4);
    const height = field(5);
    const byteOrder = field(7); // 0: least significant byte first
    const bitsPerPixel = field(11);
    const bytesPerLine = field(12);
    const masks = [field(14), field(15), field(16)]; // after the visual class
    const colourCount = field(19);
    if (bitsPerPixel !== 32) {
        throw new Error(`${file}: ${bitsPerPixel} bits a pixel, not 32`);
    }
    const pixelsStart = headerSize + colourCount * 12;
    const shifts = masks.map((mask) => Math.log2(mask & -mask));
    const rgb = new Uint8Array(width * height * 3);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const at = pixelsStart + y * bytesPerLine + x * 4;
            const value = byteOrder === 0 ? data.readUInt32LE(at) : data.readUInt32BE(at);
            for (let channel = 0; channel < 3; ++channel) {
                rgb[(y * width + x) * 3 + channel] = (value & masks[channel]) >>> shifts[channel];
            }
        }
    }
    return { width, height, rgb };
}
