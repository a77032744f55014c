// The figure manager's bundle cache and builders, plain figures, and the fighter figure's request rules,
// state names and frame events, on the shipped skeletons and on small hand-made ones.
#include <gtest/gtest.h>

#include "assets/QResourceMng.h"
#include "engine/Figure.h"
#include "engine/Time.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "run/ShakeMng.h"
#include "core/QTool.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplHero.h"

using namespace Velmora;

namespace {

constexpr eAnimState kAttack = eAnimState::Attack;
constexpr eAnimState kDead = eAnimState::Dead;
constexpr eAnimState kBuff = eAnimState::Buff;

class FigureStatesTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Velmora::Test::LoadContentTemplates());
        Engine::GameObject::CreateUI("UIParent")->SetTag("uiParent");  // figures and shakes go under it
    }
    static QSpineMng& Mng() { return QSpineMng::Instance(); }
    static QSpinePeopleCtr* Fighter(int heroId) {
        auto hero = TplHero::GetTpl(heroId);
        EXPECT_NE(hero, nullptr) << heroId;
        return Mng().GetPeopleAnimObj(hero, hero ? hero->GetModelName() : "", true, true, true);
    }
    // A figure on hand-made body data (no hero bundle).
    static QSpinePeopleCtr* Handmade(const char* json, int heroId = 0) {
        QSpinePeopleCtr* f = NewPeopleFigure(heroId ? TplHero::GetTpl(heroId) : nullptr, "handmade");
        f->people = Engine::SkeletonData::Parse(json, "handmade_SkeletonData");
        EXPECT_NE(f->people, nullptr);
        f->BuildSkeletons();
        return f;
    }
    static std::string Playing(QSpinePeopleCtr* f) {
        auto* e = f->peopleCtr ? f->peopleCtr->GetCurrent() : nullptr;
        return e ? e->animationName() : "";
    }
};

TEST_F(FigureStatesTest, FiguresOfOneHeroShareOneLoadUntilTheLastEnds) {
    QSpinePeopleCtr* a = Fighter(3);
    QSpinePeopleCtr* b = Fighter(3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Mng().fileLoads, 1);
    ASSERT_TRUE(Mng().HaveAB("heros/chenglingsu"));
    EXPECT_EQ(Mng().GetAB("heros/chenglingsu")->useCount, 2);
    ASSERT_NE(a->peopleCtr, nullptr);
    EXPECT_NE(a->effectCtr, nullptr);
    EXPECT_EQ(Playing(a), "standby");  // the first request: idle
    a->End();
    EXPECT_TRUE(Mng().HaveAB("heros/chenglingsu"));
    b->End();
    b->End();  // a second End gives nothing back twice
    EXPECT_FALSE(Mng().HaveAB("heros/chenglingsu"));
    EXPECT_EQ(Mng().GetPeopleAnimObj(nullptr, "x", true, true, true), nullptr);
}

TEST_F(FigureStatesTest, AnAbsentBundleIsNotAskedForAgainUntilTheSceneClears) {
    EXPECT_EQ(Mng().LoadAssetBundle("heros/nobody"), nullptr);
    EXPECT_EQ(Mng().LoadAssetBundle("heros/nobody"), nullptr);
    EXPECT_EQ(Mng().fileLoads, 1);
    EXPECT_FALSE(Mng().HaveAB("heros/nobody"));
    // A hero without a bundle gets an empty figure whose requests still end for their callers.
    auto stray = std::make_shared<TplHero>();
    stray->id = 77;
    stray->model = "nobody";
    QSpinePeopleCtr* f = Mng().GetPeopleAnimObj(stray, "nobody", true, true, true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Mng().fileLoads, 1);
    EXPECT_EQ(f->peopleCtr, nullptr);
    int finished = 0, hits = 0;
    f->PlayAnim(kAttack, [&](int) { ++hits; }, [&] { ++finished; });
    EXPECT_EQ(f->curState, kAttack);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(hits, 1);

    ASSERT_NE(Mng().LoadAssetBundle("heros/xuanci"), nullptr);
    ASSERT_NE(Mng().LoadAssetBundle("heros/xuanci"), nullptr);
    const int before = Mng().fileLoads;
    Mng().ClearScene();  // users or not, everything goes, absent markers too
    EXPECT_FALSE(Mng().HaveAB("heros/xuanci"));
    EXPECT_EQ(Mng().LoadAssetBundle("heros/nobody"), nullptr);
    EXPECT_EQ(Mng().fileLoads, before + 1);
}

