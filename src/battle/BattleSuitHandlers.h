#pragma once
// The suit handler table: one row per suit id (1 to 84). A row names the timing points it answers and
// their source, its condition, its effect and when the suit shows itself relative to the effect.
#include <span>

#include "battle/HookPayload.h"
#include "templates/TplEnums.h"

namespace Velmora {

class BattleActorCtr;
class BattleSuitEffectCtr;

enum class eSuitSource : int { Self = 0, Other = 1, Either = 2 };

enum class eSuitShow : int {
    First = 0,        // show, then the effect (the effect's chain holds the suit)
    After = 1,        // the effect, then show
    AfterIfDone = 2,  // the effect, then show only when the effect did something
    NoRecord = 3,     // show without adding the suit to the chain, then the effect
    None = 4,         // never shows, never counts
    Own = 5,          // the effect shows itself
};

enum class eSuitRowKind : int {
    Handler = 0,     // runs from the suit object's Trigger
    Empty = 1,       // the enemy side applies it (its buff hook)
    NumberHook = 2,  // asked for a number by other rules; no handler object
};

// What a handler works with for one timing point.
struct SuitCall {
    BattleSuitEffectCtr& suit;
    BattleActorCtr& side;
    eTimingType timing;
    eActorType source;
    const HookPayload& info;
    int V;
    float F;
};

struct SuitTimingSlot {
    eTimingType timing = eTimingType::None;  // None: every timing point
    eSuitSource source = eSuitSource::Either;
};

struct SuitHandlerRow {
    int id = 0;
    eSuitRowKind kind = eSuitRowKind::Handler;
    SuitTimingSlot first;
    SuitTimingSlot second;  // a second timing point some suits answer (timing None: unused)
    eSuitShow show = eSuitShow::First;
    bool (*condition)(SuitCall&) = nullptr;  // null: always
    // Returns whether it did something (read by AfterIfDone).
    bool (*effect)(SuitCall&) = nullptr;
    bool anyTiming = false;  // answers every timing point (suit 4)
};

std::span<const SuitHandlerRow> SuitHandlerTable();
// The row of a suit id, or null.
const SuitHandlerRow* FindSuitHandlerRow(int suitId);
// Runs a suit's row for one timing point (the suit object's Trigger has already passed its own gates).
void RunSuitHandler(const SuitHandlerRow& row, BattleSuitEffectCtr& suit, const HookPayload& info);

}  // namespace Velmora
