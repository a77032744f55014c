/*
 * Gives the card hooks neutral answers and owns the single CardServices object behind CardHooks.
 * The object is filled when first asked for, and a reset assigns into it rather than replacing it,
 * so references handed out earlier stay valid.
 */
#include "player/CardServices.h"

#include "templates/TplEnums.h"
#include "templates/TplServices.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
// FillResultSides is left empty on purpose: unset, it makes a record ask the four single look-ups.
// Any other new hook needs a line here, since calling an empty std::function throws.
void FillDefaults(CardServices& s) {
    s.HaveBuff = [](BattleActorCtr*, int) { return false; };
    s.GetLan = [](BattleActorCtr*) { return 0; };
    s.NextNoUse = [](BattleActorCtr*) { return false; };
    s.GetActorIndex = [](BattleActorCtr*) { return 0; };
    s.AttackEnd = [](BattleActorCtr*) {};
    s.GetExtraHp = [](BattleActorCtr*) { return 0; };
    s.GetMaxHp = [](BattleActorCtr*) { return 0; };
    s.GetBuffNowValue = [](BattleActorCtr*, int) { return 0.0f; };
    s.GetRoundDamageUseGangTi = [](BattleActorCtr*) { return 0; };
    s.IsFakeDead = [](BattleActorCtr*) { return false; };
    // An empty optional, which means no effect class, and not five empty lists.
    s.PowerBadges = [](const JsonCardModel&, const BattleEffectModel&, BattleActorCtr*, DealPowerResultModel*) {
        return std::optional<std::array<std::vector<int>, 5>>();
    };
    s.EffectCost = [](int, const JsonCardModel&, const BattleEffectModel&, BattleActorCtr*) { return 0; };
    s.LeftHaveSkill = [](int) { return false; };
    s.GetAnotherCtr = [](BattleActorCtr*) -> BattleActorCtr* { return nullptr; };
    s.GetTargetCtr = [](BattleActorCtr*, bool, int) -> BattleActorCtr* { return nullptr; };
    s.GetTargetRight = [](BattleActorCtr*) -> BattleActorCtr* { return nullptr; };
    s.GetAnotherCtrs = [](BattleActorCtr*) { return InlineList<BattleActorCtr*, 4>(); };
    s.GetHeroFac = [] { return eHeroFaction::ZhongLi; };
    s.HaveAltarEffect = [](int) { return false; };
    s.getRuneWordValue1 = [](int) { return 0.0f; };
    s.GetGetCards = [] { return std::vector<int>(); };
    s.CardDescLines = [](JsonCardModel&, BattleActorCtr*, BattleZhenFaCtr*) { return std::vector<std::string>(); };
    s.CardExplainLines = [](JsonCardModel&, BattleActorCtr*) { return std::vector<std::string>(); };
    s.ShowCheckBoxInfo = [](int, const std::string&, const std::string&) {};
    s.GetCardBgInfo = [](int, int, int) { return std::pair<SpriteRef, SpriteRef>{}; };
}

CardServices& Storage() {
    // Filled inside the initializer, so the first caller already sees the defaults.
    static CardServices s = [] {
        CardServices x;
        FillDefaults(x);
        return x;
    }();
    return s;
}
}  // namespace

CardServices& Detail::CardServicesStorage() { return Storage(); }

void ResetCardServices() {
    // The blank object also clears FillResultSides, which FillDefaults does not touch and which
    // would otherwise survive the reset.
    Storage() = CardServices{};
    FillDefaults(Storage());
}

namespace {
const Hooks::Owner<CardServices> kCardServicesHooks{&CardHooks, &FillDefaults, &ResetCardServices};
}  // namespace

}  // namespace Velmora
