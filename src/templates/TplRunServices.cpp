/*
 * Holds the one shared set of run hooks and their neutral defaults. The first call of
 * TplRunHooks() creates the set and fills it, later calls return the same object, and callers may
 * overwrite single hooks in it. ResetTplRunServices() drops the whole set, so the next access
 * starts again from the defaults.
 */
#include "templates/TplRunServices.h"

#include "templates/TplHero.h"
#include "templates/TplItem.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
void FillDefaults(TplRunServices& s) {
    s.Info = [] { return std::optional<TplRunInfo>(); };
    s.IsConquest = [] { return false; };
    s.isPeak = [] { return false; };
    s.IsChallengeEvent = [](int) { return false; };
    s.GetAllBag = [] { return std::vector<int>(); };
    // Asks Info through the shared set at call time, so a replaced Info hook changes this default
    // as well. On floor 3 the result is 12 + 2 * 3 = 18.
    s.GetNeedCount = [] {
        auto info = TplRunHooks().Info();
        return info ? 12 + 2 * info->CurFloor : 12;
    };
    s.IsHaveCard = [](int) { return false; };
    s.getPeakBlessLv = [](int) { return 0; };
    s.GetDreamlandEventInfoByEvent = [](const TplDreamlandEvent&) { return 0; };
    s.GetHeroConfig = [](int heroId) { return TplTool::FindTpl<TplHero>(eTplType::HeroInfo, heroId); };
    s.TranInfo = [](int, int, const BattleActorCtr*) { return std::string(); };
    s.GetNpcBattleInfoDesc = [](std::string_view text, const BattleActorCtr*) { return std::string(text); };
    s.CommonGold = [] { return TplText("铜钱"); };
    s.CommonFood = [] { return TplText("食物"); };
    s.MapHart = [] {
        std::vector<std::string> out;
        for (const char* n : {"简单", "普通", "困难", "噩梦", "地狱", "炼狱", "神话"}) out.push_back(TplText(n));
        return out;
    };
    s.TranGoodTypeToStr = [](int t) -> std::string {
        static const char* names[] = {"货币", "普通道具", "矿石", "神兵图纸", "丹药", "幻境中的装备",
                                      "幻境中的道具", "武魂", "武侠", "残章", "秘籍", "藏宝图"};
        // Good types count from 0, so the type is the index itself; outside 0 to 11 the text is
        // empty.
        return t >= 0 && t <= 11 ? TplText(names[t]) : std::string();
    };
    s.TranQualityColorName = [](int q) -> std::string {
        static const char* names[] = {"白色", "绿色", "蓝色", "紫色", "橙色", "红色"};
        // Qualities count from 1, unlike good types, hence the shift: quality 5 reads names[4],
        // 橙色. Quality 0 has no name and gives an empty text.
        return q >= 1 && q <= 6 ? TplText(names[q - 1]) : std::string();
    };
    s.ItemBgIndex = [](int itemId) {
        auto row = TplTool::FindTpl<TplItem>(eTplType::Item, itemId);
        return row ? static_cast<int>(row->quality) : 0;
    };
}

std::unique_ptr<TplRunServices>& Slot() {
    static std::unique_ptr<TplRunServices> s;
    return s;
}
}  // namespace

TplRunServices& TplRunHooks() {
    auto& s = Slot();
    if (!s) {
        s = std::make_unique<TplRunServices>();
        FillDefaults(*s);
    }
    return *s;
}

// Destroys the object, so a reference kept from an earlier TplRunHooks() call dangles afterwards;
// fetch it anew instead of storing it.
void ResetTplRunServices() {
    Slot().reset();
}

namespace {
const Hooks::Owner<TplRunServices> kTplRunServicesHooks{&TplRunHooks, &FillDefaults, &ResetTplRunServices};
}  // namespace

}  // namespace Velmora
