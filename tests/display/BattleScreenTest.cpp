// The battle panel: its children, the same battle as on the headless screen, the intro, the speed rule,
// the challenge caption, the readouts, the HP bars and the hand-off of a shown 0 to the battle, and the
// enemy bars.
#include "BattleScreenKit.h"

#include <functional>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "battle/BattleActorModel.h"
#include "core/QGameSetupSingleton.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/BattleBars.h"
#include "battle/BattleDriver.h"
#include "templates/TplTool.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "run/BACSpineCtr.h"
#include "display/BattleFigures.h"
#include "display/EnemyIntents.h"
#include "engine/ui/RichText.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "player/PlayerServices.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"

namespace Velmora::Test {
namespace {

// Checks the panel against the battle's own state: many tests enter a battle through the fixture,
// change a side or call a panel method, step some frames and then read texts, fills or positions.
// The shown HP lives on the panel and its bars while the real HP lives on the side, so where a
// side is meant to fall the test sets the real HP to 0 first and then runs the shown HP down. The
// HP animation tests need no battle and work on two bare images. The battle manager and the hooks
// are shared state, so a test that plays several battles by hand ends each one and steps a frame
// before the next.
class BattlePanelTest : public BattleScreenFixture {};

// The same battle as BattleDriver::Run plays it, on the panel instead of the headless screen.
BattleOutcome RunOnPanel(const BattleSetup& setup, Engine::Transform* parent, double* seconds) {
    BattleOutcome out;
    InstallBattleRules();
    // The random source must be in place before the battle input is made and entered, since the
    // caller compares this run line by line with a headless one from the same seed.
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(setup.seed));
    auto screen = InstallBattleScreen(std::make_shared<RandomChoicePolicy>(setup.seed ^ 0x9E3779B9u));
    Engine::Ref<Engine::Transform> root(parent);
    screen->panelParent = [root] { return root.get(); };
    auto& mng = DreamBattleMng::Instance();
    mng.Init();
    const double t0 = Engine::Time::timeAsDouble();
    BattleRecorder recorder{&out, t0, false, 0.0, nullptr};
    // References into the recorder, not copies: the step condition below has to see the values
    // change while the battle runs.
    const bool& result = recorder.result;
    const double& resultAt = recorder.resultAt;
    // Passed by reference because a std::function would otherwise store its own copy; the local
    // recorder would then never learn of the result and the stepping would go on to its time
    // limit.
    mng.stateObserver = std::ref(recorder);
    auto data = BattleDriver::MakeInput(setup);
    // Copies the list of shared pointers, so the enemies' models can still be read for their HP
    // after the battle, whatever has become of the sides by then.
    std::vector<BattleActorModelPtr> enemies = *data->RightActor;
    mng.ChangeGameState(eBattleState::InitBattle, data);
    // Plays on for one game second after the result. The 1e-6 absorbs rounding in the summed frame
    // times, which could otherwise cost one more frame. A battle without a result stops at the
    // setup's limit and comes back with finished false.
    BattleDriver::StepUntil([&] { return result && Engine::Time::timeAsDouble() >= resultAt + 1.0 - 1e-6; },
                            setup.maxSeconds);
    out.rounds = mng.GetCurRound();
    // The rounds and the HP are read before the battle is left below; a missing player side leaves
    // the outcome's HP at its default.
    if (BattleActorCtr* left = mng.Left()) out.playerHp = left->GetCurHp();
    for (const auto& e : enemies) out.enemyHp.push_back(e->CurHp);
    out.finished = result;
    if (result) mng.ChangeGameState(eBattleState::ExitBattle, true);
    Engine::Loop::Step(0.0f);
    *seconds = Engine::Time::timeAsDouble() - t0;
    // The observer still refers to the local recorder, so it has to be cleared before this
    // function returns.
    mng.stateObserver = nullptr;
    // The screen and the view are installed globally and the screen hangs its panel under the
    // caller's parent, so both are taken out again before the next run.
    SetBattleScreen(nullptr);
    SetBattleView(nullptr);
    return out;
}

// Initialises the panel twice: once from the template as shipped, then from a copy of its JSON
// with one child cut out, to show that a gap is reported by name and does not stop the
// initialisation.
TEST_F(BattlePanelTest, TheShippedTemplateHasEveryChildAndAMissingOneIsReported) {
    Install();
    MapBattlingUICtr* panel = screen->Panel();
    ASSERT_NE(panel, nullptr);
    // The message calls front() on the list, which is fine here because gtest evaluates it only
    // when the assertion fails, that is when the list has an entry.
    ASSERT_TRUE(panel->missingChildren.empty()) << panel->missingChildren.front();
    EXPECT_EQ(panel->list_top.size(), 3u);
    EXPECT_EQ(panel->texEscape->text(), "逃跑");
    EXPECT_EQ(panel->endText->text(), "结束回合");

    // The same template without the second speed button.
    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/bundles/dream/prefab/MapBattlingUICtr.json");
    nlohmann::json tree = nlohmann::json::parse(in);
    auto& kids = tree["children"];
    for (auto it = kids.begin(); it != kids.end(); ++it)
        if ((*it)["name"] == "BtnSpeed2") {
            // Erasing invalidates the loop's iterator, so the loop must end right here.
            kids.erase(it);
            break;
        }
    Engine::GameObject* go = Engine::Instantiate(Engine::ObjectTemplate::Parse(tree.dump(), "broken"), canvas->transform());
    auto* broken = go->GetComponent<MapBattlingUICtr>();
    broken->Init();
    // Exactly one entry: the children looked up after the missing button are still found.
    ASSERT_EQ(broken->missingChildren.size(), 1u);
    EXPECT_EQ(broken->missingChildren[0], "BtnSpeed2");
    EXPECT_TRUE(log.Contains("BtnSpeed2"));
}

// Plays each setup twice and compares the full logs, so the panel may neither draw an extra random
// number nor reorder a step of the battle. A panel animation that used the battle's random source
// would show up here as a different log.
TEST_F(BattlePanelTest, TheSameSeededBattleEndsAlikeOnTheHeadlessScreenAndOnThePanel) {
    for (int enemies = 1; enemies <= 3; ++enemies) {
        BattleSetup setup;
        setup.enemies = enemies;
        // Seeds 12, 13 and 14 for one, two and three enemies, so each size plays a battle of its
        // own.
        setup.seed = 11u + static_cast<uint32_t>(enemies);
        const BattleOutcome headless = BattleDriver::Run(setup);
        double panelSeconds = 0.0;
        const BattleOutcome panel = RunOnPanel(setup, canvas->transform(), &panelSeconds);
        ASSERT_TRUE(headless.finished);
        // The panel's run ends at a time limit if it hangs; the start of its log then tells where.
        ASSERT_TRUE(panel.finished) << panel.LogText().substr(0, 400);
        EXPECT_EQ(panel.LogText(), headless.LogText()) << enemies << " enemies";
        EXPECT_EQ(panel.playerWon, headless.playerWon);
        EXPECT_EQ(panel.rounds, headless.rounds);
        EXPECT_EQ(panel.playerHp, headless.playerHp);
        EXPECT_EQ(panel.enemyHp, headless.enemyHp);
        // Only the time tells them apart: the panel's slides and bars take theirs.
        EXPECT_GT(panelSeconds, headless.seconds);
    }
}

// Covers both outcomes: attacks of 5 and 3 without any defence start at once, while an attack of 5
// against a defence of 2 has something to cancel and plays the intro first.
TEST_F(BattlePanelTest, TheIntroPlaysOnlyWhenADefenceMeetsAnAttack) {
    struct Case {
        int atk1, def1, atk2, def2;
        bool intro;
    };
    for (const Case c : {Case{5, 0, 3, 0, false}, Case{5, 0, 0, 2, true}}) {
        BattleSetup setup;
        MapBattlingUICtr* panel = Start(setup, [c](BattleInitData& d) {
            d.LeftActor->Atk = c.atk1, d.LeftActor->Def = c.def1;
            (*d.RightActor)[0]->Atk = c.atk2, (*d.RightActor)[0]->Def = c.def2;
        });
        ASSERT_NE(panel, nullptr);
        auto& mng = DreamBattleMng::Instance();
        // Read before any frame is stepped: the mask must be up as soon as the battle is entered.
        EXPECT_EQ(panel->mask->activeSelf(), c.intro);
        Step(2);
        // Without an intro two frames are enough to leave the initial state; with one the battle
        // waits in it.
        EXPECT_EQ(mng.IsGameState(eBattleState::InitBattle), c.intro) << c.def2;
        if (c.intro) {
            // Brackets the length of the intro: the battle still waits after 1.0 s and has moved
            // on by 1.3 s, not counting the two frames above.
            Run(1.0f);
            EXPECT_TRUE(mng.IsGameState(eBattleState::InitBattle));
            Run(0.3f);
            EXPECT_FALSE(mng.IsGameState(eBattleState::InitBattle));
            EXPECT_FALSE(panel->mask->activeSelf());
        }
        EXPECT_TRUE(panel->texLeftAtk->gameObject()->activeSelf());
        // Ends this battle and gives the engine a frame to finish it, so the next case enters a
        // fresh one.
        mng.End(true);
        Step(1);
    }
}

// The stored choice is to speed up from the start. It must survive both the guide, which overrules
// it for a while, and a click that is refused.
TEST_F(BattlePanelTest, TheSpeedButtonsFollowTheStoredChoiceTheGuideAndTheUnlock) {
    Install();
    MapBattlingUICtr* panel = screen->Panel();
    auto& setup = QGameSetupSingleton::Instance();
    setup.Init();
    setup.setBattleSpeedUp(true);
    ASSERT_TRUE(setup.isBattleSpeedUp());

    int progress = 3;
    // Captures the variable by reference, so changing it below moves the guide on without
    // installing the hook again.
    BattleHooks().GuideProgress = [&progress] { return progress; };
    // At guide progress 3 both buttons hide and the battle runs at normal speed, yet the stored
    // choice stays on, ready for when the guide allows it.
    panel->showSpeedButton(true);
    EXPECT_FALSE(panel->btnSpeed1->gameObject()->activeSelf());
    EXPECT_FALSE(panel->btnSpeed2->gameObject()->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(setup.isBattleSpeedUp());

    // From progress 4 the stored choice counts again: the second button shows and time runs at 2.
    progress = 4;
    panel->showSpeedButton(true);
    EXPECT_FALSE(panel->btnSpeed1->gameObject()->activeSelf());
    EXPECT_TRUE(panel->btnSpeed2->gameObject()->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 2.0f);

    // Run area 1 cleared to progress 3 only: the click shows the toast and changes nothing.
    std::vector<std::string> toasts;
    BattleHooks().ShowInfo = [&toasts](const std::string& t) { toasts.push_back(t); };
    panel->setSpeed1();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_NE(toasts[0].find("通关"), std::string::npos);
    EXPECT_NE(toasts[0].find("少林寺-外院"), std::string::npos);
    EXPECT_NE(toasts[0].find("#d38058FF"), std::string::npos);
    EXPECT_NE(toasts[0].find("解锁战斗加速功能"), std::string::npos);
    EXPECT_EQ(Engine::Time::timeScale(), 2.0f);
    EXPECT_TRUE(setup.isBattleSpeedUp());
    // The time scale belongs to the whole engine, so it is set back to 1 and not left at 2 for
    // what runs next.
    Engine::Time::SetTimeScale(1.0f);
}

// The speed buttons take the escape button's place, or the next place up when escaping is allowed.
TEST_F(BattlePanelTest, TheSpeedButtonsStandWhereTheEscapeButtonLeavesRoom) {
    Install();
    MapBattlingUICtr* panel = screen->Panel();
    BattleActorLeftUICtr* hand = HandOf(panel);
    ASSERT_NE(hand, nullptr);
    const Engine::Vector3 end = panel->btnEnd->transform()->position();
    const Engine::Vector3 escape = panel->btnEscape->transform()->position();
    // The two places must differ, or the two cases below would expect the same point and prove
    // nothing.
    ASSERT_GT(escape.y, end.y);
    struct Case {
        bool canEscape;
        Engine::Vector3 at;
    };
    // The step up equals the distance from the end button to the escape button. With the end
    // button at y 100 and the escape button at 160, the speed buttons belong at 160 without
    // escaping and at 220 with it.
    for (const Case& c : {Case{false, escape}, Case{true, escape + (escape - end)}}) {
        hand->canEscale = c.canEscape;
        panel->setSpeedBtnPosition();
        // Both buttons are placed alike, so switching from one to the other does not move the
        // control.
        for (const Engine::Button* b : {panel->btnSpeed1.get(), panel->btnSpeed2.get()}) {
            const Engine::Vector3 p = b->transform()->position();
            EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.canEscape;
            EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.canEscape;
        }
    }
}

TEST_F(BattlePanelTest, AChallengeRunWithTwoPastBattlesShowsTheThirdRound) {
    Install();
    MapBattlingUICtr* panel = screen->Panel();
    auto info = std::make_shared<DreamInfo>();
    info->_Type = 5;
    DreamMapMng::Instance().Info = info;
    PlayerHooks().IsChallengeEvent = [](int kind) { return kind == 2; };
    auto player = std::make_shared<JsonPlayerModel>();
    player->RuneDreamlandData = std::make_shared<FactionDreamlandModel>();
    // Two finished battles are on record, so the one being entered is the third: the caption
    // counts the history plus one.
    player->RuneDreamlandData->History.resize(2);
    GamePlayerMng::Instance().set_model(player);
    panel->Enter({});
    EXPECT_TRUE(panel->challangeObject->activeSelf());
    EXPECT_EQ(panel->challengeTurnText->text(), "第三回");

    // The same panel is entered again without run info, so the caption must be hidden actively and
    // not merely left as the template had it.
    DreamMapMng::Instance().Info = nullptr;
    panel->Enter({});
    EXPECT_FALSE(panel->challangeObject->activeSelf());
}

// Attack and the opposing defence cancel each other and neither readout goes below 0: 7 against 3
// leaves 4 and 0, 3 against 3 leaves nothing, 2 against 5 leaves 0 and 3.
TEST_F(BattlePanelTest, TheReadoutsShowWhatIsLeftAfterCancelling) {
    struct Case {
        int atk, def;
        const char* leftAtk;
        const char* rightDef;
    };
    for (const Case c : {Case{7, 3, "4", "0"}, Case{3, 3, "0", "0"}, Case{2, 5, "0", "3"}}) {
        BattleSetup setup;
        MapBattlingUICtr* panel = Start(setup);
        Player()->Model()->Atk = c.atk;
        Enemy(0)->Model()->Def = c.def;
        // The models were changed directly after the battle was entered, so the readouts have to
        // be refreshed by hand.
        panel->UpdateAtkInfo();
        EXPECT_EQ(panel->texLeftAtk->text(), c.leftAtk) << c.atk << " vs " << c.def;
        EXPECT_EQ(panel->texRightDef->text(), c.rightDef) << c.atk << " vs " << c.def;
        DreamBattleMng::Instance().End(true);
        Step(1);
    }
}

// ---- the two-layer HP animation ----

class HpBarTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        front = Engine::GameObject::CreateUI("front")->AddComponent<Engine::Image>();
        trail = Engine::GameObject::CreateUI("trail")->AddComponent<Engine::Image>();
        bar.front = front;
        bar.trail = trail;
    }
    // Sets both layers without an animation, as the state a hit or a heal then starts from.
    void At(float f, float t) {
        front->SetFillAmount(f);
        trail->SetFillAmount(t);
    }
    Engine::Image* front = nullptr;
    Engine::Image* trail = nullptr;
    HpBarAnim bar;
};

