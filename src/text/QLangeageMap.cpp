// Run-map texts of QLangeage.
#include <string>

#include "core/Numerics.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "map/MapEventData.h"  // the option record's fields alone; nothing of the map library is called
#include "text/QLangeage.h"
#include "text/QLangeageDetail.h"

namespace Velmora {

using QLangeageDetail::At;
using QLangeageDetail::Color;
using QLangeageDetail::T;
using StrUtil::ReplaceAllIn;

namespace {

// Turns map events, their effects and the options a player can choose into display text.
// TransMapEventDataToStr builds an option's line, mostly by taking the effect's name from
// TraneEventEffectTypeToStr and adding an amount or a configured description. Wording and amounts
// depend on the open run, such as its faction, food kind, hit points and challenge state, which
// are read from Services() on each call. Effects with neither an amount nor a listed name show the
// option's own TexDesc.
constexpr const char* kNoteColour = "#608E78FF";  // notes that hold only for the current floor

using E = eMapEventEffectType;

// Up = n = power x 1% x hp in single precision, rounded up.
int PercentOf(int power, int hp) {
    // 15 percent of 70 is 10.5 and gives 11. Keep the float type and the order of the two
    // products: because of the rounding up, a tiny difference near a whole number can change the
    // result by one.
    float n = static_cast<float>(power) * 0.01f;
    n = n * static_cast<float>(hp);
    return CeilToInt(n);
}

const char* SuffixOf(E type) {
    // The result completes a system config key, as in "yuXiaoXueMo", so each spelling must match
    // its config row.
    switch (type) {
        case E::TypeXueMo: return "XueMo";
        case E::TypeTanLang: return "TanLang";
        case E::TypeSheShen: return "SheShen";
        case E::TypeGuBen: return "GuBen";
        default: return "";
    }
}

}  // namespace

std::string QLangeage::TranMapEventTypeToStr(eMapEventType type) {
    // Types without a case give empty text. RangeHero and MainHero deliberately share one name
    // here.
    switch (type) {
        case eMapEventType::TreasureBox: return T("宝箱");
        case eMapEventType::Stele: return T("石碑");
        case eMapEventType::BusinessPeople: return T("旅行商人");
        case eMapEventType::Altar: return T("起点祭坛");
        case eMapEventType::Bonfire: return T("燃火");
        case eMapEventType::Corpse: return T("尸体");
        case eMapEventType::Oblivion: return T("Vessaro");
        case eMapEventType::ForgetWater: return T("遗忘泉");
        case eMapEventType::Cave: return T("山洞");
        case eMapEventType::Hospital: return T("医馆");
        case eMapEventType::MysteryMan: return T("神秘人");
        case eMapEventType::HeTong: return T("河童");
        case eMapEventType::Tent: return T("帐篷");
        case eMapEventType::Fighting: return T("战斗");
        case eMapEventType::RangeHero:
        case eMapEventType::MainHero: return T("武侠事件");
        case eMapEventType::Boss: return T("最终boss");
        default: return {};
    }
}

std::string QLangeage::TranInfoToStr(eMapEventType type) {
    // These strings are returned as they stand, without T, unlike the names from
    // TranMapEventTypeToStr.
    switch (type) {
        case eMapEventType::IceHouse: return "sjlaotou2";
        case eMapEventType::WaterHouse: return "sjlvzhou";
        case eMapEventType::Binghuolian: return "sjbinghulian";
        case eMapEventType::Shoucangjia: return "sjshoucangjia";
        case eMapEventType::ChestMiJi: return "sjmiji";
        case eMapEventType::ChestMiJiLegend: return "sjcqmj";
        case eMapEventType::ChestEquip: return "sjzb";
        case eMapEventType::Heishang: return "sjheishishangren";
        // The table starts at type 1, so type 5 reads entry 4.
        default: return At(eventTypeStr(), static_cast<int>(type) - 1);  // "" outside 1 to 30
    }
}

std::string QLangeage::TranDreamDescStr(eMapEventEffectType type) {
    const auto& services = Services();
    switch (type) {
        case E::CurHp: return T("气血：生命力的体现。");
        case E::Lan:
            // The same effect is described as one of two resources, depending on the faction of
            // the run. TraneEventEffectTypeToStr makes the same choice for the short name.
            return T(services.GetIsMpFaction() ? "真气：施展内功武学的能量，需通过心法等手段恢复。"
                                               : "怒气：施展外功武学的能量，每回合调息过后可恢复。");
        case E::AddAtk: return T("攻击：可增加攻击性武学造成的伤害，与敌方防御相互抵消。");
        case E::OpFoodPower:
            switch (services.GetFoodType()) {
                case eFoodType::Ice: return T("姜汤：每走一格消耗一碗姜汤。当姜汤数量为0时，进入饥饿状态；大于0则恢复。");
                case eFoodType::Water:
                    return T("水袋：每走一格消耗一个水袋。当水袋数量为0时，进入饥饿状态；大于0则恢复。");
                // Covers Meat as well as any kind without a text of its own.
                default: return T("食物：每走一格消耗一个食物。当食物数量为0时，进入饥饿状态；大于0则恢复。");
            }
        case E::AddGold: return T("银两：江湖中的货币，人见人爱。");
        case E::AddDef: return T("防御：可增加防御性武学提供的护甲值，与敌方攻击相互抵消。");
        default: return {};
    }
}

// power is read only by SuckBlood and OneLife; every other type returns the same text whatever is
// passed.
std::string QLangeage::TraneEventEffectTypeToStr(eMapEventEffectType type, int power) {
    const auto& services = Services();
    // The bare note, for effects that show it inside a challenge event too.
    auto note = [] { return Color(T("(限本层幻境)"), kNoteColour); };
    // Effects that hold for the floor lose their note inside a challenge event.
    auto floorNote = [&] { return services.IsChallengeEvent(0) ? std::string() : note(); };
    switch (type) {
        case E::CurHp: return T("当前气血");
        case E::MaxHp: return T("气血上限");
        case E::Lan: return T(services.GetIsMpFaction() ? "真气" : "怒气");
        case E::AddAtk: return T("攻击");
        case E::OpFoodPower:
        case E::AddFood: return GetStr(Common_Food);
        case E::AddGold: return GetStr(Common_Gold);
        case E::AddEquip:
        case E::FindEquip: return T("获得装备");
        case E::Find3Card: return T("发现武学");
        case E::ConCard: return T("获得武学");
        case E::DisCardInfo: return T("遗忘武学");
        case E::UpgradeCardInfo: return T("升级武学");
        case E::AddDef: return T("防御");
        case E::UpgradeEquip: return T("升级装备");
        case E::CopyOneCard: return T("复制一张卡");
        case E::FindHightCard: return T("发现高级武学");
        case E::FindFactionEquip: return T("获得职业装备");
        case E::SwapCard:
        case E::FindCaveCard: return T("替换武学");
        case E::DisEquip: return T("分解装备");
        // Calls note() directly, as FinshEventGetFood does, so the challenge state makes no
        // difference to these two.
        case E::CanEscape: return T("允许逃跑\r\n") + note();
        case E::MoreHandCard: return T("回合开始时多抽一张手牌") + floorNote();
        case E::SuckBlood:
            // A power of 0 stands for 10 percent; any other number is shown as it is.
            return T("虹吸，伤害的") + std::to_string(power == 0 ? 10 : power) + T("%转化为生命\r\n") + floorNote();
        case E::FinshEventGetFood: return T("每次战斗胜利后获得一点食物\r\n") + note();
        case E::ShopPrice8: return T("商店中的物品8折\r\n") + floorNote();
        case E::PtrHurt: return T("所有伤害变成穿刺伤害\r\n") + floorNote();
        case E::SkillCdCut: return T("所有武侠技能cd减1") + floorNote();
        case E::OneLife: {
            // A power of 0 counts as one item here.
            std::string text = T("获得") + std::to_string(power == 0 ? 1 : power) + T("个十字架\r\n");
            // This effect has its own note text, so it repeats the challenge test instead of using
            // floorNote.
            if (!services.IsChallengeEvent(0)) text += Color(T("(被动满血复活一次)"), kNoteColour);
            return text;
        }
        case E::CardNeturalHalf: return T("中立卡牌的出现的概率减半");
        case E::CardHighIncrease: return T("高品质卡牌出现的概率增加30%");
        case E::AllMapHalfOpen: return T("显示全部地图事件");
        case E::Kuaguoqu: return T("跨扩去");
        case E::Youguoqu: return T("游过去");
        case E::Raoguoqu: return T("绕过去");
        // This and the next three end in a colon because the description from the system config is
        // appended to them.
        case E::TypeXueMo: return T("血魔：");
        case E::TypeTanLang: return T("贪狼：");
        case E::TypeSheShen: return T("舍身：");
        case E::TypeGuBen: return T("固本：");
        default: return {};
    }
}

std::string QLangeage::TransMapEventDataToStr(const MapEventSelectData* option) {
    // A null option gives empty text. Otherwise the fields are copied into the plain value struct,
    // so both overloads share one implementation.
    if (option == nullptr) return {};
    return TransMapEventDataToStr(
        MapEventOptionValues{option->TexDesc, option->EffectType, option->EffectIdOrPower, option->RuneValue});
}

std::string QLangeage::TransMapEventDataToStr(const MapEventOptionValues& option) {
    const auto& services = Services();
    const E type = option.EffectType;
    const int power = option.EffectIdOrPower;
    // The numeric value is needed for the range test at the end.
    const int t = static_cast<int>(type);
    switch (type) {
        case E::CurHp:
            // power is a percentage of the maximum hit points: 15 with a maximum of 70 shows
            // "+11".
            return TraneEventEffectTypeToStr(type, power) + "+" + std::to_string(PercentOf(power, services.GetMaxHp()));
        case E::MaxHp:
            // Here the percentage is taken from GetStartHp, not from the maximum used for CurHp.
            return TraneEventEffectTypeToStr(type, power) + "+" +
                   std::to_string(PercentOf(power, services.GetStartHp()));
        case E::Lan:
            // A power of 3 reads "+12" for an MP faction and "+3" for the others. The whole label
            // is translated together with its plus sign.
            if (services.GetIsMpFaction()) return T("真气: +") + std::to_string(power * 4);  // AP amounts x4 as MP
            return T("怒气: +") + std::to_string(power);
        case E::AddAtk:
        case E::OpFoodPower:
        case E::AddGold:
        // The 0 has no effect, as the names of these four types do not depend on power.
        case E::AddDef: return TraneEventEffectTypeToStr(type, 0) + "+" + std::to_string(power);
        case E::TypeXueMo:
        case E::TypeTanLang:
        case E::TypeSheShen:
        case E::TypeGuBen: {
            std::string key = std::string("yuXiao") + SuffixOf(type);
            auto desc = services.GetSystemConfigValue(key);
            if (!desc) {
                // Without the config row the line is reduced to the effect's name; TexDesc is not
                // used instead.
                Engine::Log::Error("QLangeage: no system config row " + key);
                return TraneEventEffectTypeToStr(type, power);
            }
            auto rune = [&](size_t i) {
                // The bounds check lets an option carry fewer than two rune values. The missing
                // one is logged and shown as 0.
                if (i < option.RuneValue.size()) return std::to_string(option.RuneValue[i]);
                Engine::Log::Error("QLangeage: rune value " + std::to_string(i) + " missing for " + key);
                return std::string("0");
            };
            std::string text = *desc;
            // Both values are looked up whether or not the description contains their
            // placeholders, so a single rune value logs an error even if [value2] is not used.
            ReplaceAllIn(text, "[value1]", rune(0));
            ReplaceAllIn(text, "[value2]", rune(1));
            return TraneEventEffectTypeToStr(type, power) + text;
        }
        default: break;
    }
    // Effects in this list show their name from TraneEventEffectTypeToStr and ignore TexDesc. The
    // numbers are raw eMapEventEffectType values, so renumbering that enum changes which options
    // are affected without any compile error.
    bool named = t == 8 || t == 10 || t == 11 || (t >= 13 && t <= 16) || t == 21 || t == 22 || (t >= 26 && t <= 37) ||
                 (t >= 42 && t <= 45);
    if (named) return TraneEventEffectTypeToStr(type, power);
    return option.TexDesc;
}

}  // namespace Velmora
