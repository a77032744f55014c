// What a fighter figure shows besides its skeletons: stun stars and the skill burst, hit flashes by weapon
// kind, the hit skeletons of an attack, a boss's phase change, the charge and fake-death gauges, and the
// pictures of projectiles in flight.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/QResourceMng.h"
#include "assets/QTexsCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/LeftBAC.h"
#include "battle/RightBAC.h"
#include "cards/DealPowerResultModel.h"
#include "engine/EngineComponents.h"
#include "engine/Figure.h"
#include "core/QTool.h"
#include "engine/ui/UI.h"
#include "core/JsonRecord.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/FigureAttacks.h"
#include "run/QSpineAvatar.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplNpc.h"
#include "templates/TplRunServices.h"
#include "templates/TplTool.h"

using namespace Velmora;

namespace {

using Frames = QSpinePeopleCtr::Frames;

// Sides whose model a test gives or takes.
struct TestLeft : LeftBAC {
    // Model is set directly on the side, so a test can compare the same side with and without one;
    // false drops it again.
    void GiveModel(bool on) { model = on ? std::make_shared<BattleActorModel>("p", eHeroFaction::ZhongLi, 1) : nullptr; }
};
struct TestRight : RightBAC {
    void GiveModel(bool on) { model = on ? std::make_shared<BattleActorModel>("e", eHeroFaction::ZhongLi, 1) : nullptr; }
};

// Fixture for the overlay tests. The two sides are made anew in SetUp, but managers reached
// through Instance() and the hooks from TplRunHooks() are shared, so a test that changes those
// puts them back itself.
class FigureOverlaysTest : public Test::EngineFixture {
protected:
    // The order matters: Fighter looks heroes up in the content templates, and the object tagged
    // uiParent has to stand before the first figure is built.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Velmora::Test::LoadContentTemplates());
        Engine::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        Engine::GameObject::CreateUI("UIParent")->SetTag("uiParent");
        // The figure template, the stars, the burst and rage frames and the projectiles, as the run
        // scene's bundles hold them.
        std::vector<std::string> bundles;
        for (eABType t : {eABType::DreamAndGamePrefab, eABType::UnlessLoginSpriteTexAnim, eABType::DreamSpriteAnim,
                          eABType::DreamAndGameSpriteBullet})
            bundles.push_back(QResourceMng::AbPath(t));
        QNormalAssetMng::Instance().LoadAssetBundles(bundles, nullptr, nullptr);
        DreamMapMng::Instance().ClearSceneInfo();  // frame lists cached by an earlier test
        left = Engine::GameObject::Create("ActorCtr_left")->AddComponent<TestLeft>();
        right = Engine::GameObject::Create("ActorCtr_right")->AddComponent<TestRight>();
    }
    // Builds a figure for a template hero and puts it into battle on the given side; a null side
    // leaves it out of battle. The hero id must have a template, because the hero is used right
    // after the check.
    static QSpinePeopleCtr* Fighter(int heroId, BattleActorCtr* side, float x = 0.0f) {
        auto hero = TplHero::GetTpl(heroId);
        EXPECT_NE(hero, nullptr) << heroId;
        // The fourth argument is the shader flag: with false the figure keeps its shadow hidden,
        // as the shadow test shows.
        QSpinePeopleCtr* f = QSpineMng::Instance().GetPeopleAnimObj(hero, hero->GetModelName(), true, true, true);
        f->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        // Taken after the figure is moved, so x becomes the standing place an attacker slides back
        // to.
        f->SetStandOldPos();
        if (side) f->BattlingStart(0, side);
        return f;
    }
    // Makes sprites that carry just a name and a 32 by 32 size. That is enough for Shown to tell
    // which frame of a list is up, without loading pictures.
    static Frames Named(std::initializer_list<const char*> names) {
        Frames out;
        for (const char* n : names) {
            auto s = std::make_shared<Engine::Sprite>();
            s->name = n;
            s->width = s->height = 32;
            out.push_back(s);
        }
        return out;
    }
    // Gives the name of the picture on display, or an empty string when the animator, its image or
    // the sprite is missing or the image is disabled. It does not look at whether the object is
    // active, so tests check activeSelf separately where that matters.
    static std::string Shown(QTexsCtr* ctr) {
        Engine::Image* img = ctr ? ctr->imgInfo.get() : nullptr;
        return img && img->enabled() && img->sprite() ? img->sprite()->name : "";
    }
    TestLeft* left = nullptr;
    TestRight* right = nullptr;
};

