/*
 * Draws the full-screen title and help pages from tables of fixed rows and handles their keys.
 * Each task's run gets the key, or null when there is none. On a key that leaves, run returns
 * without pushing anything, so the task drops off the stack. On any other key it pushes a copy of
 * itself back. TitleTask pushes HelpTask after itself, so help is on top and the title shows again
 * once help is left. Both pages share drawHeader for row 0.
 */
#include "ui/text_pages.h"

#include "core/commands.h"
#include "core/key_codes.h"
#include "core/wrap_text.h"

namespace {

constexpr ColourPair PLAYER_COLOURS{255, 255, 128, 0, 0, 0};
constexpr ColourPair WOOD_COLOURS{64, 192, 64, 0, 0, 0};
constexpr ColourPair HILL_COLOURS{95, 95, 127, 0, 0, 0};

// One line of a page. putLines always writes it at column 0, so any indent has to be spaces inside
// the text.
struct PageLine {
    int row;
    const char* text;
};

// row, text; written at column 0
constexpr PageLine TITLE_STORY[] = {
    {2, " @ <-- You have beaten the Dungeons of Doom.  You have"},
    {3, "       saved kingdoms, slain dragons and fought evil -"},
    {4, "       a true hero.  But that was all a long time ago."},
    {6, "Now you're an old man with a family.  Your adventuring"},
    {7, "days are over ... or so you thought.  One day you wake"},
    {8, "up to find your family distraught as your grandchildren"},
    {9, "are missing."},
    {11, "Taking some of your old equipment, you follow their"},
    {12, "tracks into the forest.  After many miles you reach the"},
    {13, "entrance to a cave."},
    {31, "Press SPACE to continue."},
    {39, "                         see readme.txt for more details"},
};

constexpr PageLine TITLE_BLUE[] = {
    {20, "Welcome to 'Marrowdeep'.  Navigate the dungeon with"},
    {21, "the numeric keypad (arrows and Home, End, Page Up and"},
    {22, "Page Down to move diagonally).  Walk into monsters to"},
    {23, "attack them.  For more help and controls, press ?"},
    {24, "now or when you're playing."},
    {26, "You won't earn 'xp' for slaying monsters like you do in"},
    {27, "many other games.  You have plenty of experience"},
    {28, "already!  Instead you will accumulate 'decline' for"},
    {29, "just about everything you do - so don't hang around!"},
};

// WOOD and HILL have four rows each. TitleTask::draw prints them side by side on rows 15 to 18,
// and its loop count of 4 relies on both arrays having exactly four entries.
constexpr const char* WOOD[] = {"     ^      ^     ", " ^  /|\\  ^ /|\\    ",
                                "/|\\ /|\\ /|\\/|\\  ^ ", "/|\\ /|\\ /|\\/|\\ /|\\"};
constexpr const char* HILL[] = {"            ####  ", "           ##  ## ", "    #   ## ##  ## ",
                                "#############..###"};

// Kept as an array rather than a pointer so that sizeof gives its length plus the terminator,
// which TitleTask::draw uses to right-align it.
constexpr const char CREDIT[] = "Marrowdeep - free software";

constexpr PageLine HELP_KEYS[] = {
    {2, "Navigate the dungeon with the numeric keypad (arrows and"},
    {3, "Home, End, Page Up and Page Down to move diagonally) or"},
    {4, "with the alternative laptop keys.  Walk into monsters"},
    {5, "to attack them."},
    {7, " 7 8 9     7 8 9"},
    {8, "  \\|/       \\|/ "},
    {9, " 4-5-6  or U-.-O"},
    {10, "  /|\\       /|\\ "},
    {11, " 1 2 3     J K L"},
};

constexpr PageLine HELP_BLUE[] = {
    {23, "Your decline counter normally increases by one point per"},
    {24, "turn, but being poisoned (without poison resistance)"},
    {25, "temporarily accelerates this."},
    {27, "Healing potions restore hit points, cure poison and"},
    {28, "reverse a small amount of decline."},
};

// Taking the array by reference lets N be deduced, so every table is passed whole with no separate
// count.
template <std::size_t N> void putLines(const PageLine (&lines)[N], const ColourPair& colours) {
    for (const PageLine& line : lines) {
        putText(0, line.row, line.text, colours);
    }
}

// A null key means no key arrived, and it is never treated as a space.
[[nodiscard]] bool isSpace(const KeyEvent* key) {
    return key != nullptr && key->character == ' ';
}

} // namespace

