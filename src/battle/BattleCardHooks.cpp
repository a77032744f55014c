#include "battle/BattleCardHooks.h"

#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "cards/DealPowerResultModel.h"
#include "player/CardServices.h"

namespace Velmora {

namespace {
// The living sides of the list, appended.
void AppendLiving(const SideList* list, InlineList<BattleActorCtr*, 4>& out) {
    if (list)
        for (const SideRef& r : *list)
            if (BattleActorCtr* s = r.get(); s && !s->IsEnded()) out.push_back(s);
}
InlineList<BattleActorCtr*, 4> Sides(const SideList* list) {
    InlineList<BattleActorCtr*, 4> out;
    AppendLiving(list, out);
    return out;
}
}  // namespace

void InstallBattleCardHooks() {
    auto& hooks = CardHooks();
    // The cards ask by buff type (34 is the YanQi type).
    hooks.HaveBuff = [](BattleActorCtr* side, int buffType) { return side && side->IsHaveBuff(buffType); };
    hooks.GetLan = [](BattleActorCtr* side) { return side ? side->GetLan() : 0; };
    hooks.NextNoUse = [](BattleActorCtr* side) {
        return side && side->HaveSpecialEffect(eBattleSpecialType::NextNoUse);
    };
    hooks.GetActorIndex = [](BattleActorCtr* side) { return side ? static_cast<int>(side->actorIndex) : 0; };
    hooks.AttackEnd = [](BattleActorCtr* side) {
        if (side && !side->IsEnded()) side->AttackEnd();
    };
    hooks.GetExtraHp = [](BattleActorCtr* side) { return side ? side->GetExtraHp() : 0; };
    hooks.GetMaxHp = [](BattleActorCtr* side) { return side ? side->GetMaxHp() : 0; };
    // A shown number reads the buffs without using them.
    hooks.GetBuffNowValue = [](BattleActorCtr* side, int buffType) { return side ? side->GetBuffNowValue(buffType, 0) : 0.0f; };
    hooks.GetRoundDamageUseGangTi = [](BattleActorCtr* side) {
        return side && side->Model() ? side->Model()->curRoundGetDamageUseGangTi : 0;
    };
    hooks.IsFakeDead = [](BattleActorCtr* side) { return side && side->IsFakeDead(); };
    hooks.LeftHaveSkill = [](int skillId) {
        BattleActorCtr* left = DreamBattleMng::Instance().Left();
        return left && left->Model() && left->Model()->GetSkillInfo(skillId) != nullptr;
    };
    hooks.GetAnotherCtr = [](BattleActorCtr* side) { return DreamBattleMng::Instance().GetAnotherCtr(side); };
    hooks.GetTargetCtr = [](BattleActorCtr* side, bool ally, int index) {
        return DreamBattleMng::Instance().GetTargetCtr(side, ally, index);
    };
    hooks.GetTargetRight = [](BattleActorCtr* side) { return DreamBattleMng::Instance().GetTargetRight(side); };
    hooks.GetAnotherCtrs = [](BattleActorCtr* side) { return Sides(DreamBattleMng::Instance().GetAnotherCtrs(side)); };
    // Made for every action: the registry is asked directly and the opponents go straight into the record.
    hooks.FillResultSides = [](DealPowerResultModel& r) {
        auto& mng = DreamBattleMng::Instance();
        BattleActorCtr* const left = mng.Left();
        BattleActorCtr* const attacker = r.attacker;
        // GetTargetCtr answers the player's side itself for that side, before anything else (no draw):
        // one of the two sides usually is it, asked here without the call.
        const auto allyOf = [&mng, left](BattleActorCtr* side) {
            return side && side == left ? left : mng.GetTargetCtr(side, true, 0);
        };
        if (attacker && left && attacker != left) {
            // An enemy's record: its opponent is the player's side, its own ally is its ally, and the player's
            // side has no side after it (it is not in the enemy list). Only the ally's draw is asked.
            r.other = left;
            r.attackerAlly = mng.GetTargetCtr(attacker, true, 0);
            r.otherAlly = left;
            r.otherRight = nullptr;
            r.enemies.clear();
            r.enemies.push_back(left);
            return;
        }
        if (!attacker || attacker != left) {
            r.other = mng.GetAnotherCtr(attacker);
            r.attackerAlly = allyOf(attacker);
            r.otherAlly = allyOf(r.other);
            r.otherRight = mng.GetTargetRight(r.other);
            r.enemies.clear();
            AppendLiving(mng.GetAnotherCtrs(attacker), r.enemies);
            return;
        }
        // The player's record: its opponents are the enemy list itself, so the side after the opponent
        // (GetTargetRight) and the living enemies are read in one walk of it. The ally's draw reads the
        // sides and changes none, so the walk after it sees the list the two lookups saw.
        r.other = mng.GetAnotherCtr(left);
        r.attackerAlly = left;
        r.otherAlly = allyOf(r.other);
        r.enemies.clear();
        const SideList& right = mng.Right();
        BattleActorCtr* const other = r.other;
        BattleActorCtr* otherRight = nullptr;
        // 0: the opponent not met yet; 1: met at the step before; 2: done.
        int opponent = 0;
        for (const SideRef& ref : right) {
            BattleActorCtr* const s = ref.get();
            const bool living = s && !s->IsEnded();
            if (opponent == 1) {
                if (living) otherRight = s;
                opponent = 2;
            } else if (opponent == 0 && s == other) {
                opponent = 1;
            }
            if (living) r.enemies.push_back(s);
        }
        r.otherRight = otherRight;
    };
}

}  // namespace Velmora
