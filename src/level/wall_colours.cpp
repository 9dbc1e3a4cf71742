// Rock tinted by value noise, so walls show grain instead of one flat colour.

#include "level/wall_colours.h"

#include <algorithm>
#include <iterator>

#include "core/random.h"
#include "level/level_themes.h"
#include "state/dungeon.h"

namespace {

// Each entry is the spacing, in tiles, between lattice points for one octave: 1 reads the lattice
// directly, 16 stretches one lattice step over 16 tiles.
constexpr int OCTAVES[] = {1, 2, 4, 8, 16};
constexpr int OCTAVE_COUNT = static_cast<int>(std::size(OCTAVES));
// The second noise field is read this far to the right of the first.
constexpr int SECOND_FIELD_OFFSET = 100;

// a and b together come to about s, at most 256, so the result is low and high mixed by m and
// dimmed by s/256; the cap keeps it a colour channel.
[[nodiscard]] int blend(int low, int high, int a, int b) {
    return std::min((low * a + high * b) / 256, 255);
}

} // namespace

// One value per entry, column by column, so the number and order of random draws never depend on
// the map.
void seedNoise(NoiseLattice& lattice) {
    for (auto& column : lattice) {
        for (int& value : column) {
            value = randomBelow(256);
        }
    }
}

// Each octave interpolates bilinearly between the four lattice values around (x/c, y/c), wrapping
// indices at NOISE_SIZE. For c = 4, x = 6: gx = 1, fx = 2, wx = {2, 2}, so columns 1 and 2 weigh
// equally.
int noiseAt(const NoiseLattice& lattice, int x, int y) {
    int sum = 0;
    for (const int c : OCTAVES) {
        const int gx = x / c;
        const int fx = x % c;
        const int gy = y / c;
        const int fy = y % c;
        const int wx[2] = {c - fx, fx};
        const int wy[2] = {c - fy, fy};
        int h = 0;
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                h += wx[i] * wy[j] * lattice[(gx + i) % NOISE_SIZE][(gy + j) % NOISE_SIZE];
            }
        }
        // The weights (c - fx + fx) times (c - fy + fy) total c*c, so this division brings the
        // octave back to the lattice's range.
        sum += h / (c * c);
    }
    return sum / OCTAVE_COUNT;
}

void colourWalls(Dungeon& dungeon, int theme) {
    const LevelTheme& row = LEVEL_THEMES[static_cast<size_t>(theme)];
    // A fresh lattice per level; its 256 draws happen before any cell is looked at.
    NoiseLattice lattice{};
    seedNoise(lattice);
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            Cell& cell = dungeon.cellAtUnchecked(x, y);
            // Only solid cells are tinted; skipping others draws nothing random, so it cannot
            // shift the draw order.
            if (!cell.solid) {
                continue;
            }
            // Noise at or below 128 gives pure low colour; the factor 6 saturates at 171. Noise
            // 150 gives m = 132.
            const int m = std::clamp((noiseAt(lattice, x, y) - 128) * 6, 0, 256);
            const int s = std::min(noiseAt(lattice, x + SECOND_FIELD_OFFSET, y) + 128, 256);
            // With m = 132 and s = 228: a = 124 * 228 / 256 = 110, b = 132 * 228 / 256 = 117.
            const int a = ((256 - m) * s) / 256;
            const int b = (m * s) / 256;
            const ColourPair& low = row.wallColourLow;
            const ColourPair& high = row.wallColourHigh;
            cell.colour.fgRed = blend(low.fgRed, high.fgRed, a, b);
            cell.colour.fgGreen = blend(low.fgGreen, high.fgGreen, a, b);
            cell.colour.fgBlue = blend(low.fgBlue, high.fgBlue, a, b);
        }
    }
}
