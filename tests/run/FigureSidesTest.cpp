// A side's figure group: rotation, and queueing on a busy figure, on the shipped skeletons.
#include <gtest/gtest.h>

#include "assets/QResourceMng.h"
#include "battle/LeftBAC.h"
#include "battle/RightBAC.h"
#include "cards/DealPowerResultModel.h"
#include "engine/ui/UI.h"
#include "run/BACSpineCtr.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplHero.h"

using namespace Velmora;

namespace {

// Checks how a side's figure group hands attacks to its figures. The group sits on the same object
// as its side's actor and is initialised with that actor before it is given figures. An attack
// played without an index goes to the figure at curIndex, which then moves on and wraps round; one
// played with an index stays with that figure and waits while it is busy. The tests step frames by
// hand, then read callback counters, played states and the attacking flag.
class FigureSidesTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Velmora::Test::LoadContentTemplates());
        Engine::GameObject::CreateUI("UIParent")->SetTag("uiParent");
    }
    static int Attacks(QSpinePeopleCtr* f) {
        return static_cast<int>(std::count(f->played.begin(), f->played.end(), eAnimState::Attack));
    }
};

TEST_F(FigureSidesTest, RotatingAttacksTakeTheFiguresInTurn) {
    auto* left = Engine::GameObject::Create("ActorCtr_left")->AddComponent<LeftBAC>();
    auto* right = Engine::GameObject::Create("ActorCtr_right")->AddComponent<RightBAC>();
    auto* group = left->gameObject()->AddComponent<BACSpineCtr>();
    group->Init(left);
    std::vector<QSpinePeopleCtr*> figures;
    for (int i = 0; i < 3; ++i) figures.push_back(NewPeopleFigure(TplHero::GetTpl(3), "figure"));
    group->SetAnim(figures);
    EXPECT_EQ(figures[2]->gameObject()->name(), "spineAnim_2");
    EXPECT_FALSE(group->IsAttacking());
    auto result = std::make_shared<DealPowerResultModel>(nullptr);
    result->attacker = left;
    result->other = right;
    result->state = eAnimState::Attack;
    int ends = 0;
    std::vector<int> order;
    for (int n = 0; n < 5; ++n) {
        // Read before the attack, which moves curIndex on: five attacks over three figures see 0,
        // 1, 2, 0, 1 and leave it at 2, so figures 0 and 1 attack twice and figure 2 once.
        order.push_back(group->curIndex);
        ActorAttackInfo info;
        // A raw pointer: the shared_ptr outside the loop keeps the model alive while attacks use
        // it.
        info.result = result.get();
        info.finish = [&](DealPowerResultModel*) { ++ends; };
        group->PlayAttack(info);
        Step(3);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(group->curIndex, 2);
    EXPECT_EQ(Attacks(figures[0]), 2);
    EXPECT_EQ(Attacks(figures[1]), 2);
    EXPECT_EQ(Attacks(figures[2]), 1);
    EXPECT_EQ(ends, 5);
    EXPECT_FALSE(group->IsAttacking());
    // Valid indexes are 0 to 2; one past the end gives null.
    EXPECT_EQ(group->GetSpine(3), nullptr);
}

TEST_F(FigureSidesTest, ABusyFigureQueuesTheNextAttackUntilItIsBack) {
    auto* left = Engine::GameObject::Create("ActorCtr_left")->AddComponent<LeftBAC>();
    auto* right = Engine::GameObject::Create("ActorCtr_right")->AddComponent<RightBAC>();
    auto* group = left->gameObject()->AddComponent<BACSpineCtr>();
    group->Init(left);
    auto* enemies = right->gameObject()->AddComponent<BACSpineCtr>();
    enemies->Init(right);
    QSpinePeopleCtr* hero = QSpineMng::Instance().GetPeopleAnimObj(TplHero::GetTpl(3), "chenglingsu", true, true, true);
    QSpinePeopleCtr* foe = QSpineMng::Instance().GetPeopleAnimObj(TplHero::GetTpl(1), "xuanci", true, true, true);
    hero->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    foe->transform()->SetPosition({600.0f, 0.0f, 0.0f});
    group->SetAnim(hero);
    enemies->SetAnim(foe);
    auto result = std::make_shared<DealPowerResultModel>(nullptr);
    result->attacker = left;
    result->other = right;
    result->state = eAnimState::Attack;
    int hits = 0, ends = 0;
    ActorAttackInfo info;
    info.result = result.get();
    info.hit = [&](DealPowerResultModel*, int, int) { ++hits; };
    info.finish = [&](DealPowerResultModel*) { ++ends; };
    group->PlayAttack(info, 0);
    // Long enough to pass the 0.01 s in which a figure refuses a repeated Attack, yet well before
    // the first attack ends, so the second request meets a busy figure.
    Step(2);
    group->PlayAttack(info, 0);
    EXPECT_TRUE(group->IsAttacking());
    AdvanceSeconds(3.0f);
    // Both requests share one info, so a dropped or merged second attack would leave these
    // counters at 1.
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(group->IsAttacking());
    EXPECT_NEAR(hero->transform()->localPosition().x, hero->standOldPos.x, 0.01f);
    EXPECT_EQ(foe->curState, kAnimStateStandby);  // hit twice, then idle again
}

}  // namespace
