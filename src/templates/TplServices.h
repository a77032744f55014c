#pragma once
// What the template rows ask of other subsystems, as replaceable hooks. Each hook has a neutral default
// (identity text, nothing owned, not in a battle); the app wires the real subsystems in at start-up and
// tests set the ones they need. Reset with ResetTplServices().
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include "core/Hooks.h"

namespace Velmora {

class BattleActorCtr;  // a battle side (battle subsystem)
struct BattleEffectModel;
class TplGeneralCard;
class GameHeroModel;
class JsonCardModel;
enum class eHeroIconType : int;

// A sprite by bundle group (eABType value) and name; the asset layer resolves it.
struct SpriteRef {
    int group = 0;
    std::string name;
    bool operator==(const SpriteRef&) const = default;
};

// Bundle groups (eABType values) named by the template rows.
namespace AB {
inline constexpr int DreamSprite = 5;
inline constexpr int GameSprite = 14;
inline constexpr int DreamAndGamePrefab = 26;
inline constexpr int DreamAndGameSpriteCommon = 27;
inline constexpr int DreamAndGameSpriteHeroFang = 29;
inline constexpr int UnlessLoginSpriteHeroYuan = 30;
inline constexpr int UnlessLoginSpriteHeroBuOu = 31;
inline constexpr int UnlessLoginSpriteItem = 32;
inline constexpr int DreamAndGameSpriteWeapon = 33;
inline constexpr int DreamAndGameCard = 35;
inline constexpr int UnlessLoginTpl = 36;
inline constexpr int RobotAndGameSpriteSkill = 46;
inline constexpr int UnlessLoginSpriteCommon = 59;
}  // namespace AB

struct TplServices {
    VELMORA_HOOKS_OF(TplServices, "TplHooks", templates);
    // Localisation: the region text of a source text.
    VELMORA_HOOK(text, GetText, std::function<std::string(std::string_view)>);
    // Display texts (localisation subsystem).
    VELMORA_HOOK(text, TranFiveQuationTypeToStr, std::function<std::string(int quality)>);
    VELMORA_HOOK(text, TranSkillDesInfoToStr, std::function<std::string(int actorType)>);
    VELMORA_HOOK(text, TranHurtTypeToStr, std::function<std::string(int hurtType, int flag)>);
    VELMORA_HOOK(text, TranTimingToStr, std::function<std::string(int timing, const TplGeneralCard& row)>);

    // Player data.
    VELMORA_HOOK(player, HaveHero, std::function<bool(int heroId)>);
    VELMORA_HOOK(player, GetHeroStar, std::function<int(int heroId)>);  // owned hero's star, 0 when not owned
    VELMORA_HOOK(player, GetHeroSkin, std::function<int(int heroId)>);  // worn skin id, 0 without a record
    VELMORA_HOOK(player, GetHeroTalentLevel, std::function<int(int heroId)>);  // talent level of the player's hero
    VELMORA_HOOK(player, GetHunLevel, std::function<int(int heroId)>);  // war-soul level, 1 without a record
    VELMORA_HOOK(player, GetGoodNum, std::function<int(int goodId)>);
    VELMORA_HOOK(player, GetStoryStatus, std::function<int(int storyId)>);  // -1 without a record, else 0/1/2
    VELMORA_HOOK(player, IsHeroFactionOpen, std::function<bool(int heroId)>);  // the faction of the hero's template is open
    VELMORA_HOOK(battle, IsTutorialBattle, std::function<bool()>);  // battle state machine flag

    // Heroes and cards subsystems: a hero model made from the id alone; a card model (id, star, awakening).
    VELMORA_HOOK(player, MakeHeroModel, std::function<std::shared_ptr<GameHeroModel>(int heroId)>);
    VELMORA_HOOK(player, MakeCardModel, std::function<std::shared_ptr<JsonCardModel>(int cardId, int star, int awakening)>);

    // Card effects (cards subsystem): number text, card text and explanation of a power record.
    VELMORA_HOOK(battle, EffectNumDesc, std::function<std::string(const BattleEffectModel&, const BattleActorCtr*)>);
    VELMORA_HOOK(battle, EffectModelDesc, std::function<std::string(const BattleEffectModel&, const BattleActorCtr*)>);
    VELMORA_HOOK(battle, EffectExplainInfo, std::function<std::string(const BattleEffectModel&, const BattleActorCtr*)>);
    VELMORA_HOOK(battle, RemovalKeywordLine, std::function<std::string()>);
    VELMORA_HOOK(battle, IsMpSide, std::function<bool(const BattleActorCtr*)>);

    // Sprite lookups of the asset layer: a hero portrait by style (eHeroIconType) and the star mask
    // background of a quality.
    VELMORA_HOOK(assets, GetHeroIcon, std::function<SpriteRef(int heroId, eHeroIconType iconType)>);
    VELMORA_HOOK(assets, GetStarMaskBgSpr, std::function<SpriteRef(int quality)>);

    // Assets: a sprite exists for (group, name)? Default: every sprite exists.
    VELMORA_HOOK(assets, HasSprite, std::function<bool(const SpriteRef&)>);
};

namespace Detail {
TplServices& TplServicesStorage();
}
// The process-wide hooks (defaults filled in). Asked on every cost query: the object is never replaced
// (a reset assigns into it), so its address is read once.
inline TplServices& TplHooks() {
    static TplServices& services = Detail::TplServicesStorage();
    return services;
}
void ResetTplServices();

// Shorthand for TplHooks().GetText(text).
std::string TplText(std::string_view text);

}  // namespace Velmora