TEST_F(HpBarTest, ALossDropsTheFrontAtOnceAndTheTrailAfterHalfASecond) {
    At(0.4f, 0.4f);
    // The move takes one second per full bar: from 0.4 down to 10 of 100 is 0.3 of the bar, so 0.3
    // s.
    EXPECT_NEAR(bar.MoveTime(10, 100), 0.3f, 1e-5f);
    bar.Start(10, 100);
    EXPECT_NEAR(front->fillAmount(), 0.1f, 1e-5f);
    // Still inside the half second of delay, so the trail has not moved.
    StepFrame(0.49f);
    EXPECT_NEAR(trail->fillAmount(), 0.4f, 1e-5f);
    // Now 0.65 s in, which is 0.15 s into a move of 0.3 s: the trail is halfway from 0.4 to 0.1,
    // at 0.25.
    StepFrame(0.16f);
    EXPECT_NEAR(trail->fillAmount(), 0.25f, 0.02f);
    // At 0.81 s the delay and the move, 0.8 s together, are over and the animation must report
    // itself finished.
    StepFrame(0.16f);
    EXPECT_NEAR(trail->fillAmount(), 0.1f, 1e-5f);
    EXPECT_FALSE(bar.Running());
}

TEST_F(HpBarTest, AGainFillsTheTrailAtOnceAndTheFrontFollows) {
    At(0.1f, 0.1f);
    bar.Start(60, 100);
    EXPECT_NEAR(trail->fillAmount(), 0.6f, 1e-5f);
    EXPECT_NEAR(front->fillAmount(), 0.1f, 1e-5f);
    StepFrame(0.5f);
    StepFrame(0.5f);
    EXPECT_NEAR(front->fillAmount(), 0.6f, 1e-5f);
    // A tiny change still takes the shortest move.
    EXPECT_NEAR(bar.MoveTime(61, 100), 0.1f, 1e-5f);
}

