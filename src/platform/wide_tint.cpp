/*
 * Builds a cell's wide tint and paints cells with it. makeWideTint puts each channel's doubled
 * factor and background in a 16-bit lane for each byte of the pixel. paintWide walks the screen
 * one pixel row at a time, copying font pixels or tinting grey levels eight pixels per step. The
 * AVX2 code is compiled for that target alone and chosen at run time through wideTintAvailable;
 * elsewhere paintWide does nothing.
 */
#include "platform/wide_tint.h"

#include <cstring>

#include "platform/tint.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MARROWDEEP_WIDE_TINT 1
#endif

namespace {

[[nodiscard]] bool isChannel(int value) {
    return value >= 0 && value <= 255;
}

// Places a 16-bit value at the lane of the byte a channel takes.
[[nodiscard]] std::uint64_t atChannel(int value, int shift) {
    // The lane's offset is twice the byte's: a channel at shift 16, the pixel's third byte, lands
    // in bits 32..47.
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(value)) << (shift / 8 * 16);
}

} // namespace

// 0xFF000000 passes and 0x80000000 fails: the wide way can write an alpha byte only as all zeros
// or all ones.
bool wholeBytes(std::uint32_t alphaBits) {
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t byte = alphaBits >> shift & 0xFF;
        if (byte != 0 && byte != 0xFF) {
            return false;
        }
    }
    return true;
}

bool makeWideTint(const ColourPair& colours, int redShift, int greenShift, int blueShift,
                  std::uint32_t alphaBits, WideTint& tint) {
    // All six channels are checked before tint is touched, so a refusal leaves it as it was.
    for (const int channel : {colours.fgRed, colours.fgGreen, colours.fgBlue, colours.bgRed,
                              colours.bgGreen, colours.bgBlue}) {
        if (!isChannel(channel)) {
            return false;
        }
    }
    tint.factors = atChannel(2 * tintFactor(colours.fgRed, colours.bgRed), redShift) |
                   atChannel(2 * tintFactor(colours.fgGreen, colours.bgGreen), greenShift) |
                   atChannel(2 * tintFactor(colours.fgBlue, colours.bgBlue), blueShift);
    tint.backgrounds = atChannel(colours.bgRed, redShift) | atChannel(colours.bgGreen, greenShift) |
                       atChannel(colours.bgBlue, blueShift);
    // A factor of 0 leaves the background, so the alpha bytes come out whole.
    for (int shift = 0; shift < 32; shift += 8) {
        // A byte outside the mask keeps a zero factor and a zero background, so it comes out 0.
        if ((alphaBits >> shift & 0xFF) != 0) {
            tint.backgrounds |= atChannel(0xFF, shift);
        }
    }
    return true;
}

#ifdef MARROWDEEP_WIDE_TINT

bool wideTintAvailable() {
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available;
}

namespace {

struct WideConstants {
    __m256i factors;
    __m256i backgrounds;
    // Each level of eight into the four 16-bit lanes of its pixel: pixels
    // 0, 1, 4 and 5 by the first, the others by the second, as the pack
    // takes them back in order.
    __m256i spreadLow;
    __m256i spreadHigh;
};

// set1_epi64x repeats the eight levels in both 128-bit halves, because the shuffle picks bytes
// only within a half. Shifting left by 7 keeps a level below 32768, inside a signed 16-bit lane.
// mulhi then gives (l << 7) * 2f >> 16, which is (l * f) >> 8: for l = 128 and f = 100, 16384 *
// 200 >> 16 = 50.
__attribute__((target("avx2"), always_inline)) inline void
tintEight(const std::uint8_t* levels, std::uint32_t* out, const WideConstants& wide) {
    long long eight = 0;
    std::memcpy(&eight, levels, sizeof eight);
    const __m256i both = _mm256_set1_epi64x(eight);
    const __m256i low = _mm256_add_epi16(
        _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_shuffle_epi8(both, wide.spreadLow), 7),
                           wide.factors),
        wide.backgrounds);
    const __m256i high = _mm256_add_epi16(
        _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_shuffle_epi8(both, wide.spreadHigh), 7),
                           wide.factors),
        wide.backgrounds);
    // packus narrows each half on its own, low before high, so the first half gives pixels 0 and
    // 1, then 2 and 3, and the second half gives pixels 4 to 7; sums already in 0..255 pass
    // unchanged.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(low, high));
}

__attribute__((target("avx2"), always_inline)) inline void copyEight(const std::uint32_t* from,
                                                                     std::uint32_t* out) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
}

} // namespace

__attribute__((target("avx2"))) void paintWide(std::span<const WideCell> cells, int rows,
                                               const WidePitches& pitches) {
    // Byte indices within each 128-bit half; -1 gives a zero.
    constexpr char Z = -1;
    const __m256i spreadLow = _mm256_setr_epi8(0, Z, 0, Z, 0, Z, 0, Z, 1, Z, 1, Z, 1, Z, 1, Z, //
                                               4, Z, 4, Z, 4, Z, 4, Z, 5, Z, 5, Z, 5, Z, 5, Z);
    const __m256i spreadHigh = _mm256_setr_epi8(2, Z, 2, Z, 2, Z, 2, Z, 3, Z, 3, Z, 3, Z, 3, Z, //
                                                6, Z, 6, Z, 6, Z, 6, Z, 7, Z, 7, Z, 7, Z, 7, Z);
    for (int y = 0; y < rows; ++y) {
        for (const WideCell& cell : cells) {
            auto* const out = reinterpret_cast<std::uint32_t*>(cell.out + y * pitches.screen);
            // The last few go again with some before them, drawn twice alike.
            const int last = cell.width - 8;
            if (cell.fontPixels != nullptr) {
                const auto* const from =
                    reinterpret_cast<const std::uint32_t*>(cell.fontPixels + y * pitches.font);
                for (int x = 0; x < last; x += 8) {
                    copyEight(from + x, out + x);
                }
                // With width 12, last is 4: the loop paints pixels 0..7 and this step paints
                // 4..11. With width 8 the loop is skipped and this step alone paints the cell.
                copyEight(from + last, out + last);
                continue;
            }
            // The tint is repeated in every 64-bit lane, so each pixel's four 16-bit lanes meet
            // the factor and background of their own channel.
            const WideConstants wide{
                .factors = _mm256_set1_epi64x(static_cast<long long>(cell.tint.factors)),
                .backgrounds = _mm256_set1_epi64x(static_cast<long long>(cell.tint.backgrounds)),
                .spreadLow = spreadLow,
                .spreadHigh = spreadHigh,
            };
            const std::uint8_t* const levels = cell.levels + y * pitches.levels;
            for (int x = 0; x < last; x += 8) {
                tintEight(levels + x, out + x, wide);
            }
            tintEight(levels + last, out + last, wide);
        }
    }
}

#else

bool wideTintAvailable() {
    return false;
}

void paintWide(std::span<const WideCell>, int, const WidePitches&) {}

#endif
