// The player's side: its suits, its end-of-round and escape requests, and its own answers to the common
// side's questions (defence, dodge, reshuffling, the guide's scripted hands).
#include "battle/LeftBAC.h"

#include <algorithm>
#include <any>

#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "core/QEventSingleton.h"
#include "engine/Log.h"
#include "templates/TplMap.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
constexpr int kRuneDefPerEnemies = 93;
constexpr int kAffixNoDodge = 12;
constexpr int kBlessNoDodge = 1013;
constexpr const char* kSuitSeparator = "\r\n<size=10>\r\n</size>";

// Gives the hooks a callable default, since WantEndRound calls ChangeCtr without testing that it
// is set. With the false returned here, an end-of-round request stays pending.
LeftBACFlow MakeFlowDefaults() {
    LeftBACFlow f;
    f.ChangeCtr = [] { return false; };
    f.PlaySkillNoAnim = [](BattleActorCtr&, SkillModel&, int, const HookPayload&, bool, TriggerInfoList*) { return false; };
    f.PlaySpecialBattleEffects = [](bool, const BattleEffectList&, TriggerInfoList*) {};
    f.GetCalAtkDefInfo = [] { return std::vector<int>{0, 0, 0, 0}; };
    f.isTutorialBattle = [] { return false; };
    return f;
}

// Pieces a suit needs: the template's non-zero slots; a worn suit without a template never completes.
int SuitPieces(int suitId) {
    // Slots 5, 0, 7, 0, 0 need 2 pieces. The missing template returns -1 rather than 0, because 0
    // would pass InitSuitInfo's count test with any number of pieces.
    const auto tpl = TplSuit::GetTpl(suitId);
    if (!tpl) return -1;
    int n = 0;
    for (int s : {tpl->slot1, tpl->slot2, tpl->slot3, tpl->slot4, tpl->slot5})
        if (s != 0) ++n;
    return n;
}
}  // namespace

// Built on first use, so static initialisers elsewhere may call it in any order. A reset assigns
// into the same object, so references to it stay valid while hooks set earlier are replaced.
LeftBACFlow& LeftFlow() {
    static LeftBACFlow flow = MakeFlowDefaults();
    return flow;
}

void ResetLeftBACFlow() { LeftFlow() = MakeFlowDefaults(); }

namespace {
const Hooks::Owner<LeftBACFlow> kLeftFlowHooks{&LeftFlow, [](LeftBACFlow& f) { f = MakeFlowDefaults(); }, &ResetLeftBACFlow};
}  // namespace

LeftBAC::LeftBAC() = default;
LeftBAC::~LeftBAC() = default;

bool LeftBAC::HasSkills() const {
    return model && model->allSkillCount() > 0;
}

// ---- life ----

void LeftBAC::InitBattingStart(Engine::Transform* _Parent, bool isBossZhaoHuan) {
    isWantToEscape = false;
    BattleActorCtr::InitBattingStart(_Parent, isBossZhaoHuan);
    InitSuitInfo();
}

// ---- suits ----

void LeftBAC::InitSuitInfo() {
    // Starts from an empty map, so suits from an earlier start don't linger. Until this first runs
    // dicSuit holds no value, and the suit queries below answer with nothing.
    dicSuit.emplace();
    suitIds_.clear();
    for (const auto& [hero, suits] : BattleHooks().HeroEquipSuits()) {
        // Counted in the order the suit ids first appear in the hero's pieces.
        std::vector<std::pair<int, int>> counts;
        // Pieces {4, 7, 4} count as (4, 2), (7, 1). If suit 4 needs 2 and suit 7 needs 3, only
        // suit 4 is made.
        for (int suit : suits) {
            auto it = std::find_if(counts.begin(), counts.end(), [suit](const auto& c) { return c.first == suit; });
            if (it == counts.end()) counts.emplace_back(suit, 1);
            else ++it->second;
        }
        for (const auto& [suit, count] : counts) {
            const int need = SuitPieces(suit);
            if (need < 0) {
                Engine::Log::Warning("suit " + std::to_string(suit) + " worn by hero " + std::to_string(hero) +
                                     " has no template; it is not counted");
                continue;
            }
            if (count < need || !MakeSuit) continue;
            auto ctr = MakeSuit(suit, true, hero);
            if (!ctr) continue;
            (*dicSuit)[hero].push_back(std::move(ctr));
            // Pushed in step with dicSuit and only after a suit was really made: GetSuit pairs the
            // two lists by index, so an id without its suit would shift every later match.
            suitIds_[hero].push_back(suit);
        }
    }
}

