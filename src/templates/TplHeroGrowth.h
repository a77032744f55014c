#pragma once
// What a hero grows by and what growth costs: skins, star gains, talents, star steps, war-soul levels,
// run levels, hero skills, story chapters, the star map.
#include <memory>
#include <string>
#include <vector>

#include "templates/IGoodUI.h"
#include "templates/TplData.h"
#include "templates/TplEnums.h"

namespace Velmora {
namespace Json {
template <class R>
class FieldTable;
}

class TplHeroSkin : public TplData {
public:
    int itemId = 0;
    int heroId = 0;
    std::string model;
    int atk = 0;
    int def = 0;
    int hp = 0;
    int ap = 0;
    std::string talent;

    // By goods id (`itemId`): the first row in list order.
    static std::shared_ptr<const TplHeroSkin> GetTpl(int skinId);
    static std::string GetSkinTalent(int skinId);
    SpriteRef GetIcon() const;
    static const Json::FieldTable<TplHeroSkin>& Fields();
};

class TplStarProps : public TplData {
public:
    int star = 0;
    int hp = 0;
    int ap = 0;
    int atk = 0;
    int def = 0;

    static std::shared_ptr<const TplStarProps> GetTpl(int star);
    static int GetProp(ePlayerProperty p, int star);
    static const Json::FieldTable<TplStarProps>& Fields();
};

class TplTalent : public TplData {
public:
    std::string desc;
    int quality = 0;
    std::vector<float> value1;
    std::vector<float> value2;
    std::vector<std::string> info{"[value1]", "[value2]"};

    std::string GetTplName() const override { return "talent"; }
    static std::shared_ptr<const TplTalent> GetTpl(int id);
    float GetNowNum(int level, bool first) const;
    std::string GetDesc(int level) const;
    int GetMaxLevel() const;
    static const Json::FieldTable<TplTalent>& Fields();
};

class TplUpgradeStar : public TplData {
public:
    int star = 0;
    int hero = 0;
    int card = 0;
    int weapon = 0;
    int weaponOre = 0;
    int weaponFix = 0;

    static std::shared_ptr<const TplUpgradeStar> GetTpl(int star);
    static int GetHeroNum(int from, int to);
    static const Json::FieldTable<TplUpgradeStar>& Fields();
};

class TplZhanHunUpgrade : public TplData {
public:
    int leval = 0;
    int num = 0;
    int effect = 0;
    static constexpr int MaxLevel = 10;

    static std::shared_ptr<const TplZhanHunUpgrade> GetTpl(int level);
    static int GetInfo(ePlayerProperty p, int level);
    // [fragments held, fragments needed for the next war-soul level]
    static std::vector<int> GetZhanUpgradeInfo(int heroId);
    static const Json::FieldTable<TplZhanHunUpgrade>& Fields();
};

class TplExp : public TplData {
public:
    int level = 0;
    int exp = 0;
    static constexpr int MaxLevel = 10;

    // The row of min(level, MaxLevel).
    static std::shared_ptr<const TplExp> GetTpl(int level);
    static const Json::FieldTable<TplExp>& Fields();
};

class TplSkill : public TplData {
public:
    std::string hero;
    int type = 0;
    std::string desc;
    std::vector<int> cd;
    int cardId = 0;
    eSkillType skillType = eSkillType::None;
    static constexpr int skillMaxLevel = 3;

    std::string GetTplName() const override { return "skill"; }
    static std::shared_ptr<const TplSkill> GetTpl(int id);
    bool isPassive() const { return skillType == eSkillType::Passive; }
    bool isActive() const { return skillType == eSkillType::Active; }
    // Cooldown at a skill level (a level beyond the list uses its last element; 0 without a list).
    int GetCd(int level) const;
    static const Json::FieldTable<TplSkill>& Fields();
};

class TplStory : public TplData {
public:
    std::string name;
    std::string desc;
    int type = 0;
    std::vector<int> reward;

    std::string GetTplName() const override { return "story"; }
    static std::shared_ptr<const TplStory> GetTpl(int id);
    // The reward as a good, made on the first call and kept; nothing (with an error line) when `reward`
    // holds fewer than two numbers.
    std::shared_ptr<const TplGood> GetReward() const;
    void SetState(int) const {}
    static const Json::FieldTable<TplStory>& Fields();

private:
    mutable std::shared_ptr<const TplGood> modelReward_;
    mutable bool rewardMade_ = false;
};

class TplStarMap : public TplData {
public:
    int cardId = 0;
    static const Json::FieldTable<TplStarMap>& Fields();
};

}  // namespace Velmora
