/*
 * Builds the plain-text account of a finished game and the phrase for how the player died.
 * accountText writes labelled fields aligned to one column: seed, times, outcome, the summary
 * figures when there are any, the recording and an optional note. Only when a summary exists does
 * it go on to four sections, each after a blank line: what was carried and worn, monsters slain by
 * kind, the last messages, and the final screen. Without a summary the account stops after the
 * note.
 */
#include "game/game_account.h"

#include <algorithm>
#include <string_view>

#include "state/creature_kind.h"
#include "state/dungeon.h"

namespace {

// "Turns begun:" and a space.
constexpr std::size_t LABEL_WIDTH = 13;

[[nodiscard]] std::string withArticle(const std::string& name) {
    // Only a lowercase vowel counts, so "ogre" gives "an ogre" but "Ogre" gives "a Ogre". An empty
    // name gives "a ".
    const bool vowel =
        !name.empty() && std::string_view("aeiou").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

[[nodiscard]] std::string field(const std::string& label, const std::string& value) {
    std::string line = label + ":";
    // The value starts at column 13: "Seed:" gains eight spaces and "Turns begun:" one. A label
    // that reaches 13 characters or more still gets a single space.
    line.resize(std::max(line.size() + 1, LABEL_WIDTH), ' ');
    return line + value + "\n";
}

// 2026-12-17T00:33:34Z as 2026-12-17 00:33:34 UTC.
[[nodiscard]] std::string readableTime(const std::string& time) {
    // Only text of exactly 20 characters is reformatted; any other text comes back as it is.
    if (time.size() != 20) {
        return time;
    }
    return time.substr(0, 10) + " " + time.substr(11, 8) + " UTC";
}

[[nodiscard]] std::string outcomeText(const AccountFacts& facts) {
    const std::string outcome(outcomeWord(facts.outcome));
    // The end text follows a comma unless it is empty or equal to the outcome word, so it is never
    // said twice.
    return facts.end.empty() || facts.end == outcome ? outcome : outcome + ", " + facts.end;
}

[[nodiscard]] std::string carriedText(const std::vector<CarriedItem>& carried) {
    if (carried.empty()) {
        return "Carried: nothing\n";
    }
    std::string text = "Carried and worn:\n";
    for (const CarriedItem& item : carried) {
        text += "  " + item.name;
        // A negative slot means the item is carried but not worn. Any other value indexes
        // EQUIPMENT_SLOTS.
        if (item.slot >= 0) {
            text +=
                std::string(" (") + EQUIPMENT_SLOTS[static_cast<std::size_t>(item.slot)].name + ")";
        }
        text += "\n";
    }
    return text;
}

[[nodiscard]] std::string slainText(const std::array<int, KIND_COUNT>& slain) {
    // The first pass sums the kills and finds the longest name among the kinds slain. The second
    // pass pads names to that length so the counts line up, for example a 3-letter name gains 2
    // spaces beside a 5-letter one.
    int total = 0;
    std::size_t widest = 0;
    for (std::size_t kind = 0; kind < slain.size(); ++kind) {
        if (slain[kind] > 0) {
            total += slain[kind];
            widest = std::max(widest, std::string_view(CREATURE_KINDS[kind].name).size());
        }
    }
    if (total == 0) {
        return "Monsters slain: none\n";
    }
    std::string text = "Monsters slain: " + std::to_string(total) + "\n";
    for (std::size_t kind = 0; kind < slain.size(); ++kind) {
        if (slain[kind] > 0) {
            std::string name = CREATURE_KINDS[kind].name;
            name.resize(widest, ' ');
            text += "  " + name + "  " + std::to_string(slain[kind]) + "\n";
        }
    }
    return text;
}

[[nodiscard]] std::string messagesText(const std::vector<std::string>& messages) {
    if (messages.empty()) {
        return "Last messages: none\n";
    }
    std::string text = "Last messages:\n";
    // Only the last ACCOUNT_MESSAGES are shown: with 25 messages the list starts at index 5.
    const std::size_t first =
        messages.size() > ACCOUNT_MESSAGES ? messages.size() - ACCOUNT_MESSAGES : 0;
    for (std::size_t i = first; i < messages.size(); ++i) {
        text += "  " + messages[i] + "\n";
    }
    return text;
}

[[nodiscard]] std::string screenText(const std::vector<std::string>& screen) {
    std::string text = "The last screen:\n";
    // Screen rows are copied verbatim, without the two-space indent of the other sections.
    for (const std::string& row : screen) {
        text += row + "\n";
    }
    return text;
}

} // namespace

std::string deathCauseText(const std::optional<PlayerDeath>& death) {
    // With no death record, or no killer kind, the cause is plain "killed".
    if (!death || !death->killerKind) {
        return "killed";
    }
    // A killer of the player's own kind gives the self-inflicted wording.
    const bool own = *death->killerKind == PLAYER_KIND;
    const std::string killer =
        withArticle(CREATURE_KINDS[static_cast<std::size_t>(*death->killerKind)].name);
    switch (death->damageKind) {
    case DamageKind::Fire:
        return own ? "burned by his own wand of fire" : "burned to death by " + killer;
    case DamageKind::Disintegration:
        return own ? "disintegrated by his own staff" : "disintegrated by " + killer;
    // Ordinary damage leaves the switch and takes the "killed by" wording below.
    case DamageKind::Ordinary:
        break;
    }
    return own ? "killed by his own hand" : "killed by " + killer;
}

std::string accountText(const AccountFacts& facts) {
    std::string text = "Marrowdeep: the account of a game\n\n";
    text += field("Seed", std::to_string(facts.seed));
    // A missing start time reads "not recorded". The end time is always reformatted.
    text += field("Started", facts.started.empty() ? "not recorded" : readableTime(facts.started));
    text += field("Ended", readableTime(facts.ended));
    text += field("Outcome", outcomeText(facts));
    // Level, turns, decline and hit points appear only when the game could be replayed.
    if (facts.summary) {
        const GameSummary& summary = *facts.summary;
        text +=
            field("Level", std::to_string(summary.level) + " of " + std::to_string(LEVEL_COUNT));
        // Every turn begun counts, the one waiting for a key included.
        text += field("Turns begun", std::to_string(summary.turns));
        text += field("Decline", std::to_string(summary.decline));
        text += field("Hit points", std::to_string(summary.hitPoints) + " of " +
                                        std::to_string(summary.maxHitPoints));
    }
    text += field("Recording", facts.recording);
    if (!facts.note.empty()) {
        text += field("Note", facts.note);
    }
    if (!facts.summary) {
        return text;
    }
    const GameSummary& summary = *facts.summary;
    for (const std::string& part :
         {carriedText(summary.carried), slainText(summary.slainByKind),
          messagesText(summary.lastMessages), screenText(summary.screen)}) {
        // Each section already ends with a newline, so this extra one leaves a blank line before
        // the next section.
        text += '\n';
        text += part;
    }
    return text;
}
