/*
 * Turns a past game into one tab-separated line of eight fields and reads such a line back. The
 * fields are date, seed, outcome word, level, turns, decline, end and recording. pastGameLine
 * flattens free text with oneLine and writes a missing count as '-'. parsePastGameLine splits on
 * every tab, checks the fields in order, and returns either the game or the first reason it was
 * refused.
 */
#include "records/past_game.h"

#include <array>
#include <vector>

#include "core/seed_text.h"

namespace {

constexpr char SEPARATOR = '\t';
constexpr std::size_t FIELD_COUNT = 8;
constexpr std::string_view UNKNOWN = "-";
// Digits where a digit belongs, the rest exactly as given.
constexpr std::string_view DATE_SHAPE = "0000-00-00T00:00:00Z";

// Indexed by GameOutcome.
constexpr std::array<std::string_view, 4> OUTCOME_WORDS{"won", "died", "abandoned", "unfinished"};

// A tab or line break inside the text would split the field or the line, so each becomes a space,
// and the text reads back with spaces in their place.
[[nodiscard]] std::string oneLine(std::string_view text) {
    std::string line(text);
    for (char& character : line) {
        if (character == SEPARATOR || character == '\n' || character == '\r') {
            character = ' ';
        }
    }
    return line;
}

[[nodiscard]] std::string numberText(const std::optional<long>& number) {
    return number ? std::to_string(*number) : std::string(UNKNOWN);
}

[[nodiscard]] bool isDate(std::string_view text) {
    if (text.size() != DATE_SHAPE.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Only the shape is checked: a '0' in DATE_SHAPE takes any digit, and every other position
        // needs its exact character.
        if (DATE_SHAPE[i] == '0' ? !digit : text[i] != DATE_SHAPE[i]) {
            return false;
        }
    }
    return true;
}

// Every tab splits and empty fields are kept: 'a\t\tb' gives 'a', '' and 'b'. A line with no tab
// gives one field, so seven tabs make eight fields.
[[nodiscard]] std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t end = line.find(SEPARATOR);
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(end + 1);
    }
}

// A count or "-"; false for anything else.
[[nodiscard]] bool parseCount(std::string_view text, std::optional<long>& count) {
    if (text == UNKNOWN) {
        count.reset();
        return true;
    }
    // Counts are read with the seed parser, so a count is accepted exactly where that parser takes
    // a seed.
    const std::optional<std::uint32_t> number = parseSeed(text);
    if (!number) {
        return false;
    }
    count = static_cast<long>(*number);
    return true;
}

[[nodiscard]] PastGameParse refused(std::string why) {
    return {.game = std::nullopt, .error = std::move(why)};
}

} // namespace

std::string_view outcomeWord(GameOutcome outcome) {
    return OUTCOME_WORDS[static_cast<std::size_t>(outcome)];
}

std::string pastGameLine(const PastGame& game) {
    const std::array<std::string, FIELD_COUNT> fields{
        oneLine(game.date),     std::to_string(game.seed), std::string(outcomeWord(game.outcome)),
        numberText(game.level), numberText(game.turns),    numberText(game.decline),
        oneLine(game.end),      oneLine(game.recording)};
    std::string line = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i) {
        line += SEPARATOR;
        line += fields[i];
    }
    return line;
}

PastGameParse parsePastGameLine(std::string_view line) {
    const std::vector<std::string_view> fields = fieldsOf(line);
    if (fields.size() != FIELD_COUNT) {
        return refused(std::to_string(fields.size()) + " fields where a game has " +
                       std::to_string(FIELD_COUNT) + ", separated by tabs");
    }
    PastGame game;
    if (!isDate(fields[0])) {
        return refused("'" + std::string(fields[0]) + "' is not a date like 2026-12-17T00:33:34Z");
    }
    game.date = fields[0];
    const std::optional<std::uint32_t> seed = parseSeed(fields[1]);
    if (!seed) {
        return refused("'" + std::string(fields[1]) + "' is not a seed");
    }
    game.seed = *seed;
    bool known = false;
    // The words are distinct, so at most one matches; its index is cast back to the outcome.
    for (std::size_t i = 0; i < OUTCOME_WORDS.size(); ++i) {
        if (fields[2] == OUTCOME_WORDS[i]) {
            game.outcome = static_cast<GameOutcome>(i);
            known = true;
        }
    }
    if (!known) {
        return refused("'" + std::string(fields[2]) +
                       "' is not an outcome: won, died, abandoned or unfinished");
    }
    constexpr std::array<std::string_view, 3> COUNT_NAMES{"level", "turns", "decline"};
    // Pointers to the three optional fields let one loop read fields 3, 4 and 5 in the order of
    // COUNT_NAMES.
    std::optional<long>* const counts[] = {&game.level, &game.turns, &game.decline};
    for (std::size_t i = 0; i < COUNT_NAMES.size(); ++i) {
        if (!parseCount(fields[3 + i], *counts[i])) {
            return refused("the " + std::string(COUNT_NAMES[i]) + " '" +
                           std::string(fields[3 + i]) + "' is not a number or '-'");
        }
    }
    // The end may be empty; the recording may not.
    game.end = fields[6];
    if (fields[7].empty()) {
        return refused("the recording's name is missing");
    }
    game.recording = fields[7];
    return {.game = std::move(game), .error = {}};
}
