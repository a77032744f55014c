// The sides' figures on the battle panel: the battle input's figures stand for the sides, an attack is
// played by the attacker's figure (the hit lands on its frame event, the play ends when the figure is back),
// and a whole battle with figures still ends as on the headless screen; the intro's numbers on its skeleton.
#include "BattleScreenKit.h"

#include "assets/QResourceMng.h"
#include "battle/BattleActorModel.h"
#include "display/BattleFlowAnims.h"
#include "display/BattleBars.h"
#include "display/BattleFigures.h"
#include "display/BattlingPeopleUICtr.h"
#include "display/EnemyIntents.h"
#include "battle/SkillModel.h"
#include "run/FigureSkillButton.h"
#include "battle/Buff.h"
#include "templates/TplBuff.h"
#include "player/JsonCardModel.h"
#include "run/BACSpineCtr.h"
#include "run/FigureAttacks.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "templates/TplHero.h"

namespace Velmora::Test {
namespace {

class BattleFiguresTest : public BattleScreenFixture {
protected:
    // A sample hero of the shipped skeletons that stops 170 in front of its target.
    static std::shared_ptr<const TplHero> Hero(int id, const char* model) {
        auto h = std::make_shared<TplHero>();
        h->id = id;
        h->model = model;
        h->range = 170;
        h->skillRange = 170;
        return h;
    }
    // A figure standing on the canvas at x, as the run scene hands them to the battle.
    QSpinePeopleCtr* Figure(int id, const char* model, float x, bool faceRight) {
        auto hero = Hero(id, model);
        QSpinePeopleCtr* f = QSpineMng::Instance().GetPeopleAnimObj(hero, hero->GetModelName(), true, true, true);
        f->transform()->SetParent(canvas->transform(), false);
        f->transform()->SetLocalPosition({x, -150.0f, 0.0f});
        f->SetDir(faceRight);
        return f;
    }
    MapBattlingUICtr* WithFigures(BattleSetup setup = {}) {
        attacker = Figure(3, "chenglingsu", -300.0f, true);
        target = Figure(1, "xuanci", 300.0f, false);
        return Start(setup, [this](BattleInitData& d) {
            d.SetLeftAnim({attacker});
            d.SetRightAnim(target);
        });
    }
    CardPtr FirstDamageCard() {
        auto& mng = DreamBattleMng::Instance();
        for (const CardPtr& c : Player()->GetListHand())
            if (c && c->HaveDamage() && mng.CheckPlayCard(Player(), c.get()) == ePlayCardErrorCode::Sus) return c;
        return nullptr;
    }
    QSpinePeopleCtr* attacker = nullptr;
    QSpinePeopleCtr* target = nullptr;
};

TEST_F(BattleFiguresTest, TheInputsFiguresStandForTheSidesWhereTheyStood) {
    MapBattlingUICtr* panel = WithFigures();
    ASSERT_NE(panel, nullptr);
    BACSpineCtr* mine = BattleFiguresOf(*Player());
    BACSpineCtr* theirs = BattleFiguresOf(*Enemy(0));
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->GetFirstOne(), attacker);
    EXPECT_EQ(theirs->GetFirstOne(), target);
    EXPECT_EQ(attacker->transform()->parent(), Player()->transform());
    EXPECT_EQ(attacker->selfActor, Player());
    EXPECT_EQ(target->selfActor, Enemy(0));
    EXPECT_EQ(attacker->gameObject()->name(), "spineAnim_0");
    // Adopted where the run scene had them; the texts' point moved onto the figure, its picture hidden.
    EXPECT_NEAR(attacker->transform()->position().x, canvas->transform()->TransformPoint({-300, -150, 0}).x, 0.01f);
    EXPECT_NEAR(panel->FigurePoint(*Player())->position().x, attacker->transform()->position().x, 0.01f);
    EXPECT_FALSE(panel->FigurePoint(*Player())->gameObject()->GetComponent<Engine::Image>()->enabled());
    EXPECT_EQ(attacker->curState, kAnimStateStandby);
}

// An enemy's intents stand over its figure, where the figure's skill button stands, not over the slot the
// side was given: the run scene's figures stand elsewhere. A boss drawn larger keeps them over its head.
TEST_F(BattleFiguresTest, TheIntentStripStandsAtTheEnemyFiguresSkillPoint) {
    MapBattlingUICtr* panel = WithFigures();
    ASSERT_NE(panel, nullptr);
    AITopAttackInfoUICtr* strip = panel->IntentOf(*Enemy(0));
    ASSERT_NE(strip, nullptr);
    for (const float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        target->transform()->SetLocalScale({-scale, scale, 1.0f});
        strip->SetCtr(Enemy(0));
        const Engine::Vector3 want = target->transform()->TransformPoint(target->GetSkillPos(false));
        const Engine::Vector3 at = strip->transform()->position();
        EXPECT_NEAR(at.x, want.x, 0.01f);
        EXPECT_NEAR(at.y, want.y, 0.01f);
        EXPECT_NE(strip->transform()->parent(), panel->SkillPoint(*Enemy(0)));
    }
}

TEST_F(BattleFiguresTest, APlayedCardHitsOnTheAttacksFrameEventAndEndsWhenTheFigureIsBack) {
    // Seeded: an unseeded first hand may hold no damage card.
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(BattleSetup{}.seed));
    MapBattlingUICtr* panel = WithFigures();
    ASSERT_TRUE(StepUntil([] { return DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr); }));
    Run(0.6f);
    auto& mng = DreamBattleMng::Instance();
    CardPtr card = FirstDamageCard();
    ASSERT_NE(card, nullptr);
    const Engine::Vector3 stand = attacker->transform()->localPosition();
    // The enemy's bar shows the hit; the side's HP changed with the play itself.
    DisplayTopBar* bar = panel->BarOf(*Enemy(0));
    ASSERT_NE(bar, nullptr);
    const int hpBefore = bar->rightCurHp;
    const int attacksBefore = screen->attacks;
    mng.PlayCard(Player(), card, 0, true, true, true);
    EXPECT_EQ(screen->attacks, attacksBefore + 1);
    ASSERT_TRUE(screen->IsAttacking(*Player()));

    // The slide to 170 in front of the target at 2000 a second, then the attack's "hit" event.
    const float targetX = Player()->transform()->InverseTransformPoint(target->transform()->position()).x;
    const float slide = std::fabs(targetX - 170.0f - stand.x) / 2000.0f;
    const auto* anim = attacker->people->FindAnimation("attack");
    ASSERT_NE(anim, nullptr);
    ASSERT_FALSE(anim->events.empty());
    const float hitAt = slide + anim->events.front().time;
    Run(hitAt - 0.05f);
    EXPECT_EQ(bar->rightCurHp, hpBefore) << "no hit before the frame event";
    EXPECT_EQ(attacker->curState, eAnimState::Attack);
    EXPECT_NEAR(attacker->transform()->localPosition().x, targetX - 170.0f, 0.5f);
    Run(0.1f);
    EXPECT_EQ(bar->rightCurHp, Enemy(0)->GetCurHp()) << "the hit lands on the frame event";
    EXPECT_LT(bar->rightCurHp, hpBefore);
    EXPECT_EQ(target->curState, kAnimStateAttacked);
    EXPECT_TRUE(screen->IsAttacking(*Player()));

    // The rest of the attack, then the slide back: the play's end comes with the figure at its place.
    Run(anim->duration - anim->events.front().time + slide + 0.1f);
    EXPECT_FALSE(screen->IsAttacking(*Player()));
    EXPECT_NEAR(attacker->transform()->localPosition().x, stand.x, 0.01f);
}

