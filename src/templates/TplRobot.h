#pragma once
// Mech tables: mech types with their talents, mech (and war-soul) skills, battle buffs, equipment with
// its upgrade, decomposition and level tables, and the goods of the two mech shops.
#include <memory>
#include <string>
#include <vector>

#include "templates/TplData.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

enum class eRobotType : int { Robot1 = 1, Robot2 = 2, Robot3 = 3, MangHuang = 4 };

enum class eRobotProperty : int {
    Hp = 0, Mp = 1, ExtraHp = 2, MinAtk = 3, MaxAtk = 4, Speed = 5, Hit = 6, Dodge = 7, Ptr = 8, Def = 9, Crit = 10,
    Resi = 11
};

enum class eRobotShopType : int { Expedition = 1, Arena = 2 };

class TplRobotProp : public TplData {
public:
    static constexpr int itemAdd = 32000;

    std::string name;
    int hp = 0, mp = 0, minAtk = 0, maxAtk = 0, speed = 0, hit = 0, dodge = 0, def = 0, ptr = 0, crit = 0, resi = 0;
    std::string talent1;
    float talentValue1 = 0;
    float talentUpgrade1 = 0;
    std::string talent2;
    float talentValue2 = 0;
    float talentUpgrade2 = 0;

    static std::shared_ptr<const TplRobotProp> GetTpl(int id);
    // Skeleton asset and its bundle group (eABType value) of a mech type.
    static std::string GetSpineModle(eRobotType type);
    static int GetSpineType(eRobotType type);

    const std::string& GetName() const { return name; }
    // Robot2 for id 2, Robot3 for id 3, Robot1 for every other row.
    eRobotType GetRobotType() const;
    int GetProperty(eRobotProperty p) const;
    // The talent text with every "1" replaced by its percentage at the star, brackets coloured.
    std::string GetTalengDesc(int star, bool first) const;

    static const Json::FieldTable<TplRobotProp>& Fields();
};

class TplRobotSkill : public TplData {
public:
    static constexpr int normalAtk = 0;
    static constexpr int kuiLeiId = 11;
    static constexpr int chongsheng = 24;
    static const std::vector<int>& robot2DanDao();  // {0, 9, 30}

    std::string name;
    int type = 0;  // 1 attack, 2 pursuit, 3 defence, 4 support, 5 opening
    std::string tigger;
    float prob = 0;
    int mp = 0;
    std::string desc;
    int damType = 0;
    int damage = 0;
    float duration = 0;
    int distance = 0;
    float value = 0;
    int upgradeType = 0;  // 1 chance, 2 energy, 3 damage, 4 duration, 5 value
    float upgradeNum = 0;
    std::string skillId;
    std::string effectid;
    std::string skillId1;
    std::string effectid2;

    bool isNormal = false;  // the normal attack only

    // Id 0 is the normal attack (the same object every time); other ids are rows of the file.
    static std::shared_ptr<const TplRobotSkill> GetTpl(int id);
    static std::shared_ptr<const TplRobotSkill> GetNormalAtk();

    const std::string& GetName() const { return name; }
    const std::string& GetAnimName(eRobotType type) const;
    std::string GetEffectName(eRobotType type, bool withBundle) const;
    int GetDistance(eRobotType type) const;
    std::string GetSkillType() const;
    int GetUse() const { return mp; }
    const std::string& GetTimer() const { return tigger; }
    float GetRangeInfo(int level) const;
    int GetmpInfo(int level) const;
    std::string GetRangeStrInfo(int level) const;
    std::string GetDesc(int level) const;

    static const Json::FieldTable<TplRobotSkill>& Fields();
};

class TplRobotBuff : public TplData {
public:
    std::string name;
    std::string desc;

    static std::shared_ptr<const TplRobotBuff> GetTpl(int id);
    // name + ":" + desc
    std::string GetDescription() const { return name + ":" + desc; }

    static const Json::FieldTable<TplRobotBuff>& Fields();
};

class TplRobotEquip : public TplData {
public:
    static constexpr int ItemAdd = 31000;

    std::string name;
    int type = 0;  // system: 1 energy, 2 transmission, 3 armour, 4 weapons, 5 master control
    int level = 0;
    int levelReq = 0;
    int basicProp = 0;
    int extraProp = 0;

    static std::shared_ptr<const TplRobotEquip> GetTpl(int id);
    static std::string TranRobotTypeToStr(int system);

    const std::string& GetName() const { return name; }
    int GetXiLianId() const;
    std::string GetBaseInfo(int value) const;
    std::string GetPos() const { return TranRobotTypeToStr(type); }

    static const Json::FieldTable<TplRobotEquip>& Fields();
};

class TplRobotEquipUpgrade : public TplData {
public:
    static constexpr int maxLevel = 60;

    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    float value4 = 0;
    float value5 = 0;

    static std::shared_ptr<const TplRobotEquipUpgrade> GetTpl(int level);
    // The piece worn in a slot of this level; mode 1 colours what the upgrade adds.
    std::string GetRealInfo(const TplRobotEquip& piece, int mode) const;

    static const Json::FieldTable<TplRobotEquipUpgrade>& Fields();
};

class TplRobotEquipBreakup : public TplData {
public:
    int level = 0;
    int quality1 = 0, quality2 = 0, quality3 = 0, quality4 = 0;

    static std::shared_ptr<const TplRobotEquipBreakup> GetTpl(int equipLevel);
    // The yield of one piece of a quality; 0 outside 1 to 4.
    int GetYield(int quality) const;

    static const Json::FieldTable<TplRobotEquipBreakup>& Fields();
};

class TplRobotExp : public TplData {
public:
    int level = 0;
    int levelExp = 0;
    int monsterExp = 0;
    int equipUpgrade = 0;

    static std::shared_ptr<const TplRobotExp> GetTpl(int level);
    static std::shared_ptr<const TplRobotExp> GetNexExp(int level);

    static const Json::FieldTable<TplRobotExp>& Fields();
};

class TplRobotShop : public TplData {
public:
    std::vector<int> shop1;  // [good id, count, price]
    std::vector<int> shop2;

    static std::shared_ptr<const TplRobotShop> GetTpl(int id);
    // The good id of the shop's currency; 0 for another shop.
    static int GetGoldId(int shop);

    static const Json::FieldTable<TplRobotShop>& Fields();
};

}  // namespace Velmora
