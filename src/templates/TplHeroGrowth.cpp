/*
 * Looks up growth rows and turns them into numbers, texts and costs. Most lookups pass a key to
 * the registry; skins are instead searched by goods id. Star bonuses are cumulative and asked for
 * often, so they go through a cache held at file level: GetProp first checks that the cache still
 * belongs to the current registry and list, then fills single sums on demand. Costs come back as a
 * pair of fragments held and fragments needed, with the held count read from the player's goods
 * through the hooks. Levels count from 1 throughout, while the vectors behind them count from 0.
 */
#include "templates/TplHeroGrowth.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "templates/TplHero.h"
#include "templates/TplListCtr.h"
#include "templates/TplRowMemo.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

// ---- TplHeroSkin ------------------------------------------------------------------------------------

const Json::FieldTable<TplHeroSkin>& TplHeroSkin::Fields() {
    using T = TplHeroSkin;
    // The table is made once, on the first call, and its strings must match the column names in
    // the data; the other Fields() methods follow the same pattern.
    static const auto t = Json::MakeFields<T>("TplHeroSkin", Col("id", &T::id), Col("itemId", &T::itemId),
                                              Col("heroId", &T::heroId), Col("model", &T::model), Col("atk", &T::atk),
                                              Col("def", &T::def), Col("hp", &T::hp), Col("ap", &T::ap),
                                              Col("talent", &T::talent));
    return t;
}

// The argument is compared with itemId, not with the row's id, so the registry's lookup by key
// cannot be used here.
std::shared_ptr<const TplHeroSkin> TplHeroSkin::GetTpl(int skinId) {
    // The rows walked in place, without a list of them made: a hero's property queries ask for each skin.
    const auto all = TplTool::Instance().GetTplList(eTplType::HeroSkin)->GetDatas();
    if (!all) return nullptr;
    // Rows of another type are passed over. The pointer returned shares ownership with the list's
    // own pointer, so the row stays alive even if the list drops it.
    for (const auto& r : *all)
        if (const auto* row = TplRowAs<TplHeroSkin>(r.get()); row && row->itemId == skinId)
            return std::shared_ptr<const TplHeroSkin>(r, row);
    return nullptr;
}

std::string TplHeroSkin::GetSkinTalent(int skinId) {
    auto row = GetTpl(skinId);
    // An unknown skin gives an empty string rather than an error.
    return row ? row->talent : std::string();
}

SpriteRef TplHeroSkin::GetIcon() const {
    // The sprite is named after the goods id, not the row id.
    return {AB::DreamAndGameSpriteHeroFang, std::to_string(itemId)};
}

// ---- TplStarProps -----------------------------------------------------------------------------------

const Json::FieldTable<TplStarProps>& TplStarProps::Fields() {
    using T = TplStarProps;
    static const auto t = Json::MakeFields<T>("TplStarProps", Col("id", &T::id), Col("star", &T::star), Col("hp", &T::hp),
                                              Col("ap", &T::ap), Col("atk", &T::atk), Col("def", &T::def));
    return t;
}

// Fetches a single row, using the star as its key. For the total a hero has gained up to a star,
// use GetProp.
std::shared_ptr<const TplStarProps> TplStarProps::GetTpl(int star) {
    return TplTool::GetTpl<TplStarProps>(eTplType::Star_Props, star);
}

