// Attack sequences of the figures: the slide, the hits released by the attack's frame events through
// projectiles, queued attacks, the slide back; and the projectiles' melee and ranged delivery and shakes.
#include <gtest/gtest.h>

#include "battle/LeftBAC.h"
#include "battle/RightBAC.h"
#include "cards/DealPowerResultModel.h"
#include "core/QTool.h"
#include "run/FigureAttacks.h"
#include "run/QSpineMng.h"
#include "run/ShakeMng.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplHero.h"

using namespace Velmora;

namespace {

class FigureAttacksTest : public Test::EngineFixture {
protected:
    LeftBAC* left = nullptr;
    RightBAC* right = nullptr;
    QSpinePeopleCtr* attacker = nullptr;
    QSpinePeopleCtr* target = nullptr;
    std::shared_ptr<DealPowerResultModel> result;
    std::vector<std::pair<int, int>> hits;
    int finished = 0;

    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Velmora::Test::LoadContentTemplates());
        Engine::GameObject::CreateUI("UIParent")->SetTag("uiParent");  // figures and shakes go under it
        left = Engine::GameObject::Create("ActorCtr_left")->AddComponent<LeftBAC>();
        right = Engine::GameObject::Create("ActorCtr_right")->AddComponent<RightBAC>();
        result = std::make_shared<DealPowerResultModel>(nullptr);
        result->attacker = left;
        result->other = right;
        result->state = eAnimState::Attack;
    }
    QSpinePeopleCtr* Place(std::shared_ptr<const TplHero> hero, BattleActorCtr* side, float x) {
        QSpinePeopleCtr* f = QSpineMng::Instance().GetPeopleAnimObj(hero, hero->GetModelName(), true, true, true);
        f->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        f->SetStandOldPos();
        f->BattlingStart(0, side);
        return f;
    }
    void Fighters(std::shared_ptr<const TplHero> hero, float distance) {
        attacker = Place(hero, left, 0.0f);
        target = Place(TplHero::GetTpl(1), right, distance);
    }
    ActorAttackInfo Attack() {
        ActorAttackInfo info;
        info.result = result.get();
        info.hit = [this](DealPowerResultModel*, int count, int index) { hits.emplace_back(count, index); };
        info.finish = [this](DealPowerResultModel*) { ++finished; };
        return info;
    }
    static int LastShake() {
        auto* s = QTool::GetUIParent()->gameObject()->GetComponent<Shaker>();
        return s ? s->lastPower : 0;
    }
    float X() const { return attacker->transform()->localPosition().x; }
};

TEST_F(FigureAttacksTest, AMeleeAttackSlidesHitsOnItsFrameAndSlidesBack) {
    Fighters(TplHero::GetTpl(3), 403.0f);  // range 3: 400 to go at 2000 per second
    PlayFigureAttack(attacker, Attack());
    auto* seq = attacker->gameObject()->GetComponent<ActorAttackAnimCtr>();
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->state, ActorAttackAnimCtr::eHeroMoveState::MoveForward);
    AdvanceSeconds(0.2f);
    EXPECT_NEAR(X(), 400.0f, 0.01f);
    EXPECT_EQ(attacker->curState, eAnimState::Attack);
    EXPECT_TRUE(hits.empty());
    AdvanceSeconds(0.4f);  // the "hit" event: a melee hit lands at once with a shake of 3
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(LastShake(), 3);
    EXPECT_EQ(target->curState, kAnimStateAttacked);
    EXPECT_EQ(finished, 0);
    AdvanceSeconds(0.4f + 0.2f + 0.05f);  // the attack ends, the slide back
    EXPECT_NEAR(X(), 0.0f, 0.01f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(attacker->gameObject()->GetComponent<ActorAttackAnimCtr>(), nullptr);
}

TEST_F(FigureAttacksTest, AThreeHitAttackSpawnsThreeBulletsAndAQueuedAttackFollowsWithoutGoingBack) {
    Fighters(TplHero::GetTpl(3), 403.0f);
    ActorAttackInfo super = Attack();
    super.SetSuperAtk(true);
    PlayFigureAttack(attacker, super);
    auto* seq = attacker->gameObject()->GetComponent<ActorAttackAnimCtr>();
    AdvanceSeconds(0.3f);
    PlayFigureAttack(attacker, Attack());  // queued on the running sequence
    EXPECT_EQ(seq->attackCount, 2);
    AdvanceSeconds(1.2f);  // the super attack's combo1..3
    EXPECT_EQ(seq->spawned, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {3, 3}}));
    // The second attack plays from where the figure stands: it never went back.
    float nearest = X();
    for (int i = 0; i < 30 && attacker->gameObject()->GetComponent<ActorAttackAnimCtr>(); ++i) {
        Step(1);
        if (hits.size() < 4) nearest = std::min(nearest, X());
    }
    EXPECT_GT(nearest, 390.0f);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[3], (std::pair<int, int>{1, 1}));
    AdvanceSeconds(0.5f);
    EXPECT_EQ(finished, 2);  // both attacks told their end once the figure is back
    EXPECT_NEAR(X(), 0.0f, 0.01f);
}

TEST_F(FigureAttacksTest, ARangedHitFliesTwoSecondsAndShakesLess) {
    auto archer = std::make_shared<TplHero>();
    archer->id = 77;
    archer->model = "chenglingsu";
    archer->range = 1000;
    Fighters(archer, 1000.0f);
    PlayFigureAttack(attacker, Attack());
    AdvanceSeconds(0.4f);  // no slide: the target is in range; the hit frame releases the projectile
    EXPECT_NEAR(X(), 0.0f, 0.01f);
    EXPECT_TRUE(hits.empty());
    auto bullets = Engine::FindObjectsOfType<BulletCtr>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_NEAR(bullets[0]->flightTime, 2.0f, 0.05f);
    AdvanceSeconds(1.8f);
    EXPECT_TRUE(hits.empty());
    AdvanceSeconds(0.3f);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(LastShake(), 1);
}

TEST_F(FigureAttacksTest, AnAttackWithoutAFigureStillHitsAndEnds) {
    PlayFigureAttack(nullptr, Attack());
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(finished, 1);
}

}  // namespace
