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

namespace Velmora {


struct TplSideServices {
    // Build configuration: the region of the build.
    std::function<eRegionType()> Region;

    // Display texts (localisation subsystem).
    // The text wrapped in the rich-text colour of a five-step quality (1 to 6); other qualities unchanged.
    std::function<std::string(std::string_view text, int quality)> AddQuaColor;
    // The shown name of a run property (Hp 1 ... Mp 7); empty for any other.
    std::function<std::string(int property)> TranPlayerPropertyToStr;
    // The seven difficulty names of the run maps, each already translated.
    std::function<std::vector<std::string>()> MapHart;

    // Player data.
    std::function<int(int rowId)> BuyConquestItemCount;
    std::function<int(int goodId)> GetGoodNum;
    std::function<bool(int heroId)> HaveHero;
    // [avatar template id, count] of the hero's spare avatars of the required quality.
    std::function<std::array<int, 2>(int heroId)> GetHeroSameQualityAvatarNum;
    std::function<bool(int heroId)> HeroCurIsJueXingSkin;
    // The player's template of a hero (the owned hero's current form, else the table's row): its
    // faction, quality, `doubleskill`, `alias` and `merConsume`; -1 / 0 / "" without a template.
    std::function<int(int heroId)> HeroConfigFaction;
    std::function<int(int heroId)> HeroConfigQuality;
    std::function<int(int heroId)> HeroConfigDoubleSkill;
    std::function<std::string(int heroId)> HeroConfigAlias;
    std::function<int(int heroId)> HeroConfigMerConsume;
    // The hero table's own row of a hero id: faction and quality; -1 without a row.
    std::function<int(int heroId)> TplHeroFaction;
    std::function<int(int heroId)> TplHeroQuality;
    // An awakened form's id turned into its base hero's id; other ids unchanged.
    std::function<int(int heroId)> TranJueXingToHero;
    // The owned hero's final-acupoint level (1 once open).
    std::function<int(int heroId)> HeroUltimateLevel;
    // The name of the hero's own card (its card model with the false flag).
    std::function<std::string(int heroId)> HeroCardName;
    // The owned card's star; nothing when the card is not owned.
    std::function<std::optional<int>(int cardId)> OwnedCardStar;
    std::function<bool(int weaponId)> IsHaveWeapon;

    // Other tables and models.
    std::function<std::string(int cardId)> CardName;       // a card template's name
    std::function<int(int cardId)> CardMaxStar;            // a card template's highest star
    std::function<std::string(int weaponId)> WeaponName;   // a weapon template's name
    // Description with cooldown of a skill model (skill id, level, awakening level), both flags false.
    std::function<std::string(int skillId, int level, int awakenLevel)> SkillDescHaveCd;
    // The owned hero's preview skill for an avatar link, described with its cooldown, both flags false.
    std::function<std::string(int heroId, int linkId)> HeroPreviewSkillDesc;
};

// The process-wide hooks (defaults filled in).
TplSideServices& TplSideHooks();
void ResetTplSideServices();

// Shorthands.
eRegionType TplBuildRegion();

}  // namespace Velmora
