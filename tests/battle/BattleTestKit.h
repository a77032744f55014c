/*
 * Stands in for the screen, the buffs and the sides of a battle, so a test can drive real battle
 * code and then read what reached each double. MakeBattle builds the sides and registers them in
 * DreamBattleMng, Give puts a FakeBuff on a side, and calls on a side or the screen end up as
 * entries in public vectors and counters. The callbacks onHook, onStart and onEvent let a test act
 * in the middle of a pass. SetUp must have run before a side is made, and scripted random numbers
 * apply only after UseScriptedRandom.
 */
#pragma once
// Test doubles for the battle side: a recording screen, a buff with set values, a side that records what
// reaches it, and a fixture with one player side and up to three enemy sides in the registry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleActorCtr.h"
#include "battle/BattleCardHooks.h"
#include "battle/BattleServices.h"
#include "battle/Buff.h"
#include "battle/DreamBattleMng.h"
#include "cards/CardModel.h"
#include "engine/Delay.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "player/CardServices.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {

class RecordingBattleView : public IBattleSideView {
public:
    std::vector<std::string> notices;
    std::vector<bool> topBuffReal;
    std::vector<BattleActorCtr*> selected;
    std::vector<std::pair<eBattleResoultType, int>> words;
    std::vector<eBuffType> effects;
    std::vector<std::pair<eBattleResoultType, int>> icons;
    std::vector<float> iconLifts;  // how far above the figure each icon starts
    std::map<const BattleActorCtr*, int> heroIds;
    int revivals = 0;

    void ShowNoRepeat(const std::string& text) override { notices.push_back(text); }
    // Keeps just the real flag; the side, the buff and the last flag are dropped, so tests can
    // check how many calls came and of which sort.
    void AddTopBuffInfo(bool, Buff&, bool real, bool) override { topBuffReal.push_back(real); }
    void SetSelectActor(BattleActorCtr* side) override { selected.push_back(side); }
    void ShowWordInfo(BattleActorCtr&, eBattleResoultType kind, int num) override { words.emplace_back(kind, num); }
    void ShowIconInfo(BattleActorCtr&, eBattleResoultType kind, int num, float up = 50.0f) override {
        // Both vectors grow together, so iconLifts[i] belongs to icons[i].
        icons.emplace_back(kind, num);
        iconLifts.push_back(up);
    }
    void PlayBuff(BattleActorCtr&, eBuffType kind) override { effects.push_back(kind); }
    int FirstHeroId(BattleActorCtr& side) override {
        // A side with no entry in heroIds reads as 0, so tests fill in only the sides they care
        // about.
        const auto it = heroIds.find(&side);
        return it == heroIds.end() ? 0 : it->second;
    }
    void AnimReviving(BattleActorCtr& side, bool isLeft, bool morePart, std::function<void()> done) override {
        // Counts first, then moves done into the base version, so whatever that does with the
        // callback still happens under test.
        ++revivals;
        IBattleSideView::AnimReviving(side, isLeft, morePart, std::move(done));
    }
};

