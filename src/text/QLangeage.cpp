/*
 * Turns numbers, enum values and model objects into display texts of the current region. Table
 * texts are translated together when GetTables first runs and again when the region differs from
 * the one they were built for; fixed texts, composite texts and names chosen by Pick go through
 * I18n::GetText on each call. Both ways end in a range check that yields an empty string instead
 * of reading past a list. Names of equipment and cards come from the installed QLangeageServices
 * object, or from a default one when none is installed.
 */
#include "text/QLangeage.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "core/QTool.h"
#include "templates/TplFormat.h"
#include "text/I18n.h"
#include "text/QLangeageDetail.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {

// Translates the texts in list order, so positions in the result match positions in the source
// list.
std::vector<std::string> Looked(std::initializer_list<const char*> texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const char* t : texts) out.push_back(I18n::GetText(t));
    return out;
}

struct Tables {
    eRegionType region;
    QLangeage::Texts info, arrayRen, arrayDu, MapHart, ChinaNum, endScore, equipPosDesc, strCardFaction, strCardType,
        strCardSubType, skillTiming, conditionStr1, conditionStr2, eventTypeStr;

    // r is only recorded for the comparison in GetTables. The texts follow the region that
    // I18n::GetText reads for itself, so r has to be the current region.
    explicit Tables(eRegionType r) : region(r) {
        // The order is tied to the numbers in QLangeage: ShiBei_Qua (0) is the first entry and
        // Hero_Mai_AllOpen (53) the last. Inserting or removing a text in the middle shifts the
        // number of each one after it.
        info = Looked({"品质", "职业", "需要", "武侠", "不能选择相同武侠", "双击退出游戏", "合成失败",
                       "名字不合法，请重新输入", "请输入名字", "打通经脉失败", "打通经脉成功", "施工中，暂未开放",
                       "更换阵容失败", "武魂不足，无法突破", "是", "否", "确认突破武侠?", "未拥有武侠", "装备", "卸下",
                       "替换", "正在参悟，无法刷新", "刷新参悟信息吗？", "金叶", "确认花费", "继续", "结束",
                       "是否继续上次幻境探险?", "请先配置主战武侠", "请输入账号", "幻境", "请选择武侠", "参悟",
                       "正在参悟中", "传奇", "史诗", "稀有", "快速完成吗?", "请选择阵容", "不足", "领取失败", "食物",
                       "铜钱", "气血", "未拥有", "您已经死亡", "失去十字架，满血复活", "新手引导无敌", "祈福失败", "拜受",
                       "绕过去", "神兵效果触发", "套装效果触发", "全通"});
        arrayRen = Looked({"会阴", "曲骨", "中极", "关元", "阴交", "下脘", "中脘", "上脘", "天突", "廉泉"});
        arrayDu = Looked({"长强", "命门", "中枢", "陶道", "大椎", "哑门", "风府", "脑户", "百会", "神庭"});
        MapHart = Looked({"简单", "普通", "困难", "噩梦", "地狱", "炼狱", "神话"});
        ChinaNum = Looked({"一", "二", "三", "四", "五"});
        endScore = Looked({"触发事件", "击败敌人", "击败武侠", "击败带头大哥", "获得卡牌", "获得装备", "获得铜钱",
                           "获得食物", "总分"});
        equipPosDesc = Looked({"头盔", "饰品", "衣服", "手套", "鞋子"});
        strCardFaction = Looked({"中立", "豪侠", "刺客", "游侠", "气宗"});
        strCardType = Looked({"", "外功", "内功", "阵法", "反制", "召唤", "陷阱", "无形"});
        strCardSubType = Looked({"空", "刀剑", "拳掌", "棍棒", "暗器", "真气", "冰", "火", "毒"});
        skillTiming = Looked({"主动打出", "回合开始", "回合结束", "恢复气血", "获得怒气", "获得真气", "获得护甲", "闪避",
                              "抽牌", "受到伤害", "打出卡牌", "本回合打出N张牌", "丢弃卡牌", "移除卡牌", "战斗开始",
                              "战斗开始或回合开始", "造成伤害", "失去所有护甲", "获得", "洗牌", "本回合受伤超过N气血",
                              "阵亡"});
        conditionStr1 = Looked({"", "回合开始时", "此牌被丢弃时:", "追击", "连击", "唯一", "终结", "碾压", "狂暴", "博学",
                                "专精", "敌方冰冻时:", "敌方中毒时:", "敌方灼烧时:", "", "", "阵法精通", "二连击",
                                "此牌被丢弃且本回合的弃牌数量到达5时:", "敌方炎气时:", "己方有角色阵亡"});
        // Runs parallel to conditionStr1: index 6 is "终结" there and its explanation,
        // "当此牌为手牌中的最后一张牌时", here. Conditions without an explanation keep an empty entry so that
        // the later indexes still agree.
        conditionStr2 = Looked({"", "", "", "上一张牌对敌方造成伤害后触发。", "当打出的上一张牌是同职业牌时触发",
                                "当抽牌堆里的每张牌都没有同名牌时触发", "当此牌为手牌中的最后一张牌时",
                                "当敌方的气血小于50%时", "当己方的气血小于50%时", "当手牌数量不小于6张时",
                                "当手牌中只有同职业卡牌时", "", "", "", "", "", "当己方有阵法时触发",
                                "打出的前2张牌是同职业牌时触发", "", "", ""});
        // Asset names of the event figures: not shown, not looked up.
        eventTypeStr = {"sjbaoxiang", "sjshibei",    "sjshangren", "sjjitan",          "sjgouhuo",
                        "sjshangbing", "sjvessaro",  "sjyiwangquang", "sjlaotou",      "sjyisheng",
                        "sjshenmishangren", "sjhetong", "sjzhangpeng"};
        // The 13 names above fill indexes 0 to 12; 13 to 29 all become "sjbaoxiang".
        eventTypeStr.resize(30, "sjbaoxiang");
    }
};

