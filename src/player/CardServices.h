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

namespace Velmora {

class BattleActorCtr;  // a battle side (battle folder)
class DealPowerResultModel;
class JsonCardModel;
struct BattleEffectModel;
struct SpriteRef;
enum class eHeroFaction : int;

struct CardServices {
    // ---- a battle side ----
    // The side carries a buff of that type (the cost rule asks for type 34, YanQi).
    std::function<bool(BattleActorCtr* side, int buffType)> HaveBuff;
    // The side's current cost resource (AP or Mp).
    std::function<int(BattleActorCtr* side)> GetLan;
    // The side's flag NextNoUse (the next card costs nothing).
    std::function<bool(BattleActorCtr* side)> NextNoUse;
    std::function<int(BattleActorCtr* side)> GetActorIndex;
    std::function<void(BattleActorCtr* side)> AttackEnd;
    std::function<int(BattleActorCtr* side)> GetExtraHp;  // armour
    std::function<int(BattleActorCtr* side)> GetMaxHp;
    // The current value of the side's buff of that type (0 without one).
    std::function<float(BattleActorCtr* side, int buffType)> GetBuffNowValue;
    // The damage the side took this round under the HP-loss cap of buff type 35.
    std::function<int(BattleActorCtr* side)> GetRoundDamageUseGangTi;
    std::function<bool(BattleActorCtr* side)> IsFakeDead;
    // The extra cost or own cost that effect 11, 12 or 34 of a card asks of a side.
    std::function<int(int effectType, const JsonCardModel& card, const BattleEffectModel& power, BattleActorCtr* side)>
        EffectCost;
    // The card-face badge lists (kinds addAp 1 .. addHp 5, index kind - 1) of one power, from its effect
    // object prepared with the card, the power, the side (may be null) and the result record (null
    // without a side); none when the effect number has no effect class.
    std::function<std::optional<std::array<std::vector<int>, 5>>(const JsonCardModel& card,
                                                                  const BattleEffectModel& power,
                                                                  BattleActorCtr* side,
                                                                  DealPowerResultModel* result)>
        PowerBadges;

    // ---- the running battle's registry ----
    // The player's side has the skill (false when no battle runs).
    std::function<bool(int skillId)> LeftHaveSkill;
    std::function<BattleActorCtr*(BattleActorCtr* side)> GetAnotherCtr;
    std::function<BattleActorCtr*(BattleActorCtr* side, bool ally, int index)> GetTargetCtr;
    std::function<BattleActorCtr*(BattleActorCtr* side)> GetTargetRight;
    std::function<std::vector<BattleActorCtr*>(BattleActorCtr* side)> GetAnotherCtrs;

    // ---- the run ----
    std::function<eHeroFaction()> GetHeroFac;        // the run hero's faction
    std::function<bool(int altarEffect)> HaveAltarEffect;
    std::function<float(int runeWord)> getRuneWordValue1;

    // ---- the guide: cards recorded as received ----
    std::function<std::vector<int>()> GetGetCards;

    // ---- screens and assets ----
    // The confirm dialog with a do-not-ask-again box (kind eCheckTipsType).
    std::function<void(int kind, const std::string& message, const std::string& button)> ShowCheckBoxInfo;
    // The two frame sprites of a card kind.
    std::function<std::pair<SpriteRef, SpriteRef>(int type, int subType, int faction)> GetCardBgInfo;
};

CardServices& CardHooks();
void ResetCardServices();

}  // namespace Velmora