// Pads a short title with spaces to CONSOLE_COLUMNS so the bar colours the whole row. A title at
// least that wide is left as it is. The key label starts one column past the title, so "Help and
// Keys" (13 characters) puts SPACE at column 14. The title page passes an empty label.
void drawHeader(const std::string& title, const std::string& keyLabel) {
    std::string bar = title;
    if (bar.size() < static_cast<std::size_t>(CONSOLE_COLUMNS)) {
        bar.resize(CONSOLE_COLUMNS, ' ');
    }
    putText(0, 0, bar, MESSAGE_COLOURS);
    putText(static_cast<int>(title.size()) + 1, 0, keyLabel, PROMPT_COLOURS);
}

TitleTask::TitleTask() {
    waitsForInput = true;
}

// Only SPACE leaves. Any other key, and also no key, pushes the title back. The Help key
// additionally pushes HelpTask above it.
void TitleTask::run(const KeyEvent* key) {
    if (isSpace(key)) {
        return;
    }
    pushTask(*this);
    if (key != nullptr && isKeyOf(Command::Help, *key)) {
        pushTask(HelpTask());
    }
}

void TitleTask::draw() const {
    clearConsole();
    drawHeader("Marrowdeep 1.3", "");
    putLines(TITLE_STORY, DEFAULT_COLOURS);
    // Recolours the '@' already at column 1 of story row 2, " @ <-- ...".
    putGlyph(1, 2, '@', PLAYER_COLOURS);
    for (int i = 0; i < 4; ++i) {
        putText(15, 15 + i, WOOD[i], WOOD_COLOURS);
        putText(35, 15 + i, HILL[i], HILL_COLOURS);
    }
    putLines(TITLE_BLUE, PAGE_BLUE_COLOURS);
    // Column 48 of row 23 is the '?' at the end of "press ?" in TITLE_BLUE, so this recolours that
    // character in the prompt colours. Likewise, "Press " is six characters long, so SPACE on row
    // 31 starts at column 6.
    putGlyph(48, 23, '?', PROMPT_COLOURS);
    putText(6, 31, "SPACE", PROMPT_COLOURS);
    const int creditLength = static_cast<int>(sizeof(CREDIT)) - 1;
    // CREDIT is 26 characters, so it starts at column CONSOLE_COLUMNS - 26 and ends in the last
    // column of row 38.
    putText(CONSOLE_COLUMNS - creditLength, 38, CREDIT, DEFAULT_COLOURS);
}

HelpTask::HelpTask() {
    waitsForInput = true;
}

// Leaves on SPACE or Escape. Every other key, and no key, keeps help on the stack.
void HelpTask::run(const KeyEvent* key) {
    if (isSpace(key) || (key != nullptr && key->keyCode == KEY_ESCAPE)) {
        return;
    }
    pushTask(*this);
}

void HelpTask::draw() const {
    clearConsole();
    drawHeader("Help and Keys", "SPACE");
    putLines(HELP_KEYS, DEFAULT_COLOURS);
    // Each command supplies its own help row from the COMMANDS table, so the rows between
    // HELP_KEYS and HELP_BLUE are decided there rather than here.
    for (const CommandRow& row : COMMANDS) {
        putText(0, row.helpRow, std::string(row.helpText), DEFAULT_COLOURS);
    }
    putLines(HELP_BLUE, PAGE_BLUE_COLOURS);
}
