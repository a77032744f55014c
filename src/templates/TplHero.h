/*
 * Declares the hero row, which is at once a table record and an item the goods UI can show. The
 * public data members mirror the table columns and are filled through Fields(), while static
 * helpers work from an id or model name alone and so need no row. The id offsets and caps here are
 * also used by the growth tables, so changing one alters costs and talent levels there. Rows are
 * handed out as pointers to const; the one thing that changes after loading is the cached story
 * list.
 */
#pragma once
// Heroes: playable heroes, awakened forms, companions and multi-part bosses share one table.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "templates/IGoodUI.h"
#include "templates/TplData.h"
#include "templates/TplEnums.h"

namespace Velmora {
namespace Json {
// Declared only, which is enough for the reference returned by Fields() and keeps the JSON
// machinery out of every file that includes this header.
template <class R>
class FieldTable;
}
class GameHeroModel;
class TplStory;

// The unique_ptr member makes this class non-copyable, so rows have to be passed by pointer or
// reference.
class TplHero : public TplData, public IGoodUI {
public:
    std::string name;
    std::string alias;
    std::string source;
    int char1 = 0;
    int char2 = 0;
    std::string desc;
    eThreeQuationType quality = eThreeQuationType::Default;
    int star = 0;
    int maxStar = 5;
    eHeroSubFaction type = eHeroSubFaction::None;
    eHeroFaction faction = eHeroFaction::ZhongLi;
    int atk = 0;
    int hp = 0;
    int def = 0;
    int ap = 0;
    int mp = 0;
    int gold = 0;
    int food = 0;
    int card = 0;
    int talent = 0;
    int skill = 0;
    std::string skillEffect;
    int merConsume = 0;
    int merProps = 0;
    // Base name for the assets: GetABName and GetAsset1Name build on it. A worn skin replaces it
    // only in GetModelName.
    std::string model;
    int range = 0;
    int skillRange = 0;
    int bulletType1 = 0;
    int bulletType2 = 0;
    std::string bullet1;
    std::string bullet2;
    std::string lastattack;
    // Ids of TplStory rows, resolved by GetStroys; an id without a row is dropped there, so the
    // two lists can differ in length.
    std::vector<int> story;
    eHeroSubFaction attacked1 = eHeroSubFaction::None;
    eHeroSubFaction attacked2 = eHeroSubFaction::None;
    std::string attackedEffect1;
    std::string attackedEffect2;
    int robotSkill = 0;
    int avatarType = 0;
    int exchangeType = 0;
    int awakenskill = 0;
    int doubleskill = 0;
    eExtraHpType extraHpType = eExtraHpType::None;

    // Hero ids, not skill ids, and not table columns: Fields() does not bind these two lists, so
    // each row keeps the values given here.
    std::vector<int> skillSpecial1{18, 29};
    std::vector<int> skillSpecial2{10};

    // Added to a hero id to get the goods id of its fragments. The results overlap the awakened
    // hero ids: 4033 is the goods id for hero 33 and also a hero id in JueXingHeroIdList, so the
    // two kinds of id must not be mixed.
    static constexpr int HeroItemAdd = 4000;
    static constexpr int HeroAdd = 5000;
    static constexpr int JueXian = 7000;
    static constexpr int JueXianItem = 8000;
    // The star cap used by the upgrade cost and by TplTalent::GetMaxLevel. It is separate from the
    // per-row maxStar column, which neither of them reads.
    static constexpr int MaxStar = 5;
    static constexpr int maxHeroId = 1000;
    static constexpr int secondHero = 30;
    static constexpr int KuiLei = 3006;
    static const std::vector<int> JueXingSkinList;
    static const std::vector<int> JueXingHeroIdList;

    std::string GetTplName() const override { return "hero"; }

    static std::shared_ptr<const TplHero> GetTpl(int id);
    static const std::map<int, std::shared_ptr<GameHeroModel>>& GetTpls();
    static std::vector<std::shared_ptr<const TplHero>> GetHerosByExchangeType(int type);
    // The bound is exclusive: 9001 qualifies, 9000 does not.
    static bool IsMorePartAnimPeople(int id) { return id > 9000; }
    static bool IsChangePartShouldRora(int id) { return id == 9001; }
    static float GetBossAnimScale(int id);
    static bool IsJueXingHeroId(int id);
    static int TranJueXingToHero(int id);
    static std::string GetSpineName(const std::string& model) { return model; }
    static std::string GetAsset1Name(const std::string& model) { return model + "_SkeletonData"; }
    // The second parameter is ignored; the choice rests on the hero's id, and a null hero gets the
    // ordinary effect asset.
    static std::string GetAsset2Name(const TplHero* hero, const std::string& unused);
    static std::string GetOtherAnim(const std::string& model);
    static SpriteRef GetSkillIdIcon(int skillId);
    // Accepts null and answers false, unlike the member it wraps.
    static bool GetSkillSpecial1(const TplHero* hero) { return hero && hero->SkillSpecial1(); }
    static bool GetSkillSpecial2(const TplHero* hero) { return hero && hero->SkillSpecial2(); }
    static bool OpenFaction(int heroId);
    // [fragments held, fragments needed for the next step]
    static std::vector<int> GetHeroUpgrade(int heroId);
    static bool HeroCanUpgrade(int heroId);

    // The alias wins when there is one; GetGoodName shows the same text.
    std::string GetName() const { return alias.empty() ? name : alias; }
    eThreeQuationType GetQuality() const { return quality; }
    int GetStar() const { return star; }
    eHeroFaction GetFaction() const { return faction; }
    int GetCard(bool isMpRun) const;
    int GetPlayerProperty(ePlayerProperty p) const;
    bool BelongtoFac(eHeroFaction f) const;
    // Uses the row's own model even when the player wears a skin.
    std::string GetABName() const { return "heros/" + model; }
    std::string GetModelName() const;
    SpriteRef GetHeroIcon(eHeroIconType t) const;
    SpriteRef GetHeroMaskBg() const;
    SpriteRef GetRobotIcon() const { return GetSkillIdIcon(robotSkill); }
    static SpriteRef GetHeroXIcon();
    static std::string GetHeroXName();
    bool SkillSpecial1() const;
    bool SkillSpecial2() const;
    // The hero's story rows, built on the first call and kept.
    const std::vector<std::shared_ptr<const TplStory>>& GetStroys() const;
    bool IsALlStoryFinish() const;

    // IGoodUI
    SpriteRef GetIcon() const override { return GetHeroIcon(eHeroIconType::Fang); }
    std::string GetGoodName() const override { return GetName(); }
    std::string GetGoodNum() const override { return ""; }
    // Backgrounds start two places after the quality value: quality 3 gives index 5.
    int GetBgIndex() const override { return static_cast<int>(quality) + 2; }

    static const Json::FieldTable<TplHero>& Fields();

private:
    // Mutable so that the const GetStroys can fill it on first use. The vector holds shared
    // pointers, so the story rows live at least as long as this hero row.
    mutable std::unique_ptr<std::vector<std::shared_ptr<const TplStory>>> storys_;
};

}  // namespace Velmora
