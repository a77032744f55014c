/*
 * Binds the mech tables (types, skills, buffs, equipment, experience and shops) to their columns
 * and turns the rows into battle numbers and display texts. Each row class offers a field table,
 * built once, and a lookup that passes its table kind and an id to TplTool. The rows are handed
 * out as const, so star and level bonuses are computed on each call from the base columns and are
 * not stored. The basic attack is the one skill that is built in code instead of being read from a
 * table.
 */
#include "templates/TplRobot.h"

#include <algorithm>

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "templates/TplFormat.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

// ---- mech types ---------------------------------------------------------------------------------

const Json::FieldTable<TplRobotProp>& TplRobotProp::Fields() {
    using T = TplRobotProp;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Each string is a column name tied to the member beside it; a new column needs
    // both.
    static const auto t = Json::MakeFields<T>(
        "TplRobotProp", Col("id", &T::id), Col("name", &T::name), Col("hp", &T::hp), Col("mp", &T::mp),
        Col("minAtk", &T::minAtk), Col("maxAtk", &T::maxAtk), Col("speed", &T::speed), Col("hit", &T::hit),
        Col("dodge", &T::dodge), Col("def", &T::def), Col("ptr", &T::ptr), Col("crit", &T::crit), Col("resi", &T::resi),
        Col("talent1", &T::talent1), Col("talentValue1", &T::talentValue1), Col("talentUpgrade1", &T::talentUpgrade1),
        Col("talent2", &T::talent2), Col("talentValue2", &T::talentValue2), Col("talentUpgrade2", &T::talentUpgrade2));
    return t;
}

std::shared_ptr<const TplRobotProp> TplRobotProp::GetTpl(int id) {
    return TplTool::GetTpl<TplRobotProp>(eTplType::RobotProp, id);
}

std::string TplRobotProp::GetSpineModle(eRobotType type) {
    switch (type) {
        case eRobotType::Robot1: return "jiguanshou_SkeletonData";
        case eRobotType::Robot2: return "jiguanshou2_SkeletonData";
        case eRobotType::Robot3: return "jiguanshou3_SkeletonData";
        case eRobotType::MangHuang: return "diren_SkeletonData";
    }
    // Reached only by a value outside the four cases; the empty name then stands for no model.
    return {};
}

int TplRobotProp::GetSpineType(eRobotType type) {
    // Robot1 alone takes 54; the three other types share 48, and an unlisted value gives 0.
    constexpr int RobotSpine = 48, RobotAndGameSpine = 54;
    switch (type) {
        case eRobotType::Robot1: return RobotAndGameSpine;
        case eRobotType::Robot2:
        case eRobotType::Robot3:
        case eRobotType::MangHuang: return RobotSpine;
    }
    return 0;
}

// Only ids 2 and 3 are told apart. Any other id counts as Robot1, and MangHuang never comes out of
// a row, so callers must choose it themselves.
eRobotType TplRobotProp::GetRobotType() const {
    if (id == 2) return eRobotType::Robot2;
    if (id == 3) return eRobotType::Robot3;
    return eRobotType::Robot1;
}

int TplRobotProp::GetProperty(eRobotProperty p) const {
    switch (p) {
        case eRobotProperty::Hp: return hp;
        case eRobotProperty::Mp: return mp;
        case eRobotProperty::MinAtk: return minAtk;
        case eRobotProperty::MaxAtk: return maxAtk;
        case eRobotProperty::Speed: return speed;
        case eRobotProperty::Hit: return hit;
        case eRobotProperty::Dodge: return dodge;
        case eRobotProperty::Ptr: return ptr;
        case eRobotProperty::Def: return def;
        case eRobotProperty::Crit: return crit;
        case eRobotProperty::Resi: return resi;
        default: return 0;
    }
}

std::string TplRobotProp::GetTalengDesc(int star, bool first) const {
    const std::string& text = first ? talent1 : talent2;
    const float v = first ? talentValue1 : talentValue2;
    const float up = first ? talentUpgrade1 : talentUpgrade2;
    // Star 1 shows the base value and each further star adds one upgrade step. With value 0.25,
    // step 0.125 and star 2 the fraction is 0.375, so 37.5 is rounded up to 38.
    const float fraction = v + up * static_cast<float>(star - 1);
    const int percent = CeilToInt(fraction * 100.0f);
    // Every "1" of the text stands for the percentage (data-defined).
    return TplColorBrackets(StrUtil::ReplaceAll(text, "1", std::to_string(percent)), "#BC0303FF");
}

// ---- mech skills --------------------------------------------------------------------------------

const std::vector<int>& TplRobotSkill::robot2DanDao() {
    static const std::vector<int> ids{0, 9, 30};
    return ids;
}