namespace {
// The sums already made, by property and star, for one list of rows: a hero's every property query asks
// for one. Rows are never changed in place, so a sum holds while the registry and the list are the same
// (a reorder keeps the sums; a row added or taken changes the size).
struct StarPropSums {
    // Stars 0 to 31 have a place in the cache; GetProp sums any other star afresh.
    static constexpr int kStars = 32;
    // Must equal the number of slots PropSlot hands out, or the entries of neighbouring stars
    // would overlap.
    static constexpr int kProps = 5;  // Hp, Ap, Atk, Def, Mp
    uint64_t generation = 0;
    // Owning the list, not just its address, matters: while it is held, no new list can take the
    // same address and pass for the old one.
    std::shared_ptr<TplDataList> list;
    size_t size = 0;
    // The holder is the plain row holder: the list it hands out, once made, is the same for its whole life.
    bool listFixed = false;
    // One flat array, star by star: the entry for a star and property is star * kProps + slot.
    std::array<int, kStars * kProps> sum{};
    // Kept apart from the sums because 0 is a valid sum and cannot mark an empty entry.
    std::array<bool, kStars * kProps> known{};
};

int PropSlot(ePlayerProperty p) {
    switch (p) {
        case ePlayerProperty::Hp: return 0;
        case ePlayerProperty::Ap: return 1;
        case ePlayerProperty::Atk: return 2;
        case ePlayerProperty::Def: return 3;
        case ePlayerProperty::Mp: return 4;
        // Marks a property that stars do not raise; GetProp turns it into 0 before any index is
        // computed.
        default: return -1;
    }
}

// Adds up every row at or below the star, wherever it stands in the list. With atk 10, 20 and 30
// on stars 1, 2 and 3, star 2 gives 30.
int SumStarProps(const TplDataList& all, ePlayerProperty p, int star) {
    int sum = 0;
    for (const auto& r : all) {
        const auto* row = dynamic_cast<const TplStarProps*>(r.get());
        if (!row || row->star > star) continue;
        switch (p) {
            case ePlayerProperty::Hp: sum += row->hp; break;
            case ePlayerProperty::Ap: sum += row->ap; break;
            case ePlayerProperty::Atk: sum += row->atk; break;
            case ePlayerProperty::Def: sum += row->def; break;
            // The rows have no mp column; mp is derived as three times ap, so a row with ap 4 adds
            // 12.
            case ePlayerProperty::Mp: sum += 3 * row->ap; break;
            default: break;
        }
    }
    return sum;
}

// Constant-initialized: a query reads it without a first-use guard.
constinit StarPropSums g_starSums;

// The holder asked again: the registry changed, or the holder is not the plain one. False when it has no list.
[[gnu::noinline]] bool RefreshStarSums(uint64_t generation) {
    StarPropSums& kept = g_starSums;
    const auto& holder = TplTool::Instance().GetTplList(eTplType::Star_Props);
    auto all = holder->GetDatas();
    // Nothing kept has been altered at this point, so the next query tries the refresh again.
    if (!all) return false;
    // Sums are thrown away only on a real change. A holder that is not the plain one comes through
    // here on every query, yet keeps its sums while it hands out the same list.
    if (kept.generation != generation || kept.list != all) {
        kept.size = all->size();
        kept.known.fill(false);
    }
    kept.generation = generation;
    kept.list = std::move(all);
    // An exact type match: a class derived from the plain holder might hand out another list
    // later, so it does not qualify and is asked each time.
    kept.listFixed = typeid(*holder) == typeid(TplListCtr<TplStarProps>);
    return true;
}
}  // namespace

int TplStarProps::GetProp(ePlayerProperty p, int star) {
    StarPropSums& kept = g_starSums;
    const uint64_t generation = TplRegistryGeneration();
    // A hero's every property query lands here. While the registry is unchanged the kind keeps its holder
    // (so the lookup would not raise), and the plain holder hands out the list it handed out before: it is
    // read from here, without the holder's call and a counted copy of the list.
    if ((kept.generation != generation || !kept.listFixed) && !RefreshStarSums(generation)) return 0;
    // Valid because the refresh succeeded now or earlier, and the cache owns the list it points
    // to.
    const TplDataList& all = *kept.list;
    const int prop = PropSlot(p);
    if (prop < 0) return 0;
    // Has to come before the index is computed: star 32 would start at entry 160, one past the end
    // of the array.
    if (star < 0 || star >= StarPropSums::kStars) return SumStarProps(all, p, star);
    // A fixed list can still gain or lose rows without the registry changing, so its size is
    // compared on each query and a difference clears all sums.
    if (kept.size != all.size()) {
        kept.size = all.size();
        kept.known.fill(false);
    }
    // Atk at star 3 is entry 3 * 5 + 2 = 17; the largest possible is 31 * 5 + 4 = 159, the last of
    // 160.
    const auto slot = static_cast<size_t>(star * StarPropSums::kProps + prop);
    if (!kept.known[slot]) {
        kept.sum[slot] = SumStarProps(all, p, star);
        kept.known[slot] = true;
    }
    return kept.sum[slot];
}

// ---- TplTalent --------------------------------------------------------------------------------------

const Json::FieldTable<TplTalent>& TplTalent::Fields() {
    using T = TplTalent;
    static const auto t = Json::MakeFields<T>("TplTalent", Col("id", &T::id), Col("desc", &T::desc),
                                              Col("quality", &T::quality), Col("value1", &T::value1),
                                              Col("value2", &T::value2));
    return t;
}

