#pragma once
// Meridian tables: the bonus of each meridian point per hero, the cost schemes of opening them, and the
// thirteen senior acupoints per faction and hero quality.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "templates/TplData.h"
#include "templates/TplServices.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

enum class eHeroMaiType : int { Ren = 1, Du = 2, Lase = 3, None = 4 };

// One row per hero (a base hero): [bonus code, amount] per point.
class TplMeridianProps : public TplData {
public:
    std::vector<int> ren1, du1, ren2, du2, ren3, du3, ren4, du4, ren5, du5;
    std::vector<int> ren6, du6, ren7, du7, ren8, du8, ren9, du9, ren10, du10;
    std::vector<int> lastPoint;

    // The row of the hero; an awakened form reads its base hero's row.
    static std::shared_ptr<const TplMeridianProps> GetTpl(int heroId);
    // 1 for the last point, 10 for Ren and Du.
    static int MaxLength(eHeroMaiType type);
    // The point's array: Ren/Du with point 0 to 9, Lase (point ignored); nullptr for anything else.
    const std::vector<int>* GetPoint(eHeroMaiType type, int point) const;
    // The hero template's meridian query: the point's bonus of the hero's row, or nothing.
    static std::optional<std::vector<int>> GetMaiProp(int heroId, eHeroMaiType type, int point);

    static const Json::FieldTable<TplMeridianProps>& Fields();
};

// One row per cost scheme: [[item id, amount], ...] per point.
class TplMeridianConsume : public TplData {
public:
    using Cost = std::vector<std::vector<int>>;
    Cost ren1, du1, ren2, du2, ren3, du3, ren4, du4, ren5, du5;
    Cost ren6, du6, ren7, du7, ren8, du8, ren9, du9, ren10, du10;
    Cost lastPoint;

    static std::shared_ptr<const TplMeridianConsume> GetTpl(int id);
    const Cost* GetPoint(eHeroMaiType type, int point) const;
    // The hero template's cost query: the point's cost in the scheme that the player's template of the
    // hero names (`merConsume`), or nothing.
    static std::optional<Cost> GetMeridianConsume(int heroId, eHeroMaiType type, int point);

    static const Json::FieldTable<TplMeridianConsume>& Fields();
};

struct AcupointConsume {
    std::vector<int> ItemIds;
    std::vector<int> Nums;
    int AvatarType = 0;
    int Num = 0;  // avatars taken by a consume type 2 acupoint
    static const Json::FieldTable<AcupointConsume>& Fields();
};

struct AcupointProp {
    int Prop = 0;  // ePlayerProperty of a type 1 effect
    int Num = 0;   // tenths of a percent for DamageBonus and DamageReduction
    int AdvanceType = 0;
    static const Json::FieldTable<AcupointProp>& Fields();
};

// id = faction * 1000 + hero quality * 100 + acupoint index + 1.
class TplMeridianAwakening : public TplData {
public:
    static constexpr int MeridianMaxCount = 13;
    static constexpr int AwakenStone = 301000;

    int acupointType = 0;
    int meridianType = 0;  // 4: the final acupoint
    int consumeType = 0;   // 1 items, 2 avatars
    int quality = 0;
    AcupointConsume acupointConsume;
    int propType = 0;  // 1 attribute, 2 card awakening, 3 skill awakening, 4 break-through
    AcupointProp acupointProp;
    int advanceNum = 0;
    std::vector<int> lastAcupoint;
    std::vector<std::vector<int>> advanceConsume;
    std::vector<int> advanceProp;
    int stoneConsume = 0;

    static std::shared_ptr<const TplMeridianAwakening> GetTpl(int id);
    static int GetSeniorMaiRealId(int index, int heroId);
    static int GetSeniorMaiIndex(int id) { return id % 100 - 1; }

    std::string GetEffectInfo(int heroId, bool finalOpen) const;
    std::string GetFinalEffectInfo(int heroId, int level) const;
    bool IsEffectSkill(int heroId, bool finalOpen) const;
    bool IsFinalEffectSkill(int heroId, int level) const;
    bool ShowViewIcon() const { return propType != 1; }
    std::optional<SpriteRef> GetEffectIcon() const;
    bool IsPropEnough(int heroId, bool finalOpen) const;

    static const Json::FieldTable<TplMeridianAwakening>& Fields();

private:
    bool IsFinal(bool finalOpen) const { return finalOpen && meridianType == 4; }
    // advanceProp[i]; nothing with an error line when out of range.
    std::optional<int> AdvancePropAt(int i) const;
    std::string PropEffectText(int heroId) const;
    bool PropIsSkill() const;
};

}  // namespace Velmora