const Json::FieldTable<TplRobotSkill>& TplRobotSkill::Fields() {
    using T = TplRobotSkill;
    // isNormal has no column here; GetNormalAtk sets it on the row it builds.
    static const auto t = Json::MakeFields<T>(
        "TplRobotSkill", Col("id", &T::id), Col("name", &T::name), Col("type", &T::type), Col("tigger", &T::tigger),
        Col("prob", &T::prob), Col("mp", &T::mp), Col("desc", &T::desc), Col("damType", &T::damType),
        Col("damage", &T::damage), Col("duration", &T::duration), Col("distance", &T::distance),
        Col("value", &T::value), Col("upgradeType", &T::upgradeType), Col("upgradeNum", &T::upgradeNum),
        Col("skillId", &T::skillId), Col("effectid", &T::effectid), Col("skillId1", &T::skillId1),
        Col("effectid2", &T::effectid2));
    return t;
}

std::shared_ptr<const TplRobotSkill> TplRobotSkill::GetNormalAtk() {
    // The lambda runs once, on the first call, and every caller shares the same row. The name is
    // therefore the text TplText gave at that moment, and fields not set here keep their class
    // defaults.
    static const std::shared_ptr<const TplRobotSkill> normal = [] {
        auto s = std::make_shared<TplRobotSkill>();
        s->id = normalAtk;
        s->isNormal = true;
        s->name = TplText("普攻");
        s->skillId = "attack";
        s->skillId1 = "attack2";
        s->effectid2 = "normalatk";
        return s;
    }();
    return normal;
}

std::shared_ptr<const TplRobotSkill> TplRobotSkill::GetTpl(int id) {
    // This id must be caught before the table lookup, because its row is not taken from the skill
    // table.
    if (id == normalAtk) return GetNormalAtk();
    return TplTool::GetTpl<TplRobotSkill>(eTplType::RobotSkill, id);
}

// MangHuang plays the second set of columns (skillId1 here, effectid2 in GetEffectName); the other
// types use the first.
const std::string& TplRobotSkill::GetAnimName(eRobotType t) const {
    return t == eRobotType::MangHuang ? skillId1 : skillId;
}

std::string TplRobotSkill::GetEffectName(eRobotType t, bool withBundle) const {
    const bool mang = t == eRobotType::MangHuang;
    const std::string& name = mang ? effectid2 : effectid;
    // The folder "robot2" belongs to MangHuang, while eRobotType::Robot2 uses "robot1" like the
    // rest. The basic attack of MangHuang gives "robot/skill/robot2/normalatk". An empty name gets
    // no path, so callers can still test for empty.
    if (withBundle && !name.empty()) return std::string("robot/skill/") + (mang ? "robot2" : "robot1") + "/" + name;
    return name;
}

int TplRobotSkill::GetDistance(eRobotType t) const {
    // The condition groups as (MangHuang or distance >= 11). The column acts only as a threshold:
    // 10 gives 10, 11 gives 1000, and its own value is never returned.
    return t == eRobotType::MangHuang || distance >= 11 ? 1000 : 10;
}

std::string TplRobotSkill::GetSkillType() const {
    static const char* kinds[] = {"攻击", "追击", "防御", "辅助", "开场"};
    // Types count from 1, hence the index shift. A type outside 1 to 5 shows the bare word for
    // skill without a kind in front.
    if (type >= 1 && type <= 5) return TplText(kinds[type - 1]) + TplText("技能");
    return TplText("技能");
}

float TplRobotSkill::GetRangeInfo(int level) const {
    // Only upgradeType 1 lets the level raise the chance: 0.25 with a step of 0.125 is 0.5 at
    // level 2. The result may exceed 1; GetRangeStrInfo caps it for display.
    return upgradeType == 1 ? prob + upgradeNum * static_cast<float>(level) : prob;
}

int TplRobotSkill::GetmpInfo(int level) const {
    if (level < 1) return mp;
    // Fractions round up: mp 10 with a step of 0.5 costs 11.5 at level 3, so 12. Levels below 1
    // pay the plain mp.
    return CeilToInt(static_cast<float>(mp) + upgradeNum * static_cast<float>(level));
}

std::string TplRobotSkill::GetRangeStrInfo(int level) const {
    // Capped before scaling, so the text never shows more than 100%.
    const float chance = std::min(GetRangeInfo(level), 1.0f) * 100.0f;
    return TplText("时机:") + tigger + TplText("    发动几率:") + FloatText(chance) + "%" + TplText("    能量消耗:") +
           std::to_string(GetmpInfo(level));
}