TEST_F(BattleFiguresTest, TheSidesGaugesAndPhaseChangeShowOnTheirFirstFigure) {
    // The figures from their shipped template, which holds the gauges.
    QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(eABType::DreamAndGamePrefab)}, nullptr, nullptr);
    MapBattlingUICtr* panel = WithFigures();
    ASSERT_NE(panel, nullptr);
    BattleActorCtr& enemy = *Enemy(0);
    Engine::GameObject* charge = target->ChargeBg();
    ASSERT_NE(charge, nullptr);
    screen->ShowOrHideChargeUI(enemy, true);
    screen->ChangeChargeUIValue(enemy, 2, 5);
    EXPECT_TRUE(charge->activeSelf());
    EXPECT_EQ(charge->transform()->Find("ChargeText")->gameObject()->GetComponent<Engine::Text>()->text(), "2/5");
    if (AITopAttackInfoUICtr* strip = panel->IntentOf(enemy)) {
        EXPECT_EQ(charge->transform()->parent(), strip->transform()->parent()) << "under the enemy's intents";
    }
    screen->ShowOrHideChargeUI(enemy, false);
    EXPECT_FALSE(charge->activeSelf());
    Engine::Transform* fake = target->transform()->Find("FakeDeadBg");
    ASSERT_NE(fake, nullptr);
    screen->ShowOrHideFakeDeadUI(enemy, true);
    screen->UpdateFakeDeadUI(enemy, 3, 12);
    EXPECT_TRUE(fake->gameObject()->activeSelf());
    EXPECT_EQ(fake->Find("FakeDeadHpText")->gameObject()->GetComponent<Engine::Text>()->text(), "3/12");
    // A boss's phase change plays on its figure; one that does not roar buffs under the rage lock.
    Run(0.1f);
    screen->PlayChangeStateAnim(enemy, nullptr);
    EXPECT_EQ(target->curState, eAnimState::Buff);
    EXPECT_TRUE(target->_isBaoNu);
    Run(1.0f);
    EXPECT_FALSE(target->_isBaoNu);
}

