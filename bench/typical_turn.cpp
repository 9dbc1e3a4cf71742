/*
 * Draws one frame of changes: an alternating message, a status line carrying the frame number, and
 * eight moving goblins.
 */
#include "typical_turn.h"

#include <string>

#include "core/console.h"

void drawTypicalTurn(int frame) {
    putText(0, 0, frame % 2 == 0 ? "You hit the goblin [5]." : "The goblin misses you.",
            ColourPair(255, 255, 255, 0, 0, 96));
    putText(0, 39, "HP 23/30  Decline " + std::to_string(frame),
            ColourPair(200, 200, 200, 0, 0, 0));
    for (int i = 0; i < 8; ++i) {
        // Goblin i stays in column 10+5i, and its row cycles from 10 to 29.
        putGlyph(10 + i * 5, 10 + (frame + i) % 20, 'g', ColourPair(0, 200, 0, 0, 0, 0));
    }
}