std::string TplRobotSkill::GetDesc(int level) const {
    const size_t open = desc.find('[');
    if (open == std::string::npos) return desc;
    const size_t close = desc.find(']');
    // The search for the closing bracket starts at the beginning of the text, so this also catches
    // a "]" that stands before the "[", as well as an empty pair. The description is then logged
    // and shown unchanged.
    if (close == std::string::npos || close <= open + 1) {
        Engine::Log::Error("TplRobotSkill " + std::to_string(id) + ": desc has no placeholder in brackets");
        return desc;
    }
    // The text between the first brackets serves as the search key, and every occurrence of it in
    // the description is replaced. The brackets themselves stay in place, since TplColorBrackets
    // needs them to find what to colour.
    const std::string placeholder = desc.substr(open + 1, close - open - 1);
    // Negative levels count as 0, so an upgrade step can't be applied backwards.
    if (level < 0) level = 0;
    const float lv = static_cast<float>(level);
    float number = 0;
    // upgradeType picks the column that grows with the level. Type 2 goes through GetmpInfo, so
    // the cost shown here agrees with the one in GetRangeStrInfo.
    switch (upgradeType) {
        case 2: number = static_cast<float>(GetmpInfo(level)); break;
        case 3: number = static_cast<float>(damage) + upgradeNum * lv; break;
        case 4: number = duration + upgradeNum * lv; break;
        case 5: number = value + upgradeNum * lv; break;
        default: break;
    }
    // Numbers below 1 are taken as fractions and shown as percentages. For type 5 with value 0.25,
    // step 0.125 and level 2, number is 0.5 and "[X]" becomes "[50%]" before colouring. Exactly 1
    // is already shown as a plain number.
    const std::string text = number < 1.0f ? std::to_string(CeilToInt(number * 100.0f)) + "%" : FloatText(number);
    return TplColorBrackets(StrUtil::ReplaceAll(desc, placeholder, text), "#06742BFF");
}

// ---- buffs --------------------------------------------------------------------------------------

const Json::FieldTable<TplRobotBuff>& TplRobotBuff::Fields() {
    using T = TplRobotBuff;
    static const auto t = Json::MakeFields<T>("TplRobotBuff", Col("id", &T::id), Col("name", &T::name),
                                              Col("desc", &T::desc));
    return t;
}

std::shared_ptr<const TplRobotBuff> TplRobotBuff::GetTpl(int id) {
    return TplTool::GetTpl<TplRobotBuff>(eTplType::RobotBuff, id);
}

// ---- equipment ----------------------------------------------------------------------------------

const Json::FieldTable<TplRobotEquip>& TplRobotEquip::Fields() {
    using T = TplRobotEquip;
    static const auto t = Json::MakeFields<T>("TplRobotEquip", Col("id", &T::id), Col("name", &T::name),
                                              Col("type", &T::type), Col("level", &T::level),
                                              Col("levelReq", &T::levelReq), Col("basicProp", &T::basicProp),
                                              Col("extraProp", &T::extraProp));
    return t;
}

std::shared_ptr<const TplRobotEquip> TplRobotEquip::GetTpl(int id) {
    return TplTool::GetTpl<TplRobotEquip>(eTplType::RobotEquip, id);
}

std::string TplRobotEquip::TranRobotTypeToStr(int system) {
    static const char* names[] = {"能源系统", "传动系统", "装甲系统", "武器系统", "总控系统"};
    // Systems count from 1; the range check guards the array, and other numbers give an empty
    // string.
    return system >= 1 && system <= 5 ? TplText(names[system - 1]) : std::string();
}

// Levels 4 to 6 take the middle id and 7 to 9 the high one. Everything else, including levels
// above 9, takes the low id.
int TplRobotEquip::GetXiLianId() const {
    constexpr int low = 30004, middle = 30005, high = 30006;
    if (levelReq >= 4 && levelReq <= 6) return middle;
    if (levelReq >= 7 && levelReq <= 9) return high;
    return low;
}

// Type 4 is labelled as attack and the other known types as defence. An unknown type has no label,
// so 12 gives just "+12".
std::string TplRobotEquip::GetBaseInfo(int v) const {
    std::string text;
    if (type == 4) text = TplText("攻击");
    else if (type == 1 || type == 2 || type == 3 || type == 5) text = TplText("防御");
    return text + "+" + std::to_string(v);
}

const Json::FieldTable<TplRobotEquipUpgrade>& TplRobotEquipUpgrade::Fields() {
    using T = TplRobotEquipUpgrade;
    static const auto t = Json::MakeFields<T>("TplRobotEquipUpgrade", Col("id", &T::id), Col("value1", &T::value1),
                                              Col("value2", &T::value2), Col("value3", &T::value3),
                                              Col("value4", &T::value4), Col("value5", &T::value5));
    return t;
}