TEST_F(HpBarTest, ASecondHitStopsTheFirstWhereItStandsAndStartsFromTheSmallerLayer) {
    At(0.4f, 0.4f);
    bar.Start(10, 100);
    // Stops during the first hit's delay: the front already stands at 0.1 while the trail is still
    // at 0.4.
    StepFrame(0.2f);
    EXPECT_NEAR(bar.MoveTime(5, 100), 0.1f, 1e-5f);  // from the front's 0.1, not the trail's 0.4
    bar.Start(5, 100);
    EXPECT_NEAR(front->fillAmount(), 0.05f, 1e-5f);
    EXPECT_NEAR(trail->fillAmount(), 0.4f, 1e-5f);
    // The second hit brings a delay of its own: 0.5 s and then the shortest move of 0.1 s end at
    // 0.6 s, just before this 0.61 s. Had the first animation gone on, it would have been pulling
    // the trail towards 0.1 in the same time.
    StepFrame(0.5f);
    StepFrame(0.11f);
    EXPECT_NEAR(trail->fillAmount(), 0.05f, 1e-5f);
}

// ---- the player bar and the hand-off of a shown 0 ----

TEST_F(BattlePanelTest, TheShownHpIsClampedAndAShownZeroWithHpLeftIsCorrected) {
    BattleSetup setup;
    MapBattlingUICtr* panel = Start(setup);
    BattleActorCtr* left = Player();
    const int max = left->GetMaxHp();
    // A loss far above the HP stops at a shown 0 and not below it. Reaching 0 makes the bar ask
    // for the side's real HP, which is still there.
    panel->OpUserHp(-999, true, false, left);
    // The real HP is untouched: the bar shows it again at once.
    EXPECT_EQ(panel->texLeftHp->text(), std::to_string(left->GetCurHp()) + "/" + std::to_string(max));
    EXPECT_EQ(panel->leftCurHp, left->GetCurHp());
    panel->OpUserHp(+999, true, true, left);
    EXPECT_EQ(panel->leftCurHp, max);
    Step(2);
    // The short moment of a shown 0 must not have ended the battle.
    EXPECT_FALSE(DreamBattleMng::Instance().IsGameState(eBattleState::BattleResult));
}

