/*
 * Builds the complete battle model of one enemy from its template row, and offers lookups over the
 * cached list of NPC rows. SpawnNpcModel settles faction and star first, because the attribute row
 * depends on the faction and the stat formulas on the star. The formulas then give HP, defence and
 * attack, the run's modes adjust HP, and the results go into the model together with skills and
 * deck. Init fills the list behind GetNpc and rangeOneNpc, while spawning looks its row up in the
 * template table directly.
 */
#include "battle/NpcLoadMng.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleServices.h"
#include "core/BlockPool.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "templates/TplHero.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "templates/TplRunServices.h"
#include "templates/TplSideModes.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {
// A faction drawn for an NPC without one; a source that keeps drawing 4 gives up after this many draws.
constexpr int kMaxFactionDraws = 100;

int CeilInt(float v) { return static_cast<int>(std::ceil(v)); }

float RandomFactor() { return Engine::Random::Range(0.9f, 1.1f); }

// Defence and attack share one rule: base + star part + the level part grown by the star.
int GetStat(float base, float perStar, float perLevel, float starGrowth, float amend, float star, int level, bool needRandom) {
    // With base 10, 2 per star, 3 per level, growth 0.2, star 3 and level 5, this is 14 + 1.4 * 12
    // = 30.8, returned as 31 when nothing else scales it. Star 1 and level 1 leave just the base.
    float v = ((star - 1.0f) * perStar + base) + ((star - 1.0f) * starGrowth + 1.0f) * (perLevel * static_cast<float>(level - 1));
    if (needRandom) v *= RandomFactor();
    // An amendment of zero or less means the row sets none; multiplying by it would wipe out the
    // stat.
    if (amend > 0.0f) v *= amend;
    return CeilInt(std::max(v, 0.0f));
}
}  // namespace

NpcLoadMng::NpcLoadMng() { Init(); }

// The list and its cached length must change together, since rangeOneNpc draws an index from the
// length alone.
void NpcLoadMng::Init() {
    _listCtr = TplTool::GetTpls<TplNpc>(eTplType::Npc);
    _length = static_cast<int>(_listCtr.size());
}

std::shared_ptr<const TplNpc> NpcLoadMng::GetNpc(int id) const {
    for (const auto& npc : _listCtr)
        if (npc && npc->id == id) return npc;
    return nullptr;
}

std::shared_ptr<const TplNpcDeck> NpcLoadMng::GetDeck(int level) { return TplNpcDeck::GetRealData(level); }

int NpcLoadMng::GetMaxHandCount(eHeroFaction faction, int level) {
    const auto deck = GetDeck(level);
    return deck ? deck->GetHand(static_cast<int>(faction)) : 0;
}

std::shared_ptr<const TplNpcProps> NpcLoadMng::getProp(int faction) { return TplNpcProps::GetTpl(faction); }

int NpcLoadMng::GetHp(const TplNpc& npc, const TplNpcProps& prop, float star, int level, bool needRandom) {
    // The level part follows 13 * level² / (level + 100): level 100 gives 130000 / 200 = 650. The
    // square is computed in int, so it overflows above level 12852.
    const int a = 13 * level * level;
    const float b = static_cast<float>(a) / static_cast<float>(level + 100);
    const float c = b * static_cast<float>(prop.hpLevel);
    // Each star above the first adds half of the level part, so star 3 doubles it.
    const float d = (star - 1.0f) * 0.5f + 1.0f;
    float hp = ((star - 1.0f) * prop.hpStar + static_cast<float>(prop.hp)) + d * c;
    if (needRandom) hp *= RandomFactor();
    if (npc.hpAmend > 0.0f) hp *= npc.hpAmend;
    // A fixed HP in the row replaces the whole formula, including the random factor and the
    // amendment, so it has to come after them.
    if (npc.hp >= 1) hp = static_cast<float>(npc.hp);
    return CeilInt(std::max(hp, 0.0f));
}

int NpcLoadMng::GetDef(const TplNpc& npc, const TplNpcProps& prop, float star, int level, bool needRandom) {
    return GetStat(static_cast<float>(prop.def), prop.defStar, prop.defLevel, 0.2f, npc.defAmend, star, level, needRandom);
}

int NpcLoadMng::GetAtk(const TplNpc& npc, const TplNpcProps& prop, float star, int level, bool needRandom) {
    return GetStat(static_cast<float>(prop.atk), prop.atkStar, prop.atkLevel, 0.3f, npc.atkAmend, star, level, needRandom);
}

std::shared_ptr<const TplNpc> NpcLoadMng::rangeOneNpc(SeededRandom* random) const {
    if (_length < 1) return nullptr;
    const int i = QTool::RangeInt(_length, random);
    return i >= 0 && i < _length ? _listCtr[static_cast<size_t>(i)] : nullptr;
}

