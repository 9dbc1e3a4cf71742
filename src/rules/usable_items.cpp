/*
 * Carries out the use of an item: activateItem picks by dynamic type between zapping a wand or the
 * staff, toggling a candle and using up a potion or scroll. A consumable's effect runs at once,
 * and its removal is queued as a ConsumeTask that later takes it from the carrier and deletes it.
 */
#include "rules/usable_items.h"

#include <algorithm>
#include <memory>

#include "core/message_log.h"
#include "core/task.h"
#include "rules/effects.h"
#include "state/creature.h"
#include "state/item.h"
#include "state/phrasing.h"

namespace {

constexpr int POTION_HEALING = 40;
constexpr int POTION_DECLINE_RELIEF = 40;

void drinkExtraHealing(Creature& user) {
    // Posted in reverse, so the healing reads before the recovery.
    if (user.poisonTurns > 0 && user.isPlayer()) {
        postMessage(recoveredText(user));
    }
    if (user.isVisibleOrPlayer()) {
        postMessage(healedText(user));
    }
    user.hitPoints = std::min(user.hitPoints + POTION_HEALING, user.maxHitPoints);
    // One below, because this turn's upkeep adds its usual one straight after.
    user.decline = std::max(user.decline - POTION_DECLINE_RELIEF, 0) - 1;
    // Clearing poison also means this turn's upkeep adds the player the usual one rather than
    // POISONED_DECLINE: a decline of 100 becomes 59 here, then 60.
    user.poisonTurns = 0;
}

void readMagicMapping(const Creature& user) {
    // Only the player's map is marked, and only unseen walls and stairs become remembered; open
    // floor stays unseen.
    if (!user.isPlayer() || user.map == nullptr) {
        return;
    }
    postMessage("The scroll has a map of this level on it.");
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            Cell& cell = user.map->cellAtUnchecked(x, y);
            if ((cell.solid || cell.isStairs) && cell.visibility == Visibility::Unseen) {
                cell.visibility = Visibility::Remembered;
            }
        }
    }
}

void zap(Wand& wand, Creature& user, int dx, int dy) {
    // Other kinds have no effect here but still lose a charge below.
    switch (wand.kind) {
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
    --wand.charges;
    wand.rebuildNames();
}

void lightOrPutOut(Candle& candle, const Creature& user) {
    // The message is chosen from the candle's state before the toggle.
    if (user.isVisibleOrPlayer()) {
        postMessage(
            candleText(user, candle, candle.lit ? CandleAction::PutOut : CandleAction::Light));
    }
    candle.lit = !candle.lit;
    candle.tag = candle.lit ? CANDLE_LIT_TAG : "";
}

void use(Consumable& consumable, Creature& user) {
    switch (consumable.kind) {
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
    pushTask(ConsumeTask(&user, &consumable));
}

} // namespace

void activateItem(Item& item, Creature& user, int dx, int dy) {
    // Wand is tried first, then Candle, then Consumable; an item of none of these types does
    // nothing.
    if (auto* wand = dynamic_cast<Wand*>(&item)) {
        zap(*wand, user, dx, dy);
    } else if (auto* candle = dynamic_cast<Candle*>(&item)) {
        lightOrPutOut(*candle, user);
    } else if (auto* consumable = dynamic_cast<Consumable*>(&item)) {
        use(*consumable, user);
    }
}

// takeItem also clears any equipped slot holding the item; if it is no longer carried, nothing is
// taken or deleted.
void ConsumeTask::run(const KeyEvent*) {
    // Deleted here as the owned pointer goes out of scope.
    const std::unique_ptr<Item> usedUp = carrier->takeItem(item);
}