// The floating texts over a side that came up since `before`.
std::vector<QHudTextItem*> NewTexts(Engine::GameObject* root, const std::set<QHudTextItem*>& before) {
    std::vector<QHudTextItem*> out;
    // Texts are told apart by their address alone, so the earlier set has to be taken right before
    // the call under test; a text that came up in between would count as new.
    for (QHudTextItem* i : root->GetComponentsInChildren<QHudTextItem>(false))
        if (!before.count(i)) out.push_back(i);
    return out;
}

std::set<QHudTextItem*> Texts(Engine::GameObject* root) {
    auto all = root->GetComponentsInChildren<QHudTextItem>(false);
    return {all.begin(), all.end()};
}

TEST_F(BattlePanelTest, ResultTextsComeFromTheBattleTextsAndNamesFadeAboveTheFigure) {
    BattleSetup setup;
    Start(setup);
    Run(0.5f);
    BattleActorCtr* left = Player();
    ASSERT_TRUE(left);
    struct Case {
        eBattleResoultType kind;
        int num;
        const char* word;  // empty: nothing shows
        bool isNumber;
        const char* colour;
    };
    const Case cases[] = {
        {eBattleResoultType::Hp, -3, "-3", true, "#DF9C1BFF"},
        {eBattleResoultType::Hp, 5, "+5", true, "#59E800FF"},
        {eBattleResoultType::Hp, 0, "", true, ""},
        {eBattleResoultType::RealCutExtraHp, 4, "", true, ""},
        {eBattleResoultType::Dodge, 1, "闪避", false, "#FFFFFFFF"},
        {eBattleResoultType::Dodge, 0, "", false, ""},
    };
    // The sign and the kind decide what shows: a loss and a gain get their own colour, an HP
    // change of 0 stays silent, and a dodge shows its word only when its number is not 0.
    for (const Case& c : cases) {
        const auto before = Texts(canvas);
        screen->ShowWordInfo(*left, c.kind, c.num);
        const auto added = NewTexts(canvas, before);
        if (!*c.word) {
            EXPECT_TRUE(added.empty()) << static_cast<int>(c.kind) << " " << c.num;
            // Nothing came up, so there is no item for the checks below to look at.
            continue;
        }
        ASSERT_EQ(added.size(), 1u) << c.word;
        QHudTextItem* item = added[0];
        // An item carries one text for numbers and one for words; the one not in use must be
        // switched off, or an old value could show beside the new one.
        Engine::Text* shown = c.isNumber ? item->texWordNum.get() : item->texWordStr.get();
        Engine::Text* other = c.isNumber ? item->texWordStr.get() : item->texWordNum.get();
        EXPECT_EQ(shown->text(), c.word);
        EXPECT_FALSE(other->gameObject()->activeSelf()) << c.word;
        EXPECT_EQ(shown->color(), *Engine::ParseRichColor(c.colour)) << c.word;
        EXPECT_EQ(item->type, eHudType::MoveBig);
        // 50 above the top of what it stands on.
        auto* on = item->transform()->parent()->gameObject()->rectTransform();
        ASSERT_TRUE(on);
        // A lower bound, not an exact place: over something 200 high the text has to start at 250
        // or above.
        EXPECT_GE(item->transform()->localPosition().y, on->sizeDelta().y + 50.0f - 1e-3f) << c.word;
    }

    // A name the side says fades in place, in the figures' colour, 60 above.
    const auto before = Texts(canvas);
    left->showHudInfo("诡计.保命");
    const auto added = NewTexts(canvas, before);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->type, eHudType::Fade);
    EXPECT_EQ(added[0]->texWordStr->text(), "诡计.保命");
    EXPECT_EQ(added[0]->texWordStr->color(), *Engine::ParseRichColor("#00E5B4FF"));
    auto* on = added[0]->transform()->parent()->gameObject()->rectTransform();
    ASSERT_TRUE(on);
    EXPECT_GE(added[0]->transform()->localPosition().y, on->sizeDelta().y + 60.0f - 1e-3f);
}