std::shared_ptr<const TplTalent> TplTalent::GetTpl(int id) {
    return TplTool::GetTpl<TplTalent>(eTplType::Talent, id);
}

float TplTalent::GetNowNum(int level, bool first) const {
    const std::vector<float>& v = first ? value1 : value2;
    // Level 1 reads the first element. A level below 1 or beyond the list gives 0, not the nearest
    // value as TplSkill::GetCd does.
    if (level < 1 || level > static_cast<int>(v.size())) return 0.0f;
    return v[static_cast<size_t>(level - 1)];
}

std::string TplTalent::GetDesc(int level) const {
    std::string text = desc;
    if (text.find("[value1]") != std::string::npos) {
        float v = GetNowNum(level, true);
        // The placeholder directly followed by this word stands for a quality name, not a number.
        // The longer key is tried first because the plain placeholder is part of it and would
        // match as well.
        const std::string quaKey = "[value1]" + TplText("品质");
        if (text.find(quaKey) != std::string::npos) {
            text = StrUtil::ReplaceAll(text, quaKey, TplHooks().TranFiveQuationTypeToStr(TruncToInt(v)));
        } else {
            std::string shown;
            // Values below 1 are fractions shown as percentages: 0.25 becomes 25 with a percent
            // sign, while 1 and above are shown as they are. Zero is handled first so that it
            // carries no percent sign.
            if (v == 0.0f) shown = "0";
            else if (v < 1.0f) shown = FloatText(v * 100.0f) + "%";
            else shown = FloatText(v);
            text = StrUtil::ReplaceAll(text, "[value1]", shown);
        }
    }
    // The second value is inserted as a plain number, with no percent form, so 0.25 here is not
    // scaled.
    if (text.find("[value2]") != std::string::npos)
        text = StrUtil::ReplaceAll(text, "[value2]", FloatText(GetNowNum(level, false)));
    return text;
}

int TplTalent::GetMaxLevel() const {
    // The higher the starting quality, the fewer levels: quality 1 allows 5, quality 3 allows 3,
    // quality 5 allows 1.
    return TplHero::MaxStar - quality + 1;
}

// ---- TplUpgradeStar ---------------------------------------------------------------------------------

const Json::FieldTable<TplUpgradeStar>& TplUpgradeStar::Fields() {
    using T = TplUpgradeStar;
    static const auto t = Json::MakeFields<T>("TplUpgradeStar", Col("id", &T::id), Col("star", &T::star),
                                              Col("hero", &T::hero), Col("card", &T::card), Col("weapon", &T::weapon),
                                              Col("weaponOre", &T::weaponOre), Col("weaponFix", &T::weaponFix));
    return t;
}

std::shared_ptr<const TplUpgradeStar> TplUpgradeStar::GetTpl(int star) {
    return TplTool::GetTpl<TplUpgradeStar>(eTplType::UpgradeStar, star);
}

int TplUpgradeStar::GetHeroNum(int from, int to) {
    int sum = 0;
    // Both ends are included, so from == to gives the cost of one step and from > to gives 0.
    // Steps without a row add nothing.
    for (int i = from; i <= to; ++i)
        if (auto row = TplTool::GetTpl<TplUpgradeStar>(eTplType::UpgradeStar, i)) sum += row->hero;
    return sum;
}

// ---- TplZhanHunUpgrade ------------------------------------------------------------------------------

const Json::FieldTable<TplZhanHunUpgrade>& TplZhanHunUpgrade::Fields() {
    using T = TplZhanHunUpgrade;
    static const auto t = Json::MakeFields<T>("TplZhanHunUpgrade", Col("id", &T::id), Col("leval", &T::leval),
                                              Col("num", &T::num), Col("effect", &T::effect));
    return t;
}

std::shared_ptr<const TplZhanHunUpgrade> TplZhanHunUpgrade::GetTpl(int level) {
    return TplTool::GetTpl<TplZhanHunUpgrade>(eTplType::ZhanHunUpgrade, level);
}

// Counts how many of the levels reached raise the given property; each adds exactly 1. If levels 1
// to 4 have effects 1, 2, 1 and 3, then Atk at level 4 is 2 and Hp is 1.
int TplZhanHunUpgrade::GetInfo(ePlayerProperty p, int level) {
    int count = 0;
    for (int l = 1; l <= level; ++l) {
        auto row = TplTool::GetTpl<TplZhanHunUpgrade>(eTplType::ZhanHunUpgrade, l);
        if (!row) continue;
        // These pairs fix the meaning of the effect column; a row with any other number counts for
        // no property.
        if ((row->effect == 1 && p == ePlayerProperty::Atk) || (row->effect == 2 && p == ePlayerProperty::Hp) ||
            (row->effect == 3 && p == ePlayerProperty::Def) || (row->effect == 4 && p == ePlayerProperty::SkillLevel))
            ++count;
    }
    return count;
}

