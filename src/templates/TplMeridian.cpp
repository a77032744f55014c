/*
 * Answers what a hero's meridian points give and cost, and turns a senior acupoint's row into a
 * text, an icon and an affordability check. Bonus and cost rows share one column layout, so the
 * same two templates serve both; a lookup goes from hero id to row to point and returns nothing as
 * soon as a step fails. Senior acupoints branch on their effect type, but the final one, when the
 * caller flags it open, reads per-level lists indexed by the hero's ultimate level. Hero data,
 * names and owned goods come through the side hooks.
 */
#include "templates/TplMeridian.h"

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "engine/Log.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

namespace {
// The columns of one point row in their declared order: ren1, du1, ..., ren10, du10, lastPoint.
template <class R>
auto PointColumns(const char* name) {
    // Bonus and cost rows name their members alike, so one list binds both. A point added here
    // also needs a member in both classes and an entry in the arrays of PointOf.
    return Json::MakeFields<R>(
        name, Col("id", &R::id), Col("ren1", &R::ren1), Col("du1", &R::du1), Col("ren2", &R::ren2), Col("du2", &R::du2),
        Col("ren3", &R::ren3), Col("du3", &R::du3), Col("ren4", &R::ren4), Col("du4", &R::du4), Col("ren5", &R::ren5),
        Col("du5", &R::du5), Col("ren6", &R::ren6), Col("du6", &R::du6), Col("ren7", &R::ren7), Col("du7", &R::du7),
        Col("ren8", &R::ren8), Col("du8", &R::du8), Col("ren9", &R::ren9), Col("du9", &R::du9),
        Col("ren10", &R::ren10), Col("du10", &R::du10), Col("lastPoint", &R::lastPoint));
}

// The result points into r, so the caller must keep the row alive while using it.
template <class R, class M>
const M* PointOf(const R& r, eHeroMaiType type, int point) {
    // Tested before the range check because the last point has no number: a Lase query with point
    // -1 still gets its entry.
    if (type == eHeroMaiType::Lase) return &r.lastPoint;
    if (point < 0 || point > 9) return nullptr;
    // Pointers to members let a zero-based point select a numbered field: Ren with point 2 takes
    // ren[2], which is ren3. The order of both arrays must follow the field numbers.
    static const M R::*ren[] = {&R::ren1, &R::ren2, &R::ren3, &R::ren4, &R::ren5,
                                &R::ren6, &R::ren7, &R::ren8, &R::ren9, &R::ren10};
    static const M R::*du[] = {&R::du1, &R::du2, &R::du3, &R::du4, &R::du5, &R::du6, &R::du7, &R::du8, &R::du9, &R::du10};
    if (type == eHeroMaiType::Ren) return &(r.*ren[point]);
    if (type == eHeroMaiType::Du) return &(r.*du[point]);
    return nullptr;
}
}  // namespace

// ---- point bonuses ------------------------------------------------------------------------------

const Json::FieldTable<TplMeridianProps>& TplMeridianProps::Fields() {
    // Built on the first call and kept for the life of the program; later calls return the same
    // table.
    static const auto t = PointColumns<TplMeridianProps>("TplMeridianProps");
    return t;
}

std::shared_ptr<const TplMeridianProps> TplMeridianProps::GetTpl(int heroId) {
    return TplTool::GetTpl<TplMeridianProps>(eTplType::MeridianProps, TplSideHooks().TranJueXingToHero(heroId));
}

// Has to agree with PointOf, which accepts points 0 to 9 for Ren and Du.
int TplMeridianProps::MaxLength(eHeroMaiType type) {
    return type == eHeroMaiType::Lase ? 1 : 10;
}

const std::vector<int>* TplMeridianProps::GetPoint(eHeroMaiType type, int point) const {
    return PointOf<TplMeridianProps, std::vector<int>>(*this, type, point);
}

std::optional<std::vector<int>> TplMeridianProps::GetMaiProp(int heroId, eHeroMaiType type, int point) {
    auto row = GetTpl(heroId);
    if (!row) return std::nullopt;
    const auto* p = row->GetPoint(type, point);
    if (!p) return std::nullopt;
    // Handed out as a copy because the local row pointer is released on return, and a pointer into
    // the row could outlive it.
    return *p;
}

// ---- point costs --------------------------------------------------------------------------------

const Json::FieldTable<TplMeridianConsume>& TplMeridianConsume::Fields() {
    static const auto t = PointColumns<TplMeridianConsume>("TplMeridianConsume");
    return t;
}

std::shared_ptr<const TplMeridianConsume> TplMeridianConsume::GetTpl(int id) {
    return TplTool::GetTpl<TplMeridianConsume>(eTplType::MeridianConsume, id);
}