TEST_F(BattleFiguresTest, ABattleOverBeforeTheFigureArrivesSendsItBackWithoutItsAttack) {
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(BattleSetup{}.seed));
    MapBattlingUICtr* panel = WithFigures();
    ASSERT_TRUE(StepUntil([] { return DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr); }));
    Run(0.6f);
    auto& mng = DreamBattleMng::Instance();
    CardPtr card = FirstDamageCard();
    ASSERT_NE(card, nullptr);
    const float stand = attacker->transform()->localPosition().x;
    DisplayTopBar* bar = panel->BarOf(*Enemy(0));
    ASSERT_NE(bar, nullptr);
    const int shown = bar->rightCurHp;
    mng.PlayCard(Player(), card, 0, true, true, true);
    Run(0.05f);
    ASSERT_GT(attacker->transform()->localPosition().x, stand) << "on its way";
    ASSERT_TRUE(mng.ChangeGameState(eBattleState::BattleResult, false));
    Run(0.4f);
    EXPECT_NE(attacker->curState, eAnimState::Attack);
    EXPECT_EQ(bar->rightCurHp, shown) << "no hit lands";
    EXPECT_NEAR(attacker->transform()->localPosition().x, stand, 0.01f);
    EXPECT_FALSE(screen->IsAttacking(*Player()));
}

TEST_F(BattleFiguresTest, AWholeBattleWithFiguresEndsAsOnTheHeadlessScreen) {
    BattleSetup setup;
    setup.seed = 5;
    setup.policy = BattleSetup::Policy::First;
    const BattleOutcome headless = BattleDriver::Run(setup);
    ASSERT_TRUE(headless.finished);

    Install(std::make_shared<FirstChoicePolicy>());
    screen->autoPlay = true;
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(setup.seed));
    auto& mng = DreamBattleMng::Instance();
    bool result = false;
    mng.stateObserver = [&](eBattleState s, const std::any&) { result = result || s == eBattleState::BattleResult; };
    WithFigures(setup);
    const double t0 = Engine::Time::timeAsDouble();
    BattleDriver::StepUntil([&] { return result; }, 3600.0);
    mng.stateObserver = nullptr;
    ASSERT_TRUE(result);
    EXPECT_EQ(Player()->GetCurHp(), headless.playerHp);
    EXPECT_EQ(mng.GetCurRound(), headless.rounds);
    // Every attack took its figure's time.
    EXPECT_GT(Engine::Time::timeAsDouble() - t0, headless.seconds + 1.0);
    // The killing blow's figure walks back after the result.
    Run(2.0f);
    EXPECT_FALSE(screen->IsAttacking(*Player()));
    EXPECT_NEAR(attacker->transform()->localPosition().x, attacker->standOldPos.x, 0.01f);
}

