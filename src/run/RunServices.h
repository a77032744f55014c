#pragma once
// What the run player asks of the run controller and of subsystems not built yet (hero stats and skills,
// weapon stats and rune words, the guide, sounds and toasts, the network). The run controller is an
// interface the controller implements (a neutral one answers "no run"); the rest are replaceable hooks
// with neutral defaults. Tests set what they need and call ResetRunServices().
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "core/Hooks.h"

namespace Velmora {

namespace Json {
using Value = nlohmann::ordered_json;
}

enum class ePlayerProperty : int;
class JsonWeaponModel;
class DreamHeroModel;
struct CacheMapEquip;
class SkillModel;
class CardModel;

// The run controller (DreamMapMng) as the run player sees it.
class IDreamMapRun {
public:
    virtual ~IDreamMapRun() = default;
    virtual bool HasRun() const { return false; }
    virtual int RunType() const { return 0; }
    virtual int DreamId() const { return 0; }
    virtual bool IsChallengeEvent(int /*kind*/) const { return false; }
    virtual bool isPeak() const { return false; }
    virtual bool IsConquest() const { return false; }
    // Sum of the run's active map-affix values of a kind.
    virtual float GetMapAffixValue(int /*affixType*/) const { return 0.0f; }
    virtual bool HaveMapAffixValue(int /*affixType*/) const { return false; }
    // Ends the run (lost or won).
    virtual void EndDreamGame(bool /*win*/, bool /*changeView*/, int /*dreamType*/) {}
    // An animated stat change (rise animation); false when refused.
    virtual bool ChangePropertyWithAnim(ePlayerProperty /*type*/, int /*num*/) { return true; }
};

struct RunServices {
    VELMORA_HOOKS_OF(RunServices, "RunHooks", run);
    // ---- presentation ----
    VELMORA_HOOK(assets, PlaySound, std::function<void(const std::string& sound, float volume)>);
    VELMORA_HOOK(core, ShowInfo, std::function<void(const std::string& text)>);
    // An icon toast (kind eMapEventEffectType, e.g. CurHp) with an amount and a colour.
    VELMORA_HOOK(core, ShowIconInfo, std::function<void(int kind, int amount, const std::string& colour)>);
    // ---- network: a request with the wait overlay ----
    VELMORA_HOOK(net, Send, std::function<void(const std::string& name, const Json::Value& body)>);
    // ---- guide ----
    VELMORA_HOOK(guide, GuideProgress, std::function<int()>);
    VELMORA_HOOK(guide, GuideGetCard, std::function<void(int cardId)>);
    VELMORA_HOOK(guide, GuideFirstFightingCards, std::function<std::vector<int>()>);
    // A lost teaching battle is reported to the tutorial, restarted or not (TutorialLevelMng.BattlingDefeat);
    // whether the teaching battle is the newcomer-task one.
    VELMORA_HOOK(guide, TutorialBattlingDefeat, std::function<void(bool again)>);
    VELMORA_HOOK(guide, IsNewcomerTeach, std::function<bool()>);
    // ---- hero growth: talent value of a hero at its talent level; a hero's skill is enhanced; the
    // avatar links in effect replace cards of the start deck ----
    VELMORA_HOOK(heroes, HeroTalentValue, std::function<float(int heroId)>);
    VELMORA_HOOK(growth, HeroSkillEnhanced, std::function<bool(int heroId)>);
    VELMORA_HOOK(growth, ApplyAvatarLinks, std::function<void(int heroId, std::vector<int>& deck)>);
    // ---- player data: the sect treasure bonus of a party, (property, value) pairs ----
    VELMORA_HOOK(sect, SectBonus, std::function<std::vector<std::pair<int, int>>(const std::vector<int>& heroIds)>);
    // ---- heroes: a run hero's own property before its equipment ----
    VELMORA_HOOK(heroes, HeroProperty, std::function<int(const DreamHeroModel& hero, ePlayerProperty type)>);
    // A run hero's hero skill and avatar skill as the hero's growth and avatar links make them; null when
    // the hero has none.
    VELMORA_HOOK(heroes, HeroSkill, std::function<std::shared_ptr<SkillModel>(const DreamHeroModel& hero)>);
    VELMORA_HOOK(growth, HeroSkillAvatar, std::function<std::shared_ptr<SkillModel>(const DreamHeroModel& hero)>);
    // A run hero's own card as the hero's form, card star and awakening make it (isMp: the run plays the MP
    // faction's cards); null when the hero has none.
    VELMORA_HOOK(heroes, HeroCard, std::function<std::shared_ptr<CardModel>(const DreamHeroModel& hero, bool isMp)>);
    // ---- run equipment: a piece's stat (hp, ap, atk, def; rebuilt from its seed by the items subsystem) ----
    VELMORA_HOOK(items, EquipProperty, std::function<int(const CacheMapEquip& piece, ePlayerProperty type)>);
    // Levels a piece up; false when it is at its maximum level.
    VELMORA_HOOK(items, EquipUpgrade, std::function<bool(CacheMapEquip& piece)>);
    // ---- weapons: stat, stat scale and rune-word values of an owned weapon ----
    VELMORA_HOOK(items, WeaponProperty, std::function<int(const JsonWeaponModel& w, ePlayerProperty type)>);
    VELMORA_HOOK(items, WeaponScale, std::function<float(const JsonWeaponModel& w, ePlayerProperty type)>);
    VELMORA_HOOK(items, WeaponRuneValue1, std::function<float(const JsonWeaponModel& w, int runeWord)>);
    VELMORA_HOOK(items, WeaponRuneValue2, std::function<int(const JsonWeaponModel& w, int runeWord)>);
    VELMORA_HOOK(items, WeaponMaxCd, std::function<int(const JsonWeaponModel& w)>);  // GetMacCd
};

RunServices& RunHooks();
void ResetRunServices();

}  // namespace Velmora
