#pragma once
// Battle sides with a small card set for card play: costs, kinds, sub-types and power lines, and a
// battle screen that records the formation choices it is asked for.
#include <memory>
#include <string>
#include <vector>

#include "BattleTestKit.h"
#include "battle/BattleScreen.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectQueries.h"
#include "cards/DealPowerResultModel.h"
#include "templates/TplFixtures.h"

namespace Velmora::Test {

class ChoiceScreen : public IMapBattlingUI {
public:
    std::vector<int> formationChoices;
    void OpenZhenFa(JsonCardModel& card, BattleActorCtr&) override { formationChoices.push_back(card.Tid); }
};

// Card ids: 1 blade (cost 2), 2 free blade (cost 0), 3 formation, 4 summon, 5 fist, 6 counter card,
// 7 blade of the other faction, 10.. cards whose power lines the tests need.
inline constexpr int kBlade = 1, kFree = 2, kFormation = 3, kSummon = 4, kFist = 5, kCounter = 6, kOtherBlade = 7;
inline constexpr int kOrdered = 10, kDrawPlay = 11, kTwin = 12, kJuQi = 13, kGongMing = 14, kJiShu = 15, kPassive = 16,
                     kHurtTimed = 17, kPoisonless = 18, kChaser = 19;

class CardPlayFixture : public BattleSideFixture {
protected:

    void SetUp() override {
        BattleSideFixture::SetUp();
        LoadTplKinds({{eTplType::CardInfo, R"([
            {"id":1,"name":"blade","type":1,"subType":11,"faction":101,"quality":1,"ap":2},
            {"id":2,"name":"free blade","type":1,"subType":11,"faction":101,"quality":1,"ap":0},
            {"id":3,"name":"formation","type":3,"subType":21,"faction":103,"quality":1,"ap":1},
            {"id":4,"name":"summon","type":5,"subType":21,"faction":103,"quality":1,"ap":1},
            {"id":5,"name":"fist","type":1,"subType":12,"faction":102,"quality":1,"ap":1},
            {"id":6,"name":"counter","type":4,"subType":21,"faction":103,"quality":1,"ap":1},
            {"id":7,"name":"other blade","type":1,"subType":11,"faction":102,"quality":1,"ap":1},
            {"id":10,"name":"ordered","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":11,"name":"draw and play","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":12,"name":"twin","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":13,"name":"gather","type":1,"subType":11,"faction":101,"quality":1,"ap":3},
            {"id":14,"name":"resonance","type":1,"subType":11,"faction":101,"quality":1,"ap":3},
            {"id":15,"name":"uncancellable","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":16,"name":"passive","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":17,"name":"hurt timed","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":18,"name":"plain","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":19,"name":"chaser","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                      {eTplType::GeneralCard, R"([
            {"id":1,"effect1":90,"target1":2,"trigger1":1},
            {"id":16,"timing":19,"timingTarget":1,"effect1":90,"target1":2,"trigger1":16},
            {"id":17,"timing":9,"timingTarget":1,"effect1":90,"target1":2,"trigger1":15},
            {"id":905,"effect1":90,"target1":2,"trigger1":1},
            {"id":969,"effect1":90,"target1":2,"trigger1":1}])"},
                      {eTplType::Skill, R"([
            {"id":5,"hero":"a","cd":[0],"cardId":905,"skillType":3},
            {"id":69,"hero":"b","cd":[0],"cardId":969,"skillType":3},
            {"id":1800401,"hero":"c","cd":[0],"cardId":969,"skillType":3}])"},
                      {eTplType::Buff, R"([
            {"id":200,"name":"rage","type":2,"round":-1,"stack":1,"value1":3},
            {"id":900,"name":"poison","type":9,"isDebuff":1,"round":-1,"stack":5,"value1":1},
            {"id":1000,"name":"burn","type":10,"isDebuff":1,"round":-1,"stack":7,"value1":0.2},
            {"id":1100,"name":"frost","type":11,"isDebuff":1,"round":-1,"stack":7,"value1":0.1},
            {"id":1200,"name":"draw","type":12,"round":2,"stack":-1,"value1":1}])"}},
                     factory_);
        SetEffectBattleFlow(nullptr);
        BuffTool::Install();
        screen = std::make_shared<ChoiceScreen>();
        SetBattleScreen(screen);
    }
    void TearDown() override {
        SetBattleScreen(nullptr);
        SetEffectBattleFlow(nullptr);
        BattleActorCtr::AddPetHook = nullptr;
        BattleSideFixture::TearDown();
        FreshTplState();
    }

    // A card of the set with its power lines: effect 90 has no effect object, so a dealt line only reports
    // its condition; a line with no condition marks the card with that effect and is never dealt.
    static CardPtr Deck(int id) {
        auto c = std::make_shared<CardModel>(id);
        auto line = [&c](int effect, eTriggerCondition condition) {
            auto r = std::make_shared<BattleEffectModel>(effect);
            r->TriggerCon = condition;
            c->AddPower(r, true);
        };
        switch (id) {
            case kOrdered:
                line(90, eTriggerCondition::RoundStart);
                line(BattleEffectModel::hujia, eTriggerCondition::HandPassive);
                break;
            case kDrawPlay: line(37, eTriggerCondition::None); break;
            case kTwin: line(57, eTriggerCondition::None); break;
            case kJuQi: line(55, eTriggerCondition::None); break;
            case kGongMing: line(29, eTriggerCondition::None); break;
            case kJiShu: line(101, eTriggerCondition::None); break;
            case kChaser: line(90, eTriggerCondition::Chase); break;
            default: break;
        }
        return c;
    }
    // A card put into the side's hand.
    CardPtr InHand(BattleActorCtr* side, int id) {
        CardPtr c = Deck(id);
        side->Model()->AddHandCard(c);
        return c;
    }
    // Plays a card from the side's hand as the battle does: marked as playing, with a play result.
    std::shared_ptr<DealPowerResultModel> Play(BattleActorCtr* side, const CardPtr& card, int use) {
        auto result = std::make_shared<DealPowerResultModel>(side);
        result->isPlayCard = true;
        card->isPlaying = true;
        side->PlayCard(card, use, result.get());
        return result;
    }
    // The payloads of one timing the side reached with a source.
    static std::vector<int> Payloads(const TestSide* side, eTimingType t, eActorType source = eActorType::Self) {
        std::vector<int> out;
        for (const auto& h : side->hooks)
            if (h.timing == t && h.source == source) out.push_back(Hook::ToInt(h.payload));
        return out;
    }
    static std::vector<eTimingType> OwnTimings(const TestSide* side) {
        std::vector<eTimingType> out;
        for (const auto& h : side->hooks)
            if (h.source == eActorType::Self) out.push_back(h.timing);
        return out;
    }

    std::unique_ptr<TplRowFactory> factory_;
    std::shared_ptr<ChoiceScreen> screen;
};

}  // namespace Velmora::Test