// A taunt on the side, as the taunt card gives it.
class TauntBuff : public Buff {
public:
    int GetBuffType() const override { return TplBuff::ChaoFengType; }
    int GetBuffId() const override { return 3600; }
};

class FigurePressTest : public BattleFiguresTest {
protected:
    MapBattlingUICtr* TwoEnemies() {
        attacker = Figure(3, "chenglingsu", -360.0f, true);
        target = Figure(1, "xuanci", 300.0f, false);
        second = Figure(2, "yangguo", 470.0f, false);
        BattleSetup setup;
        setup.enemies = 2;
        MapBattlingUICtr* panel = Start(setup, [this](BattleInitData& d) {
            d.SetLeftAnim({attacker});
            d.SetRightAnim(target);
            d.SetRightAnim(second);
        });
        BattleHooks().ShowInfo = [this](const std::string& t) { toasts.push_back(t); };
        StepUntil([] { return DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr); });
        return panel;
    }
    // A finger down (true) or up on the figure, as the pointer events reach it.
    static void Press(QSpinePeopleCtr* f, bool down) {
        Engine::PointerEventData e;
        auto* press = f->gameObject()->GetComponent<FigurePress>();
        ASSERT_NE(press, nullptr);
        if (down) press->OnPointerDown(e);
        else press->OnPointerUp(e);
    }
    static BattlingPeopleUICtr* Popup() {
        auto* p = Engine::FindObjectOfType<BattlingPeopleUICtr>();
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    }
    QSpinePeopleCtr* second = nullptr;
    std::vector<std::string> toasts;
};

TEST_F(FigurePressTest, HoldingAnEnemyShowsItsInfoAndTargetsItUnlessAnotherTaunts) {
    ASSERT_NE(TwoEnemies(), nullptr);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_EQ(mng.CtrSelect(), Enemy(0));
    Press(second, true);
    BattlingPeopleUICtr* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Anim.get(), second);
    EXPECT_EQ(popup->actor.get(), Enemy(1));
    EXPECT_FALSE(popup->isLeft);
    EXPECT_EQ(mng.CtrSelect(), Enemy(1));
    Press(second, false);
    EXPECT_EQ(Popup(), nullptr);

    // While the first enemy taunts, the second cannot be taken; the taunting one can.
    mng.SetCtrSelect(Enemy(0));
    Enemy(0)->AddBuffToHolder(std::make_shared<TauntBuff>(), nullptr, false);
    Press(second, true);
    Press(second, false);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "被" + Enemy(0)->Model()->Name + "嘲讽，无法切换目标");
    EXPECT_EQ(mng.CtrSelect(), Enemy(0));
    Press(target, true);
    Press(target, false);
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_EQ(mng.CtrSelect(), Enemy(0));
}

TEST_F(FigurePressTest, HoldingAHeroOfThePlayerWithoutSkillsOrSetsOpensNothingAndTargetsNothing) {
    ASSERT_NE(TwoEnemies(), nullptr);
    auto& mng = DreamBattleMng::Instance();
    EXPECT_EQ(attacker->GetSkills(), nullptr);
    Press(attacker, true);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(mng.CtrSelect(), Enemy(0));
    Press(attacker, false);
}

TEST_F(FigurePressTest, TheEnemyBoxHasOneLinePerKindOfIntentAndALaterOpeningHidesTheSurplus) {
    // Two damage cards of 6 and 9 make one line of 6; a charged one a line of its own.
    EXPECT_EQ(BattlingPeopleUICtr::IntentMap({{1, 6, 0}, {1, 9, 0}, {1, 7, 1}, {3, 0, 0}}),
              (std::vector<std::pair<int, int>>{{1, 6}, {1001, 7}, {3, 0}}));
    ASSERT_NE(TwoEnemies(), nullptr);
    Press(target, true);
    BattlingPeopleUICtr* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const float three = popup->InsAttackInfoShow({{1, 6}, {1001, 7}, {3, 0}});
    ASSERT_EQ(popup->shows.size(), 3u);
    EXPECT_GT(three, 0.0f);
    const float one = popup->InsAttackInfoShow({{1, 6}});
    EXPECT_EQ(popup->shows.size(), 3u) << "the lines are kept";
    EXPECT_TRUE(popup->shows[0]->gameObject()->activeSelf());
    EXPECT_FALSE(popup->shows[1]->gameObject()->activeSelf());
    EXPECT_FALSE(popup->shows[2]->gameObject()->activeSelf());
    EXPECT_LT(one, three);
    EXPECT_EQ(popup->InsAttackInfoShow({}), 0.0f) << "an empty hand: a box of only its margin";
    Press(target, false);
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

class FigureSkillButtonTest : public FigurePressTest {
protected:
    void SetUp() override {
        FigurePressTest::SetUp();
        // The figures from their shipped template, which holds the button and its badge.
        QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(eABType::DreamAndGamePrefab)}, nullptr, nullptr);
    }
};