// Built on first use. The region is fixed per build; should it differ (tests
// switch it), the tables are rebuilt in place so references stay valid.
Tables& GetTables() {
    static std::optional<Tables> tables;
    // The region is read on each access, so a switch takes effect at the next table call without
    // any notification.
    eRegionType region = I18n::GetRegion();
    if (!tables) {
        tables.emplace(region);
    } else if (tables->region != region) {
        *tables = Tables(region);
    }
    // A rebuild keeps the address of each table but replaces its strings. A reference to a single
    // text, such as At returns, must therefore not be held across a region change.
    return *tables;
}

// Holds the shared ownership of the installed services; as a function-local static it exists as
// soon as anything asks for it.
std::shared_ptr<const QLangeageServices>& ServicesSlot() {
    static std::shared_ptr<const QLangeageServices> services;
    return services;
}

}  // namespace

namespace QLangeageDetail {

// T, Color and At sit in a named namespace rather than the unnamed one, so they have external
// linkage and can be called from other source files.
std::string T(std::string_view source) { return I18n::GetText(source); }

std::string Color(std::string_view text, std::string_view colour) {
    return QTool::ChangeStrColor(text, colour);
}

// Returns a reference into texts, so the vector must outlive its use. A negative or too large
// index gives a shared empty string that lives as long as the program, which lets callers pass
// unchecked enum arithmetic.
const std::string& At(const std::vector<std::string>& texts, int index) {
    static const std::string empty;
    if (index < 0 || index >= static_cast<int>(texts.size())) return empty;
    return texts[static_cast<size_t>(index)];
}

}  // namespace QLangeageDetail

using QLangeageDetail::At;
using QLangeageDetail::Color;
using QLangeageDetail::T;

const QLangeage::Texts& QLangeage::info() { return GetTables().info; }
const QLangeage::Texts& QLangeage::arrayRen() { return GetTables().arrayRen; }
const QLangeage::Texts& QLangeage::arrayDu() { return GetTables().arrayDu; }
const QLangeage::Texts& QLangeage::MapHart() { return GetTables().MapHart; }
const QLangeage::Texts& QLangeage::ChinaNum() { return GetTables().ChinaNum; }
const QLangeage::Texts& QLangeage::endScore() { return GetTables().endScore; }
const QLangeage::Texts& QLangeage::equipPosDesc() { return GetTables().equipPosDesc; }
const QLangeage::Texts& QLangeage::strCardFaction() { return GetTables().strCardFaction; }
const QLangeage::Texts& QLangeage::strCardType() { return GetTables().strCardType; }
const QLangeage::Texts& QLangeage::strCardSubType() { return GetTables().strCardSubType; }
const QLangeage::Texts& QLangeage::skillTiming() { return GetTables().skillTiming; }
const QLangeage::Texts& QLangeage::eTriggerConditionStr1() { return GetTables().conditionStr1; }
const QLangeage::Texts& QLangeage::eTriggerConditionStr2() { return GetTables().conditionStr2; }
const QLangeage::Texts& QLangeage::eventTypeStr() { return GetTables().eventTypeStr; }

