/*
 * Builds enemy sides whose plays, skills and screen calls are written down rather than carried
 * out, so a test can check what an enemy asked for and in what order. The fixture installs both
 * recorders and loads the templates first; a test then creates enemies, which also join the right
 * side of the shared DreamBattleMng. Callbacks normally run inside the recorded call, so a chain
 * of steps can finish before the first call returns. Teardown ends the remaining enemies before it
 * clears the shared sides and the template state.
 */
#pragma once
// Enemy sides on a recording battle flow and a recording screen, with enemy, skill, card and buff
// templates loaded.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleTestKit.h"
#include "battle/BattleScreen.h"
#include "battle/EnemyBattleFlow.h"
#include "battle/RightBAC.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffTool.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "templates/TplFixtures.h"

namespace Velmora::Test {

// State questions are answered from the public fields, which a test sets by hand. Played cards
// have no effect here beyond leaving the hand, and a skill has one only through onSkill.
class RecordingEnemyFlow : public IEnemyBattleFlow {
public:
    struct Play {
        BattleActorCtr* side;
        CardPtr card;
        int useState;
        bool anim;
    };
    std::vector<std::string> log;
    std::vector<Play> plays;
    std::vector<int> skillsUsed;  // ids, in order of use
    // Changed only by the test: ChangeGameState logs the request and leaves this value alone, so
    // IsGameState keeps its answer until the test assigns a new state.
    eBattleState current = eBattleState::None;
    bool reviving = false;
    bool allOn = true;
    int npcId = 0;
    std::map<int, std::pair<int, std::string>> suits;
    // A played card leaves the hand (as the side's play would do).
    bool removeFromHand = true;
    std::function<void(BattleActorCtr&, SkillModel&)> onSkill;

    bool IsGameState(eBattleState s) const override { return s == current; }
    void ChangeGameState(eBattleState s, bool v) override {
        log.push_back("State " + std::to_string(static_cast<int>(s)) + (v ? " true" : " false"));
    }
    void ChangeCtr() override { log.push_back("ChangeCtr"); }
    bool IsReviving() const override { return reviving; }
    bool rightIsAllOn() const override { return allOn; }
    int BattleNpcId() const override { return npcId; }
    void PlayCard(BattleActorCtr& side, const CardPtr& card, int useState, bool, bool anim, bool) override {
        plays.push_back({&side, card, useState, anim});
        // A null card is logged with id -1, so a play without a card still leaves an entry.
        log.push_back("Play " + std::to_string(card ? card->Tid : -1) + " use " + std::to_string(useState));
        if (removeFromHand && side.Model()) {
            auto& hand = side.Model()->ListHand;
            // Only the first match is erased, so a card held twice loses one entry per play. The
            // card parameter is a reference that may point into this very hand, so it must not be
            // read after the erase.
            const auto it = std::find(hand.begin(), hand.end(), card);
            if (it != hand.end()) hand.erase(it);
        }
    }
    void PlaySkillHaveAnim(BattleActorCtr& side, SkillModel& skill, bool, int, bool normalAttackEnd,
                           std::function<void()> finish) override {
        Use(side, skill, "Anim");
        // finish runs before AttackEnd, and both run before this call returns. The skill is
        // already in the log by then, so whatever they trigger is logged after it.
        if (finish) finish();
        if (normalAttackEnd) side.AttackEnd();
    }
    bool PlaySkillNoAnim(BattleActorCtr& side, SkillModel& skill, int, const HookPayload&, bool, TriggerInfoList*) override {
        // A dead side gets false and leaves no trace in log or skillsUsed. RealPlaySkillNoAnim has
        // no such check: for a dead side, skill 622 still gives "Real 622".
        if (side.isDead) return false;
        Use(side, skill, "Skill");
        return true;
    }
    void RealPlaySkillNoAnim(BattleActorCtr& side, SkillModel& skill, int, const HookPayload&, bool, TriggerInfoList*) override {
        Use(side, skill, "Real");
    }
    void PlaySpecialBattleEffects(const BattleEffectList& powers, bool left, TriggerInfoList*) override {
        log.push_back("Powers " + std::to_string(powers.size()) + (left ? " left" : " right"));
    }
    // A suit type missing from the map gives nullopt, which differs from a stored pair holding 0
    // and an empty text.
    std::optional<std::pair<int, std::string>> PlayerSuit(int suitType) const override {
        const auto it = suits.find(suitType);
        if (it == suits.end()) return std::nullopt;
        return it->second;
    }
    // Counts whole lines, not parts of them: after "Play 1101 use 0", asking for "Play 1101" gives
    // 0.
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

private:
    void Use(BattleActorCtr& side, SkillModel& skill, const std::string& how) {
        // Recorded before the hook runs, so a skill that onSkill sets off in turn appears after
        // the one that caused it.
        skillsUsed.push_back(skill.id);
        log.push_back(how + " " + std::to_string(skill.id));
        if (onSkill) onSkill(side, skill);
    }
};

class RecordingEnemyScreen : public IMapBattlingUI {
public:
    std::vector<std::string> huds;
    // Filled together with huds: entry i is the offset of text i.
    std::vector<int> hudOffsets;
    std::vector<bool> stopLeft;
    int rightPlays = 0;
    int changeAnims = 0;
    bool attacking = false;
    int actionHeight = 0;
    std::function<void()> pendingRoar;
    bool holdRoar = false;