TEST_F(FigureSkillButtonTest, TheBadgeTellsTheBattlesLeftAndAClickOutsideThePlayersTurnDoesNothing) {
    EXPECT_EQ(FigureSkillButton::CooldownToast(2), "2场战斗后冷却完成");
    EXPECT_EQ(FigureSkillButton::CooldownToast(0), "");
    attacker = Figure(3, "chenglingsu", -360.0f, true);
    target = Figure(1, "xuanci", 300.0f, false);
    Start(BattleSetup{}, [this](BattleInitData& d) {
        d.SetLeftAnim({attacker});
        d.SetRightAnim(target);
    });
    BattleHooks().ShowInfo = [this](const std::string& t) { toasts.push_back(t); };
    FigureSkillButton* button = SkillButtonOf(attacker);
    ASSERT_NE(button, nullptr);
    // The fixture's hero has no skill: no button, no badge; placed at battle start under the figure's
    // parent (so it neither turns nor scales with the figure), named by the figure's index.
    EXPECT_TRUE(button->_initSkill);
    EXPECT_FALSE(button->btnSkill->gameObject()->activeSelf());
    EXPECT_FALSE(button->imgSkillCd->activeSelf());
    EXPECT_EQ(button->btnSkill->transform()->parent(), attacker->transform()->parent());
    EXPECT_EQ(button->btnSkill->gameObject()->name(), "btnSkill0");

    auto skill = std::make_shared<SkillModel>(1, 1, 0);
    skill->SetCurCd(2);
    button->active = skill;
    button->SkillCDClick();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("2", 0), 0u);
    skill->SetCurCd(0);
    button->SkillCDClick();
    EXPECT_EQ(toasts.size(), 1u);

    // Before the player's turn a click changes nothing.
    ASSERT_FALSE(DreamBattleMng::Instance().IsGameState(eBattleState::LeftCtr));
    button->ShowOrHideSkill(true);
    button->BtnSkillClick();
    EXPECT_TRUE(button->btnSkill->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

class BattleIntroTest : public BattleScreenFixture {
protected:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        // The intro's skeleton, as the run scene's bundles hold it.
        QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(eABType::DreamSpine)}, nullptr, nullptr);
    }
    static std::vector<std::string> Shown(const StartAnimCtr& intro) {
        std::vector<std::string> out;
        for (const auto& t : intro.texValues) out.push_back(t ? t->text() : "?");
        return out;
    }
};