void QLangeage::SetServices(std::shared_ptr<const QLangeageServices> services) { ServicesSlot() = std::move(services); }

const QLangeageServices& QLangeage::Services() {
    // Used while no services are installed, so callers get a valid reference in either case.
    static const QLangeageServices neutral;
    const auto& slot = ServicesSlot();
    return slot ? *slot : neutral;
}

// ---- table lookups ----------------------------------------------------------

std::string QLangeage::GetStr(int index) { return At(info(), index); }

std::string QLangeage::GetEndDreamScore(int index) { return At(endScore(), index); }

std::string QLangeage::GetHartInfo(int star) {
    // Stars 2 to 7 map to indexes 1 to 6, so star 4 gives "噩梦". Anything else, including star 8,
    // falls back to "简单".
    if (star <= 1 || star > 7) return At(MapHart(), 0);
    return At(MapHart(), star - 1);
}

std::string QLangeage::GetMaiStr(eHeroMaiType type, int index) {
    // Lase has no list of points: its text is "全通" whatever the index.
    if (type == eHeroMaiType::Lase) return GetStr(Hero_Mai_AllOpen);
    // Outside 0 to 9 there is no acupoint.
    return At(type == eHeroMaiType::Ren ? arrayRen() : arrayDu(), index);
}

std::string QLangeage::TranFactionChallengeDiffToStr(int star) {
    // The names come one star earlier than in GetHartInfo: star 3 is "噩梦" here and "困难" there.
    // Stars above 5 stay at "神话".
    if (star <= 2) return T("困难");
    switch (star) {
        case 3: return T("噩梦");
        case 4: return T("地狱");
        case 5: return T("炼狱");
        default: return T("神话");
    }
}

// ---- fixed texts --------------------------------------------------------------

std::string QLangeage::GetOreStr() { return T("矿石"); }
std::string QLangeage::GetSelectBackpage() { return T("请选择装备"); }
std::string QLangeage::GetUseStr() { return T("使用"); }
std::string QLangeage::GetSureStr() { return T("确认"); }
std::string QLangeage::GetSelectStr() { return T("选择"); }
std::string QLangeage::GetPleaseTreasureStr() { return T("请选择一种宝物"); }
std::string QLangeage::GetGongXi() { return T("恭喜您"); }
std::string QLangeage::GetGet() { return T("获得"); }
std::string QLangeage::GetSus() { return T("成功"); }
std::string QLangeage::GetFail() { return T("失败"); }
std::string QLangeage::GetOreLimit() { return T("矿石不够，无法:"); }

// ---- composite texts ------------------------------------------------------------

std::string QLangeage::TranArmyFailResToStr(eArmyFailType reason) {
    // The two parts are separate lookup keys, and the trailing space belongs to the first one. Any
    // reason other than NoSameFaction is reported as "相同武侠".
    return T("选择阵容错误，原因: ") + T(reason == eArmyFailType::NoSameFaction ? "不是同阵营" : "相同武侠");
}

std::string QLangeage::TranInfoToStr(const EquipModel* equip) {
    if (equip == nullptr) return {};
    // Only the prefix is looked up here; the name is coloured just as the services return it.
    return T("装备: ") + Color(Services().GetGoodName(*equip), "#59E800FF");
}

std::string QLangeage::TranInfoToStr(const JsonCardModel* card) {
    if (card == nullptr) return {};
    return T("卡牌: ") + Color(Services().GetCardName(*card), "#59E800FF");
}

std::string QLangeage::AddQuaColor(std::string_view text, eFiveQuationType quality) {
    return TplFmt::QualityColor(text, static_cast<int>(quality));
}

// ---- display names --------------------------------------------------------------

namespace {
// The region text of entry value - first of a list of source texts; "" outside it.
std::string Pick(int value, int first, std::initializer_list<const char*> texts) {
    // first is the enum value of the first text. With first 1, value 5 gives index 4, the fifth
    // text, and value 0 gives -1 and so an empty result. The lists must follow the enum's
    // numbering without gaps.
    int index = value - first;
    if (index < 0 || index >= static_cast<int>(texts.size())) return {};
    return T(*(texts.begin() + index));
}
}  // namespace

