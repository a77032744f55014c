/*
 * Answers questions about heroes by joining two sources: rows from the shared template registry,
 * and the player's own state (owned heroes, stars, skins, fragments, story progress) from the
 * hooks object. Fields() ties column names to members so that rows can be filled from JSON. The
 * upgrade check runs from HeroCanUpgrade through GetHeroUpgrade to the star-step rows of
 * TplUpgradeStar. Several answers depend on hero ids or model names written into the code, so
 * renumbering or renaming such a hero in the table needs a matching change here.
 */
#include "templates/TplHero.h"

#include <algorithm>

#include "core/JsonRecord.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"

namespace Velmora {

const std::vector<int> TplHero::JueXingSkinList = {7033, 7051, 7019, 7016, 7044, 7001};
// Membership in this list, not the number range, is what makes an id an awakened hero: 4019 is
// one, 4020 is not.
const std::vector<int> TplHero::JueXingHeroIdList = {4051, 4033, 4019, 4016, 4044, 4001};

const Json::FieldTable<TplHero>& TplHero::Fields() {
    using Json::Col;
    using T = TplHero;
    // Built once, on the first call, and shared afterwards. The strings are the column names of
    // the data, so renaming a member is harmless but changing a string breaks the match with the
    // table.
    static const auto t = Json::MakeFields<T>(
        "TplHero", Col("id", &T::id), Col("name", &T::name), Col("alias", &T::alias), Col("source", &T::source),
        Col("char1", &T::char1), Col("char2", &T::char2), Col("desc", &T::desc), Col("quality", &T::quality),
        Col("star", &T::star), Col("maxStar", &T::maxStar), Col("type", &T::type), Col("faction", &T::faction),
        Col("atk", &T::atk), Col("hp", &T::hp), Col("def", &T::def), Col("ap", &T::ap), Col("mp", &T::mp),
        Col("gold", &T::gold), Col("food", &T::food), Col("card", &T::card), Col("talent", &T::talent),
        Col("skill", &T::skill), Col("skillEffect", &T::skillEffect), Col("merConsume", &T::merConsume),
        Col("merProps", &T::merProps), Col("model", &T::model), Col("range", &T::range),
        Col("skillRange", &T::skillRange), Col("bulletType1", &T::bulletType1), Col("bulletType2", &T::bulletType2),
        Col("bullet1", &T::bullet1), Col("bullet2", &T::bullet2), Col("lastattack", &T::lastattack),
        Col("story", &T::story), Col("attacked1", &T::attacked1), Col("attacked2", &T::attacked2),
        Col("attackedEffect1", &T::attackedEffect1), Col("attackedEffect2", &T::attackedEffect2),
        Col("robotSkill", &T::robotSkill), Col("avatarType", &T::avatarType), Col("exchangeType", &T::exchangeType),
        Col("awakenskill", &T::awakenskill), Col("doubleskill", &T::doubleskill), Col("extraHpType", &T::extraHpType));
    return t;
}

std::shared_ptr<const TplHero> TplHero::GetTpl(int id) {
    return TplTool::GetTpl<TplHero>(eTplType::HeroInfo, id);
}

const std::map<int, std::shared_ptr<GameHeroModel>>& TplHero::GetTpls() {
    // The cast gives null when the registered holder is not a TplListBase; the shared empty map is
    // then returned, so callers can iterate without a check. The returned reference does not
    // itself keep the holder alive.
    auto holder = std::dynamic_pointer_cast<TplListBase>(TplTool::Instance().GetTplList(eTplType::HeroInfo));
    static const std::map<int, std::shared_ptr<GameHeroModel>> none;
    return holder ? holder->GetAllHeros() : none;
}

std::vector<std::shared_ptr<const TplHero>> TplHero::GetHerosByExchangeType(int type) {
    std::vector<std::shared_ptr<const TplHero>> out;
    for (auto& h : TplTool::GetTpls<TplHero>(eTplType::HeroInfo))
        if (h->exchangeType == type) out.push_back(h);
    return out;
}

float TplHero::GetBossAnimScale(int id) {
    if (id == 9001) return 1.6f;
    if (id == 9002 || id == 9003) return 1.2f;
    return 0.6f;
}

bool TplHero::IsJueXingHeroId(int id) {
    return std::find(JueXingHeroIdList.begin(), JueXingHeroIdList.end(), id) != JueXingHeroIdList.end();
}

int TplHero::TranJueXingToHero(int id) {
    // 4033 becomes 33; an id outside the list, such as 4020 or 33, comes back unchanged.
    return IsJueXingHeroId(id) ? id - 4000 : id;
}

std::string TplHero::GetAsset2Name(const TplHero* hero, const std::string&) {
    return hero && IsJueXingHeroId(hero->id) ? "effect1_SkeletonData" : "effect_SkeletonData";
}

std::string TplHero::GetOtherAnim(const std::string& model) {
    if (model == "ouyangfeng" || model == "ouyangfeng1") return "hama_SkeletonData";
    if (model == "huanglaoxie" || model == "huangyaoshi1") return "sisheng1_SkeletonData";
    // An empty string means the model has no extra animation asset.
    return "";
}

SpriteRef TplHero::GetSkillIdIcon(int skillId) {
    return {AB::RobotAndGameSpriteSkill, std::to_string(skillId)};
}

bool TplHero::OpenFaction(int heroId) {
    // An id without a row is closed, and the hook is not asked about it.
    if (!TplTool::FindTpl<TplHero>(eTplType::HeroInfo, heroId)) return false;
    return TplHooks().IsHeroFactionOpen(heroId);
}

std::vector<int> TplHero::GetHeroUpgrade(int heroId) {
    auto& hooks = TplHooks();
    // Fragments are goods whose id is the hero id plus HeroItemAdd: hero 33 is paid for with goods
    // 4033.
    int have = hooks.GetGoodNum(heroId + HeroItemAdd);
    int need;
    if (hooks.HaveHero(heroId)) {
        // An owned hero pays for one step only: at star 2 the range is 3..3. The cap keeps the
        // lookup at row 5 for a hero already at MaxStar.
        int next = std::min(MaxStar, hooks.GetHeroStar(heroId) + 1);
        need = TplUpgradeStar::GetHeroNum(next, next);
    } else {
        auto tpl = TplTool::FindTpl<TplHero>(eTplType::HeroInfo, heroId);
        // A hero not yet owned costs every step up to its starting quality: quality 3 sums rows 1,
        // 2 and 3. Without a template the range is 1..0, which sums to 0.
        need = TplUpgradeStar::GetHeroNum(1, tpl ? static_cast<int>(tpl->quality) : 0);
    }
    return {have, need};
}

bool TplHero::HeroCanUpgrade(int heroId) {
    auto v = GetHeroUpgrade(heroId);
    return v[0] >= v[1];
}

int TplHero::GetCard(bool isMpRun) const {
    // Two heroes use a different card in this mode; all others fall through to the table's card.
    if (isMpRun) {
        if (id == 501) return 401;
        if (id == 502) return 402;
    }
    return card;
}

int TplHero::GetPlayerProperty(ePlayerProperty p) const {
    switch (p) {
        case ePlayerProperty::Hp: return hp;
        case ePlayerProperty::Ap: return ap;
        case ePlayerProperty::Atk: return atk;
        case ePlayerProperty::Def: return def;
        case ePlayerProperty::Food: return food;
        case ePlayerProperty::Gold: return gold;
        case ePlayerProperty::Mp: return mp;
        // Properties without a column on the hero row count as 0, so callers can add the result up
        // without filtering.
        default: return 0;
    }
}

bool TplHero::BelongtoFac(eHeroFaction f) const {
    // Tested before the comparison, so None matches no hero, even one whose own faction is None.
    if (f == eHeroFaction::None) return false;
    if (f == eHeroFaction::All) return true;
    return f == faction;
}

std::string TplHero::GetModelName() const {
    auto& hooks = TplHooks();
    if (hooks.HaveHero(id)) {
        int skin = hooks.GetHeroSkin(id);
        // The skin number is a goods id, matched against itemId in TplHeroSkin. No skin, or a skin
        // without a row, falls back to the hero's own model.
        if (skin > 0)
            if (auto s = TplHeroSkin::GetTpl(skin)) return s->model;
    }
    return model;
}

SpriteRef TplHero::GetHeroIcon(eHeroIconType t) const {
    return TplHooks().GetHeroIcon(id, t);
}

SpriteRef TplHero::GetHeroMaskBg() const {
    return TplHooks().GetStarMaskBgSpr(static_cast<int>(quality));
}

SpriteRef TplHero::GetHeroXIcon() {
    return {AB::UnlessLoginSpriteHeroYuan, "x"};
}

std::string TplHero::GetHeroXName() {
    return TplText("未知");
}

bool TplHero::SkillSpecial1() const {
    return std::find(skillSpecial1.begin(), skillSpecial1.end(), id) != skillSpecial1.end();
}

bool TplHero::SkillSpecial2() const {
    return std::find(skillSpecial2.begin(), skillSpecial2.end(), id) != skillSpecial2.end();
}

const std::vector<std::shared_ptr<const TplStory>>& TplHero::GetStroys() const {
    // A null pointer means "not built yet". A hero without stories still gets an empty vector, so
    // the lookup is not repeated.
    if (!storys_) {
        storys_ = std::make_unique<std::vector<std::shared_ptr<const TplStory>>>();
        for (int s : story)
            if (auto row = TplTool::FindTpl<TplStory>(eTplType::Stroy, s)) storys_->push_back(std::move(row));
    }
    return *storys_;
}

bool TplHero::IsALlStoryFinish() const {
    // Heroes of this faction never count as finished, whatever their stories say. For others every
    // found row must have status 2, so a hero with no story rows is finished at once.
    if (faction == eHeroFaction::ZhongLi) return false;
    for (const auto& s : GetStroys())
        if (TplHooks().GetStoryStatus(s->id) != 2) return false;
    return true;
}

}  // namespace Velmora
