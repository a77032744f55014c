/*
 * Supplies recorders and a fixture with which battle tests run formation, summon and suit logic
 * without real effects or visuals. The fixture installs a fresh view and flow during set-up;
 * battle code then calls them through their interfaces, and they only append to lists or bump
 * counters that a test reads afterwards. LoadRows fills the template tables, so it has to run
 * before anything that looks up a card, formation or summon by id. Tear-down unhooks the flow and
 * clears the sides, so one test's battle does not leak into the next.
 */
#pragma once
// Formations, summons and suits on a battle: card, formation, summon, hero, suit and buff rows, a flow that
// records the power records played outside a card play, and a view that records summon figures and shows.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleTestKit.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattlePetCtr.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/effects/EffectQueries.h"
#include "battle/SkillModel.h"
#include "templates/TplCardFormation.h"
#include "templates/TplFixtures.h"

namespace Velmora::Test {

// One call to PlaySpecialBattleEffects, held by value: the effects are copied out of their
// pointers, so later changes to the live objects do not alter what was recorded.
struct PlayedLines {
    bool isLeft = false;
    std::vector<BattleEffectModel> lines;
    // Copy of the trigger infos passed with the call; a null pointer is stored as an empty list,
    // so the two cases look the same here.
    TriggerInfoList chain;
};

// Nothing is applied to either side by this flow, so assertions should look at what was handed
// over, not at hp or buffs these effects would have changed.
class RecordingFlow : public IEffectBattleFlow {
public:
    std::vector<PlayedLines> played;
    std::vector<std::shared_ptr<CardModel>> playedCards;
    // Optional hook that lets a test act in the middle of a play, for instance to inspect state at
    // that moment; when unset it is skipped.
    std::function<void(const PlayedLines&)> onPlay;
    void PlaySpecialBattleEffects(bool isLeft, const BattleEffectList& effects, TriggerInfoList* infos) override {
        PlayedLines p{isLeft, {}, infos ? *infos : TriggerInfoList{}};
        for (const auto& e : effects) p.lines.push_back(*e);
        played.push_back(p);
        // Runs after the push, so the hook already finds this record in played. The reference
        // points into that vector and holds only until another record is added.
        if (onPlay) onPlay(played.back());
    }
    void PlayCard(BattleActorCtr&, std::shared_ptr<CardModel> card) override { playedCards.push_back(std::move(card)); }
};

class SuitsView : public RecordingBattleView {
public:
    // Result handed back by BuildPetFigure; set it to false to exercise the path where a figure
    // cannot be built.
    bool canBuild = true;
    std::vector<std::string> log;
    std::vector<std::string> huds;
    int topCards = 0;
    // Counts UpdateUserNormalInfo calls, with no record of which side they concerned.
    int leftUI = 0;
    int powerInfo = 0;
    bool BuildPetFigure(BattleActorCtr&, int index, int heroId, const std::string& model) override {
        // Logged before the result is returned, so a refused build still leaves a line. Index 0
        // with hero 30 and model m30 gives "build 0 30 m30".
        log.push_back("build " + std::to_string(index) + " " + std::to_string(heroId) + " " + model);
        return canBuild;
    }
    void PlacePetFigure(BattleActorCtr&, int index) override { log.push_back("place " + std::to_string(index)); }
    void PetFigureAnim(BattleActorCtr&, int index, eAnimState s) override {
        // The state is written as its enum number, so reordering eAnimState changes the text that
        // tests compare against.
        log.push_back("anim " + std::to_string(index) + " " + std::to_string(static_cast<int>(s)));
    }
    void PetFigurePuff(BattleActorCtr&, int index) override { log.push_back("puff " + std::to_string(index)); }
    void EndPetFigure(BattleActorCtr&, int index) override { log.push_back("end " + std::to_string(index)); }
    void UpdateTopBuffCard(bool, const std::vector<IOtherCard*>&) override { ++topCards; }
    void ShowHud(BattleActorCtr&, const std::string& text) override { huds.push_back(text); }
    void UpdateUserNormalInfo() override { ++leftUI; }
    void UpdatePowerInfo() override { ++powerInfo; }
    // Matches only at the start of a line, because rfind from position 0 cannot look further
    // right. "build 1" also counts "build 10 ...", so end the prefix with a space to pin one
    // index; an empty prefix counts the whole log.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

class SuitsFixture : public BattleSideFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        suitsView = std::make_shared<SuitsView>();
        // The inherited view pointer and suitsView refer to the same object, so checks made
        // through either see the same recordings.
        view = suitsView;
        SetBattleView(suitsView);
        flow = std::make_shared<RecordingFlow>();
        SetEffectBattleFlow(flow);
    }
    void TearDown() override {
        // The flow is detached before the sides are cleared, so it is no longer the installed one
        // while the battle is taken down.
        SetEffectBattleFlow(nullptr);
        DreamBattleMng::Instance().ClearSides();
        BattleSideFixture::TearDown();
        FreshTplState();
    }
    // Cards: 1 attack, 2 formation, 3 summon, 4 trap, 5 hidden weapon; formations 2, 20 (RoundStart), 21
    // (hp share), 22 (damage more), 23 (the other formation of the ZhenfaActive chain), 1011; summons
    // 30 (RoundStart), 31 (Normal), 32 (damage more), 33 (PlayDamage), 3012; their heroes.
    void LoadRows(const std::string& suits = "[]") {
        // Ids tie the tables together: summon 31 has card 31 and hero 31, whose model is m31. A
        // new summon therefore needs a row in all three. Card 10 matches card 1 except for id and
        // name. The suits argument must be a JSON array; the default loads no suits.
        LoadTplKinds({{eTplType::CardInfo, R"([
            {"id":1,"name":"blade","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":2,"name":"array","type":3,"subType":21,"faction":100,"quality":1,"ap":1},
            {"id":3,"name":"call","type":5,"subType":21,"faction":100,"quality":1,"ap":1},
            {"id":4,"name":"trap","type":6,"subType":21,"faction":101,"quality":1,"ap":1},
            {"id":5,"name":"dart","type":1,"subType":14,"faction":102,"quality":1,"ap":1},
            {"id":10,"name":"found","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":20,"name":"array2","type":3,"subType":21,"faction":100,"quality":1,"ap":1},
            {"id":30,"name":"pet30","type":5,"subType":21,"faction":100,"quality":1,"ap":1},
            {"id":31,"name":"pet31","type":5,"subType":21,"faction":100,"quality":1,"ap":1},
            {"id":32,"name":"pet32","type":5,"subType":21,"faction":100,"quality":1,"ap":1},
            {"id":33,"name":"pet33","type":5,"subType":21,"faction":100,"quality":1,"ap":1},
            {"id":3012,"name":"wanzi","type":5,"subType":21,"faction":100,"quality":1,"ap":1}])"},
                      {eTplType::FormationCard, R"([
            {"id":2,"numMin":2,"numMax":5,"numInterval":1,"timing":1,"timingTarget":1,"effect":7,"target":1,"num":1.5},
            {"id":20,"numMin":1,"numMax":3,"numInterval":1,"timing":24,"timingTarget":1,"effect":7,"target":1,"num":1},
            {"id":21,"numMin":1,"numMax":3,"numInterval":1,"timing":26,"timingTarget":1,"timingValue":30,"effect":7,"target":1,"num":1},
            {"id":22,"numMin":1,"numMax":3,"numInterval":1,"timing":20,"timingTarget":1,"timingValue":1,"effect":7,"target":1,"num":1},
            {"id":23,"numMin":1,"numMax":3,"numInterval":1,"timing":24,"timingTarget":1,"effect":7,"target":1,"num":1},
            {"id":1011,"numMin":1,"numMax":3,"numInterval":1,"timing":1,"timingTarget":1,"effect":16,"target":2,"num":2}])"},
                      {eTplType::SummonCard, R"([
            {"id":3,"round":2,"timing":1,"timingTarget":1,"effect":7,"target":1,"num":2},
            {"id":30,"round":2,"timing":1,"timingTarget":1,"effect":7,"target":1,"num":2},
            {"id":31,"round":3,"timing":0,"timingTarget":1,"effect":7,"target":1,"num":1},
            {"id":32,"round":3,"timing":20,"timingTarget":1,"timingValue":1,"effect":7,"target":1,"num":1},
            {"id":33,"round":3,"timing":16,"timingTarget":1,"effect":7,"target":1,"num":1},
            {"id":3012,"round":5,"timing":1,"timingTarget":1,"effect":7,"target":1,"num":1}])"},
                      {eTplType::HeroInfo, R"([
            {"id":3,"name":"h3","model":"m3"},{"id":30,"name":"h30","model":"m30"},{"id":31,"name":"h31","model":"m31"},
            {"id":32,"name":"h32","model":"m32"},{"id":33,"name":"h33","model":"m33"},{"id":3012,"name":"hw","model":"mw"}])"},
                      {eTplType::Suit, suits},
                      {eTplType::Buff, R"([
            {"id":100,"name":"dodge","type":1,"round":-1,"stack":1},
            {"id":300,"name":"double","type":3,"round":-1,"stack":1},
            {"id":800,"name":"nodamage","type":8,"round":-1,"stack":1},
            {"id":900,"name":"poison","type":9,"isDebuff":1,"round":-1,"stack":1,"value1":1},
            {"id":1000,"name":"burn","type":10,"isDebuff":1,"round":-1,"stack":1,"value1":0.2},
            {"id":1100,"name":"frost","type":11,"isDebuff":1,"round":-1,"stack":1,"value1":0.1}])"}},
                     factory_);
    }
    static std::shared_ptr<const TplCardFormation> Formation(int id) { return TplCardFormation::GetTpl(id); }
    // Each call makes a new object, so two cards with the same id are still distinct by pointer.
    static std::shared_ptr<CardModel> RunCard(int id, int star = 1) {
        auto c = std::make_shared<CardModel>(id);
        c->Star = star;
        return c;
    }
    static void GiveSkill(BattleActorCtr* side, int id) {
        // The skill is marked in use and pushed straight onto the model's list, with no check for
        // duplicates: calling twice with one id leaves two entries.
        auto s = std::make_shared<SkillModel>(id, 1, 0);
        s->use = true;
        side->Model()->skills.push_back(s);
    }
    // Order matters: armour comes first, then the flag, so (30, 1) becomes {30, 1}.
    static std::vector<int> RoundStartInfo(int armour, int flag) { return {armour, flag}; }
    // Dereferences without a check, so the side must already have its trigger controller.
    BACTriggerCtr& Holder(BattleActorCtr* side) { return *side->TriggerCtr(); }

    // Kept under its concrete type so tests can read log, huds and the counters without a cast.
    std::shared_ptr<SuitsView> suitsView;
    std::shared_ptr<RecordingFlow> flow;
    // Owned by the fixture, so it outlives TearDown and is released only when the fixture object
    // is destroyed.
    std::unique_ptr<TplRowFactory> factory_;
};

}  // namespace Velmora::Test