    void RightPlayCard(BattleActorCtr&) override { ++rightPlays; }
    void StopLeftAction(bool stop) override { stopLeft.push_back(stop); }
    int GetActionHeight(BattleActorCtr&) override { return actionHeight; }
    void ShowHudAt(BattleActorCtr&, const std::string& text, int offsetUp) override {
        huds.push_back(text);
        hudOffsets.push_back(offsetUp);
    }
    // Each call is counted, even without a callback. With holdRoar set, the callback waits in
    // pendingRoar until the test calls it, and a second held one replaces the first; otherwise it
    // runs at once.
    void PlayChangeStateAnim(BattleActorCtr&, std::function<void()> roarEnd) override {
        ++changeAnims;
        if (!roarEnd) return;
        if (holdRoar)
            pendingRoar = std::move(roarEnd);
        else
            roarEnd();
    }
    bool IsAttacking(BattleActorCtr&) const override { return attacking; }
};

class EnemyFixture : public BattleSideFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        flow = std::make_shared<RecordingEnemyFlow>();
        SetEnemyBattleFlow(flow);
        screen = std::make_shared<RecordingEnemyScreen>();
        SetBattleScreen(screen);
        std::map<eTplType, std::string> files = {{eTplType::Skill, "[]"},
                                                 {eTplType::GeneralCard, GeneralRows()},
                                                 {eTplType::CardInfo, CardRows()},
                                                 {eTplType::Buff, BuffRows()},
                                                 {eTplType::Npc, NpcRows()},
                                                 {eTplType::NpcCards, NpcCardRows()}};
        // Extra rows replace a kind as a whole and are not merged: a test that returns one
        // GeneralCard row loses 601 and all the other defaults, so it must repeat those it needs.
        for (auto& [k, v] : ExtraKinds()) files[k] = v;
        LoadTplKinds(files, factory);
        BuffTool::Install();
    }
    void TearDown() override {
        // The pointers are used here, so each must still be valid. A test that destroys an enemy
        // should null its entry rather than erase it, which also keeps the default indexes
        // counting on.
        for (RightBAC* e : enemies)
            if (e && !e->IsEnded()) e->End();
        DreamBattleMng::Instance().ClearSides();
        BattleSideFixture::TearDown();
        FreshTplState();
    }
    virtual std::map<eTplType, std::string> ExtraKinds() { return {}; }

    // General cards (skills of enemies): id 6xx feature skills, 7xx part-timing skills, 9xx extra skills.
    static std::string GeneralRows() {
        return R"([
            {"id":72,"name":"spread","timing":0,"effect1":4,"num1":0.5},
            {"id":601,"name":"feature","timing":10,"timingTarget":1},
            {"id":602,"name":"feature two","timing":10,"timingTarget":1},
            {"id":603,"name":"feature three","timing":10,"timingTarget":1},
            {"id":610,"name":"opening","timing":14,"timingTarget":1},
            {"id":611,"name":"opening two","timing":15,"timingTarget":1},
            {"id":612,"name":"round","timing":1,"timingTarget":1},
            {"id":620,"name":"rage","timing":20,"timingTarget":1,"timingValue":0.3},
            {"id":621,"name":"low","timing":26,"timingTarget":1,"timingValue":30},
            {"id":622,"name":"death","timing":21,"timingTarget":1},
            {"id":1800601,"name":"once a round","timing":10,"timingTarget":1},
            {"id":1900208,"name":"once a battle","timing":1,"timingTarget":1},
            {"id":1800401,"name":"counted","timing":10,"timingTarget":1},
            {"id":701,"name":"to part three","timing":9,"timingTarget":1},
            {"id":702,"name":"change on death","timing":21,"timingTarget":1,"timingValue2":8,"timingValue3":1},
            {"id":703,"name":"plain part","timing":21,"timingTarget":1},
            {"id":704,"name":"part rage","timing":20,"timingTarget":1,"timingValue":0.3},
            {"id":901,"name":"every other","timing":1,"timingTarget":1,"timingValue":2},
            {"id":902,"name":"every round","timing":1,"timingTarget":1,"timingValue":0},
            {"id":903,"name":"extra rage","timing":20,"timingTarget":1,"timingValue":0.3},
            {"id":904,"name":"all on","timing":10,"timingTarget":1,"timingCondition":1}])";
    }
    static std::string CardRows() {
        return R"([
            {"id":1101,"name":"claw","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":1201,"name":"bite","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":1301,"name":"roar","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":801,"name":"enter two","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":5000,"name":"shown","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":5001,"name":"hidden","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])";
    }
    static std::string BuffRows() {
        // Buff 701 and general card 701 do not clash, because each template kind is loaded from
        // its own rows.
        return R"([
            {"id":701,"name":"gangqi","type":3,"round":-1,"stack":1},
            {"id":900,"name":"poison","type":9,"isDebuff":1,"round":-1,"stack":1,"value1":1},
            {"id":1000,"name":"burn","type":10,"isDebuff":1,"round":-1,"stack":1,"value1":0.2},
            {"id":1100,"name":"frost","type":11,"isDebuff":1,"round":-1,"stack":1,"value1":0.1},
            {"id":2800,"name":"seal","type":28,"isDebuff":1,"round":1,"stack":1},
            {"id":3300,"name":"stun","type":33,"isDebuff":1,"round":1,"stack":1}])";
    }
    // NPC 1: a three-part boss; NPC 2: a plain enemy.
    static std::string NpcRows() {
        return R"([
            {"id":1,"heroId":5,"name":"boss","type":1,"decks":[11]},
            {"id":2,"heroId":6,"name":"minion","type":2,"decks":[21]}])";
    }
    static std::string NpcCardRows() {
        // Ids must resolve across the tables: NPC 1 names deck 11, whose features 601 to 603 and
        // timings 701 and 703 are general cards, while 801 and the numbers after the colons are
        // cards.
        return R"([
            {"id":11,"hands":2,"featureCard1":[601],"deck1":"[2:1101]","featureCard2":[602],"deck2":"[3:1201]",
             "featureCard3":[603],"deck3":"[1:1301]","part2Timing":[701],"part2Action":[801],"part3Timing":[703]},
            {"id":21,"hands":2,"featureCard1":[601],"deck1":"[2:1101]"}])";
    }

    RightBAC* MakeEnemy(BattleActorModelPtr m = nullptr, int index = -1) {
        auto* go = Engine::GameObject::Create("ActorCtr_right");
        auto* e = go->AddComponent<RightBAC>();
        // The default index is the number of enemies made so far plus one: 1, 2, 3. An explicit
        // index is not reserved: after a first enemy with index 2, the next default is also 2.
        const int i = index < 0 ? static_cast<int>(enemies.size()) + 1 : index;
        // Init comes before the enemy is listed, so whoever walks Right() finds it with its model
        // and index set.
        e->Init(m ? m : MakeModel(), static_cast<eActorIndex>(i));
        enemies.push_back(e);
        DreamBattleMng::Instance().Right().push_back(SideRef(e));
        return e;
    }
    // The player (a recording side) and n plain enemies.
    void MakeEnemyBattle(int n) {
        player = MakeSide(true);
        DreamBattleMng::Instance().SetLeft(player);
        for (int i = 0; i < n; ++i) MakeEnemy();
    }
    static BattleActorModelPtr SkilledModel(std::vector<int> features, std::vector<int> extras = {}, int hp = 100) {
        auto m = MakeModel(hp);
        // Passes the address of a by-value parameter, so that pointer is good only until this
        // function returns.
        m->SetNpcFeatureSkillInfo(&features, 100);
        for (int id : extras) m->skills.push_back(std::make_shared<SkillModel>(id, 1, 0));
        return m;
    }
    static BattleActorModelPtr BossModel(int hp = 100) {
        // Needs the templates from SetUp, and a test that replaces the Npc rows must keep an id 1
        // with a deck.
        auto npc = TplNpc::GetTpl(1);
        auto m = MakeModel(hp);
        m->SetMaxHandCount(npc->deckCurrent()->hands);
        m->SetNpc(npc);
        // Part one is entry 0 of the feature list, here 601, though the deck calls below take 1.
        // The entry is dereferenced, so it must hold a value.
        m->SetNpcFeatureSkillInfo(&*npc->deckCurrent()->featureCardList()[0], 2000);
        m->SetNpcPartTimingCardsInfo(npc->deckCurrent()->GetPartTimingCard(1));
        m->InitCard(npc->GetDeckCards(1), 1, 1.0f, 0);
        return m;
    }
    static void Hand(BattleActorCtr* side, const std::vector<CardPtr>& cards) {
        // Appends straight to the hand without checking the maximum hand count, so a test can
        // exceed the boss's 2. The side needs a model.
        for (const auto& c : cards) side->Model()->ListHand.push_back(c);
    }

    std::shared_ptr<RecordingEnemyFlow> flow;
    std::shared_ptr<RecordingEnemyScreen> screen;
    std::vector<RightBAC*> enemies;
    std::unique_ptr<TplRowFactory> factory;
};

}  // namespace Velmora::Test
