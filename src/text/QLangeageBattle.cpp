// Battle and card-effect texts of QLangeage.
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "core/Numerics.h"
#include "core/StrUtil.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "templates/TplBuff.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplSystemConfig.h"
#include "templates/TplTextUtil.h"
#include "text/QLangeage.h"
#include "text/QLangeageDetail.h"

namespace Velmora {

using QLangeageDetail::At;
using QLangeageDetail::Color;
using QLangeageDetail::T;
using StrUtil::ReplaceAllIn;

namespace {

// Builds the strings a player reads in battle: coloured numbers and words, reasons why a card is
// refused, and effect phrases for cards and skills. Source texts pass through T for the region's
// wording and Color adds the markup, while names and numbers come from Services() or a template
// row. The service defaults that read template tables live here too. Two methods expand bracketed
// parts of a description; they search the given text and edit a copy, so the positions they find
// stay valid. A missing buff name or a bad reference is logged, and the rest of the text is still
// returned.
constexpr const char* kWhite = "#FFFFFFFF";
constexpr const char* kWarn = "#DF9C1BFF";
constexpr const char* kBuffColour = "#d38058FF";

// A decimal integer with optional surrounding blanks and sign, as the platform parses one. Not TplTryParseInt:
// blanks here are all of isspace (also \v and \f).
std::optional<int> ParseInt(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole remainder must be one number that fits an int: "12a" stops early, 3000000000 sets
    // ec, and a lone "+" is empty by now.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// 3 gives "+3"; -3 brings its own minus and 0 stays unsigned.
std::string Signed(int value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

// Entry index of a list of values, or its first value when index is outside it.
const std::string& PickOrFirst(const std::vector<std::string>& values, int index) {
    // The list must hold at least one entry, since front() on an empty vector is undefined. An
    // index past the end also gives the first entry, not the last: index 3 of three values returns
    // entry 0.
    if (index < 0 || index >= static_cast<int>(values.size())) return values.front();
    return values[static_cast<size_t>(index)];
}

}  // namespace

// ---- template rows ----------------------------------------------------------------

std::optional<std::string> QLangeageServices::GetBuffNameByType(int buffType) const {
    auto row = TplBuff::GetTplByType(buffType);
    // nullopt keeps a missing row apart from a row whose name is empty; the timing texts log an
    // error only for the missing row.
    if (!row) return std::nullopt;
    return row->GetBuffName();
}

std::optional<std::string> QLangeageServices::GetBuffNameById(int buffId) const {
    auto row = TplBuff::GetTplById(buffId);
    if (!row) return std::nullopt;
    return row->GetBuffName();
}

std::optional<std::string> QLangeageServices::GetSystemConfigValue(std::string_view key) const {
    auto row = TplSystemConfig::GetConfig(std::string(key));
    if (!row) return std::nullopt;
    return row->value;
}

// ---- battle texts ---------------------------------------------------------------

std::array<std::string, 2> QLangeage::GetHudInfo(const BattleActorCtr* actor, eBattleResoultType kind, bool& isNumber,
                                                  int value) {
    // Entry 0 is the text, entry 1 its colour. A zero number, a hidden word and a kind without a
    // case all return this empty white pair.
    std::array<std::string, 2> result{std::string(), std::string(kWhite)};
    isNumber = true;
    auto number = [&](const char* colour) {
        if (value == 0) return;
        result[0] = Signed(value);
        result[1] = colour;
    };
    // isNumber is cleared before the show test, so a hidden word still reports itself as a word,
    // with empty text.
    auto word = [&](bool show, const char* text, const char* colour) {
        isNumber = false;
        if (!show) return;
        result[0] = T(text);
        result[1] = colour;
    };
    switch (kind) {
        // A value of 0 selects kWarn here, but number() returns before using it.
        case eBattleResoultType::Hp: number(value > 0 ? "#59E800FF" : kWarn); break;
        case eBattleResoultType::OpExtraHp:
            // The only kind that needs the actor: the colour follows the armour that side has now.
            number(Services().GetExtraHpType(actor) == eExtraHpType::Yan ? "#E24734FF" : "#7061BDFF");
            break;
        case eBattleResoultType::Ap: number("#E35A2CFF"); break;
        case eBattleResoultType::Mp: number("#40ABE5FF"); break;
        case eBattleResoultType::Atk: number("#8CD24FFF"); break;
        case eBattleResoultType::Gold: number("#F7E355FF"); break;
        case eBattleResoultType::Def: number("#7161BDFF"); break;
        // For these words value is a flag and 1 means show. Revolt and Carom ignore it and appear
        // for any value.
        case eBattleResoultType::Dodge: word(value == 1, "闪避", kWhite); break;
        case eBattleResoultType::NoEffect: word(value == 1, "卡牌无效", kWarn); break;
        case eBattleResoultType::Revolt: word(true, "反抗", kWarn); break;
        case eBattleResoultType::Immune: word(value == 1, "免疫", kWarn); break;
        case eBattleResoultType::Carom: word(true, "连击", kWarn); break;
        default: break;
    }
    return result;
}

std::string QLangeage::TranHurtTypeToStr(eHurtType kind, bool withDamage) {
    std::string text;
    switch (kind) {
        case eHurtType::All: text = T("所有类型"); break;
        case eHurtType::Normal: text = T("普通"); break;
        case eHurtType::Ice: text = T("冰"); break;
        case eHurtType::Fire: text = T("火"); break;
        case eHurtType::Drug: text = T("毒"); break;
        case eHurtType::Ptr: text = T("穿刺"); break;
        case eHurtType::YuanSu: text = T("元素"); break;
        default: break;
    }
    if (withDamage) text += T("伤害");
    // Colouring comes last so that the damage suffix added above lies inside the markup too.
    if (kind == eHurtType::Ptr) text = Color(text, "#BC0303FF");
    return text;
}

// Every kind other than Yan, None included, gets the plain armour name.
std::string QLangeage::GetExtraHpName(eExtraHpType kind) { return T(kind == eExtraHpType::Yan ? "炎之盾" : "护甲"); }

std::string QLangeage::GetExtraHpDesc(eExtraHpType kind) {
    if (kind != eExtraHpType::Yan) return {};
    return "【" + T("抵消等额伤害，并对攻击者施加1层灼烧") + "】";
}

std::string QLangeage::TranInfoToStr(ePlayCardErrorCode code, bool isMp) {
    // isMp matters only for PowerLimit. Codes without a case, such as BattleEnd, give empty text,
    // so the caller has nothing to show for them.
    switch (code) {
        case ePlayCardErrorCode::PowerLimit: return T(isMp ? "真气不足" : "怒气不足");
        case ePlayCardErrorCode::AIChanging: return T("敌人切换阶段中");
        case ePlayCardErrorCode::SummonLimit: return T("最多同时存在三个宠物");
        case ePlayCardErrorCode::NpcDead: return T("敌人已死亡");
        case ePlayCardErrorCode::IceLimit: return T("卡牌被冻结，无法打出");
        case ePlayCardErrorCode::XianJinNoPlay: return T("陷阱卡无法打出");
        case ePlayCardErrorCode::StopAction: return T("敌人暴怒中");
        default: return {};
    }
}

// ---- card-effect texts ------------------------------------------------------------

std::string QLangeage::TranInfoToStr(eCardSpecialPower power) {
    // Only the listed powers are passed to the service; for the others the result is empty without
    // asking it.
    switch (power) {
        case eCardSpecialPower::XiXue:
        case eCardSpecialPower::HuaXing:
        case eCardSpecialPower::NeiJing:
        case eCardSpecialPower::GongMing:
        case eCardSpecialPower::PoJia:
        case eCardSpecialPower::XunHuan:
        case eCardSpecialPower::GuYou:
        case eCardSpecialPower::DoubleDamage:
        case eCardSpecialPower::LianXie:
        case eCardSpecialPower::XuWu:
        case eCardSpecialPower::TouZhi:
        case eCardSpecialPower::JuQi:
        case eCardSpecialPower::ShuangSheng:
        case eCardSpecialPower::LuanWu:
        case eCardSpecialPower::HuiFan: return Services().GetRealInfo(power);
        default: return {};
    }
}

std::string QLangeage::TranTriggerConditionToStr(eTriggerCondition condition) {
    int c = static_cast<int>(condition);
    if (c <= static_cast<int>(eTriggerCondition::Now)) return {};
    // The table starts at condition 1, so condition 3 reads entry 2. At covers conditions beyond
    // its end with "".
    return At(eTriggerConditionStr1(), c - 1);
}

// Returns the explanation to add to text, or nothing when text already contains it, so it does not
// appear twice.
std::string QLangeage::GetExplainInfo(eTriggerCondition condition, std::string_view text) {
    int c = static_cast<int>(condition);
    // Same offset as the condition table, but 0 and negative values are clamped to entry 0.
    std::string explain = At(eTriggerConditionStr2(), c > 0 ? c - 1 : 0);
    // An empty explanation is contained in every text.
    if (text.find(explain) != std::string_view::npos) return {};
    return explain;
}

std::string QLangeage::TranInfoToStr(eTimingType timing, const TplGeneralCard* row) {
    static const TplGeneralCard kNoRow;
    // Without a row the fields of a default-built one are used, so the code below needs no null
    // checks.
    const TplGeneralCard& effect = row != nullptr ? *row : kNoRow;
    const auto& services = Services();
    auto buffName = [&](std::optional<std::string> name, const char* how, int what) {
        if (!name) {
            // how and what only serve the log line. The empty name lets the surrounding phrase
            // still be built.
            Engine::Log::Error(std::string("QLangeage: no buff template with ") + how + " " + std::to_string(what));
            return std::string();
        }
        return Color(*name, kBuffColour);
    };
    // These timings have complete phrases of their own and return at once. The rest take a phrase
    // from the skillTiming() table, and the second switch fills in its value.
    switch (timing) {
        case eTimingType::GetDeBuff: return T("获得减益效果");
        case eTimingType::CurHpLessXxScale: {
            std::string text = T("血量低于{0}%");
            // The placeholder is filled after T, because T looks up the text with {0} still in it.
            ReplaceAllIn(text, "{0}", FloatText(effect.timingValue));
            return text;
        }
        case eTimingType::OneBuffStackZero: {
            int id = effect.timingValue3;
            // timingValue2 tells how to read timingValue3: as a buff type, or otherwise as the id
            // of one buff row.
            std::string name = effect.timingValue2 == eVariType::BuffType
                                   ? buffName(services.GetBuffNameByType(id), "type", id)
                                   : buffName(services.GetBuffNameById(id), "id", id);
            return name + T("层数归零");
        }
        case eTimingType::ExtraHpBreak: return T("护甲被打破");
        case eTimingType::ZhaoHuan: return T("被召唤");
        case eTimingType::ChargeCard: return T("进行充能大招");
        case eTimingType::LastHeroRealDead: return T("最后一名角色阵亡");
        default: break;
    }
    // A timing outside the table gives "", in which the replacements below find nothing to change.
    std::string text = At(skillTiming(), static_cast<int>(timing));
    switch (timing) {
        case eTimingType::UseHandCount: ReplaceAllIn(text, "N", FloatText(effect.timingValue)); break;
        case eTimingType::GetBuff: {
            // The buff type is stored in a float field and is cut back to a whole number for the
            // lookup.
            int type = TruncToInt(effect.timingValue);
            text += buffName(services.GetBuffNameByType(type), "type", type);
            break;
        }
        // The value is a fraction shown as a percentage: 0.25 is formatted as 25 and the sign is
        // added.
        case eTimingType::DamgeMore: ReplaceAllIn(text, "N", FloatText(effect.timingValue * 100.0f) + "%"); break;
        default: break;
    }
    return text;
}

std::string QLangeage::GetNpcBattleInfoDesc(std::string_view text, const BattleActorCtr* actor) {
    std::string working(text);
    // Every shortest "[...]" of the given text, left to right, line breaks included.
    for (size_t open = text.find('['); open != std::string_view::npos; open = text.find('[', open)) {
        size_t close = text.find(']', open + 1);
        // An opening bracket without a partner ends the scan, and the remaining text stays as
        // written.
        if (close == std::string_view::npos) break;
        std::string_view match = text.substr(open, close + 1 - open);
        // open moves on before any check, so the continue statements below still make progress.
        open = close + 1;
        auto parts = TplSplit(match.substr(1, match.size() - 2), ':');
        // "[101:2]" means card 101, power 2. Further parts after a second colon are ignored, and a
        // missing or non-numeric part leaves the value empty.
        std::optional<int> cardId = parts.size() >= 2 ? ParseInt(parts[0]) : std::nullopt;
        std::optional<int> powerId = parts.size() >= 2 ? ParseInt(parts[1]) : std::nullopt;
        if (!cardId || !powerId) {
            // The bad reference stays visible in the result, and the scan goes on with the next
            // one.
            Engine::Log::Error("QLangeage: bad card power reference " + Engine::QuoteInput(match) + " in: " + Engine::QuoteInput(text));
            continue;
        }
        // A reference seen before was replaced everywhere already.
        if (working.find(match) == std::string::npos) continue;
        // match points into text, not into working, so it stays valid while working changes. An
        // empty answer removes the reference.
        ReplaceAllIn(working, match, Services().GePowerValue(*cardId, *powerId, actor));
    }
    return working;
}

// Replaces a list of values per level with the one value that applies. Levels count from 1, and
// one outside the list falls back to its first value.
std::string QLangeage::TranSkillCdStr(std::string_view text, int level, int awakenLevel) {
    std::string working(text);
    constexpr std::string_view kAwaken = "awakening[";
    size_t a = text.find(kAwaken);
    if (a != std::string_view::npos) {
        size_t close = text.find(']', a + kAwaken.size());
        if (close == std::string_view::npos) {
            Engine::Log::Error("QLangeage: unclosed awakening list in: " + Engine::QuoteInput(text));
        } else {
            // whole includes the keyword and both brackets, so all of it disappears:
            // "awakening[10,20,30]" at awakenLevel 2 becomes "20".
            std::string_view whole = text.substr(a, close + 1 - a);
            auto values = TplSplit(whole.substr(kAwaken.size(), whole.size() - kAwaken.size() - 1), ',');
            ReplaceAllIn(working, whole, PickOrFirst(values, awakenLevel - 1));
        }
    }
    size_t open = text.find('[');
    if (open == std::string_view::npos) return working;
    size_t close = text.find(']');
    // A closing bracket before the first opening one is rejected as well, since the length
    // computed below would wrap around.
    if (close == std::string_view::npos || close < open) {
        Engine::Log::Error("QLangeage: bad level list in: " + Engine::QuoteInput(text));
        return working;
    }
    std::string_view whole = text.substr(open, close + 1 - open);
    std::string inner(whole.substr(1, whole.size() - 2));
    // Stray opening brackets inside the list are dropped: "[5,[7,9]" splits into 5, 7 and 9, and
    // level 2 picks 7.
    ReplaceAllIn(inner, "[", "");
    auto values = TplSplit(inner, ',');
    ReplaceAllIn(working, whole, PickOrFirst(values, level - 1));
    return working;
}

}  // namespace Velmora
