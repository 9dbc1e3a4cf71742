// What the wands, the staff, the candle, the potion and the scrolls do.

#include <algorithm>

#include "state/creature.h"
#include "state/phrasing.h"
#include "core/task.h"
#include "rules/effects.h"
#include "state/item.h"
#include "rules/item_chooser.h"
#include "core/message_log.h"

namespace {

constexpr int POTION_HEALING = 40;
constexpr int POTION_DECLINE_RELIEF = 40;

constexpr const char* LIT_TAG = "[lit]";

[[nodiscard]] bool isTold(const Creature& creature) {
    return creature.isVisible() || creature.isPlayer();
}

void drinkExtraHealing(Creature& user) {
    // Posted in reverse, so the healing reads before the recovery.
    if (user.poisonTurns > 0 && user.isPlayer()) {
        postMessage(recoveredText(user));
    }
    if (isTold(user)) {
        postMessage(healedText(user));
    }
    user.hitPoints = std::min(user.hitPoints + POTION_HEALING, user.maxHitPoints);
    // One below, because this turn's upkeep adds its usual one straight after.
    user.decline = std::max(user.decline - POTION_DECLINE_RELIEF, 0) - 1;
    user.poisonTurns = 0;
}

void readMagicMapping(const Creature& user) {
    if (!user.isPlayer() || user.map == nullptr) {
        return;
    }
    postMessage("The scroll has a map of this level on it.");
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            Cell& cell = user.map->cellAtUnchecked(x, y);
            if ((cell.solid || cell.isStairs) && cell.visibility == Unseen) {
                cell.visibility = Remembered;
            }
        }
    }
}

} // namespace

// -- wands and the staff

bool Wand::canActivate(bool& exhausted) const {
    exhausted = charges < 1;
    return !exhausted;
}

bool Wand::needsDirection() const {
    return true;
}

std::string Wand::directionPrompt() const {
    return WAND_KINDS[kind].directionPrompt;
}

void Wand::activate(Creature& user, int dx, int dy) {
    switch (kind) {
    case StaffOfDisintegration:
        disintegrationBeam(user, dx, dy);
        break;
    case WandOfDisplacement:
        displace(user, dx, dy);
        break;
    case WandOfFire:
        fireBolt(user, dx, dy);
        break;
    default:
        break;
    }
    // Spent whatever the zap achieved.
    --charges;
    rebuildNames();
}

// -- the candle of invisibility

void Candle::applyToOwner(Creature& owner) {
    if (!lit) {
        return;
    }
    if (turnsLeft != 0) {
        owner.invisible = true;
        --turnsLeft;
        rebuildNames();
        return;
    }
    if (isTold(owner)) {
        postMessage(candleText(owner, *this, CandleRunsOut));
    }
    lit = false;
    tag.clear();
}

bool Candle::canActivate(bool& exhausted) const {
    exhausted = turnsLeft <= 0 && !lit;
    return !exhausted;
}

void Candle::activate(Creature& user, int, int) {
    if (isTold(user)) {
        postMessage(candleText(user, *this, lit ? PutOutCandle : LightCandle));
    }
    lit = !lit;
    tag = lit ? LIT_TAG : "";
}

void Candle::onDropped() {
    lit = false;
    tag.clear();
}

// -- the potion and the scrolls

bool Consumable::canActivate(bool&) const {
    return true;
}

void Consumable::activate(Creature& user, int, int) {
    switch (kind) {
    case PotionOfExtraHealing:
        drinkExtraHealing(user);
        break;
    case ScrollOfTeleportation:
        teleportRandomly(user);
        break;
    case ScrollOfMagicMapping:
        readMagicMapping(user);
        break;
    default:
        break;
    }
    // Above the messages, so the item is gone before they show.
    pushTask(ConsumeTask(&user, this));
}
