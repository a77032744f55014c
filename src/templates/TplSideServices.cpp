/*
 * Builds the side tables' hooks with defaults that work without player data: fixed answers for
 * what a player owns, and table rows for hero, card and weapon facts. TplSideHooks() creates the
 * set on first use, and a reset destroys it so that the next call starts from fresh defaults.
 */
#include "templates/TplSideServices.h"

#include <memory>

#include "templates/TplCard.h"
#include "templates/TplFormat.h"
#include "templates/TplHero.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
// A row of another table, or nothing when it is missing or its kind is not loaded.
std::shared_ptr<const TplHero> HeroRow(int heroId) {
    return TplTool::FindTpl<TplHero>(eTplType::HeroInfo, heroId);
}
std::shared_ptr<const TplCard> CardRow(int cardId) {
    return TplTool::FindTpl<TplCard>(eTplType::CardInfo, cardId);
}

// Without player data, the player's template of a hero is the table's row.
void FillDefaults(TplSideServices& s) {
    s.Region = [] { return eRegionType::CN; };
    s.AddQuaColor = TplFmt::QualityColor;
    s.TranPlayerPropertyToStr = [](int p) -> std::string {
        static const char* names[] = {"气血", "怒气", "攻击", "防御", "食物", "铜钱", "真气"};
        // Properties count from 1: 7 reads names[6], "真气", and 0 or 8 gives an empty text.
        return p >= 1 && p <= 7 ? TplText(names[p - 1]) : std::string();
    };
    s.MapHart = [] {
        std::vector<std::string> out;
        // Names are translated on each call, so they follow a GetText hook that is wired in later.
        for (const char* n : {"简单", "普通", "困难", "噩梦", "地狱", "炼狱", "神话"}) out.push_back(TplText(n));
        return out;
    };
    s.BuyConquestItemCount = [](int) { return 0; };
    s.GetGoodNum = [](int) { return 0; };
    s.HaveHero = [](int) { return false; };
    s.GetHeroSameQualityAvatarNum = [](int) { return std::array<int, 2>{0, 0}; };
    s.HeroCurIsJueXingSkin = [](int) { return false; };
    s.HeroConfigFaction = [](int id) {
        auto h = HeroRow(id);
        // -1 marks a missing row, so callers must test for it before casting back to the enum.
        return h ? static_cast<int>(h->faction) : -1;
    };
    s.HeroConfigQuality = [](int id) {
        auto h = HeroRow(id);
        return h ? static_cast<int>(h->quality) : -1;
    };
    s.HeroConfigDoubleSkill = [](int id) {
        auto h = HeroRow(id);
        // A missing row reads as 0 here, not -1 as for faction and quality.
        return h ? h->doubleskill : 0;
    };
    s.HeroConfigAlias = [](int id) {
        auto h = HeroRow(id);
        return h ? h->alias : std::string();
    };
    s.HeroConfigMerConsume = [](int id) {
        auto h = HeroRow(id);
        return h ? h->merConsume : -1;
    };
    // Reads the same row as HeroConfigFaction by default; the two can differ once the app supplies
    // the player's own form of the hero.
    s.TplHeroFaction = [](int id) {
        auto h = HeroRow(id);
        return h ? static_cast<int>(h->faction) : -1;
    };
    s.TplHeroQuality = [](int id) {
        auto h = HeroRow(id);
        return h ? static_cast<int>(h->quality) : -1;
    };
    s.TranJueXingToHero = [](int id) { return TplHero::TranJueXingToHero(id); };
    s.HeroUltimateLevel = [](int) { return 1; };
    s.HeroCardName = [](int id) {
        auto h = HeroRow(id);
        // Goes from hero row to card id to card row; a gap at either step ends in an empty name.
        auto c = h ? CardRow(h->GetCard(false)) : nullptr;
        return c ? c->GetName() : std::string();
    };
    // An empty optional keeps "not owned" apart from any star value.
    s.OwnedCardStar = [](int) { return std::optional<int>(); };
    s.IsHaveWeapon = [](int) { return false; };
    s.CardName = [](int id) {
        auto c = CardRow(id);
        return c ? c->GetName() : std::string();
    };
    s.CardMaxStar = [](int) { return TplCard::MaxStar; };
    s.WeaponName = [](int id) {
        auto w = TplTool::FindTpl<TplWeapon>(eTplType::Weapon, id);
        return w ? w->name : std::string();
    };
    s.SkillDescHaveCd = [](int, int, int) { return std::string(); };
    s.HeroPreviewSkillDesc = [](int, int) { return std::string(); };
}

std::unique_ptr<TplSideServices>& Slot() {
    static std::unique_ptr<TplSideServices> s;
    return s;
}
}  // namespace

TplSideServices& TplSideHooks() {
    auto& s = Slot();
    // A reset empties the slot, so the next call makes a new object. Call this function each time:
    // a reference kept across ResetTplSideServices() dangles.
    if (!s) {
        s = std::make_unique<TplSideServices>();
        FillDefaults(*s);
    }
    return *s;
}

void ResetTplSideServices() {
    Slot().reset();
}

eRegionType TplBuildRegion() {
    // Asked anew on each call, so a replaced Region hook takes effect at once.
    return TplSideHooks().Region();
}

namespace {
const Hooks::Owner<TplSideServices> kTplSideServicesHooks{&TplSideHooks, &FillDefaults, &ResetTplSideServices};
}  // namespace

}  // namespace Velmora