const TplMeridianConsume::Cost* TplMeridianConsume::GetPoint(eHeroMaiType type, int point) const {
    return PointOf<TplMeridianConsume, Cost>(*this, type, point);
}

// Bonuses are keyed by hero, costs by scheme, so this takes one step more than GetMaiProp: hero to
// scheme id, scheme to row, row to point.
std::optional<TplMeridianConsume::Cost> TplMeridianConsume::GetMeridianConsume(int heroId, eHeroMaiType type, int point) {
    int scheme = TplSideHooks().HeroConfigMerConsume(heroId);
    // A negative id means there is no scheme to look up; 0 is looked up like other ids.
    if (scheme < 0) return std::nullopt;
    auto row = GetTpl(scheme);
    if (!row) return std::nullopt;
    const auto* p = row->GetPoint(type, point);
    if (!p) return std::nullopt;
    return *p;
}

// ---- senior acupoints ---------------------------------------------------------------------------

const Json::FieldTable<AcupointConsume>& AcupointConsume::Fields() {
    static const auto t = Json::MakeFields<AcupointConsume>(
        "AcupointConsume", Col("ItemIds", &AcupointConsume::ItemIds), Col("Nums", &AcupointConsume::Nums),
        Col("AvatarType", &AcupointConsume::AvatarType), Col("Num", &AcupointConsume::Num));
    return t;
}

const Json::FieldTable<AcupointProp>& AcupointProp::Fields() {
    static const auto t = Json::MakeFields<AcupointProp>("AcupointProp", Col("Prop", &AcupointProp::Prop),
                                                         Col("Num", &AcupointProp::Num),
                                                         Col("AdvanceType", &AcupointProp::AdvanceType));
    return t;
}

const Json::FieldTable<TplMeridianAwakening>& TplMeridianAwakening::Fields() {
    using T = TplMeridianAwakening;
    // acupointConsume and acupointProp are structs with field tables of their own, defined above.
    static const auto t = Json::MakeFields<T>(
        "TplMeridianAwakening", Col("id", &T::id), Col("acupointType", &T::acupointType),
        Col("meridianType", &T::meridianType), Col("consumeType", &T::consumeType), Col("quality", &T::quality),
        Col("acupointConsume", &T::acupointConsume), Col("propType", &T::propType), Col("acupointProp", &T::acupointProp),
        Col("advanceNum", &T::advanceNum), Col("lastAcupoint", &T::lastAcupoint),
        Col("advanceConsume", &T::advanceConsume), Col("advanceProp", &T::advanceProp),
        Col("stoneConsume", &T::stoneConsume));
    return t;
}

std::shared_ptr<const TplMeridianAwakening> TplMeridianAwakening::GetTpl(int id) {
    return TplTool::GetTpl<TplMeridianAwakening>(eTplType::MeridianAwakening, id);
}

// Faction 2, quality 5 and index 0 give 0 + 2000 + 500 + 1 = 2501; index 12 gives 2513.
// GetSeniorMaiIndex reads the index back from the last two digits, which works only while index +
// 1 stays below 100.
int TplMeridianAwakening::GetSeniorMaiRealId(int index, int heroId) {
    auto& hooks = TplSideHooks();
    return index + hooks.TplHeroFaction(heroId) * 1000 + hooks.TplHeroQuality(heroId) * 100 + 1;
}

std::optional<int> TplMeridianAwakening::AdvancePropAt(int i) const {
    // The callers subtract 1 or 2 from a level, so i can be negative; it has to be caught before
    // the cast to size_t would turn it into a huge index.
    if (i < 0 || i >= static_cast<int>(advanceProp.size())) {
        Engine::Log::Error("TplMeridianAwakening " + std::to_string(id) + ": advanceProp has no entry " +
                           std::to_string(i));
        return std::nullopt;
    }
    return advanceProp[static_cast<size_t>(i)];
}

namespace {
std::string BreakThroughText(int heroId, bool card) {
    return (card ? TplSideHooks().HeroCardName(heroId) : std::string("技能")) + "觉醒突破";
}
}  // namespace

// An unknown effect type or attribute code yields an empty text. GetEffectIcon switches on the
// same attribute codes, so a new code belongs in both.
std::string TplMeridianAwakening::PropEffectText(int heroId) const {
    switch (propType) {
        case 1: {
            const int num = acupointProp.Num;
            switch (acupointProp.Prop) {
                case 1: return TplText("气血") + "+" + std::to_string(num);
                case 3: return TplText("攻击") + "+" + std::to_string(num);
                case 4: return TplText("防御") + "+" + std::to_string(num);
                // Codes 10 and 11 are stored in tenths of a percent: 25 is shown as 2.5 percent.
                case 10: return TplText("伤害加成") + "+" + FloatText(static_cast<float>(num) / 10.0f) + "%";
                case 11: return TplText("伤害减免") + "+" + FloatText(static_cast<float>(num) / 10.0f) + "%";
                default: return {};
            }
        }
        case 2: return TplSideHooks().HeroCardName(heroId) + "觉醒";
        case 3: return "技能觉醒";
        case 4: return BreakThroughText(heroId, acupointProp.AdvanceType == 1);
        default: return {};
    }
}