TEST_F(BattleIntroTest, TheNumbersPopToTheSidesValuesAndToWhatIsLeftAtTheSkeletonsEvent) {
    MapBattlingUICtr* panel = Start(BattleSetup{}, [](BattleInitData& d) {
        d.LeftActor->Atk = 10, d.LeftActor->Def = 4;
        (*d.RightActor)[0]->Atk = 6, (*d.RightActor)[0]->Def = 3;
    });
    ASSERT_NE(panel, nullptr);
    StartAnimCtr& intro = *panel->startAnim;
    ASSERT_NE(intro.spineCtr.get(), nullptr);
    const auto* anim = intro.spineCtr->Anim()->skeletonData()->FindAnimation("animation");
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->events.size(), 1u);
    const float event = anim->events[0].time;
    auto& mng = DreamBattleMng::Instance();

    // Each text changes at the peak of its pop, 0.15 s after the call.
    Run(0.1f);
    EXPECT_NEAR(intro.texValues[0]->transform()->localScale().x, 2.0f, 0.25f);
    Run(0.1f);
    EXPECT_EQ(Shown(intro), (std::vector<std::string>{"10", "4", "6", "3"}));
    // Every text stands on its bone.
    for (int i = 0; i < 4; ++i) {
        const Engine::Vector3 bone = intro.spineCtr->GetBonePos(StartAnimCtr::kBones[i]);
        const Engine::Vector2 at = intro.texValues[i]->gameObject()->rectTransform()->anchoredPosition();
        EXPECT_NEAR(at.x, bone.x, 0.01f) << i;
        EXPECT_NEAR(at.y, bone.y, 0.01f) << i;
    }
    Run(event - 0.2f + 0.1f);
    EXPECT_EQ(Shown(intro), (std::vector<std::string>{"10", "4", "6", "3"})) << "read at the peak, not at the event";
    Run(0.1f);
    EXPECT_EQ(Shown(intro), (std::vector<std::string>{"7", "0", "2", "0"}));
    EXPECT_TRUE(mng.IsGameState(eBattleState::InitBattle));
    // The battle goes on when the animation completes.
    Run(anim->duration - event - 0.2f + 0.1f);
    EXPECT_FALSE(intro.gameObject()->activeSelf());
    Step(2);
    EXPECT_FALSE(mng.IsGameState(eBattleState::InitBattle));
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

class FigureOverlayTest : public BattleScreenFixture {
protected:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(eABType::DreamSpine)}, nullptr, nullptr);
    }
    static QSpinePeopleCtr* Fighter(bool buffs) {
        auto h = std::make_shared<TplHero>();
        h->id = 1;
        h->model = "xuanci";
        return QSpineMng::Instance().GetPeopleAnimObj(h, h->GetModelName(), true, true, buffs);
    }
};

TEST_F(FigureOverlayTest, ABuffPlaysOnceOnItsOverlayAndAFigureWithoutOverlaysOnlySoundsIt) {
    QSpinePeopleCtr* f = Fighter(true);
    ASSERT_NE(f->buffCtr, nullptr);
    ASSERT_NE(f->podunCtr, nullptr);
    f->PlayBuff(eBuffType::huixue);
    EXPECT_TRUE(f->buffCtr->PlayingAnim("huixue"));
    EXPECT_FALSE(f->podunCtr->GetShowOrHide());
    f->PlayBuff(eBuffType::pojia);
    EXPECT_TRUE(f->podunCtr->PlayingAnim("pojia"));
    AdvanceSeconds(1.0f);
    EXPECT_FALSE(f->buffCtr->GetShowOrHide()) << "hidden once played";

    QSpinePeopleCtr* bare = Fighter(false);
    EXPECT_EQ(bare->buffCtr, nullptr);
    bare->PlayBuff(eBuffType::pojia);  // the sound only
}

TEST_F(FigureOverlayTest, TheSkillPointAndTheBuffOverlaysFollowTheFiguresScale) {
    QSpinePeopleCtr* f = Fighter(true);
    // Without the bone "ji": 30 above the figure's height, 100 lower for a text on a figure grown past 1.
    const float h = f->GetHeigth();
    EXPECT_EQ(f->GetSkillPos(false), (Engine::Vector3{-10.0f, h + 30.0f, 0.0f}));
    f->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    EXPECT_EQ(f->GetSkillPos(true), (Engine::Vector3{-10.0f, h + 30.0f - 100.0f, 0.0f}));
    EXPECT_EQ(f->GetSkillPos(false).y, h + 30.0f);

    Engine::Transform* buff = f->transform()->Find("Buff");
    ASSERT_NE(buff, nullptr);
    f->ChangePeopleScale(0.5f);
    EXPECT_FLOAT_EQ(buff->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(buff->localScale().y, 2.0f);
    f->ChangePeopleScale(1.2f);
    EXPECT_FLOAT_EQ(buff->localScale().x, 2.0f) << "a scale of 1 or more leaves the overlays as they were";
    EXPECT_FLOAT_EQ(f->transform()->localScale().y, 1.2f);
}

}  // namespace
}  // namespace Velmora::Test
