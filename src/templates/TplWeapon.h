#pragma once
// Weapon and rune templates.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "templates/TplData.h"
#include "templates/TplServices.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

class TplWeapon : public TplData {
public:
    std::string name;
    std::string skillDesc;
    int hp = 0;
    int atk = 0;
    int ap = 0;
    int def = 0;
    int gold = 0;
    int food = 0;
    std::vector<int> ore;
    std::vector<float> value;
    int hpLevel = 0;
    int atkLevel = 0;
    int defLevel = 0;
    int apLevel = 0;
    int goldLevel = 0;
    int foodLevel = 0;

    static constexpr int WeaponItemAdd = 300;
    static constexpr int MaxStar = 5;
    static constexpr std::array<int, 5> noUseWeaponIds{6, 11, 13, 14, 15};

    std::string GetTplName() const override { return "weapon"; }

    static std::shared_ptr<const TplWeapon> GetTpl(int id);
    static int GetWeaponCount();

    bool IsBtnUse() const;
    SpriteRef GetNormalIcon() const { return {AB::DreamAndGameSpriteWeapon, std::to_string(id)}; }
    SpriteRef GetItemIcon() const { return {AB::DreamAndGameSpriteWeapon, std::to_string(id + WeaponItemAdd)}; }

    // Stats at a star: the base column at star 0 and 1, plus (star - 1) x the level column above.
    int GetHp(int star) const { return AtStar(hp, hpLevel, star); }
    int GetAtk(int star) const { return AtStar(atk, atkLevel, star); }
    int GetAp(int star) const { return AtStar(ap, apLevel, star); }
    int GetDef(int star) const { return AtStar(def, defLevel, star); }
    int GetGold(int star) const { return AtStar(gold, goldLevel, star); }
    int GetFood(int star) const { return AtStar(food, foodLevel, star); }
    // The skill's value at a star (element star - 1, element 0 at star 0); 0 with an error line past the list.
    float GetValue(int star) const;

    static const Json::FieldTable<TplWeapon>& Fields();

private:
    static int AtStar(int base, int level, int star) { return star <= 1 ? base : base + level * (star - 1); }
};

class TplRuneWords : public TplData {
public:
    std::string name;
    std::string desc;
    int type = 0;
    int weaponId = 0;
    std::vector<int> qualities;
    std::vector<float> value1;
    std::vector<int> value2;
    int isUnique = 0;

    static std::shared_ptr<const TplRuneWords> GetTpl(int id);

    // The value for a rune quality, whatever the run mode (1 when the list is empty).
    float GetValue1(int quality) const;
    int GetValue2(int quality) const;
    // The value as it counts in the current run mode: 0 when the row is missing or the word is off.
    static float GetValue1(int runeWordId, int quality);
    static int GetValue2(int runeWordId, int quality);
    // Whether the word takes effect in the current run mode.
    bool IsActiveNow() const;

    std::string GetDesc(int quality) const;
    bool IsWeiYi() const { return isUnique == 1; }

    static const Json::FieldTable<TplRuneWords>& Fields();

private:
    int ValueIndex(int quality, size_t count) const;
};

class TplRuneSplit : public TplData {
public:
    int Quality = 0;
    int Num = 0;
    static std::shared_ptr<const TplRuneSplit> GetTpl(int id);
    static const Json::FieldTable<TplRuneSplit>& Fields();
};

class TplRuneReset : public TplData {
public:
    int Quality = 0;
    int RequestNum = 0;
    static std::shared_ptr<const TplRuneReset> GetTpl(int id);
    static const Json::FieldTable<TplRuneReset>& Fields();
};

}  // namespace Velmora
