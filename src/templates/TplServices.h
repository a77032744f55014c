#pragma once
// What the template rows ask of other subsystems, as replaceable hooks. Each hook has a neutral default
// (identity text, nothing owned, not in a battle); the app wires the real subsystems in at start-up and
// tests set the ones they need. Reset with ResetTplServices().
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
    // Localisation: the region text of a source text.
    std::function<std::string(std::string_view)> GetText;
    // Display texts (localisation subsystem).
    std::function<std::string(int quality)> TranFiveQuationTypeToStr;
    std::function<std::string(int actorType)> TranSkillDesInfoToStr;
    std::function<std::string(int hurtType, int flag)> TranHurtTypeToStr;
    std::function<std::string(int timing, const TplGeneralCard& row)> TranTimingToStr;

    // Player data.
    std::function<bool(int heroId)> HaveHero;
    std::function<int(int heroId)> GetHeroStar;           // owned hero's star, 0 when not owned
    std::function<int(int heroId)> GetHeroSkin;           // worn skin id, 0 without a record
    std::function<int(int heroId)> GetHeroTalentLevel;    // talent level of the player's hero
    std::function<int(int heroId)> GetHunLevel;           // war-soul level, 1 without a record
    std::function<int(int goodId)> GetGoodNum;
    std::function<int(int storyId)> GetStoryStatus;       // -1 without a record, else 0/1/2
    std::function<bool(int heroId)> IsHeroFactionOpen;    // the faction of the hero's template is open
    std::function<bool()> IsTutorialBattle;               // battle state machine flag

    // Heroes and cards subsystems: a hero model made from the id alone; a card model (id, star, awakening).
    std::function<std::shared_ptr<GameHeroModel>(int heroId)> MakeHeroModel;
    std::function<std::shared_ptr<JsonCardModel>(int cardId, int star, int awakening)> MakeCardModel;

    // Card effects (cards subsystem): number text, card text and explanation of a power record.
    std::function<std::string(const BattleEffectModel&, const BattleActorCtr*)> EffectNumDesc;
    std::function<std::string(const BattleEffectModel&, const BattleActorCtr*)> EffectModelDesc;
    std::function<std::string(const BattleEffectModel&, const BattleActorCtr*)> EffectExplainInfo;
    std::function<std::string()> RemovalKeywordLine;
    std::function<bool(const BattleActorCtr*)> IsMpSide;

    // Sprite lookups of the asset layer: a hero portrait by style (eHeroIconType) and the star mask
    // background of a quality.
    std::function<SpriteRef(int heroId, eHeroIconType iconType)> GetHeroIcon;
    std::function<SpriteRef(int quality)> GetStarMaskBgSpr;

    // Assets: a sprite exists for (group, name)? Default: every sprite exists.
    std::function<bool(const SpriteRef&)> HasSprite;
};

// The process-wide hooks (defaults filled in).
TplServices& TplHooks();
void ResetTplServices();

// Shorthand for TplHooks().GetText(text).
std::string TplText(std::string_view text);

}  // namespace Velmora