TEST_F(FigureStatesTest, PreloadingReportsProgressThenFinishesOnce) {
    std::vector<float> progress;
    int finished = 0;
    Mng().LoadAbs({"heros/xuanci", "heros/chenglingsu", "heros/nobody"}, [&](float p) { progress.push_back(p); },
                  [&] { ++finished; });
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
    EXPECT_EQ(finished, 1);
    progress.clear();
    Mng().LoadAbs({}, [&](float p) { progress.push_back(p); }, [&] { ++finished; });
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(finished, 2);
}

TEST_F(FigureStatesTest, PlainFiguresFallBackToTheirIdleAndCountTheirHits) {
    // A missing asset builds nothing.
    EXPECT_EQ(Mng().GetNormalAnimObj(eABType::DreamSpine, "nothing_SkeletonData", nullptr), nullptr);
    EXPECT_TRUE(Engine::FindObjectsOfType<QSpineNormalCtr>().empty());

    auto data = Engine::SkeletonData::Parse(R"({"animations": [
        {"name": "standby1", "duration": 1.0},
        {"name": "triple", "duration": 1.0, "events": [{"name": "combo2", "time": 0.1}, {"name": "comboX", "time": 0.2},
                                                    {"name": "hit", "time": 0.3}]},
        {"name": "quiet", "duration": 1.0}]})", "plain_SkeletonData");
    QSpineNormalCtr* n = Mng().GetNormalAnimObj(data, nullptr, 1.0f);
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->GetShowOrHide());  // hidden until it plays
    ASSERT_NE(n->PlayAnim("nope", false), nullptr);
    EXPECT_TRUE(n->PlayingAnim("standby1"));
    EXPECT_TRUE(n->GetCurrent()->loop);
    EXPECT_TRUE(n->GetShowOrHide());
    // A running loop is not restarted; a one-shot request of the same name is.
    Step(10);
    EXPECT_EQ(n->PlayAnim("standby1", true), nullptr);
    EXPECT_GT(n->GetCurrent()->trackTime, 0.0);
    ASSERT_NE(n->PlayAnim("standby1", false), nullptr);
    EXPECT_EQ(n->GetCurrent()->trackTime, 0.0);

    const std::vector<std::pair<std::string, int>> combos = {{"triple", 2}, {"quiet", 1}};
    for (const auto& [anim, count] : combos) {
        n->PlayAnim(anim, false);
        EXPECT_EQ(n->GetComboCount(), count) << anim;
    }
    // Fading now changes the alpha only.
    n->SetColor({0.5f, 0.25f, 1.0f, 1.0f});
    EXPECT_FALSE(n->DoFade(0.3f, true).has_value());
    EXPECT_EQ(n->Anim()->color(), Engine::Color(0.5f, 0.25f, 1.0f, 0.3f));
}

