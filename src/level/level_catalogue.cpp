/*
 * Renders generated levels as text, for comparison against a committed catalogue. describeLevel
 * writes the theme, arrival, stairs and a colour checksum, then the map rows with creature glyphs
 * over cells, then a line for each creature other than the player. levelCatalogue builds each
 * level on a fresh Dungeon and seeds the generator after the player is made. As a result, a
 * level's draws depend only on the seed and the theme.
 */
#include "level/level_catalogue.h"

#include <cstdint>
#include <cstdio>

#include "core/random.h"
#include "level/level_generator.h"
#include "state/creature.h"
#include "state/dungeon.h"

namespace {

// x and y joined by a space: at(3, 7) gives "3 7".
std::string at(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

// FNV-1a over every channel of every cell, so a change to the wall tints shows
// without printing 2184 colours.
[[nodiscard]] std::uint32_t colourChecksum(const Dungeon& dungeon) {
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](int value) {
        // Each channel is mixed as one 32-bit value rather than byte by byte; mixing it another
        // way, or in another channel order, changes every checksum in the catalogue.
        hash = (hash ^ static_cast<std::uint32_t>(value)) * 16777619u;
    };
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            const ColourPair& c = dungeon.cellAtUnchecked(x, y).colour;
            for (const int channel : {c.fgRed, c.fgGreen, c.fgBlue, c.bgRed, c.bgGreen, c.bgBlue}) {
                mix(channel);
            }
        }
    }
    return hash;
}

[[nodiscard]] std::string hex(std::uint32_t value) {
    // Eight digits plus the terminator; %08x pads with zeros, so 0xbeef prints as 0000beef.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Scans row by row from the top, so with several stairs the first in reading order is reported;
// with none, "none" is returned.
[[nodiscard]] std::string stairsPosition(const Dungeon& dungeon) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            if (dungeon.cellAtUnchecked(x, y).isStairs) {
                return at(x, y);
            }
        }
    }
    return "none";
}

} // namespace

std::string describeLevel(const Dungeon& dungeon) {
    std::string text = "theme " + std::to_string(dungeon.themeIndex) + "\n";
    text += "arrival " + at(dungeon.arrivalX, dungeon.arrivalY) + "\n";
    text += "stairs " + stairsPosition(dungeon) + "\n";
    text += "colours " + hex(colourChecksum(dungeon)) + "\n";
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            const Cell& cell = dungeon.cellAtUnchecked(x, y);
            text += cell.creature != nullptr ? cell.creature->kindInfo().glyph : cell.glyph;
        }
        text += '\n';
    }
    for (const OwnedCreature& creature : dungeon.creatures) {
        // The player gets no monster line; a creature standing on a cell still shows its glyph in
        // the map rows.
        if (creature.get() == dungeon.player) {
            continue;
        }
        text += "monster " + std::to_string(creature->kind) + " " + creature->kindInfo().name +
                " at " + at(creature->x, creature->y) + " hp " +
                std::to_string(creature->maxHitPoints) + "\n";
    }
    return text;
}

std::string levelCatalogue(unsigned firstSeed, unsigned lastSeed) {
    std::string text;
    // Both ends are inclusive: seeds 1 to 20 give 20 seeds, each run on all THEME_COUNT themes.
    for (unsigned seed = firstSeed; seed <= lastSeed; ++seed) {
        for (int theme = 0; theme < THEME_COUNT; ++theme) {
            Dungeon dungeon;
            // The player is made before seedRandom, so any draws made in creating the player do
            // not shift the level's draws.
            dungeon.player = &dungeon.makeCreature(PLAYER_KIND, std::nullopt, true);
            seedRandom(seed);
            generateLevel(dungeon, theme, dungeon.player);
            text += "seed " + std::to_string(seed) + " ";
            text += describeLevel(dungeon);
            text += "\n";
        }
    }
    return text;
}