TEST_F(BattlePanelTest, ASuitsStatIconFloatsTenHigherThanTheSidesOwn) {
    BattleSetup setup;
    Start(setup);
    Run(0.5f);
    BattleActorCtr* left = Player();
    ASSERT_TRUE(left);
    // Where each icon starts, on what: the side's own gain, then a suit's, each after the last has gone.
    const std::function<void()> shows[] = {[&] { left->ShowHudInfo(eBattleResoultType::Atk, 3, false); },
                                           [&] { screen->ShowIconInfo(*left, eBattleResoultType::Atk, 3, 60.0f); }};
    std::vector<std::pair<Engine::Transform*, float>> starts;
    for (const auto& show : shows) {
        // Lets the previous icon run out first, so that it can neither be taken for the new one
        // nor push it to another height.
        Run(3.0f);
        const auto before = Texts(canvas);
        show();
        const auto added = NewTexts(canvas, before);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0]->texIconNum->text(), "+3");
        // Noted without stepping a frame, so this is where the icon starts, before it floats up.
        starts.emplace_back(added[0]->transform()->parent(), added[0]->transform()->localPosition().y);
    }
    // The heights are local to the parent, so they can be compared only if both icons hang on the
    // same one.
    EXPECT_EQ(starts[0].first, starts[1].first) << "both over the side's first figure";
    EXPECT_NEAR(starts[1].second - starts[0].second, 10.0f, 1e-3f) << "60 above against 50";
}