std::shared_ptr<const TplRobotEquipUpgrade> TplRobotEquipUpgrade::GetTpl(int level) {
    return TplTool::GetTpl<TplRobotEquipUpgrade>(eTplType::RobotEquipUpgrade, level);
}

// Types 1 to 3 keep the base line and add a flat bonus on a second line. Types 4 and 5 show a
// single line with the scaled value in place of the base. Mode 1 colours the upgraded part green;
// any other mode leaves it plain.
std::string TplRobotEquipUpgrade::GetRealInfo(const TplRobotEquip& piece, int mode) const {
    constexpr const char* green = "#06742BFF";
    const std::string base = piece.GetBaseInfo(piece.basicProp);
    std::string added;
    switch (piece.type) {
        case 1: added = "\r\n" + TplText("生命+") + std::to_string(value1); break;
        case 2: added = "\r\n" + TplText("攻击+") + std::to_string(value2); break;
        case 3: added = "\r\n" + TplText("生命+") + std::to_string(value3); break;
        case 4:
        case 5: {
            // The rate is an increase on top of the base, hence the + 1: basicProp 50 at rate 0.25
            // gives 62.5, shown as 63.
            const float rate = piece.type == 4 ? value4 : value5;
            const std::string text =
                piece.GetBaseInfo(CeilToInt((rate + 1.0f) * static_cast<float>(piece.basicProp)));
            return mode == 1 ? TplFmt::Color(text, green) : text;
        }
        // An unknown type has no upgrade column, so the base line is returned uncoloured in either
        // mode.
        default: return base;
    }
    return base + (mode == 1 ? TplFmt::Color(added, green) : added);
}

const Json::FieldTable<TplRobotEquipBreakup>& TplRobotEquipBreakup::Fields() {
    using T = TplRobotEquipBreakup;
    static const auto t = Json::MakeFields<T>("TplRobotEquipBreakup", Col("id", &T::id), Col("level", &T::level),
                                              Col("quality1", &T::quality1), Col("quality2", &T::quality2),
                                              Col("quality3", &T::quality3), Col("quality4", &T::quality4));
    return t;
}

// The equipment level is passed as the row id; the level column plays no part in the lookup.
std::shared_ptr<const TplRobotEquipBreakup> TplRobotEquipBreakup::GetTpl(int equipLevel) {
    return TplTool::GetTpl<TplRobotEquipBreakup>(eTplType::RobotEquipBreakup, equipLevel);
}

// Each quality from 1 to 4 has its own column, and any other quality yields 0.
int TplRobotEquipBreakup::GetYield(int quality) const {
    switch (quality) {
        case 1: return quality1;
        case 2: return quality2;
        case 3: return quality3;
        case 4: return quality4;
        default: return 0;
    }
}

const Json::FieldTable<TplRobotExp>& TplRobotExp::Fields() {
    using T = TplRobotExp;
    static const auto t = Json::MakeFields<T>("TplRobotExp", Col("id", &T::id), Col("level", &T::level),
                                              Col("levelExp", &T::levelExp), Col("monsterExp", &T::monsterExp),
                                              Col("equipUpgrade", &T::equipUpgrade));
    return t;
}

std::shared_ptr<const TplRobotExp> TplRobotExp::GetTpl(int level) {
    return TplTool::GetTpl<TplRobotExp>(eTplType::RobotExp, level);
}

// At the top level the next row is the top row itself, so reaching the maximum does not by itself
// give an empty result.
std::shared_ptr<const TplRobotExp> TplRobotExp::GetNexExp(int level) {
    return GetTpl(std::min(level + 1, TplRobotEquipUpgrade::maxLevel));
}

// ---- shops --------------------------------------------------------------------------------------

const Json::FieldTable<TplRobotShop>& TplRobotShop::Fields() {
    using T = TplRobotShop;
    static const auto t = Json::MakeFields<T>("TplRobotShop", Col("id", &T::id), Col("shop1", &T::shop1),
                                              Col("shop2", &T::shop2));
    return t;
}

std::shared_ptr<const TplRobotShop> TplRobotShop::GetTpl(int id) {
    return TplTool::GetTpl<TplRobotShop>(eTplType::RobotShop, id);
}

// The shop arrives as a plain int, so it is compared with the enum values; 0 means the shop has no
// id here.
int TplRobotShop::GetGoldId(int shop) {
    if (shop == static_cast<int>(eRobotShopType::Expedition)) return 30003;
    if (shop == static_cast<int>(eRobotShopType::Arena)) return 30002;
    return 0;
}

}  // namespace Velmora