TEST_F(FigureStatesTest, RequestRulesRefuseCutAndLock) {
    QSpinePeopleCtr* f = Fighter(3);
    ASSERT_NE(f->peopleCtr, nullptr);
    Step(1);
    std::vector<std::string> seen;
    auto on = [&](const char* tag) {
        return std::pair{[&seen, tag](int i) { seen.push_back(std::string(tag) + " hit " + std::to_string(i)); },
                         [&seen, tag] { seen.push_back(std::string(tag) + " end"); }};
    };
    // A second Attack within 0.01 s is refused at once, the first plays on.
    auto [h1, e1] = on("a1");
    f->PlayAnim(kAttack, h1, e1);
    auto [h2, e2] = on("a2");
    f->PlayAnim(kAttack, h2, e2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a2 end", "a2 hit 1"}));
    EXPECT_EQ(Playing(f), "attack");
    // The attack's hit frame at 0.4 s, its end at 0.8 s, then idle again.
    seen.clear();
    Step(12);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1 hit 1"}));
    Step(12);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1 hit 1", "a1 end"}));
    EXPECT_EQ(f->curState, kAnimStateStandby);
    EXPECT_EQ(Playing(f), "standby");
    EXPECT_FLOAT_EQ(f->curSpeed, 0.7f);

    // A second Attacked within 0.01 s cuts the first short.
    Step(1);
    seen.clear();
    auto [h3, e3] = on("hurt1");
    f->PlayAnim(kAnimStateAttacked, h3, e3);
    auto [h4, e4] = on("hurt2");
    f->PlayAnim(kAnimStateAttacked, h4, e4);
    EXPECT_EQ(seen, (std::vector<std::string>{"hurt1 end", "hurt1 hit 1"}));

    // The rage lock refuses everything but Dead.
    Step(1);
    seen.clear();
    f->PlayAnim(kBuff, nullptr, nullptr, true);
    auto [h5, e5] = on("locked");
    f->PlayAnim(kAttack, h5, e5);
    EXPECT_EQ(seen, (std::vector<std::string>{"locked end", "locked hit 1"}));
    Step(1);
    f->PlayAnim(kDead);
    EXPECT_EQ(f->curState, kDead);
    // Dead is final: requests are ignored without a callback until the state is reset.
    seen.clear();
    Step(1);
    auto [h6, e6] = on("late");
    f->PlayAnim(kAttack, h6, e6);
    f->PlayAnim(kAnimStateStandby);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(f->curState, kDead);
    f->ResetAnimState();
    f->PlayAnim(kAnimStateReBorn);
    EXPECT_EQ(f->curState, kAnimStateReBorn);
}

TEST_F(FigureStatesTest, DuringARoarOnlyHitsDeathStunAndRebirthAreTaken) {
    QSpinePeopleCtr* f = Fighter(3);
    Step(1);
    f->PlayAnim(kAnimStateRoar);
    const std::vector<std::pair<eAnimState, bool>> cases = {
        {kAttack, false}, {kBuff, false}, {kAnimStateStandby, false}, {kAnimStateAttacked, true},
        {kAnimStateRoar, false}, {kAnimStateStun, true}, {kAnimStateRoar, false}, {kDead, true}};
    for (const auto& [state, taken] : cases) {
        if (f->curState != kAnimStateRoar) {
            f->ResetAnimState();
            Step(1);
            f->PlayAnim(kAnimStateRoar);
        }
        Step(1);
        int refused = 0;
        f->PlayAnim(state, nullptr, [&] { ++refused; });
        EXPECT_EQ(f->curState == state && state != kAnimStateRoar, taken) << static_cast<int>(state);
        if (!taken) {
            EXPECT_EQ(refused, 1) << static_cast<int>(state);
        }
    }
}

TEST_F(FigureStatesTest, BossNamesCarryTheirPhaseAndNamesFoldBackToStates) {
    EXPECT_EQ(QSpinePeopleCtr::TranInfo(kAttack, 9001, nullptr), "attack1");
    EXPECT_EQ(QSpinePeopleCtr::TranInfo(kAnimStateStandby, 9001, nullptr), "standby1");
    EXPECT_EQ(QSpinePeopleCtr::TranInfo(kAttack, 9003, nullptr), "attack3");
    EXPECT_EQ(QSpinePeopleCtr::TranInfo(kAnimStateRoar, 9002, nullptr), "roar1");
    EXPECT_EQ(QSpinePeopleCtr::TranInfo(kAnimStateStandby, 9002, nullptr), "standby");
    EXPECT_EQ(QSpinePeopleCtr::TranInfo(kAnimStateAttacked, 9003, nullptr), "attacked");
    EXPECT_EQ(QSpinePeopleCtr::TranInfo(kAttack, 3, nullptr), "attack");
    const std::vector<std::tuple<std::string, int, eAnimState>> names = {
        {"attack_2", 9001, kAttack},          {"attacked", 9001, kAnimStateAttacked},
        {"superattack", 9001, kAnimStateSuperAttack}, {"standby3", 9001, kAnimStateStandby},
        {"roar2", 9002, kAnimStateRoar},      {"buff1", 9001, kBuff},
        {"attack_2", 3, kAnimStateStandby},   {"whatever", 9001, kAnimStateStandby},
        {"skill1", 3, kAnimStateSkillNext}};
    for (const auto& [name, hero, state] : names)
        EXPECT_EQ(QSpinePeopleCtr::TranInfo(name, hero), state) << name << " of " << hero;
    // The boss figure outside battle idles with its first phase's name.
    QSpinePeopleCtr* boss = Fighter(9001);
    ASSERT_NE(boss->peopleCtr, nullptr);
    EXPECT_EQ(Playing(boss), "standby1");
}

TEST_F(FigureStatesTest, FrameEventsReleaseHitsShakesAndWarnings) {
    QSpinePeopleCtr* f = Fighter(3);
    std::vector<int> hits;
    // The super attack's three combo events give hits 1, 2 and 3.
    Step(1);
    f->PlayAnim(kAnimStateSuperAttack, [&](int i) { hits.push_back(i); });
    EXPECT_EQ(f->GetComboCount(), 3);
    AdvanceSeconds(1.3f);
    EXPECT_EQ(hits, (std::vector<int>{1, 2, 3}));
    // The roar's "shak2" shakes with strength 4; its two "roar" events turn the looping shake on and off.
    f->PlayAnim(kAnimStateRoar);
    AdvanceSeconds(0.4f);
    auto* shaker = QTool::GetUIParent()->gameObject()->GetComponent<Shaker>();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(shaker->lastPower, 4);
    AdvanceSeconds(0.2f);
    EXPECT_TRUE(ShakeMng::Instance().isBeginLoop);
    EXPECT_EQ(shaker->lastPower, 6);
    AdvanceSeconds(1.0f);
    EXPECT_FALSE(ShakeMng::Instance().isBeginLoop);

    // A buff without a "buff" event warns and hits nothing, but still finishes.
    QSpinePeopleCtr* h = Handmade(R"({"animations": [{"name": "standby", "duration": 1.0},
        {"name": "buff", "duration": 0.5, "events": [{"name": "glow", "time": 0.2}]}]})", 3);
    int buffHits = 0, buffEnds = 0;
    Step(1);
    h->PlayAnim(kBuff, [&](int) { ++buffHits; }, [&] { ++buffEnds; });
    AdvanceSeconds(0.6f);
    EXPECT_EQ(buffHits, 0);
    EXPECT_EQ(buffEnds, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "的buff动作没有名为buff的帧事件"));
}

TEST_F(FigureStatesTest, AFrozenFigureStandsStillUntilItsNextRequest) {
    QSpinePeopleCtr* f = Fighter(3);
    Step(1);
    f->updateBingFengState(true);
    f->PlayAnim(kAnimStateAttacked);
    Step(10);
    EXPECT_EQ(f->peopleCtr->GetCurrent()->trackTime, 0.0);  // on its first frame
    f->updateBingFengState(false);
    Step(10);
    EXPECT_EQ(f->peopleCtr->GetCurrent()->trackTime, 0.0);  // the request made frozen played at 0
    Step(1);
    f->updateBingFengState(true);
    f->PlayAnim(kDead);
    Step(3);
    EXPECT_GT(f->peopleCtr->GetCurrent()->trackTime, 0.0);  // Dead plays at full speed
}

}  // namespace