TEST_F(BattlePanelTest, AShownZeroOnAPlayerWithoutHpEndsTheBattle) {
    BattleSetup setup;
    MapBattlingUICtr* panel = Start(setup);
    Run(0.5f);
    BattleActorCtr* left = Player();
    // The real HP goes first. With HP left, the shown 0 below would be corrected and the battle
    // would go on.
    left->OpCurHp(0, true);
    panel->OpUserHp(-999, true, false, left);
    EXPECT_EQ(panel->texLeftHp->text(), "0/" + std::to_string(left->GetMaxHp()));
    Step(2);
    EXPECT_TRUE(DreamBattleMng::Instance().IsGameState(eBattleState::BattleResult));
}

TEST_F(BattlePanelTest, TheRuneSaveKeepsThePlayerAtOneHpAtMostTwicePerRun) {
    BattleSetup setup;
    MapBattlingUICtr* panel = Start(setup);
    Run(0.5f);
    // Set once for both battles. The first ends without a save, so the second can still use both.
    DreamPlayerMng::Instance().playerData = std::make_shared<CacheDreamlandPlayerData>();
    float value = 0.005f;  // chance 0: never
    // Reads the variable by reference, so the second battle gets a new chance by assignment alone.
    // It answers the same for any rune asked about.
    BattleHooks().getRuneWordValue1 = [&value](int) { return value; };
    BattleActorCtr* left = Player();
    // Captures the side and the panel by reference as well, so after the second start it strikes
    // the new battle's player and not the old one.
    auto lethal = [&] {
        left->OpCurHp(0, true);
        panel->OpUserHp(-999, true, false, left);
        Step(2);
    };
    auto& mng = DreamBattleMng::Instance();
    lethal();
    EXPECT_TRUE(mng.IsGameState(eBattleState::BattleResult));
    mng.End(true);
    Step(1);

    panel = Start(setup);
    Run(0.5f);
    left = Player();
    value = 1.0f;  // chance 100: every roll saves
    // Each blow takes the real HP to 0, and the save has to lift both the side and its readout
    // back to 1 before the battle counts as lost.
    for (int save = 0; save < 2; ++save) {
        lethal();
        EXPECT_EQ(left->GetCurHp(), 1) << save;
        EXPECT_EQ(panel->texLeftHp->text(), "1/" + std::to_string(left->GetMaxHp()));
        EXPECT_FALSE(mng.IsGameState(eBattleState::BattleResult)) << save;
    }
    // The chance is still 100 here, so only the limit of two can let this third blow through.
    lethal();
    EXPECT_TRUE(mng.IsGameState(eBattleState::BattleResult));
}

