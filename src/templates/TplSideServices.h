#pragma once
// What the side-mode, growth, commerce, guide, mech and sect tables ask of other subsystems, as
// replaceable hooks. Defaults: CN region, nothing owned, and what another table answers read from that
// table (hero, card and weapon rows; the table's hero row stands for the player's template). The app
// wires the real subsystems in at start-up; tests set the hooks they need and call ResetTplSideServices().
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Config.h"
#include "core/Hooks.h"

namespace Velmora {


struct TplSideServices {
    VELMORA_HOOKS_OF(TplSideServices, "TplSideHooks", templates);
    // Build configuration: the region of the build.
    VELMORA_HOOK(text, Region, std::function<eRegionType()>);

    // Display texts (localisation subsystem).
    // The text wrapped in the rich-text colour of a five-step quality (1 to 6); other qualities unchanged.
    VELMORA_HOOK(text, AddQuaColor, std::function<std::string(std::string_view text, int quality)>);
    // The shown name of a run property (Hp 1 ... Mp 7); empty for any other.
    VELMORA_HOOK(text, TranPlayerPropertyToStr, std::function<std::string(int property)>);
    // The seven difficulty names of the run maps, each already translated.
    VELMORA_HOOK(text, MapHart, std::function<std::vector<std::string>()>);

    // Player data.
    VELMORA_HOOK(player, BuyConquestItemCount, std::function<int(int rowId)>);
    VELMORA_HOOK(player, GetGoodNum, std::function<int(int goodId)>);
    VELMORA_HOOK(player, HaveHero, std::function<bool(int heroId)>);
    // [avatar template id, count] of the hero's spare avatars of the required quality.
    VELMORA_HOOK(player, GetHeroSameQualityAvatarNum, std::function<std::array<int, 2>(int heroId)>);
    VELMORA_HOOK(player, HeroCurIsJueXingSkin, std::function<bool(int heroId)>);
    // The player's template of a hero (the owned hero's current form, else the table's row): its
    // faction, quality, `doubleskill`, `alias` and `merConsume`; -1 / 0 / "" without a template.
    VELMORA_HOOK(player, HeroConfigFaction, std::function<int(int heroId)>);
    VELMORA_HOOK(player, HeroConfigQuality, std::function<int(int heroId)>);
    VELMORA_HOOK(player, HeroConfigDoubleSkill, std::function<int(int heroId)>);
    VELMORA_HOOK(player, HeroConfigAlias, std::function<std::string(int heroId)>);
    VELMORA_HOOK(player, HeroConfigMerConsume, std::function<int(int heroId)>);
    // The hero table's own row of a hero id: faction and quality; -1 without a row.
    VELMORA_HOOK(self, TplHeroFaction, std::function<int(int heroId)>);
    VELMORA_HOOK(self, TplHeroQuality, std::function<int(int heroId)>);
    // An awakened form's id turned into its base hero's id; other ids unchanged.
    VELMORA_HOOK(self, TranJueXingToHero, std::function<int(int heroId)>);
    // The owned hero's final-acupoint level (1 once open).
    VELMORA_HOOK(growth, HeroUltimateLevel, std::function<int(int heroId)>);
    // The name of the hero's own card (its card model with the false flag).
    VELMORA_HOOK(heroes, HeroCardName, std::function<std::string(int heroId)>);
    // The owned card's star; nothing when the card is not owned.
    VELMORA_HOOK(player, OwnedCardStar, std::function<std::optional<int>(int cardId)>);
    VELMORA_HOOK(player, IsHaveWeapon, std::function<bool(int weaponId)>);

    // Other tables and models.
    VELMORA_HOOK(self, CardName, std::function<std::string(int cardId)>);  // a card template's name
    VELMORA_HOOK(self, CardMaxStar, std::function<int(int cardId)>);  // a card template's highest star
    VELMORA_HOOK(self, WeaponName, std::function<std::string(int weaponId)>);  // a weapon template's name
    // Description with cooldown of a skill model (skill id, level, awakening level), both flags false.
    VELMORA_HOOK(battle, SkillDescHaveCd, std::function<std::string(int skillId, int level, int awakenLevel)>);
    // The owned hero's preview skill for an avatar link, described with its cooldown, both flags false.
    VELMORA_HOOK(growth, HeroPreviewSkillDesc, std::function<std::string(int heroId, int linkId)>);
};

// The process-wide hooks (defaults filled in).
TplSideServices& TplSideHooks();
void ResetTplSideServices();

// Shorthands.
eRegionType TplBuildRegion();

}  // namespace Velmora