void LeftBAC::SuitEffectTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info,
                                TriggerInfoList* _Infos) {
    if (!dicSuit || dicSuit->empty() || !SuitTrigger) return;
    // Heroes react in index order 0, 1, 2, whatever order the map keeps; a suit stored under
    // another index would not be triggered.
    for (int hero = 0; hero < 3; ++hero) {
        auto it = dicSuit->find(hero);
        if (it == dicSuit->end()) continue;
        // A copy: a suit's reaction may not change the lists, but a rebuild must not pull them away.
        const auto suits = it->second;
        for (const auto& s : suits)
            if (s) SuitTrigger(*s, _TimeType, _Source, _Info, _Infos);
    }
}

// The pointer is borrowed from dicSuit, so look it up again after InitSuitInfo has rebuilt the
// lists. If several heroes have the suit, the first in map order is returned.
BattleSuitEffectCtr* LeftBAC::GetSuit(int suitType) {
    if (!dicSuit) return nullptr;
    for (const auto& [hero, suits] : *dicSuit) {
        const auto ids = GetSuitIds(hero);
        for (size_t i = 0; i < ids.size() && i < suits.size(); ++i)
            if (ids[i] == suitType && suits[i]) return suits[i].get();
    }
    return nullptr;
}

std::vector<int> LeftBAC::GetSuitIds(int heroIndex) const {
    const auto it = suitIds_.find(heroIndex);
    return it == suitIds_.end() ? std::vector<int>{} : it->second;
}

std::string LeftBAC::GetSuits(int _Index) {
    if (!dicSuit || !SuitDesc) return {};
    const auto it = dicSuit->find(_Index);
    if (it == dicSuit->end()) return {};
    std::string out;
    for (size_t i = 0; i < it->second.size(); ++i) {
        if (!it->second[i]) continue;
        if (!out.empty()) out += kSuitSeparator;
        out += SuitDesc(*it->second[i]);
    }
    return out;
}

// ---- end of the round and escape ----

void LeftBAC::WantEndRound(bool _CheckSaveCard) {
    // Keeping cards is asked before removing one, so a side with both effects gets only prompt 1.
    // Either prompt returns without setting iswantToEnd; passing false skips the prompts and goes
    // straight to the request.
    if (_CheckSaveCard && GetListHaneCountNOZero() >= 1) {
        if (HaveSpecialEffect(eBattleSpecialType::SaveHandCard)) {
            QEventSingleton::Instance().RunEvent("endRoundSelectEquip", std::any(1));
            return;
        }
        if (HaveSpecialEffect(eBattleSpecialType::RemoveHandCard)) {
            QEventSingleton::Instance().RunEvent("endRoundSelectEquip", std::any(2));
            return;
        }
    }
    // Set before the call so that code run by ChangeCtr already sees the request. A true result
    // means it was carried out and clears the flag; on false it stays set for a later try.
    iswantToEnd = true;
    if (LeftFlow().ChangeCtr()) iswantToEnd = false;
}

void LeftBAC::NormalAttackEnd() {
    // Retries a request that was still pending when the attack ended. The hand is checked again,
    // so cards held by now can raise a prompt first.
    if (IsWantToEnd()) WantEndRound(true);
}

// ---- answers ----

int LeftBAC::GetDef() {
    const int base = BattleActorCtr::GetDef();
    // The cast drops any fraction, so 0.9 gives no bonus. With n = 2 and a base of 10, three
    // entries in Right() give 10 * 3 = 30, while two leave it at 10.
    const int n = static_cast<int>(BattleHooks().getRuneWordValue1(kRuneDefPerEnemies));
    if (n >= 1 && DreamBattleMng::Instance().Right().size() >= 3) return base * (n + 1);
    return base;
}

bool LeftBAC::CheckDodge() {
    auto& hooks = BattleHooks();
    if (hooks.HaveMapAffixValue(kAffixNoDodge) || hooks.havePeakBless(kBlessNoDodge)) return false;
    return BattleActorCtr::CheckDodge();
}

void LeftBAC::AddZhenfaAnim(BattleZhenFaCtr* _Card) {
    if (_Card) BattleScreen().AddZhenFaAnim(*_Card);
}

bool LeftBAC::GetNeedShuffle() { return HasSkills(); }

// The scripted hands share guideHand_, so the returned pointer shows the newest one and a later
// scripted call overwrites it. Progress 1 with fighting count 1 scripts only round 0, and from
// round 1 on the base side answers; with count 2 the hand is scripted in every round.
const std::vector<int>* LeftBAC::GuideUpdate() {
    auto& hooks = BattleHooks();
    const int p = hooks.GuideProgress();
    const int f = hooks.GetFightingCount();
    const int r = DreamBattleMng::Instance().GetCurRound();
    if (p == 3 && f < 2 && r < 2) guideHand_ = {1, 1, 17, 17, 17};
    else if (p == 1 && f == 1 && r < 1) guideHand_ = {17, 17, 17};
    else if (p == 1 && f == 2) guideHand_ = {18, 1, 1};
    else return BattleActorCtr::GuideUpdate();
    return &guideHand_;
}

}  // namespace Velmora