// Mirrors the branches of PropEffectText that speak of the skill instead of the hero's card: type
// 3, and type 4 unless AdvanceType is 1.
bool TplMeridianAwakening::PropIsSkill() const {
    return propType == 3 || (propType == 4 && acupointProp.AdvanceType != 1);
}

std::string TplMeridianAwakening::GetEffectInfo(int heroId, bool finalOpen) const {
    if (IsFinal(finalOpen)) {
        // The list starts at level 1, so a hero at ultimate level 1 reads advanceProp[0]. Level 0
        // gives index -1, hence an error line and an empty text.
        auto p = AdvancePropAt(TplSideHooks().HeroUltimateLevel(heroId) - 1);
        return p ? BreakThroughText(heroId, *p == 1) : std::string();
    }
    return PropEffectText(heroId);
}

// Here the caller names the level. Level 1 is the acupoint's own effect and level 2 reads
// advanceProp[0], so GetEffectInfo for a hero at level 1 matches this method at level 2.
std::string TplMeridianAwakening::GetFinalEffectInfo(int heroId, int level) const {
    if (level >= 2) {
        auto p = AdvancePropAt(level - 2);
        return p ? BreakThroughText(heroId, *p == 1) : std::string();
    }
    return PropEffectText(heroId);
}

bool TplMeridianAwakening::IsEffectSkill(int heroId, bool finalOpen) const {
    if (IsFinal(finalOpen)) {
        auto p = AdvancePropAt(TplSideHooks().HeroUltimateLevel(heroId) - 1);
        // A missing entry counts as not a skill; otherwise 1 stands for the card and other values
        // for the skill.
        return p && *p != 1;
    }
    return PropIsSkill();
}

bool TplMeridianAwakening::IsFinalEffectSkill(int, int level) const {
    if (level >= 2) {
        auto p = AdvancePropAt(level - 2);
        return p && *p != 1;
    }
    return PropIsSkill();
}

// Types 2 to 4 share one icon; an attribute without a known code gets none.
std::optional<SpriteRef> TplMeridianAwakening::GetEffectIcon() const {
    const char* name = nullptr;
    if (propType == 1) {
        switch (acupointProp.Prop) {
            case 1: name = "MaxHp"; break;
            case 3: name = "HeroAtk"; break;
            case 4: name = "HeroDef"; break;
            case 10: name = "DamageBonus"; break;
            case 11: name = "DamageReduction"; break;
            default: break;
        }
    } else if (propType >= 2 && propType <= 4) {
        name = "SeniorCard";
    }
    if (!name) return std::nullopt;
    return SpriteRef{AB::DreamAndGameSpriteCommon, name};
}

bool TplMeridianAwakening::IsPropEnough(int heroId, bool finalOpen) const {
    auto& hooks = TplSideHooks();
    // The final acupoint pays only the item of its current step: entry level - 1 holds the item id
    // and the amount. The acupoint's normal cost and its stones are not looked at.
    if (IsFinal(finalOpen)) {
        const int i = hooks.HeroUltimateLevel(heroId) - 1;
        if (i < 0 || i >= static_cast<int>(advanceConsume.size()) || advanceConsume[static_cast<size_t>(i)].size() < 2) {
            Engine::Log::Error("TplMeridianAwakening " + std::to_string(id) + ": advanceConsume has no cost " +
                               std::to_string(i));
            return false;
        }
        const auto& cost = advanceConsume[static_cast<size_t>(i)];
        return hooks.GetGoodNum(cost[0]) >= cost[1];
    }
    if (consumeType == 2) {
        if (hooks.GetHeroSameQualityAvatarNum(heroId)[1] < acupointConsume.Num) return false;
    } else if (consumeType == 1) {
        const auto& ids = acupointConsume.ItemIds;
        const auto& nums = acupointConsume.Nums;
        for (size_t i = 0; i < ids.size(); ++i) {
            // ItemIds and Nums are parallel lists. An id without an amount makes the acupoint
            // unaffordable instead of free.
            if (i >= nums.size()) {
                Engine::Log::Error("TplMeridianAwakening " + std::to_string(id) + ": acupointConsume has no amount for " +
                                   std::to_string(ids[i]));
                return false;
            }
            if (hooks.GetGoodNum(ids[i]) < nums[i]) return false;
        }
    }
    // Reached by other consume types too, so their cost is the stones alone.
    return hooks.GetGoodNum(AwakenStone) >= stoneConsume;
}

}  // namespace Velmora