TEST_F(FigureOverlaysTest, StunStarsFollowTheOneShotAndGoWithTheStun) {
    QSpinePeopleCtr* f = Fighter(3, left);
    ASSERT_TRUE(f->texBtnAnimCtr);
    EXPECT_FALSE(f->texBtnAnimCtr->gameObject()->activeSelf()) << "hidden until it shows something";
    Step(1);
    // The stun is asked for first and the hit played over it in the same frame. The hit runs as a
    // one-shot, and only when it ends does the figure fall into the stun state and show the stars.
    f->PlayeStunAnim();
    f->PlayAnim(kAnimStateAttacked);
    EXPECT_EQ(Shown(f->texBtnAnimCtr.get()), "") << "the stars wait for the hit to end";
    AdvanceSeconds(0.5f);
    EXPECT_EQ(f->curState, kAnimStateStun);
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves open
    // which frame of the turning stars is up.
    EXPECT_EQ(Shown(f->texBtnAnimCtr.get()).rfind("xuanyun_", 0), 0u) << Shown(f->texBtnAnimCtr.get());
    const std::string first = Shown(f->texBtnAnimCtr.get());
    AdvanceSeconds(0.2f);
    EXPECT_NE(Shown(f->texBtnAnimCtr.get()), first) << "the stars turn";
    // This way out returns the figure to standby as well as hiding the stars; StopStunAnim2
    // further down hides the stars and leaves curState at stun.
    f->StopStunAnim();
    EXPECT_FALSE(f->isStunAnim());
    EXPECT_FALSE(f->texBtnAnimCtr->gameObject()->activeSelf());
    EXPECT_EQ(f->curState, kAnimStateStandby);

    // The other way out keeps the animation; a death hides the stars too.
    f->PlayeStunAnim();
    Step(1);
    f->PlayAnim(kAnimStateAttacked);
    AdvanceSeconds(0.5f);
    ASSERT_EQ(f->curState, kAnimStateStun);
    f->StopStunAnim2();
    EXPECT_EQ(f->curState, kAnimStateStun);
    EXPECT_FALSE(f->texBtnAnimCtr->gameObject()->activeSelf());
    // The same animator that showed the stars now plays a given frame list; the last argument, 2,
    // comes back as its local scale.
    f->PlaySprAnim(Named({"a", "b"}), true, 0.05f, 2);
    EXPECT_EQ(Shown(f->texBtnAnimCtr.get()), "a");
    EXPECT_FLOAT_EQ(f->texBtnAnimCtr->transform()->localScale().x, 2.0f) << "a fixed scale";
    Step(1);
    // The frames are still up when the death comes, so it is the Dead state itself that has to
    // hide the animator.
    f->PlayAnim(eAnimState::Dead);
    EXPECT_FALSE(f->texBtnAnimCtr->gameObject()->activeSelf());
}

