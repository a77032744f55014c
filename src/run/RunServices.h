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

namespace Velmora {

namespace Json {
using Value = nlohmann::ordered_json;
}

enum class ePlayerProperty : int;
class JsonWeaponModel;
class DreamHeroModel;
struct CacheMapEquip;
class SkillModel;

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
    // ---- presentation ----
    std::function<void(const std::string& sound, float volume)> PlaySound;
    std::function<void(const std::string& text)> ShowInfo;
    // An icon toast (kind eMapEventEffectType, e.g. CurHp) with an amount and a colour.
    std::function<void(int kind, int amount, const std::string& colour)> ShowIconInfo;
    // ---- network: a request with the wait overlay ----
    std::function<void(const std::string& name, const Json::Value& body)> Send;
    // ---- guide ----
    std::function<int()> GuideProgress;
    std::function<void(int cardId)> GuideGetCard;
    std::function<std::vector<int>()> GuideFirstFightingCards;
    // ---- hero growth: talent value of a hero at its talent level; a hero's skill is enhanced; the
    // avatar links in effect replace cards of the start deck ----
    std::function<float(int heroId)> HeroTalentValue;
    std::function<bool(int heroId)> HeroSkillEnhanced;
    std::function<void(int heroId, std::vector<int>& deck)> ApplyAvatarLinks;
    // ---- player data: the sect treasure bonus of a party, (property, value) pairs ----
    std::function<std::vector<std::pair<int, int>>(const std::vector<int>& heroIds)> SectBonus;
    // ---- heroes: a run hero's own property before its equipment ----
    std::function<int(const DreamHeroModel& hero, ePlayerProperty type)> HeroProperty;
    // A run hero's hero skill and avatar skill as the hero's growth and avatar links make them; null when
    // the hero has none.
    std::function<std::shared_ptr<SkillModel>(const DreamHeroModel& hero)> HeroSkill;
    std::function<std::shared_ptr<SkillModel>(const DreamHeroModel& hero)> HeroSkillAvatar;
    // ---- run equipment: a piece's stat (hp, ap, atk, def; rebuilt from its seed by the items subsystem) ----
    std::function<int(const CacheMapEquip& piece, ePlayerProperty type)> EquipProperty;
    // Levels a piece up; false when it is at its maximum level.
    std::function<bool(CacheMapEquip& piece)> EquipUpgrade;
    // ---- weapons: stat, stat scale and rune-word values of an owned weapon ----
    std::function<int(const JsonWeaponModel& w, ePlayerProperty type)> WeaponProperty;
    std::function<float(const JsonWeaponModel& w, ePlayerProperty type)> WeaponScale;
    std::function<float(const JsonWeaponModel& w, int runeWord)> WeaponRuneValue1;
    std::function<int(const JsonWeaponModel& w, int runeWord)> WeaponRuneValue2;
    std::function<int(const JsonWeaponModel& w)> WeaponMaxCd;  // GetMacCd
};

RunServices& RunHooks();
void ResetRunServices();

}  // namespace Velmora