// A buff with a fixed type and id, a stack count and one value per reading mode.
class FakeBuff : public Buff {
public:
    // The one value fills all three reading modes; SetValue then changes a single mode.
    FakeBuff(int type, int id, int stack = 1, float value = 0.0f) : type_(type), id_(id), stack_(stack) {
        value_[0] = value_[1] = value_[2] = value;
    }
    int GetBuffType() const override { return type_; }
    int GetBuffId() const override { return id_; }
    bool IsDebuff() const override { return debuff; }
    int GetStack(int) const override { return stack_; }
    float GetNowValue(int mode) override {
        // Logged before the range check, so a read with mode 5 returns 0 but still shows up in
        // modes.
        modes.push_back(mode);
        return mode >= 0 && mode < 3 ? value_[mode] : 0.0f;
    }
    eHurtType GetChangeHurtType() const override { return hurtKind; }
    eHurtType GetHurtType(bool) override { return turnsInto; }
    void StartRound() override {
        // The count goes up before the callback runs, so onStart already sees this start included.
        ++starts;
        if (onStart) onStart();
    }
    void EndRound() override { ++ends; }
    void BuffTriggerInfo(eTimingType t, eActorType s, const HookPayload&, TriggerInfoList*) override {
        // Recorded ahead of onEvent, so events the callback sets off come later in seen, in true
        // order.
        seen.emplace_back(t, s);
        if (onEvent) onEvent();
    }
    // With merges left false, two fakes of one type stay separate; when true, only the type is
    // compared, so different ids merge as well.
    bool CanAdd(const Buff& b) const override { return merges && b.GetBuffType() == type_; }
    void AddBuff(Buff& b) override { stack_ += b.GetStack(0); }
    // Plain subtraction with no floor and no removal: cutting 3 from a stack of 1 leaves -2 and
    // the buff stays where it is.
    void CutStackCount(int n) override { stack_ -= n; }
    void DealBuff(int n) override { stack_ -= n; }
    void AddBuffInUI() override { ++flashes; }

    void SetValue(int mode, float v) { value_[mode] = v; }
    void SetStack(int s) { stack_ = s; }

    bool debuff = false;
    bool merges = false;
    eHurtType hurtKind = eHurtType::None;
    eHurtType turnsInto = eHurtType::None;
    int starts = 0, ends = 0, flashes = 0;
    std::vector<int> modes;
    std::vector<std::pair<eTimingType, eActorType>> seen;
    std::function<void()> onStart;
    std::function<void()> onEvent;

private:
    int type_, id_, stack_;
    float value_[3] = {0, 0, 0};
};

// One timing point as it arrived; the payload is a member held by value, so the record outlasts
// the call.
struct HookRecord {
    eTimingType timing;
    eActorType source;
    HookPayload payload;
    bool origin;
};

// A side that records every timing point that reaches it.
class TestSide : public BattleActorCtr {
public:
    bool user = false;
    int suit62 = 0;
    int endRoundNowCalls = 0;
    int normalAttackEnds = 0;
    bool reborning = false;
    bool entourage = false;
    std::vector<HookRecord> hooks;      // reactors reached (not silenced)
    // Filled in step with hooks, so the same index matches. These are bare pointers to results
    // owned by the caller: compare them, but read through them only while that result lives.
    std::vector<const DealPowerResultModel*> hookResults;  // the result each of them was handed
    std::vector<HookRecord> partCards;  // boss part cards (always)
    std::function<void(eTimingType, eActorType)> onHook;
    std::vector<int> guide;

    bool IsUser() const override { return user; }
    // Any nonzero suit62 turns this on, and its size does not matter. The result is half of lan
    // rounded up: 3 gives 2, 4 gives 2, 5 gives 3.
    int suit62Deal(int lan) override { return suit62 ? (lan + 1) / 2 : 0; }
    void EndRoundNow() override { ++endRoundNowCalls; }
    void NormalAttackEnd() override { ++normalAttackEnds; }
    bool IsReborning() const override { return reborning; }
    void SetReborning(bool v) override { reborning = v; }
    bool IsEntourageMoving() const override { return entourage; }
    void SetEntourageMoving(bool v) override { entourage = v; }
    // An empty guide is reported as null. Otherwise the caller gets a pointer to the member
    // itself, so later changes to guide show through it.
    const std::vector<int>* GuideUpdate() override { return guide.empty() ? nullptr : &guide; }
    void SkillTimming(eTimingType t, eActorType s, const HookPayload& p, TriggerInfoList*, DealPowerResultModel* r) override {
        // Stored before onHook runs, so a nested trigger made by the callback is listed after the
        // one that caused it.
        hooks.push_back({t, s, p, true});
        hookResults.push_back(r);
        if (onHook) onHook(t, s);
    }
    void PartCardTimming(eTimingType t, eActorType s, const HookPayload& p, TriggerInfoList*) override {
        partCards.push_back({t, s, p, true});
    }
    // Counts by timing alone, whatever the source.
    int Count(eTimingType t) const {
        int n = 0;
        for (const auto& h : hooks)
            if (h.timing == t) ++n;
        return n;
    }
    std::vector<eTimingType> Timings() const {
        std::vector<eTimingType> out;
        for (const auto& h : hooks) out.push_back(h.timing);
        return out;
    }
};

class BattleSideFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The resets come before the hooks and the view are installed, so they cannot wipe what
        // this fixture puts in place.
        ResetBattleServices();
        ResetCardServices();
        InstallBattleCardHooks();
        view = std::make_shared<RecordingBattleView>();
        SetBattleView(view);
        random = std::make_shared<Engine::ScriptedRandom>();
    }
    void TearDown() override {
        ResetBattleServices();
        ResetCardServices();
        // This is a static member, so a function set by one test would otherwise still be there
        // for the next.
        BattleActorCtr::AddTplBuff = nullptr;
        EngineFixture::TearDown();
    }

    static BattleActorModelPtr MakeModel(int hp = 100, int ap = 5, eHeroFaction faction = eHeroFaction::ZhongLi) {
        auto m = std::make_shared<BattleActorModel>("side", faction, 1);
        m->SetHpInfo(hp).SetApInfo(ap).SetMaxHandCount(0);
        return m;
    }
    TestSide* MakeSide(bool user, BattleActorModelPtr m = nullptr) {
        auto* go = Engine::GameObject::Create(user ? "ActorCtr_left" : "ActorCtr_right");
        auto* side = go->AddComponent<TestSide>();
        // Must be set before Init, so that IsUser already gives the right answer if Init asks.
        side->user = user;
        side->Init(m ? m : MakeModel(), user ? eActorIndex::None : eActorIndex::First);
        return side;
    }
    // The player and n enemies in the registry; the first enemy is the target.
    void MakeBattle(int enemies) {
        auto& mng = DreamBattleMng::Instance();
        player = MakeSide(true);
        mng.SetLeft(player);
        for (int i = 0; i < enemies; ++i) {
            TestSide* e = MakeSide(false);
            // Overwrites the First given by MakeSide, so enemies are numbered 1, 2, 3 in the order
            // they are made.
            e->actorIndex = static_cast<eActorIndex>(i + 1);
            enemy.push_back(e);
            mng.Right().push_back(SideRef(e));
        }
        // With zero enemies no target is chosen here.
        if (!enemy.empty()) mng.SetCtrSelect(enemy[0]);
    }
    static std::shared_ptr<FakeBuff> Give(BattleActorCtr* side, int type, int id, int stack = 1, float value = 0.0f) {
        auto b = std::make_shared<FakeBuff>(type, id, stack, value);
        // Goes straight to the holder without a template row. The returned pointer shares
        // ownership, so a test can still inspect the buff after the side has dropped it.
        side->AddBuffToHolder(b, nullptr, false);
        return b;
    }
    static CardPtr Card(int id) { return std::make_shared<CardModel>(id); }
    static CardPtr Marked(int id, eCardSpeicalType mark) {
        auto c = Card(id);
        c->OpBattlingSpeicalEffect(mark, false);
        return c;
    }
    static std::vector<int> Ids(const std::vector<CardPtr>& cards) {
        std::vector<int> out;
        // A null card becomes -999 rather than being skipped, so positions in the result still
        // match the pile.
        for (const auto& c : cards) out.push_back(c ? c->Tid : -999);
        return out;
    }
    static std::vector<int> Ids(const CardPile& cards) { return Ids(std::vector<CardPtr>(cards.begin(), cards.end())); }
    void UseScriptedRandom() { Engine::Random::SetSource(random); }

    std::shared_ptr<RecordingBattleView> view;
    std::shared_ptr<Engine::ScriptedRandom> random;
    // Null until MakeBattle runs; a second MakeBattle would append to enemy, not replace it.
    TestSide* player = nullptr;
    std::vector<TestSide*> enemy;
};

}  // namespace Velmora::Test
