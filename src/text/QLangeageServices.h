#pragma once
// What the display texts read of other subsystems: names of records, the run's
// state, card powers and template rows. Every answer has a neutral default
// (empty text, nothing found, no run open); the app installs the real
// subsystems and tests install doubles (QLangeage::SetServices).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextEnums.h"

namespace Velmora {

class BattleActorCtr;  // a battle side (battle)
class EquipModel;      // a run equipment piece (items)
class JsonCardModel;   // an owned card (cards)
// The parts of a map-event option that its effect line reads.
struct MapEventOptionValues {
    std::string TexDesc;
    eMapEventEffectType EffectType = eMapEventEffectType::None;
    int EffectIdOrPower = 0;
    std::vector<int> RuneValue;
};

class QLangeageServices {
public:
    virtual ~QLangeageServices() = default;

    // Records.
    virtual std::string GetGoodName(const EquipModel&) const { return {}; }
    virtual std::string GetCardName(const JsonCardModel&) const { return {}; }

    // Battle: the kind of the side's current armour.
    virtual eExtraHpType GetExtraHpType(const BattleActorCtr*) const { return eExtraHpType::None; }

    // Card powers: the keyword text of a special power, and the current number
    // of a card's power for a side as text ("" when the card has no such power).
    virtual std::string GetRealInfo(eCardSpecialPower) const { return {}; }
    virtual std::string GePowerValue(int /*cardId*/, int /*powerId*/, const BattleActorCtr*) const { return {}; }

    // Templates: the name of the first buff row of a type, of the buff row of
    // an id, and the value of a system-config row; nothing when there is none.
    virtual std::optional<std::string> GetBuffNameByType(int buffType) const;
    virtual std::optional<std::string> GetBuffNameById(int buffId) const;
    virtual std::optional<std::string> GetSystemConfigValue(std::string_view key) const;

    // The open run.
    virtual bool GetIsMpFaction() const { return false; }
    virtual eFoodType GetFoodType() const { return eFoodType::Meat; }
    virtual int GetMaxHp() const { return 0; }
    virtual int GetStartHp() const { return 0; }
    virtual bool IsChallengeEvent(int /*kind*/) const { return false; }
};

}  // namespace Velmora
