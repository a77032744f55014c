/*
 * Gives access to the weapon and rune tables and turns their per-level lists into single values
 * and description texts. Rows come from TplTool, so the GetTpl functions raise when the kind is
 * not registered. Weapon values are picked by star, rune word values by quality through
 * ValueIndex, and GetDesc builds its text from those same values. The static rune word getters
 * first ask the run hooks whether the row applies at the moment.
 */
#include "templates/TplWeapon.h"

#include <algorithm>

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "templates/TplRunServices.h"
#include "templates/TplTool.h"

namespace Velmora {

std::shared_ptr<const TplWeapon> TplWeapon::GetTpl(int id) {
    return TplTool::GetTpl<TplWeapon>(eTplType::Weapon, id);
}

int TplWeapon::GetWeaponCount() {
    auto& tool = TplTool::Instance();
    // Asked first because GetHolder raises for an unregistered kind, while a count should simply
    // be 0.
    if (!tool.HasKind(eTplType::Weapon)) return 0;  // no registry, or the kind has no row list
    auto holder = tool.GetHolder<TplWeapon>(eTplType::Weapon);
    return holder ? holder->lenth() : 0;
}

bool TplWeapon::IsBtnUse() const {
    return std::find(noUseWeaponIds.begin(), noUseWeaponIds.end(), id) == noUseWeaponIds.end();
}

float TplWeapon::GetValue(int star) const {
    // Stars count from 1, so star 3 reads value[2]; star 1, 0 and negative stars share the first
    // entry. A star beyond the list is logged and gives 0 instead of the last value.
    size_t i = star <= 1 ? 0 : static_cast<size_t>(star - 1);
    if (i >= value.size()) {
        Engine::Log::Error("TplWeapon " + std::to_string(id) + ": no value for star " + std::to_string(star));
        return 0.0f;
    }
    return value[i];
}

const Json::FieldTable<TplWeapon>& TplWeapon::Fields() {
    using Json::Col;
    static const auto t = Json::MakeFields<TplWeapon>(
        "TplWeapon", Col("id", &TplWeapon::id), Col("name", &TplWeapon::name),
        Col("skillDesc", &TplWeapon::skillDesc), Col("hp", &TplWeapon::hp), Col("atk", &TplWeapon::atk),
        Col("ap", &TplWeapon::ap), Col("def", &TplWeapon::def), Col("gold", &TplWeapon::gold),
        Col("food", &TplWeapon::food), Col("ore", &TplWeapon::ore), Col("value", &TplWeapon::value),
        Col("hpLevel", &TplWeapon::hpLevel), Col("atkLevel", &TplWeapon::atkLevel),
        Col("defLevel", &TplWeapon::defLevel), Col("apLevel", &TplWeapon::apLevel),
        Col("goldLevel", &TplWeapon::goldLevel), Col("foodLevel", &TplWeapon::foodLevel));
    return t;
}

// ---- TplRuneWords --------------------------------------------------------------------------------

std::shared_ptr<const TplRuneWords> TplRuneWords::GetTpl(int id) {
    return TplTool::GetTpl<TplRuneWords>(eTplType::RuneWords, id);
}

// Turns a quality into a list position by its distance from the first listed quality, held within
// the list. With a first quality of 3 and 4 values, quality 5 gives 2, quality 1 gives 0 and
// quality 9 gives 3. The count must be above 0, since 0 would give -1; the callers return early
// for empty lists.
int TplRuneWords::ValueIndex(int quality, size_t count) const {
    if (qualities.empty()) {
        Engine::Log::Error("TplRuneWords " + std::to_string(id) + ": values without qualities");
        return 0;
    }
    int i = quality - qualities[0];
    if (i < 0) i = 0;
    if (static_cast<size_t>(i) >= count) i = static_cast<int>(count) - 1;
    return i;
}

float TplRuneWords::GetValue1(int quality) const {
    if (value1.empty()) return 1.0f;
    return value1[static_cast<size_t>(ValueIndex(quality, value1.size()))];
}

int TplRuneWords::GetValue2(int quality) const {
    if (value2.empty()) return 1;
    return value2[static_cast<size_t>(ValueIndex(quality, value2.size()))];
}

// Type 2 is off during a challenge event even when isPeak holds, type 3 needs either of the two,
// and any type other than 1 to 3 needs isPeak.
bool TplRuneWords::IsActiveNow() const {
    auto& run = TplRunHooks();
    bool challenge = run.IsChallengeEvent(0);
    bool peak = run.isPeak();
    switch (type) {
        case 1: return true;
        case 2: return !challenge;
        case 3: return challenge || peak;
        default: return peak;
    }
}

float TplRuneWords::GetValue1(int runeWordId, int quality) {
    auto row = GetTpl(runeWordId);
    // A missing or inactive row gives 0, which differs from the 1 that an active row with an empty
    // value list gives.
    if (!row || !row->IsActiveNow()) return 0.0f;
    return row->GetValue1(quality);
}

int TplRuneWords::GetValue2(int runeWordId, int quality) {
    auto row = GetTpl(runeWordId);
    if (!row || !row->IsActiveNow()) return 0;
    return row->GetValue2(quality);
}

std::string TplRuneWords::GetDesc(int quality) const {
    float v = GetValue1(quality);
    std::string repl = std::to_string(static_cast<int>(v));
    float below = GetValue1(quality - 1);
    // A value is shown as a percentage when it is at most 1 and the next lower quality's value is
    // a fraction. With values 0.5 and 1, the second quality shows 100%. The lowest quality has no
    // lower entry, so ValueIndex returns its own value again and 0.5 shows as 50%. A list of plain
    // 1s stays "1".
    if (v <= 1.0f && below > 0.0f && below < 1.0f) repl = FloatText(v * 100.0f) + "%";
    // The later tests override the earlier choice: in front of 倍 the number keeps its fraction, so
    // 1.5 is not cut to 1, and in front of 品质卡牌 it becomes the name of a quality.
    if (desc.find("[value1]倍") != std::string::npos) repl = FloatText(v);
    if (desc.find("[value1]品质卡牌") != std::string::npos)
        repl = TplHooks().TranFiveQuationTypeToStr(static_cast<int>(v));
    std::string out = StrUtil::ReplaceAll(desc, "[value1]", repl);
    if (out.find("[value2]") != std::string::npos) {
        int w = GetValue2(quality);
        // The wording behind the placeholder must be tested before the replacement removes it. One
        // match decides the form for every [value2] in the text.
        bool asQuality = out.find("[value2]" + TplText("品质卡牌")) != std::string::npos ||
                         out.find("[value2]" + TplText("品质的职业牌")) != std::string::npos;
        out = StrUtil::ReplaceAll(out, "[value2]", asQuality ? TplHooks().TranFiveQuationTypeToStr(w) : std::to_string(w));
    }
    return out;
}

const Json::FieldTable<TplRuneWords>& TplRuneWords::Fields() {
    using Json::Col;
    // The table is built on the first call and shared afterwards, so the returned reference stays
    // valid.
    static const auto t = Json::MakeFields<TplRuneWords>(
        "TplRuneWords", Col("id", &TplRuneWords::id), Col("name", &TplRuneWords::name),
        Col("desc", &TplRuneWords::desc), Col("type", &TplRuneWords::type),
        Col("weaponId", &TplRuneWords::weaponId), Col("qualities", &TplRuneWords::qualities),
        Col("value1", &TplRuneWords::value1), Col("value2", &TplRuneWords::value2),
        Col("isUnique", &TplRuneWords::isUnique));
    return t;
}

// ---- rune split and reset ------------------------------------------------------------------------

std::shared_ptr<const TplRuneSplit> TplRuneSplit::GetTpl(int id) {
    // Gives nullptr when the kind is registered but has no row with that id.
    return TplTool::GetTpl<TplRuneSplit>(eTplType::RuneSplit, id);
}

const Json::FieldTable<TplRuneSplit>& TplRuneSplit::Fields() {
    using Json::Col;
    static const auto t = Json::MakeFields<TplRuneSplit>("TplRuneSplit", Col("id", &TplRuneSplit::id),
                                                         Col("Quality", &TplRuneSplit::Quality),
                                                         Col("Num", &TplRuneSplit::Num));
    return t;
}

std::shared_ptr<const TplRuneReset> TplRuneReset::GetTpl(int id) {
    return TplTool::GetTpl<TplRuneReset>(eTplType::RuneReset, id);
}

const Json::FieldTable<TplRuneReset>& TplRuneReset::Fields() {
    using Json::Col;
    static const auto t = Json::MakeFields<TplRuneReset>("TplRuneReset", Col("id", &TplRuneReset::id),
                                                         Col("Quality", &TplRuneReset::Quality),
                                                         Col("RequestNum", &TplRuneReset::RequestNum));
    return t;
}

}  // namespace Velmora