// ---- enemy bars ----

TEST_F(BattlePanelTest, EnemiesTakeTheBarsInOrderAndTheSelectedOneStandsLargeInFront) {
    BattleSetup setup;
    setup.enemies = 2;
    // The second enemy gets extra HP type 2, whose number ends up in the name of the sprite on its
    // bar, checked below as "dun2".
    MapBattlingUICtr* panel = Start(setup, [](BattleInitData& d) { (*d.RightActor)[1]->ExtraHpType = static_cast<eExtraHpType>(2); });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->top1->ctr.get(), Enemy(0));
    EXPECT_EQ(panel->top2->ctr.get(), Enemy(1));
    EXPECT_FALSE(panel->top3->gameObject()->activeSelf());
    ASSERT_NE(panel->top2->imgRightExtraHp->sprite(), nullptr);
    EXPECT_EQ(panel->top2->imgRightExtraHp->sprite()->name, "dun2");

    panel->SetSelectActor(Enemy(1));
    panel->SetSelectActor(Enemy(1));  // a second change completes the first at once
    // Long enough for the bars to finish sliding and resizing before their places and widths are
    // read.
    Run(0.6f);
    auto near = [](Engine::Transform* a, Engine::Transform* b) {
        return std::abs(a->position().x - b->position().x) < 0.5f && std::abs(a->position().y - b->position().y) < 0.5f;
    };
    EXPECT_TRUE(panel->top2->big);
    EXPECT_FALSE(panel->top1->big);
    // The two bars swap places while each keeps its enemy; the third, which has none, stays where
    // it was.
    EXPECT_TRUE(near(panel->top2->transform(), panel->pos_top1.get()));
    EXPECT_TRUE(near(panel->top1->transform(), panel->pos_top2.get()));
    EXPECT_TRUE(near(panel->top3->transform(), panel->pos_top3.get()));
    EXPECT_NEAR(panel->top2->hp.front->gameObject()->rectTransform()->sizeDelta().x, 321.0f, 0.5f);
    EXPECT_NEAR(panel->top1->hp.front->gameObject()->rectTransform()->sizeDelta().x, 150.0f, 0.5f);
}

TEST_F(BattlePanelTest, AnEnemyBarRunDownKillsItsSideOnceAndThenIgnoresHits) {
    BattleSetup setup;
    setup.enemies = 2;
    MapBattlingUICtr* panel = Start(setup);
    Run(0.5f);
    BattleActorCtr* e0 = Enemy(0);
    BattleActorCtr* e1 = Enemy(1);
    DisplayTopBar* bar = panel->BarOf(*e0);
    DisplayTopBar* bar1 = panel->BarOf(*e1);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar1, nullptr);
    // Real HP first and then the bar, so that the 0 it arrives at is confirmed by the side and
    // kills it.
    e0->OpCurHp(0, true);
    panel->OpUserHp(-999, false, false, e0);
    EXPECT_EQ(bar->rightCurHp, 0);
    Step(2);
    EXPECT_TRUE(e0->isDead);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    // A copy of the handle of the last animation; comparing it after the next change shows whether
    // a new one was started.
    const Engine::Sequence running = bar->hp.seq;
    const std::string shown = bar->texRightHp->text();
    // The side is dead, so even a gain has to be ignored: the fill stays at 0 and no animation
    // begins.
    bar->OpUserHp(+5, false, false);
    EXPECT_TRUE(bar->hp.seq == running);  // not restarted
    EXPECT_EQ(bar->hp.front->fillAmount(), 0.0f);

    // A shown 0 on an enemy that still has HP (a fake-dead boss restored) shows the real HP.
    bar1->OpUserHp(-999, false, false);
    EXPECT_EQ(bar1->rightCurHp, e1->GetCurHp());
    EXPECT_EQ(bar1->texRightHp->text(), std::to_string(e1->GetCurHp()) + "/" + std::to_string(e1->GetMaxHp()));
    EXPECT_FALSE(e1->isDead);
}

