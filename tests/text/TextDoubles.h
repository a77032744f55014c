/*
 * Gives the text tests canned answers in place of game data, and a fixture that installs them. A
 * test writes the public fields of the double, and the static text functions read them through the
 * service interface when called, so a field can change between two checks. The fixture keeps one
 * pointer to the double and passes another to the text class, so both see the same object.
 */
#pragma once
// Doubles for what the display texts read of other subsystems.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

// Stand-ins for records of subsystems above this one; text_tests links none of them.
class EquipModel {
public:
    std::string name;
};
class JsonCardModel {
public:
    std::string name;
};

namespace Test {

class FakeTextServices : public QLangeageServices {
public:
    eExtraHpType extraHpType = eExtraHpType::None;
    std::map<eCardSpecialPower, std::string> realInfo;
    // Keyed by card id, then power id.
    std::map<std::pair<int, int>, std::string> powerValues;
    // Mutable because the const GePowerValue records its calls here, in order and also for misses,
    // so tests can count lookups.
    mutable std::vector<std::pair<int, int>> powerCalls;
    std::map<int, std::string> buffsByType;
    std::map<int, std::string> buffsById;
    std::map<std::string, std::string> systemConfig;
    bool mpFaction = false;
    eFoodType food = eFoodType::Meat;
    int maxHp = 0;
    int startHp = 0;
    bool challengeEvent = false;

    std::string GetGoodName(const EquipModel& equip) const override { return equip.name; }
    std::string GetCardName(const JsonCardModel& card) const override { return card.name; }
    eExtraHpType GetExtraHpType(const BattleActorCtr*) const override { return extraHpType; }
    std::string GetRealInfo(eCardSpecialPower power) const override {
        auto it = realInfo.find(power);
        return it == realInfo.end() ? std::string() : it->second;
    }
    std::string GePowerValue(int cardId, int powerId, const BattleActorCtr*) const override {
        powerCalls.emplace_back(cardId, powerId);
        auto it = powerValues.find({cardId, powerId});
        return it == powerValues.end() ? std::string() : it->second;
    }
    std::optional<std::string> GetBuffNameByType(int type) const override { return Find(buffsByType, type); }
    std::optional<std::string> GetBuffNameById(int id) const override { return Find(buffsById, id); }
    // An absent key gives nullopt, which keeps it distinct from a setting that is present but
    // empty.
    std::optional<std::string> GetSystemConfigValue(std::string_view key) const override {
        auto it = systemConfig.find(std::string(key));
        if (it == systemConfig.end()) return std::nullopt;
        return it->second;
    }
    bool GetIsMpFaction() const override { return mpFaction; }
    eFoodType GetFoodType() const override { return food; }
    int GetMaxHp() const override { return maxHp; }
    int GetStartHp() const override { return startHp; }
    // Answers yes for kind 0 alone, so a caller passing another kind gets false even with the flag
    // set.
    bool IsChallengeEvent(int kind) const override { return kind == 0 && challengeEvent; }

private:
    template <class K>
    static std::optional<std::string> Find(const std::map<K, std::string>& m, const K& k) {
        auto it = m.find(k);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }
};

// A fresh double and region CN for each test; both restored afterwards.
class TextFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it, or services stays null.
    void SetUp() override {
        services = std::make_shared<FakeTextServices>();
        QLangeage::SetServices(services);
        I18n::SetRegion(eRegionType::CN);
    }
    void TearDown() override {
        // The services are static state; without this the next test could read this one's values.
        QLangeage::SetServices(nullptr);
        I18n::SetRegionProvider(nullptr);
    }
    std::shared_ptr<FakeTextServices> services;
};

}  // namespace Test
}  // namespace Velmora