std::vector<int> TplZhanHunUpgrade::GetZhanUpgradeInfo(int heroId) {
    auto& hooks = TplHooks();
    int have = hooks.GetGoodNum(heroId + TplHero::HeroItemAdd);
    // The row wanted is that of the next level, held at MaxLevel: a hero at level 3 reads row 4,
    // and one at level 10 reads row 10 again.
    int level = std::min(MaxLevel, hooks.GetHunLevel(heroId) + 1);
    auto row = TplTool::FindTpl<TplZhanHunUpgrade>(eTplType::ZhanHunUpgrade, level);
    if (!row) {
        Engine::Log::Error("TplZhanHunUpgrade: no row for level " + std::to_string(level));
        // The pair keeps its two elements even on failure, so callers can index it without
        // checking the size.
        return {have, 0};
    }
    return {have, row->num};
}

// ---- TplExp -----------------------------------------------------------------------------------------

const Json::FieldTable<TplExp>& TplExp::Fields() {
    using T = TplExp;
    static const auto t =
        Json::MakeFields<T>("TplExp", Col("id", &T::id), Col("level", &T::level), Col("exp", &T::exp));
    return t;
}

std::shared_ptr<const TplExp> TplExp::GetTpl(int level) {
    // Only the upper end is held: level 12 reads row 10, while 0 or a negative level is looked up
    // as given.
    return TplTool::GetTpl<TplExp>(eTplType::Exp, std::min(level, MaxLevel));
}

// ---- TplSkill ---------------------------------------------------------------------------------------

const Json::FieldTable<TplSkill>& TplSkill::Fields() {
    using T = TplSkill;
    static const auto t = Json::MakeFields<T>("TplSkill", Col("id", &T::id), Col("hero", &T::hero), Col("type", &T::type),
                                              Col("desc", &T::desc), Col("cd", &T::cd), Col("cardId", &T::cardId),
                                              Col("skillType", &T::skillType));
    return t;
}

std::shared_ptr<const TplSkill> TplSkill::GetTpl(int id) {
    return TplTool::GetTpl<TplSkill>(eTplType::Skill, id);
}

int TplSkill::GetCd(int level) const {
    // Must come before the index is worked out: with an empty list, size() - 1 would wrap round to
    // a huge number.
    if (cd.empty()) return 0;
    if (level < 1) level = 1;
    // With cooldowns 8, 6 and 5, level 0 is raised to 1 and gives 8, level 3 gives 5, and level 7
    // is held at the last element, also 5.
    size_t i = std::min(static_cast<size_t>(level - 1), cd.size() - 1);
    return cd[i];
}

// ---- TplStory ---------------------------------------------------------------------------------------

const Json::FieldTable<TplStory>& TplStory::Fields() {
    using T = TplStory;
    static const auto t = Json::MakeFields<T>("TplStory", Col("id", &T::id), Col("name", &T::name), Col("desc", &T::desc),
                                              Col("type", &T::type), Col("reward", &T::reward));
    return t;
}

std::shared_ptr<const TplStory> TplStory::GetTpl(int id) {
    return TplTool::GetTpl<TplStory>(eTplType::Stroy, id);
}

std::shared_ptr<const TplGood> TplStory::GetReward() const {
    if (!rewardMade_) {
        // Set before the check, so a bad row logs its error once and later calls quietly return
        // null.
        rewardMade_ = true;
        if (reward.size() < 2) {
            Engine::Log::Error("TplStory " + std::to_string(id) + ": reward needs a goods id and a count");
        } else {
            // Only the first two numbers are used, goods id then count; further ones are ignored.
            // Callers share this one object, which is why it is const.
            modelReward_ = std::make_shared<const TplGood>(TplGood{reward[0], reward[1]});
        }
    }
    return modelReward_;
}

// ---- TplStarMap -------------------------------------------------------------------------------------

const Json::FieldTable<TplStarMap>& TplStarMap::Fields() {
    using T = TplStarMap;
    static const auto t = Json::MakeFields<T>("TplStarMap", Col("id", &T::id), Col("cardId", &T::cardId));
    return t;
}

}  // namespace Velmora
