/*
 * Keeps the one table of hooks that template rows call through, and fills it with neutral
 * defaults. Storage() builds the table on first use, and TplHooks() in the header holds on to its
 * address, so a reset writes into the same object instead of making a new one. Default texts pass
 * through TplText, which asks the current GetText hook at call time, so wiring in a translation
 * also changes them.
 */
#include "templates/TplServices.h"

#include <memory>

#include "templates/TplEnums.h"
#include "templates/TplFormat.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
// No lambda captures `s`. One that needs another hook asks TplHooks() when it is called, so the
// defaults stay valid after the filled object is returned by value into the static.
void FillDefaults(TplServices& s) {
    s.GetText = [](std::string_view t) { return std::string(t); };
    s.TranFiveQuationTypeToStr = [](int q) -> std::string {
        static const char* names[] = {"普通", "优秀", "稀有", "史诗", "传奇", "神话"};
        // Quality counts from 1: 3 reads names[2], "稀有", while 0 and 7 give an empty text.
        return q >= 1 && q <= 6 ? TplText(names[q - 1]) : std::string();
    };
    s.TranSkillDesInfoToStr = [](int a) -> std::string {
        switch (a) {
            case 1: return TplText("自己");
            case 2:
            case 4: return TplText("敌方");
            case 3: return TplText("敌我双方");
            case 5: return TplText("友方");
            case 6: return TplText("我方");
            default: return {};
        }
    };
    s.TranHurtTypeToStr = [](int type, int flag) -> std::string {
        static const char* names[] = {"所有类型", "普通", "冰", "火", "毒", "穿刺", "元素"};
        // Type counts from 0 here, so 0 is a real entry, and the range check must come before the
        // array is read.
        if (type < 0 || type > 6) return {};
        std::string t = TplText(names[type]);
        if (flag == 1) t += TplText("伤害");
        // Colour goes on last so that it also covers the suffix: type 5 with flag 1 colours "穿刺伤害"
        // as a whole.
        if (type == 5) t = TplFmt::Color(t, "#BC0303FF");
        return t;
    };
    s.TranTimingToStr = [](int, const TplGeneralCard&) { return std::string(); };
    s.HaveHero = [](int) { return false; };
    s.GetHeroStar = [](int) { return 0; };
    s.GetHeroSkin = [](int) { return 0; };
    s.GetHeroTalentLevel = [](int) { return 1; };
    s.GetHunLevel = [](int) { return 1; };
    s.GetGoodNum = [](int) { return 0; };
    s.GetStoryStatus = [](int) { return -1; };
    s.IsHeroFactionOpen = [](int) { return true; };
    s.IsTutorialBattle = [] { return false; };
    s.MakeHeroModel = [](int) { return std::shared_ptr<GameHeroModel>(); };
    s.MakeCardModel = [](int, int, int) { return std::shared_ptr<JsonCardModel>(); };
    s.EffectNumDesc = [](const BattleEffectModel&, const BattleActorCtr*) { return std::string("?"); };
    s.EffectModelDesc = [](const BattleEffectModel&, const BattleActorCtr*) { return std::string(); };
    s.EffectExplainInfo = [](const BattleEffectModel&, const BattleActorCtr*) { return std::string(); };
    s.RemovalKeywordLine = [] {
        return TplFmt::Color(TplText("移除"), "#d38058FF") + TplText(":从本局战斗中移除卡牌");
    };
    s.IsMpSide = [](const BattleActorCtr*) { return false; };
    s.GetHeroIcon = [](int heroId, eHeroIconType iconType) -> SpriteRef {
        switch (iconType) {
            case eHeroIconType::Fang: return {AB::DreamAndGameSpriteHeroFang, std::to_string(heroId)};
            case eHeroIconType::Yuan: return {AB::UnlessLoginSpriteHeroYuan, std::to_string(heroId)};
            case eHeroIconType::BuOu: {
                SpriteRef doll{AB::UnlessLoginSpriteHeroBuOu, std::to_string(heroId)};
                // Asks the HasSprite hook, whose default says yes to everything, so "other" is
                // reached only once that hook has been replaced.
                if (TplHooks().HasSprite(doll)) return doll;
                return {AB::UnlessLoginSpriteHeroBuOu, "other"};
            }
            default: return {};
        }
    };
    s.GetStarMaskBgSpr = [](int quality) { return SpriteRef{AB::UnlessLoginSpriteCommon, std::to_string(quality)}; };
    s.HasSprite = [](const SpriteRef&) { return true; };
}

TplServices& Storage() {
    static TplServices s = [] {
        TplServices x;
        FillDefaults(x);
        return x;
    }();
    return s;
}
}  // namespace

TplServices& Detail::TplServicesStorage() { return Storage(); }

// Assigns into the one object, so the address TplHooks() keeps stays valid; the defaults are the
// ones a fresh object would be given.
void ResetTplServices() {
    // Blanking first drops every function wired in earlier.
    Storage() = TplServices{};
    FillDefaults(Storage());
}

std::string TplText(std::string_view text) {
    return TplHooks().GetText(text);
}

namespace {
const Hooks::Owner<TplServices> kTplServicesHooks{&TplHooks, &FillDefaults, &ResetTplServices};
}  // namespace

}  // namespace Velmora
