#pragma once
// What the cards ask of the battle, the run, the guide and the screens, as replaceable hooks. Each hook
// has a neutral default (no battle running, no run modifiers, nothing shown); the folders that build
// those neighbours install the real ones at start-up, and tests set the ones they need.
// Reset with ResetCardServices().
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "core/Hooks.h"
#include "core/InlineList.h"

namespace Velmora {

class BattleActorCtr;  // a battle side (battle folder)
class BattleZhenFaCtr;
class DealPowerResultModel;
class JsonCardModel;
struct BattleEffectModel;
struct SpriteRef;
enum class eHeroFaction : int;

struct CardServices {
    VELMORA_HOOKS_OF(CardServices, "CardHooks", player);
    // ---- a battle side ----
    // The side carries a buff of that type (the cost rule asks for type 34, YanQi).
    VELMORA_HOOK(battle, HaveBuff, std::function<bool(BattleActorCtr* side, int buffType)>);
    // The side's current cost resource (AP or Mp).
    VELMORA_HOOK(battle, GetLan, std::function<int(BattleActorCtr* side)>);
    // The side's flag NextNoUse (the next card costs nothing).
    VELMORA_HOOK(battle, NextNoUse, std::function<bool(BattleActorCtr* side)>);
    VELMORA_HOOK(battle, GetActorIndex, std::function<int(BattleActorCtr* side)>);
    VELMORA_HOOK(battle, AttackEnd, std::function<void(BattleActorCtr* side)>);
    VELMORA_HOOK(battle, GetExtraHp, std::function<int(BattleActorCtr* side)>);  // armour
    VELMORA_HOOK(battle, GetMaxHp, std::function<int(BattleActorCtr* side)>);
    // The current value of the side's buff of that type (0 without one).
    VELMORA_HOOK(battle, GetBuffNowValue, std::function<float(BattleActorCtr* side, int buffType)>);
    // The damage the side took this round under the HP-loss cap of buff type 35.
    VELMORA_HOOK(battle, GetRoundDamageUseGangTi, std::function<int(BattleActorCtr* side)>);
    VELMORA_HOOK(battle, IsFakeDead, std::function<bool(BattleActorCtr* side)>);
    // The extra cost or own cost that effect 11, 12 or 34 of a card asks of a side.
    VELMORA_HOOK(battle, EffectCost, std::function<int(int effectType, const JsonCardModel& card, const BattleEffectModel& power, BattleActorCtr* side)>);
    // The card-face badge lists (kinds addAp 1 .. addHp 5, index kind - 1) of one power, from its effect
    // object prepared with the card, the power, the side (may be null) and the result record (null
    // without a side); none when the effect number has no effect class.
    // A card's rule lines for a side (null outside a battle) and a formation controller (may be null), and
    // its keyword explanations, from its effect objects.
    VELMORA_HOOK(battle, CardDescLines, std::function<std::vector<std::string>(JsonCardModel& card, BattleActorCtr* side, BattleZhenFaCtr* formation)>);
    VELMORA_HOOK(battle, CardExplainLines, std::function<std::vector<std::string>(JsonCardModel& card, BattleActorCtr* side)>);
    VELMORA_HOOK(battle, PowerBadges, std::function<std::optional<std::array<std::vector<int>, 5>>(const JsonCardModel& card, const BattleEffectModel& power, BattleActorCtr* side, DealPowerResultModel* result)>);

    // ---- the running battle's registry ----
    // The player's side has the skill (false when no battle runs).
    VELMORA_HOOK(battle, LeftHaveSkill, std::function<bool(int skillId)>);
    VELMORA_HOOK(battle, GetAnotherCtr, std::function<BattleActorCtr*(BattleActorCtr* side)>);
    VELMORA_HOOK(battle, GetTargetCtr, std::function<BattleActorCtr*(BattleActorCtr* side, bool ally, int index)>);
    VELMORA_HOOK(battle, GetTargetRight, std::function<BattleActorCtr*(BattleActorCtr* side)>);
    // The side's living opponents, kept in place: asked for every action's result.
    VELMORA_HOOK(battle, GetAnotherCtrs, std::function<InlineList<BattleActorCtr*, 4>(BattleActorCtr* side)>);
    // A new record's sides in one call: the same answers as the four look-ups above, asked in the record's
    // order (an enemy's ally is drawn then). Unset, the record asks those four.
    VELMORA_HOOK(battle, FillResultSides, std::function<void(DealPowerResultModel& record)>);

    // ---- the run ----
    VELMORA_HOOK(run, GetHeroFac, std::function<eHeroFaction()>);  // the run hero's faction
    VELMORA_HOOK(run, HaveAltarEffect, std::function<bool(int altarEffect)>);
    VELMORA_HOOK(run, getRuneWordValue1, std::function<float(int runeWord)>);

    // ---- the guide: cards recorded as received ----
    VELMORA_HOOK(guide, GetGetCards, std::function<std::vector<int>()>);

    // ---- screens and assets ----
    // The confirm dialog with a do-not-ask-again box (kind eCheckTipsType).
    VELMORA_HOOK(core, ShowCheckBoxInfo, std::function<void(int kind, const std::string& message, const std::string& button)>);
    // The two frame sprites of a card kind.
    VELMORA_HOOK(assets, GetCardBgInfo, std::function<std::pair<SpriteRef, SpriteRef>(int type, int subType, int faction)>);
};

namespace Detail {
CardServices& CardServicesStorage();
}
// Asked for nearly every card query: the object is never replaced (a reset assigns into it), so its
// address is read once.
inline CardServices& CardHooks() {
    static CardServices& services = Detail::CardServicesStorage();
    return services;
}
void ResetCardServices();

}  // namespace Velmora