TEST_F(BattlePanelTest, SummonedFollowersTakeTheOtherBarsAndTheSummonerKeepsTheFirst) {
    BattleSetup setup;
    setup.enemies = 3;
    MapBattlingUICtr* panel = Start(setup);
    Run(0.5f);
    auto& right = DreamBattleMng::Instance().Right();
    // Taken before the rotation, after which index 0 is a follower. The pointer stays good because
    // rotating moves the list's pointers and not the sides themselves.
    BattleActorCtr* boss = right[0].get();
    // The followers come to the front of the list, the summoner last.
    std::rotate(right.begin(), right.begin() + 1, right.end());
    // The list now reads second, third, first. Handing out the bars by index would give the boss
    // the third one; instead it keeps the first and the other two follow in list order.
    panel->RefreshRightTop();
    EXPECT_EQ(panel->top1->ctr.get(), boss);
    EXPECT_EQ(panel->top2->ctr.get(), right[0].get());
    EXPECT_EQ(panel->top3->ctr.get(), right[1].get());
    EXPECT_EQ(panel->top2->texRightHp->text(),
              std::to_string(right[0]->GetCurHp()) + "/" + std::to_string(right[0]->GetMaxHp()));
    EXPECT_NE(panel->IntentOf(*right[0]), nullptr);
}

// Builds the side by hand and then adds it to the running battle, to show that the adding step
// supplies what a side present from the start would have: figure, bar, head and intents.
TEST_F(BattlePanelTest, AnEnemySummonedMidBattleGetsItsFigureBarAndHead) {
    MapBattlingUICtr* panel = Start(BattleSetup{});
    Run(0.5f);
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* boss = Enemy(0);
    ASSERT_NE(boss, nullptr);
    // The summoned enemy's hero, with a shipped skeleton; the cards of the battle are already made.
    static BattleFixtureSet heroes;
    heroes.tables = {{eTplType::HeroInfo, R"([{"id": 77, "name": "follower", "model": "yangguo"}])"}};
    BattleDriver::LoadFixtures(heroes);
    auto model = std::make_shared<BattleActorModel>("follower", eHeroFaction::ZhongLi, 1);
    model->SetHpInfo(10).SetMaxHandCount(1);
    // Matches the id of the hero loaded above, which leads to the model name and so to a skeleton
    // for the figure.
    model->headIconId = 77;
    BattleActorCtr* follower = mng.MakeEnemySide(model, 0);
    ASSERT_NE(follower, nullptr);
    // Making the side alone gives it no figure, so the one found below comes from adding it.
    ASSERT_EQ(BattleFiguresOf(*follower), nullptr);
    mng.AddEntourageNpcs({follower});
    Step(2);

    BACSpineCtr* group = BattleFiguresOf(*follower);
    ASSERT_NE(group, nullptr) << "the summoned enemy stands as a figure";
    QSpinePeopleCtr* figure = group->GetFirstOne();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->gameObject()->activeInHierarchy());
    EXPECT_TRUE(figure->transform()->IsChildOf(follower->transform()));
    EXPECT_EQ(figure->curState, eAnimState::Called) << "it arrives with its call";
    // At its own place, not over the summoner.
    EXPECT_GT(std::abs(follower->transform()->position().x - boss->transform()->position().x), 50.0f);
    DisplayTopBar* bar = panel->BarOf(*follower);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    // The model was given 10 HP, so a new side's bar starts full and does not keep what the
    // template held.
    EXPECT_EQ(bar->texRightHp->text(), "10/10");
    EXPECT_EQ(bar->ctr.get(), follower);
    ASSERT_NE(bar->imgRightHead, nullptr);
    EXPECT_TRUE(bar->imgRightHead->gameObject()->activeInHierarchy()) << "its head shows on its bar";
    // The newcomer must not push the summoner off the first bar.
    EXPECT_EQ(panel->top1->ctr.get(), boss);
    EXPECT_NE(panel->IntentOf(*follower), nullptr);
}

}  // namespace
}  // namespace Velmora::Test