std::string QLangeage::TranInfoToStr(eFoodType food) { return Pick(static_cast<int>(food), 0, {"食物", "姜汤", "水袋"}); }

std::string QLangeage::TranItemSelectTypeToStr(eItemSelectType type) {
    return Pick(static_cast<int>(type), 1, {"神兵", "藏宝图", "易容"});
}

std::string QLangeage::TranGoodTypeToStr(eGoodType type) {
    return Pick(static_cast<int>(type), 0,
                {"货币", "普通道具", "矿石", "神兵图纸", "丹药", "幻境中的装备", "幻境中的道具", "武魂", "武侠", "残章",
                 "秘籍", "藏宝图"});
}

std::string QLangeage::TranFiveQuationTypeToStr(eFiveQuationType quality) {
    // Six names are listed, so value 6 yields "神话" although the enum is called five.
    return Pick(static_cast<int>(quality), 1, {"普通", "优秀", "稀有", "史诗", "传奇", "神话"});
}

std::string QLangeage::TranInfoToStr(eFiveQuationType quality) {
    return Pick(static_cast<int>(quality), 1, {"白色", "绿色", "蓝色", "紫色", "橙色", "红色"});
}

std::string QLangeage::TranInfoToStr(eThreeQuationType quality) {
    return Pick(static_cast<int>(quality), 1, {"蓝色", "紫色", "橙色"});
}

std::string QLangeage::TranInfoToStr(eActorType actor) {
    return Pick(static_cast<int>(actor), 1, {"己方", "敌方", "敌我双方", "敌方全体", "友方", "我方全体"});
}

std::string QLangeage::TranSkillDesInfoToStr(eActorType actor) {
    // Same numbering as the eActorType overload above with shorter wording: value 1 is "自己"
    // instead of "己方", and value 4 is "敌方" instead of "敌方全体".
    return Pick(static_cast<int>(actor), 1, {"自己", "敌方", "敌我双方", "敌方", "友方", "我方"});
}

std::string QLangeage::TranInfoToStr(ePlayerProperty property) {
    return Pick(static_cast<int>(property), 1, {"气血", "怒气", "攻击", "防御", "食物", "铜钱", "真气"});
}

std::string QLangeage::TranHeroFactionToStr(eHeroFaction faction) {
    return Pick(static_cast<int>(faction), 0, {"中立", "豪侠", "刺客", "游侠", "气宗", "武侠"});
}

// Positions count from 1: 1 is "头盔", 5 is "鞋子", and 0 becomes index -1, which At turns into an
// empty text.
std::string QLangeage::TranInfoToStr(eEquipPos pos) { return At(equipPosDesc(), static_cast<int>(pos) - 1); }

std::string QLangeage::TranInfoToStr(eCardFaction faction) {
    // Faction values start at 100, so 100 is "中立" and 104 is "气宗".
    return At(strCardFaction(), static_cast<int>(faction) - 100);
}

std::string QLangeage::TranInfoToStr(eCardType type) {
    // XuLi and Charge have no name.
    int value = static_cast<int>(type);
    // Works by order: whatever is numbered after WuXing has no name, so a named type added there
    // needs this bound moved.
    if (value > static_cast<int>(eCardType::WuXing)) return {};
    return At(strCardType(), value);
}

std::string QLangeage::TranInfoToStr(eCardSubType type) {
    int value = static_cast<int>(type);
    // Two separate value ranges share one list: 10 to 14 take indexes 0 to 4, and 21 to 24 take 5
    // to 8. For example 21 - 16 = 5 gives "真气"; values between the ranges have no name.
    if (value >= 10 && value <= 14) return At(strCardSubType(), value - 10);
    if (value >= 21 && value <= 24) return At(strCardSubType(), value - 16);
    return {};
}

namespace {
// The first function tells whether the services are still unset, and the second clears them again,
// which brings back the default object.
const Hooks::Slot kQLangeageHook{"QLangeage.services", "battle", "text", [] { return !ServicesSlot(); },
                                 [] { QLangeage::SetServices(nullptr); }};
}  // namespace

}  // namespace Velmora