BattleActorModelPtr NpcLoadMng::SpawnNpcModel(eMapEventType _Type, int _Id, float _Star, int _Level, int _AwakenLevel,
                                              const TplFloor* _Floor, int _Hp) {
    (void)_Floor;
    const auto npc = TplNpc::GetTpl(_Id);
    if (!npc) {
        Engine::Log::Error("没有找到npc配置：" + std::to_string(_Id));
        return nullptr;
    }
    int faction = static_cast<int>(npc->type);
    // Faction 0 means the row leaves it open. Up to level 5 a drawn 4 is rejected, and resetting
    // to 1 before the next draw leaves 1, not 4, when the draws run out.
    if (faction == 0) {
        faction = 1;
        for (int draw = 0; draw < kMaxFactionDraws; ++draw) {
            faction = Engine::Random::Range(1, 5);
            if (!(_Level <= 5 && faction == 4)) break;
            faction = 1;
        }
    }
    auto& run = TplRunHooks();
    auto& hooks = BattleHooks();
    const bool conquest = run.IsConquest && run.IsConquest();
    float star = _Star;
    // In conquest the boss star of the level after the highest one reached replaces the caller's
    // star; without such a row the caller's star stays.
    if (conquest)
        if (const auto row = TplConquest::GetTpl(hooks.ConquestTypeId(), hooks.ConquestMaxLv() + 1))
            star = static_cast<float>(row->bossStar);
    const auto prop = getProp(faction);
    const auto deck = npc->deckCurrent();
    // Checked before the model is built, because both are dereferenced from here on.
    if (!prop || !deck) {
        Engine::Log::Error("npc缺少属性或卡组配置：" + std::to_string(_Id));
        return nullptr;
    }
    // The hero's name when the NPC has a hero row, else its own: one copy of the one that is kept.
    std::string name = [&] {
        if (const auto hero = run.GetHeroConfig ? run.GetHeroConfig(npc->heroId) : TplHero::GetTpl(npc->heroId))
            return hero->GetName();
        return npc->name;
    }();

    // A side's model is made and dropped once a battle: its block comes from the thread's list.
    auto model = std::allocate_shared<BattleActorModel>(PoolAllocator<BattleActorModel>{}, std::move(name),
                                                        static_cast<eHeroFaction>(faction), _Level);
    const auto& features = deck->featureCardList();
    model->SetNpcFeatureSkillInfo(features[0] ? &*features[0] : nullptr, static_cast<int>(_Type));
    model->SetNpcPartTimingCardsInfo(deck->GetPartTimingCard(1));

    // Conquest turns the random factor off for all three stats, so the same row, star and level
    // give the same enemy.
    int hp = GetHp(*npc, *prop, star, _Level, !conquest);
    if (!conquest) {
        const bool hard = (run.IsChallengeEvent && run.IsChallengeEvent(0)) || (run.isPeak && run.isPeak());
        if (_Type == eMapEventType::RangeHero || _Type == eMapEventType::MainHero) hp = CeilInt(static_cast<float>(hp) * 1.5f);
        if (_Type == eMapEventType::Boss) {
            // A boss gets 1.5 times HP in hard runs or while guide progress is below 4, and double
            // HP otherwise.
            if (hard || hooks.GuideProgress() < 4)
                hp = CeilInt(static_cast<float>(hp) * 1.5f);
            else
                hp *= 2;
        }
        // A given HP discards the event-type factor above but still takes the two reductions
        // below: 1000 in a hard run with dream 7 becomes 800, then 560. Moving this line changes
        // that result.
        if (_Hp >= 1) hp = _Hp;
        if (hard) hp = CeilInt(static_cast<float>(hp) * 0.8f);
        if (hooks.GetDreamId() == 7) hp = CeilInt(static_cast<float>(hp) * 0.7f);
    }
    const int def = GetDef(*npc, *prop, star, _Level, !conquest);
    model->SetHpInfo(hp);
    model->InitAtkInfo(GetAtk(*npc, *prop, star, _Level, !conquest));
    model->SetApInfo(1);
    model->SetMpInfo(1);
    model->SetDefInfo(def);
    model->SetMaxHandCount(deck->hands);
    model->SetHeadId(npc->heroId, false);
    // Conquest fixes the cards at level 1, star 1 and no awakening, although the stats above used
    // the real level and star.
    if (conquest)
        model->InitCard(npc->GetDeckCards(1), 1, 1.0f, 0);
    else
        model->InitCard(npc->GetDeckCards(1), _Level, star, _AwakenLevel);
    model->SetNpc(npc);
    return model;
}

}  // namespace Velmora
