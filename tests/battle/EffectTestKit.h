/*
 * Gives effect tests a battle with a small set of card and buff templates, and shortcuts that
 * build power records and value rules. Records go into a deque, because adding at its end leaves
 * references to earlier records valid, so a test may hold several and pass their addresses on. The
 * effect flow is cleared both before and after a test, and a derived fixture installs its own
 * after this SetUp.
 */
#pragma once
// Battle sides with card templates loaded, and power records that outlive the rules and effects built on them.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "BattleTestKit.h"
#include "battle/effects/CardPowerEV.h"
#include "battle/effects/DealCardPower.h"
#include "battle/effects/EffectQueries.h"
#include "cards/DealPowerResultModel.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplFixtures.h"

namespace Velmora::Test {

class EffectFixture : public BattleSideFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        LoadTplKinds({{eTplType::CardInfo, R"([
            {"id":1,"name":"blade","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":2,"name":"fist","type":1,"subType":12,"faction":102,"quality":1,"ap":1},
            {"id":258,"name":"echo","type":2,"subType":21,"faction":104,"quality":1,"ap":1}])"},
                      {eTplType::Buff, BuffRows()}},
                     factory_);
        // A derived SetUp that wants a flow has to set it after calling this one, or it is lost
        // here.
        SetEffectBattleFlow(nullptr);
    }
    void TearDown() override {
        SetEffectBattleFlow(nullptr);
        BattleSideFixture::TearDown();
        // Drops the loaded rows, so the next test sees just the templates it loads itself.
        FreshTplState();
    }

    // Buff rows: id = type x 100 + variant.
    static std::string BuffRows() {
        // The text has to end with the closing bracket, since a derived fixture inserts more rows
        // right before the last character. The poison row's stack of 5 is what one application
        // adds, a number the skill 1131 test multiplies.
        return R"([
            {"id":100,"name":"dodge","type":1,"round":-1,"stack":3},
            {"id":101,"name":"dodge free","type":1,"round":-1,"stack":-1},
            {"id":125,"name":"dodge many","type":1,"round":-1,"stack":25},
            {"id":200,"name":"rage","type":2,"round":-1,"stack":1,"value1":3},
            {"id":900,"name":"poison","type":9,"isDebuff":1,"round":-1,"stack":5,"value1":1},
            {"id":1000,"name":"burn","type":10,"isDebuff":1,"round":-1,"stack":7,"value1":0.2},
            {"id":1100,"name":"frost","type":11,"isDebuff":1,"round":-1,"stack":7,"value1":0.1},
            {"id":1200,"name":"draw","type":12,"round":2,"stack":-1,"value1":1},
            {"id":1500,"name":"heal","type":15,"round":-1,"stack":9,"value1":4},
            {"id":3300,"name":"stun","type":33,"isDebuff":1,"round":1,"stack":1},
            {"id":3301,"name":"stun light","type":33,"isDebuff":1,"round":1,"stack":1},
            {"id":3500,"name":"cap","type":35,"round":-1,"stack":1,"value1":0.3},
            {"id":3600,"name":"taunt","type":36,"round":2,"stack":1}])";
    }

    // Each call appends a new record, so changing one never alters a record handed out earlier.
    BattleEffectModel& Record(int rule, float base, eActorType valueActor = eActorType::Self) {
        records_.emplace_back();
        records_.back().SetEffectValueInfo(rule, valueActor, base);
        return records_.back();
    }
    // A record of an effect number that acts at once on `op`, valued by `rule` from `base`.
    BattleEffectModel& Power(int effect, eActorType op, float base, int rule = 0) {
        // The caller gets the stored record itself and may go on changing it before an effect
        // reads it.
        auto& rec = Record(rule, base);
        rec.EffectType = effect;
        rec.SetOpActor(op);
        rec.TriggerCon = eTriggerCondition::Now;
        return rec;
    }
    // A value rule on a side (none: outside battle) and an optional card.
    std::unique_ptr<CardPowerEV> Rule(int rule, float base, BattleActorCtr* side, JsonCardModel* card = nullptr) {
        return Rule(Record(rule, base), side, card);
    }
    std::unique_ptr<CardPowerEV> Rule(const BattleEffectModel& rec, BattleActorCtr* side, JsonCardModel* card = nullptr) {
        // A rule number without a class yields null, which is returned as it is, so the caller has
        // to check before asking for a number.
        auto ev = CardPowerEVFactroy::CreateEV(rec.EffectValueType);
        if (ev) ev->InitCardHaveActor(side, card, &rec);
        return ev;
    }

    // Derived fixtures pass the same factory again when they load more tables.
    std::unique_ptr<TplRowFactory> factory_;
    std::deque<BattleEffectModel> records_;
};

}  // namespace Velmora::Test