TEST_F(FigureOverlaysTest, HitFlashesByWeaponKindWithTheirSubstitutes) {
    QSpinePeopleCtr* f = Fighter(1, right);
    ASSERT_TRUE(f->texDamagedCtr) << "figures built to be hit get the flash animator";
    EXPECT_EQ(f->texDamagedCtr->gameObject()->name(), "effectImg");
    // The negative x mirrors the flash picture while y keeps it upright, both at twice the size.
    EXPECT_EQ(f->texDamagedCtr->transform()->localScale(), (Engine::Vector3{-2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(f->GetMiddlePos(), f->texDamagedCtr->transform()->position()) << "projectiles fly to the flash";
    // Frames are given for four kinds only, so that the other kinds in the table below have to
    // find a substitute or show nothing.
    f->SetAttackedEffect({{eHeroSubFaction::DaoJian, Named({"blade1", "blade2"})},
                          {eHeroSubFaction::Bing, Named({"arms1"})},
                          {eHeroSubFaction::QuanZang, Named({"fist1"})},
                          {eHeroSubFaction::Du, Named({"poison1"})}});
    // None falls back to the DaoJian frames, ZhenQi to Bing and GunBang to QuanZang. Du has frames
    // of its own, and Huo has neither frames nor a substitute, so nothing is shown.
    const struct {
        eHeroSubFaction kind;
        const char* shown;
    } cases[] = {{eHeroSubFaction::None, "blade1"}, {eHeroSubFaction::ZhenQi, "arms1"},
                 {eHeroSubFaction::GunBang, "fist1"}, {eHeroSubFaction::Du, "poison1"}, {eHeroSubFaction::Huo, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Clears the flash of the previous case, so that a picture seen afterwards comes from this
        // kind. The frame lists set above survive it.
        f->BattlingEnd();
        EXPECT_EQ(Shown(f->texDamagedCtr.get()), "");
        f->PlayAttackedEffect(c.kind);
        EXPECT_EQ(Shown(f->texDamagedCtr.get()), c.shown);
    }
    // Played once, then hidden; the animator stays for the next hit.
    f->PlayAttackedEffect(eHeroSubFaction::DaoJian);
    AdvanceSeconds(0.3f);
    EXPECT_EQ(Shown(f->texDamagedCtr.get()), "");
    ASSERT_TRUE(f->texDamagedCtr);
}

TEST_F(FigureOverlaysTest, HitSkeletonsAreBuiltOncePerKindAndEveryLookupTakesAUse) {
    QSpinePeopleCtr* boss = Fighter(9001, right);
    ASSERT_NE(boss->peopleCtr, nullptr);
    auto bundle = QSpineMng::Instance().GetAB("heros/tongren");
    ASSERT_TRUE(bundle);
    // Read after the figure is built, so that uses taken while building do not count and the
    // difference comes from the lookups alone.
    const int uses = bundle->useCount;
    // The first flag asks for the skill's hit skeleton, the second for the super attack's; with
    // both false the plain attack's row is read.
    QSpineNormalCtr* super = boss->GetOtherHit(false, true);
    ASSERT_NE(super, nullptr) << "the boss's super attack row names tongren_hit";
    EXPECT_EQ(super->transform()->parent()->gameObject()->name(), "otherNormalHit");
    EXPECT_FALSE(super->GetShowOrHide());
    EXPECT_EQ(boss->GetOtherHit(false, true), super) << "built once, given the data again";
    EXPECT_EQ(boss->GetOtherHit(false, false), nullptr) << "its plain attack row names no hit skeleton";
    // Three calls, three uses: the first that built the skeleton, the second that returned the
    // same one, and the third that found none. A release that counts built skeletons instead of
    // calls would not balance.
    EXPECT_EQ(bundle->useCount, uses + 3);
    // A hero without hit skeletons still takes its use.
    QSpinePeopleCtr* plain = Fighter(1, left);
    auto own = QSpineMng::Instance().GetAB("heros/xuanci");
    ASSERT_TRUE(own);
    const int before = own->useCount;
    EXPECT_EQ(plain->GetOtherHit(false, false), nullptr);
    EXPECT_EQ(own->useCount, before + 1);
}

// A model row is read only under a name the boss's figure asks for in some phase; the skill's row
// carries the hit skeleton the skill plays.
TEST_F(FigureOverlaysTest, EveryBossModelRowIsANameItsFigureAsksFor) {
    const auto rows = TplTool::GetTpls<TplNpcModel>(eTplType::NpcModel);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // Collects the names TranInfo gives for each state in phases 1 to 3. The name depends on
        // the side's currentPart, so one phase alone would miss rows that belong to another.
        std::set<std::string> asked;
        for (int part = 1; part <= 3; ++part) {
            right->currentPart = part;
            // The upper bound is included, so None is asked for too.
            for (int s = 0; s <= static_cast<int>(eAnimState::None); ++s)
                asked.insert(QSpinePeopleCtr::TranInfo(static_cast<eAnimState>(s), row->heroId, right));
        }
        EXPECT_TRUE(asked.count(row->actionName)) << row->id << " " << row->actionName;
    }
    // With the client's figure providers the boss's skill finds its row and the hit skeleton it names.
    const auto saved = TplRunHooks().TranInfo;
    InstallFigureProviders();
    right->currentPart = 1;
    QSpinePeopleCtr* boss = Fighter(9001, right);
    EXPECT_NE(boss->GetOtherHit(true, false), nullptr) << "the boss's skill row names tongren_hit";
    EXPECT_EQ(TplHeroAttack::GetRange(*boss->tpl, false, true, right), 2);
    TplRunHooks().TranInfo = saved;
}

TEST_F(FigureOverlaysTest, ASuperAttackWithAHitSkeletonPlaysItOnTheTargetAndFlashesNothing) {
    right->currentPart = 1;
    QSpinePeopleCtr* boss = Fighter(9001, right, 0.0f);
    QSpinePeopleCtr* target = Fighter(1, left, -300.0f);
    // The target's side gets a model because a side without one shows no flash at all, as the next
    // test has it. With the model, the missing flash can be put down to the hit skeleton.
    left->GiveModel(true);
    // The attack holds only a pointer to this local result, so the attack has to run to its end
    // before the test returns.
    DealPowerResultModel result(nullptr);
    result.attacker = right;
    result.other = left;
    result.state = eAnimState::Attack;
    int hits = 0, ends = 0;
    ActorAttackInfo info;
    info.result = &result;
    info.SetSuperAtk(true);
    info.hit = [&](DealPowerResultModel*, int, int) { ++hits; };
    info.finish = [&](DealPowerResultModel*) { ++ends; };
    PlayFigureAttack(boss, info);
    AdvanceSeconds(0.1f);
    // Fetched while the attack runs: the sequence component is removed from the figure when the
    // attack is over, so the pointer is not used after the long wait below.
    auto* seq = boss->gameObject()->GetComponent<ActorAttackAnimCtr>();
    ASSERT_NE(seq, nullptr);
    // Steps frame by frame and stops as soon as the hit skeleton appears, so its animation and
    // place are read at the start; after 60 frames the assert below reports it missing.
    for (int i = 0; i < 60 && !seq->otherHitEffect; ++i) Step(1);  // after the slide to the target
    ASSERT_TRUE(seq->otherHitEffect) << "the super attack's hit skeleton";
    EXPECT_TRUE(seq->otherHitEffect->PlayingAnim("hit"));
    const Engine::Vector3 at = seq->otherHitEffect->GetSpinePos(true), middle = target->GetMiddlePos();
    EXPECT_NEAR(at.x, middle.x, 0.01f);
    EXPECT_NEAR(at.y, middle.y, 0.01f);
    AdvanceSeconds(3.0f);
    // A super attack may land several hits, so at least one is asked for, while the end must be
    // told exactly once.
    EXPECT_GE(hits, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Shown(target->texDamagedCtr.get()), "") << "the attacker brought its own hit";
    left->GiveModel(false);
}

TEST_F(FigureOverlaysTest, AHitWithoutAHitSkeletonFlashesOnASideWithAModel) {
    QSpinePeopleCtr* attacker = Fighter(1, left, 0.0f);
    QSpinePeopleCtr* target = Fighter(3, right, 200.0f);
    // Only fist frames are given, so a flash can appear only if the attack passes on hero 1's own
    // hit kind.
    target->SetAttackedEffect({{eHeroSubFaction::QuanZang, Named({"fist1", "fist2"})}});
    DealPowerResultModel result(nullptr);
    result.attacker = left;
    result.other = right;
    result.state = eAnimState::Attack;
    // The same two figures fight twice, first against a side without a model and then with one, so
    // the model is the only thing that differs.
    for (const bool withModel : {false, true}) {
        SCOPED_TRACE(withModel);
        right->GiveModel(withModel);
        // Wipes a flash left from the round before; the frames set above stay usable.
        target->BattlingEnd();
        std::string flashed;
        ActorAttackInfo info;
        info.result = &result;
        // The string serves as a flag: the callback marks that the hit has landed, which ends the
        // stepping loop.
        info.hit = [&](DealPowerResultModel*, int, int) { flashed = "pending"; };
        PlayFigureAttack(attacker, info);
        for (int i = 0; i < 120 && flashed != "pending"; ++i) Step(1);
        ASSERT_EQ(flashed, "pending");
        // The picture is read one frame after the hit was reported, while the flash is still up.
        Step(1);
        // Hero 1 hits with fists (its hit kind 2).
        EXPECT_EQ(Shown(target->texDamagedCtr.get()), withModel ? "fist1" : "");
        // Lets the attack finish before the next round. The callback holds a reference to flashed,
        // which lives only as long as this round, and the attacker must be free for a new sequence
        // instead of queueing on the old one.
        AdvanceSeconds(2.0f);
    }
    right->GiveModel(false);
}

TEST_F(FigureOverlaysTest, ARoaringBossLocksItsRequestsUntilThePhaseChangeEnds) {
    QSpinePeopleCtr* boss = Fighter(9001, right);
    Step(1);
    int actions = 0;
    // The roar takes the figure at once and sets _isBaoNu, which is the lock. The action passed
    // here runs once, when the roar is over and the lock is released.
    boss->PlayChangeStateAnim([&] { ++actions; });
    EXPECT_EQ(boss->curState, kAnimStateRoar);
    EXPECT_TRUE(boss->_isBaoNu);
    ASSERT_TRUE(boss->ctrChangeState);
    EXPECT_EQ(boss->ctrChangeState->gameObject()->name(), "changeStateTra");
    EXPECT_EQ(Shown(boss->ctrChangeState.get()).rfind("nuqi_", 0), 0u) << "the rage frames play over it";
    EXPECT_FLOAT_EQ(boss->ctrChangeState->transform()->localScale().x, 2.0f);
    // Nothing but a death gets through the lock; a refused request still ends for its caller.
    Step(1);
    int refused = 0;
    // The third argument is the end callback. It is called at once on refusal, so a caller waiting
    // for the animation to end does not hang, and curState stays at roar.
    boss->PlayAnim(eAnimState::Attack, nullptr, [&] { ++refused; });
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(boss->curState, kAnimStateRoar);
    AdvanceSeconds(1.7f);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(boss->_isBaoNu);
    EXPECT_EQ(boss->curState, kAnimStateStandby);

    // A fallen boss changes nothing.
    right->isDead = true;
    // With the side dead the action is not run either, so the count stays at 1 even after a longer
    // wait than the roar took.
    boss->PlayChangeStateAnim([&] { ++actions; });
    AdvanceSeconds(2.0f);
    EXPECT_EQ(actions, 1);
    right->isDead = false;
}

TEST_F(FigureOverlaysTest, ABossThatDoesNotRoarBuffsAndLeavesTheActionToItsSide) {
    // A hand-built hero with the model tongren but its own id, which has to go to GetPeopleAnimObj
    // directly because Fighter takes template ids.
    auto hero = std::make_shared<TplHero>();
    hero->id = 9002;
    hero->model = "tongren";
    QSpinePeopleCtr* boss = QSpineMng::Instance().GetPeopleAnimObj(hero, hero->GetModelName(), true, true, true);
    boss->BattlingStart(0, right);
    Step(1);
    int actions = 0;
    boss->PlayChangeStateAnim([&] { ++actions; });
    EXPECT_EQ(boss->curState, eAnimState::Buff);
    EXPECT_TRUE(boss->_isBaoNu);
    AdvanceSeconds(1.0f);
    EXPECT_FALSE(boss->_isBaoNu);
    // The lock opens as it does after a roar, but the callback given to PlayChangeStateAnim is not
    // run by the figure. Code that counts on it for such a boss would wait in vain.
    EXPECT_EQ(actions, 0);
}

TEST_F(FigureOverlaysTest, TheGaugesShowWhatTheSideWrites) {
    QSpinePeopleCtr* f = Fighter(3, right);
    Engine::GameObject* charge = f->ChargeBg();
    ASSERT_NE(charge, nullptr);
    EXPECT_FALSE(charge->activeSelf());
    f->ShowOrHideChargeUI(true);
    f->ChangeChargeUIValue(3, 4);
    EXPECT_TRUE(charge->activeSelf());
    // A missing child or image gives -1, which cannot be mistaken for an empty bar's 0.
    auto fill = [](Engine::Transform* t, const char* name) {
        Engine::Transform* c = t->Find(name);
        auto* img = c ? c->gameObject()->GetComponent<Engine::Image>() : nullptr;
        return img ? img->fillAmount() : -1.0f;
    };
    auto text = [](Engine::Transform* t, const char* name) {
        Engine::Transform* c = t->Find(name);
        auto* tx = c ? c->gameObject()->GetComponent<Engine::Text>() : nullptr;
        return tx ? tx->text() : std::string("<none>");
    };
    // The value is current over maximum: 3 of 4 fills 0.75, and the text shows the two numbers as
    // given.
    EXPECT_FLOAT_EQ(fill(charge->transform(), "ChargeImg"), 0.75f);
    EXPECT_EQ(text(charge->transform(), "ChargeText"), "3/4");
    // Moved elsewhere, the bar is still the figure's.
    charge->transform()->SetParent(QTool::GetUIParent(), true);
    f->ChangeChargeUIValue(1, 4);
    EXPECT_FLOAT_EQ(fill(charge->transform(), "ChargeImg"), 0.25f);
    f->ShowOrHideChargeUI(false);
    EXPECT_FALSE(charge->activeSelf());

    Engine::Transform* fake = f->transform()->Find("FakeDeadBg");
    ASSERT_NE(fake, nullptr);
    f->ShowOrHideFakeDeadUI(true);
    f->UpdateFakeDeadUI(50, 200);
    EXPECT_TRUE(fake->gameObject()->activeSelf());
    // Both bars take the same share, 50 / 200 = 0.25.
    EXPECT_FLOAT_EQ(fill(fake, "FakeDeadHp"), 0.25f);
    EXPECT_FLOAT_EQ(fill(fake, "FakeDeadHp2"), 0.25f);
    EXPECT_EQ(text(fake, "FakeDeadHpText"), "50/200");
    f->UpdateFakeDeadUI(0, 0);  // no max HP: an empty bar, not a division by zero
    EXPECT_FLOAT_EQ(fill(fake, "FakeDeadHp"), 0.0f);
}

TEST_F(FigureOverlaysTest, ProjectilesShowTheirStillPictureOrPlayTheirFrames) {
    struct Case {
        int bulletType;
        const char* name;
        std::vector<std::string> seen;  // pictures during the flight
    };
    // The first case is a still picture shown under its own name; the second plays the numbered
    // frames du1 and du2; the third expects no picture, and its hit has to arrive all the same.
    const Case cases[] = {{1, "zhang", {"zhang"}}, {2, "du", {"du1", "du2"}}, {2, "", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto archer = std::make_shared<TplHero>();
        archer->id = 77;
        archer->model = "chenglingsu";
        // The range equals the distance to the target placed at 1000, so the attacker stays where
        // it is and the hit travels by projectile.
        archer->range = 1000;
        archer->bulletType1 = c.bulletType;
        archer->bullet1 = c.name;
        QSpinePeopleCtr* a = QSpineMng::Instance().GetPeopleAnimObj(archer, archer->GetModelName(), true, true, true);
        a->BattlingStart(0, left);
        QSpinePeopleCtr* t = Fighter(1, right, 1000.0f);
        DealPowerResultModel result(nullptr);
        result.attacker = left;
        result.other = right;
        result.state = eAnimState::Attack;
        int hits = 0;
        ActorAttackInfo info;
        info.result = &result;
        info.hit = [&](DealPowerResultModel*, int, int) { ++hits; };
        PlayFigureAttack(a, info);
        std::vector<std::string> seen;
        // Watches the flight frame by frame until the hit lands; the limit of 200 steps keeps a
        // lost projectile from looping forever.
        for (int i = 0; i < 200 && hits == 0; ++i) {
            Step(1);
            for (BulletCtr* b : Engine::FindObjectsOfType<BulletCtr>()) {
                Engine::Image* img = b->imgInfo.get();
                // Only visible pictures count, and a name is noted only when it differs from the
                // last one: du1, du1, du2 is kept as du1, du2.
                if (b->gameObject()->activeInHierarchy() && img && img->enabled() && img->sprite() &&
                    (seen.empty() || seen.back() != img->sprite()->name))
                    seen.push_back(img->sprite()->name);
            }
        }
        EXPECT_EQ(hits, 1) << "an invisible projectile still delivers";
        ASSERT_GE(seen.size(), c.seen.size());
        // Frames may repeat during a long flight, so only the beginning of the list is compared,
        // cut to the expected length.
        seen.resize(c.seen.size());
        EXPECT_EQ(seen, c.seen);
        // The attack runs out before result and info go out of scope, and both figures are ended
        // so that the next case starts with its own pair.
        AdvanceSeconds(2.0f);
        a->End();
        t->End();
        Step(1);
    }
}

TEST_F(FigureOverlaysTest, TheShadowShowsOnShadedFiguresAndFollowsTheBodysBone) {
    auto hero = TplHero::GetTpl(3);
    // Built without Fighter, which always passes the shader flag as true. The shadow object exists
    // in both cases; the flag decides whether it is active.
    QSpinePeopleCtr* plain = QSpineMng::Instance().GetPeopleAnimObj(hero, hero->GetModelName(), true, false, true);
    ASSERT_TRUE(plain->imgShader);
    EXPECT_FALSE(plain->imgShader->activeSelf()) << "built without the shader flag";
    QSpinePeopleCtr* f = Fighter(3, left);
    ASSERT_TRUE(f->imgShader);
    EXPECT_TRUE(f->imgShader->activeSelf());
    // A body with a bone "bone" to the side: the shadow stands under it.
    f->people = Engine::SkeletonData::Parse(R"({"bones": [{"name": "root"}, {"name": "bone", "parent": "root", "x": 30}],
        "animations": [{"name": "standby", "duration": 1.0}]})", "shadowed_SkeletonData");
    ASSERT_TRUE(f->people);
    // The new skeleton data takes effect only when the skeletons are rebuilt, and the frames
    // stepped after that let the shadow catch up with the bone.
    f->BuildSkeletons();
    Step(2);
    const float x = f->peopleCtr->GetBonePos("bone").x;
    // Makes the comparison below mean something: with a bone at 0, a shadow that never moved would
    // pass too.
    EXPECT_NE(x, 0.0f);
    EXPECT_FLOAT_EQ(f->imgShader->transform()->localPosition().x, x);
}

TEST_F(FigureOverlaysTest, ThePlayersHeroWearsItsMainAvatarBesideItsFigure) {
    // Hero 1 wears avatar 1 (body 305, face "mj_2"): mask skeleton hun3, face l3_2, crest 305_c.
    auto player = std::make_shared<JsonPlayerModel>();
    // Hero 1 lists avatar 7, and the record with Id 7 points back to hero 1. Hero 3 is owned
    // without an avatar and hero 9001 is not owned; both are used at the end of the test.
    ASSERT_TRUE(Json::ReadRecordText(R"({"Id":"p1","Heroes":{"1":{"Tid":1,"Star":1,"Avatars":[7]},"3":{"Tid":3,"Star":1}},
        "Avatars":[{"Id":7,"Tid":1,"Num":1,"HeroId":1}]})",
                                     *player));
    // The player must be set before the figure is built, as the avatar is already on the figure
    // when Fighter returns.
    GamePlayerMng::Instance().Init(player);
    QSpinePeopleCtr* f = Fighter(1, left);
    ASSERT_EQ(f->list_avatar.size(), 1u);
    QSpineAvatarCtr* part = f->list_avatar.front().get();
    ASSERT_TRUE(part);
    ASSERT_TRUE(part->spineSkeleton) << "the mask skeleton of body type 3";
    Engine::Skeleton& sk = part->spineSkeleton->skeleton();
    // Names the picture put into a slot, or <own> when the slot has no replaced region, so a
    // failed swap shows up as a readable mismatch.
    auto picture = [&](const char* slot) {
        const auto* r = sk.GetAttachmentRegion(slot);
        return r && r->region ? r->region->name : std::string("<own>");
    };
    EXPECT_EQ(picture("l"), "l3_2");
    EXPECT_EQ(picture("c"), "305_c");
    const Engine::Vector3 skill = f->GetSkillPos(false);
    // The part sits at a fixed offset from the figure's skill point, 120 to the left and 50 below.
    EXPECT_EQ(part->transform()->localPosition(), (Engine::Vector3{skill.x - 120.0f, skill.y - 50.0f, 1.0f}));
    EXPECT_EQ(QSpineAvatarPanel::Instance().list.back().get(), part);
    // The avatar follows its anchor and turns with the figure.
    f->transform()->SetLocalPosition({200.0f, 40.0f, 0.0f});
    f->SetDir(true);
    // The mask skeleton is compared with its anchor in world space after a frame has run, which is
    // when it takes over the figure's new place and direction.
    Step(1);
    const Engine::Vector3 anchor = part->transform()->position();
    EXPECT_NEAR(part->spineSkeleton->transform()->position().x, anchor.x, 0.01f);
    EXPECT_NEAR(part->spineSkeleton->transform()->position().y, anchor.y, 0.01f);
    // Facing is carried by the sign of the x scale: negative after SetDir(true), positive again
    // after SetDir(false).
    EXPECT_LT(part->spineSkeleton->transform()->localScale().x, 0.0f);
    f->SetDir(false);
    Step(1);
    EXPECT_GT(part->spineSkeleton->transform()->localScale().x, 0.0f);
    f->ChangePeopleScale(0.5f);
    // The size is read from y, because x also carries the facing.
    EXPECT_FLOAT_EQ(part->spineSkeleton->transform()->localScale().y, 12.5f);
    // Only the face changes to the anonymous picture; the crest stays.
    part->changeToAnonymous();
    EXPECT_EQ(picture("l"), "l3_0");
    EXPECT_EQ(picture("c"), "305_c");
    // Drops the mask skeleton but leaves the part itself, so part can still be read here.
    f->cleanAvatar();
    EXPECT_FALSE(part->spineSkeleton);

    // A hero without an avatar, and one the player does not own, show none.
    EXPECT_FALSE(Fighter(3, left)->list_avatar.front()->spineSkeleton);
    EXPECT_FALSE(Fighter(9001, right)->list_avatar.front()->spineSkeleton);
    // The player manager outlives the test, so an empty player replaces this one and later figures
    // of hero 1 do not wear the avatar.
    GamePlayerMng::Instance().Init(std::make_shared<JsonPlayerModel>());
}

}  // namespace
