/*
 * Fills the hook tables of the run, the templates and the player data with lambdas over the hero
 * code. Lambdas that take a hero id look the hero up at each call, so they follow the player's
 * current heroes. Those that take a DreamHeroModel pass it to HeroSkills, which caches the results
 * on that same run hero.
 */
#include "heroes/HeroesInstall.h"

#include <cmath>

#include "battle/SkillModel.h"
#include "cards/CardModel.h"
#include "core/QMoveInfoMng.h"
#include "heroes/ArmyUICtr.h"
#include "heroes/HeroSkills.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerServices.h"
#include "run/DreamPlayerMng.h"
#include "run/RunServices.h"
#include "templates/TplAvatar.h"
#include "templates/TplCard.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplSideServices.h"

namespace Velmora {

namespace {

std::shared_ptr<GameHeroModel> Owned(int heroId) { return GamePlayerMng::Instance().GetHero(heroId); }

}  // namespace

void InstallHeroProviders() {
    auto& run = RunHooks();
    // The run hero's own share; its run equipment is added by the run hero itself.
    run.HeroProperty = [](const DreamHeroModel& hero, ePlayerProperty type) { return hero.GetPlayerProperty(type, false); };
    // A hero whose template names no skill (the companions) plays none.
    run.HeroSkill = [](const DreamHeroModel& hero) -> std::shared_ptr<SkillModel> {
        auto s = HeroSkills::GetSkill(hero);
        return s && s->id > 0 ? s : nullptr;
    };
    run.HeroSkillAvatar = [](const DreamHeroModel& hero) { return HeroSkills::GetSkillAvatar(hero); };
    run.HeroCard = [](const DreamHeroModel& hero, bool isMp) { return HeroSkills::GetCard(hero, isMp); };
    run.HeroSkillEnhanced = [](int heroId) {
        auto h = Owned(heroId);
        return h && h->IsSkillEnhanced();
    };
    run.ApplyAvatarLinks = [](int heroId, std::vector<int>& deck) {
        // The links edit the one deck in place, in link order; a hero the player does not own
        // leaves it unchanged.
        if (auto h = Owned(heroId))
            for (const auto& link : h->GetAvatarLinksTpl()) link->ChangeCard(deck, heroId);
    };
    run.HeroTalentValue = [](int heroId) {
        auto h = Owned(heroId);
        auto talent = h ? h->GetTalent() : nullptr;
        // No owned hero or no talent gives 0.
        return talent ? talent->GetNowNum(h->GetTalentLevel(), true) : 0.0f;
    };

    auto& side = TplSideHooks();
    side.HeroCardName = [](int heroId) -> std::string {
        auto h = Owned(heroId);
        // A hero the player does not own gets a temporary model, so its card can still be named.
        // The empty string is left for a hero without a card or a card template.
        auto hero = h ? h : std::make_shared<GameHeroModel>(heroId);
        auto card = HeroSkills::GetCard(*hero, false);
        auto tpl = card ? TplCard::GetTpl(card->GetTid()) : nullptr;
        return tpl ? tpl->GetName() : "";
    };
    side.HeroUltimateLevel = [](int heroId) {
        auto h = Owned(heroId);
        return h && h->Record() ? h->Record()->UltimateLevel : 0;
    };

    RegisterArmyComponents();
    PlayerHooks().ShowToast = [](const std::string& text) { QMoveInfoMng::Instance().ShowInfo(text); };
}

}  // namespace Velmora
