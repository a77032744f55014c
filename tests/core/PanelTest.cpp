/*
 * Drives the panel manager through opening, stacking, closing, animating and preloading panels,
 * and reads the results from a shared event log, the popup stack and the sibling order under the
 * UI root. Windows sit below a stack of popups, and a popup has a mask object placed directly
 * behind it. Tests clear the log just before the action under study, so the expected list holds
 * that action's events alone. Time moves when a test steps frames, which makes animation and
 * preload timing repeatable.
 */
#include <gtest/gtest.h>

#include "PanelWorld.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "engine/App.h"
#include "engine/Time.h"
#include "engine/ui/Events.h"

namespace Velmora::CoreTest {
namespace {

using Names = std::vector<std::string>;

class PanelTest : public PanelWorld {};

// The cached A moves from the bottom of the stack to the top. Its log has neither an Exit nor an
// Init, so lifting a panel is just another Enter.
TEST_F(PanelTest, ReopeningALowerPopupLiftsItWithoutASecondInit) {
    Popup("A");
    Popup("B");
    PanelLog().clear();
    TestPanel* a = Popup("A");
    EXPECT_EQ(StackNames(), (Names{"B", "A"}));
    EXPECT_EQ(PanelLog(), (Names{"A.Enter"}));
    EXPECT_EQ(ui().GetCurTopPanel(), a);
    EXPECT_EQ(ui().GetStackPanelCount(), 2);
    // The panel is in front of its mask, which is in front of B.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), a->transform()->parent()->childCount() - 1);
    EXPECT_EQ(a->maskInfo->transform()->GetSiblingIndex(), a->transform()->GetSiblingIndex() - 1);
}

// Both the dialog and its mask must move past a popup opened afterwards, giving the order Later,
// dialog's mask, dialog at the end of the sibling list.
TEST_F(PanelTest, AMaxTopPopupStaysAboveALaterPopup) {
    auto maxTop = std::make_shared<const PopupTypes>(PopupTypes{ePopupType::MaxTop});
    TestPanel* dialog = Popup("Dialog", maxTop);
    TestPanel* later = Popup("Later");
    Engine::Transform* root = QTool::GetUIParent();
    const int n = root->childCount();
    EXPECT_EQ(dialog->transform()->GetSiblingIndex(), n - 1);
    EXPECT_EQ(dialog->maskInfo->transform()->GetSiblingIndex(), n - 2);
    EXPECT_LT(later->transform()->GetSiblingIndex(), dialog->maskInfo->transform()->GetSiblingIndex());
    // NowAddPanel agrees with the drawing order here, not with the order of opening.
    EXPECT_TRUE(dialog->NowAddPanel());
    EXPECT_FALSE(later->NowAddPanel());
}

TEST_F(PanelTest, ClosingALowerPopupWithUpdateRefreshesTheWindow) {
    load->Add(eABType::GamePrefab, "Window");
    ui().OpenWindow(eABType::GamePrefab, "Window");
    Popup("A");
    Popup("B");
    Popup("C");
    PanelLog().clear();
    // With B and C still open above A, the refresh goes to the window and not to the popup next to
    // the gap.
    ui().ClosePopupPanel(eABType::GamePrefab, "A", true);
    EXPECT_EQ(PanelLog(), (Names{"A.Exit", "Window.UpdatePanel"}));
    EXPECT_EQ(StackNames(), (Names{"B", "C"}));
    PanelLog().clear();
    // Closing a name that is not on the stack must leave the stack alone and trigger no refresh,
    // even with the update flag set.
    ui().ClosePopupPanel(eABType::GamePrefab, "Missing", true);
    EXPECT_EQ(StackNames(), (Names{"B", "C"}));
    EXPECT_TRUE(PanelLog().empty());
    // Without a name the top popup is closed, and the refresh goes to whatever is uncovered: first
    // B, then the window once the stack is empty.
    ui().ClosePopupPanel(true);
    EXPECT_EQ(PanelLog(), (Names{"C.Exit", "B.UpdatePanel"}));
    PanelLog().clear();
    ui().ClosePopupPanel(true);
    EXPECT_EQ(PanelLog(), (Names{"B.Exit", "Window.UpdatePanel"}));
    // The stack is empty by now, so the call has nothing to close and logs a warning.
    ui().ClosePopupPanel(true);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "确定还有弹窗吗？"));
}

// The new window is built before anything closes, then popups leave from C down to A, then the old
// window, and New enters last. Code in an Exit can therefore still run while New exists but has
// not been entered.
TEST_F(PanelTest, OpeningAWindowOverThreePopupsExitsThemTopFirst) {
    load->Add(eABType::GamePrefab, "Old");
    load->Add(eABType::GamePrefab, "New");
    ui().OpenWindow(eABType::GamePrefab, "Old");
    Popup("A");
    Popup("B");
    Popup("C");
    PanelLog().clear();
    ui().OpenWindow(eABType::GamePrefab, "New");
    EXPECT_EQ(PanelLog(), (Names{"New.Init", "C.Exit", "B.Exit", "A.Exit", "Old.Exit", "New.Enter"}));
    EXPECT_EQ(ui().GetStackPanelCount(), 0);
    EXPECT_EQ(ui().GetCurTopPanel()->abname, "New");
}

// The flags give three kinds of mask: visible at alpha 0.6, active but fully transparent, and
// switched off. The middle kind still takes clicks, which is why its object has to stay active.
TEST_F(PanelTest, MaskFlagsAndClicks) {
    TestPanel* plain = Popup("Plain");
    auto* raw = plain->maskInfo->GetFrosteImg();
    ASSERT_TRUE(raw);
    EXPECT_TRUE(plain->maskInfo->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(raw->color().a, 0.6f);

    TestPanel* noMask = Popup("NoMask", std::make_shared<const PopupTypes>(PopupTypes{ePopupType::NoMask}));
    EXPECT_TRUE(noMask->maskInfo->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(noMask->maskInfo->GetFrosteImg()->color().a, 0.0f);

    TestPanel* cover = Popup("Cover", std::make_shared<const PopupTypes>(PopupTypes{ePopupType::NoMaskNoCover}));
    EXPECT_FALSE(cover->maskInfo->gameObject()->activeSelf());

    // A click on the transparent mask still closes its popup (no update without CloseUpdate).
    ui().ClosePopupPanel(eABType::GamePrefab, "Cover", false);
    PanelLog().clear();
    noMask->maskInfo->BtnCloseClick();
    EXPECT_EQ(PanelLog(), (Names{"NoMask.Exit"}));
    EXPECT_FALSE(noMask->maskInfo->gameObject()->activeSelf());

    // A refusing panel is closed only by the manager.
    plain->canClose = false;
    plain->CloseSelf();
    EXPECT_EQ(ui().GetStackPanelCount(), 1);
    ui().ClosePopupPanel(eABType::GamePrefab, "Plain", false);
    EXPECT_EQ(ui().GetStackPanelCount(), 0);

    // The mask of a popup opened again with CloseUpdate updates the window below on a click.
    load->Add(eABType::GamePrefab, "Window");
    ui().OpenWindow(eABType::GamePrefab, "Window");
    // Reopening runs Enter, which leaves this field alone, so the refusal set earlier has to be
    // undone by hand.
    plain->canClose = true;
    TestPanel* again = Popup("Plain", ui().listNormal);
    // Mask clicks are ignored during the enter animation, so without these frames the click below
    // would close nothing.
    Step(30);  // the enter animation ends
    PanelLog().clear();
    again->maskInfo->BtnCloseClick();
    EXPECT_EQ(PanelLog(), (Names{"Plain.Exit", "Window.UpdatePanel"}));
}

// canClose is true by default, so what stops the closing is that the panel is a window and not a
// popup.
TEST_F(PanelTest, CloseSelfOnAWindowDoesNothing) {
    load->Add(eABType::GamePrefab, "Window");
    auto* w = dynamic_cast<TestPanel*>(ui().OpenWindow(eABType::GamePrefab, "Window"));
    PanelLog().clear();
    w->CloseSelf();
    EXPECT_TRUE(PanelLog().empty());
    EXPECT_TRUE(w->gameObject()->activeSelf());
}

TEST_F(PanelTest, EnterAnimationScalesAndTimes) {
    load->Add(eABType::GamePrefab, "Anim", 2.0f);
    auto* p = dynamic_cast<TestPanel*>(ui().OpenPopupEnterAnim(eABType::GamePrefab, "Anim"));
    ASSERT_TRUE(p);
    auto* btn = p->GetGo<QButton>("BtnOk");
    EXPECT_TRUE(p->showAniming);
    EXPECT_FALSE(btn->interactable());
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 0.01f);
    // The 20 is the anchored y that MemoryLoad::Add writes into the template, so the two must
    // change together.
    EXPECT_FLOAT_EQ(p->transform()->localPosition().y, 20.0f - 100.0f);
    // A mask click while animating is ignored.
    p->maskInfo->BtnCloseClick();
    EXPECT_EQ(ui().GetStackPanelCount(), 1);
    AdvanceSeconds(0.3f);
    EXPECT_NEAR(p->transform()->localScale().x, 2.1f, 1e-4f);
    EXPECT_NEAR(p->transform()->localPosition().y, 20.0f, 1e-4f);
    EXPECT_TRUE(p->showAniming);
    AdvanceSeconds(0.14f);
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 2.0f);
    EXPECT_FALSE(p->showAniming);
    EXPECT_TRUE(btn->interactable());
    EXPECT_FALSE(p->seEnterAnim.IsActive());
}

// The animation is stopped at 0.1 s, well short of its end. Exit has to do the closing work
// itself, otherwise the cached panel would keep showAniming set and BtnOk disabled.
TEST_F(PanelTest, ExitDuringTheEnterAnimationFinishesIt) {
    load->Add(eABType::GamePrefab, "Anim");
    auto* p = dynamic_cast<TestPanel*>(ui().OpenPopupEnterAnim(eABType::GamePrefab, "Anim"));
    auto* btn = p->GetGo<QButton>("BtnOk");
    AdvanceSeconds(0.1f);
    ui().ClosePopupPanel(true);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(p->showAniming);
    EXPECT_TRUE(btn->interactable());
    EXPECT_FALSE(p->seEnterAnim.IsActive());
    EXPECT_FALSE(p->maskInfo->gameObject()->activeSelf());
}

TEST_F(PanelTest, ClearingWhileAnimatingLeavesTheDestroyedPanelAlone) {
    load->Add(eABType::GamePrefab, "Anim");
    auto* p = ui().OpenPopupEnterAnim(eABType::GamePrefab, "Anim");
    // The Ref turns false once the panel is destroyed. The raw pointer cannot tell, so it must not
    // be used after ClearAllGo.
    Engine::Ref<QUIPanel> ref(p);
    AdvanceSeconds(0.1f);
    ui().ClearAllGo();
    // End is logged before ClearAllGo returns, while the Ref is checked after one more frame.
    EXPECT_EQ(PanelLog().back(), "Anim.End");
    Step(1);
    EXPECT_FALSE(ref);
    AdvanceSeconds(1.0f);  // no tween touches the destroyed panel
    EXPECT_TRUE(ui().dicAllPanel.empty());
    EXPECT_EQ(ui().GetCurTopPanel(), nullptr);
}

// Calls the manager directly, because the Popup helper would register a template for the name and
// hide the failure. A failed opening returns null and must leave no trace in the stack or among
// the known panels.
TEST_F(PanelTest, MissingTemplatesAreLogged) {
    EXPECT_EQ(ui().OpenPopupNormal(eABType::GamePrefab, "Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "PanelPath里面找不到: GamePrefabNowhere"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "找不到UI：GamePrefab Nowhere"));
    EXPECT_EQ(ui().GetStackPanelCount(), 0);
    EXPECT_EQ(ui().GetUI(eABType::GamePrefab, "Nowhere"), nullptr);
}

TEST_F(PanelTest, PreloadOnePanelPerFrameThenFinish) {
    // Every panel of the Draw scene's list, served by the test templates.
    const auto list = QUISingleton::PreloadList(eSceneType::Draw);
    ASSERT_EQ(list.front().name, "DrawUICtr");
    // The terms are the name groups that make up the list, 30 panels in total.
    EXPECT_EQ(list.size(), 5u + 11u + 10u + 4u);
    for (const auto& e : list) load->Add(e.type, e.name);
    load->Add(eABType::DrawPrefab, "DrawUICtr");
    // Opened before the preload starts, to prove that the preload does not hide a panel already on
    // show.
    QUIPanel* early = ui().OpenWindow(eABType::DrawPrefab, "DrawUICtr");
    std::vector<std::pair<int, float>> progress;
    int finishedAt = -1;
    const int start = Engine::Time::frameCount();
    ui().LoadABProgrss(
        eSceneType::Draw, [&](float p) { progress.emplace_back(Engine::Time::frameCount() - start, p); },
        [&] { finishedAt = Engine::Time::frameCount() - start; });
    const size_t n = list.size();
    Step(static_cast<int>(n) + 5);
    ASSERT_EQ(progress.size(), n);
    for (size_t i = 0; i < n; ++i) {
        // Progress is reported as i / n, so it starts at 0 and its last value is 29/30, not 1.
        // Completion is told by the finish callback alone.
        EXPECT_FLOAT_EQ(progress[i].second, static_cast<float>(i) / static_cast<float>(n));
        // The first panel is loaded in the frame of the call itself, hence offset 0.
        EXPECT_EQ(progress[i].first, static_cast<int>(i));
    }
    // About 0.1 s (three frames) after the frame of the last panel.
    const int last = static_cast<int>(n) - 1;
    EXPECT_GE(finishedAt - last, 3);
    EXPECT_LE(finishedAt - last, 5);
    EXPECT_TRUE(early->gameObject()->activeSelf()) << "a panel built before the preload stays shown";
    // A panel built by the preload stays cached but inactive until it is opened.
    EXPECT_FALSE(ui().GetUI(eABType::DrawPrefab, "ReelBuyUICtr")->gameObject()->activeSelf());
}

TEST_F(PanelTest, PreloadStopsAtAMissingTemplateAndStillFinishes) {
    bool finished = false;
    std::vector<float> progress;
    // No template is added here, so MemoryLoad falls back to the shipped content. The second name
    // fails there and reports no progress, yet the finish callback must still come, or a caller
    // waiting on it would hang.
    ui().LoadABProgrss(eSceneType::Login, [&](float p) { progress.push_back(p); }, [&] { finished = true; });
    // The Login list is the common panels: CommonSureUICtr is shipped, ActivityUICtr is not.
    AdvanceSeconds(0.3f);
    EXPECT_EQ(progress.size(), 1u);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(ui().GetUI(eABType::CommonPrefab, "CommonSureUICtr"));
}

// The sums keep the groups apart: 10 + 4 closes both the Game and Robot lists, and Login has just
// the 4 common panels. Adding a name to a shared group therefore changes several totals at once.
TEST_F(PanelTest, PreloadListsByScene) {
    auto game = QUISingleton::PreloadList(eSceneType::Game);
    EXPECT_EQ(game.size(), 51u + 11u + 1u + 10u + 4u);
    EXPECT_EQ(game.front().name, "MainMenuUICtr");
    EXPECT_EQ(game.back().name, "InputPanelCtr");
    EXPECT_EQ(QUISingleton::PreloadList(eSceneType::Login).size(), 4u);
    EXPECT_EQ(QUISingleton::PreloadList(eSceneType::Robot).size(), 20u + 1u + 10u + 4u);
    EXPECT_EQ(GetTypeMaxCount<QUIName_Draw>(), 5);
    EXPECT_EQ(QUISingleton::TranKey(eABType::GamePrefab, "MainMenuUICtr"), "GamePrefabMainMenuUICtr");
}

TEST_F(PanelTest, NarrowWideScreensShrinkTheListedPanels) {
    // SetUp has already built the world at another screen size, so it is rebuilt here: size first,
    // then the load hook, then the scene and the manager.
    ResetWorld();
    Engine::Screen::SetSize(1728, 1080);  // 1.6
    AppHooks().load = load;
    BuildMain();
    QTool::GetRootScaler()->referenceResolution = {1920.0f, 1080.0f};
    QUISingleton::Instance().Init();
    load->Add(eABType::GamePrefab, "ShopUICtr", 2.0f);
    load->Add(eABType::GamePrefab, "EmailLike", 2.0f);
    // The screen is 1728 wide against a reference of 1920, a factor of 0.9, so a listed panel of
    // scale 2 ends at 1.8. EmailLike is not listed and keeps 2.
    EXPECT_FLOAT_EQ(ui().TryGetUI(eABType::GamePrefab, "ShopUICtr")->GetOldScale(), 0.9f * 2.0f);
    EXPECT_FLOAT_EQ(ui().TryGetUI(eABType::GamePrefab, "EmailLike")->GetOldScale(), 2.0f);
}

TEST_F(PanelTest, BaseLookupsAndWiring) {
    load->Add(eABType::GamePrefab, "Look");
    // TryGetUI builds the panel and runs its Init, so the two openings at the end log nothing but
    // Enter.
    auto* p = ui().TryGetUI(eABType::GamePrefab, "Look");
    // An empty name means the panel's own object, and an unknown one gives null.
    EXPECT_EQ(p->GetGo(""), p->gameObject());
    EXPECT_EQ(p->GetGo("Nope"), nullptr);
    EXPECT_EQ(p->GetGo<Engine::Image>("Nope"), nullptr);
    int clicks = 0;
    // Wiring a button that does not exist returns null and attaches nothing.
    EXPECT_EQ(p->InitBtnHaveSound("Nope", [&] { ++clicks; }), nullptr);
    auto* btn = p->InitQBtnNoSound("BtnOk", [&] { ++clicks; });
    ASSERT_TRUE(btn);
    btn->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(p->Same("Look"));
    EXPECT_TRUE(p->Same(eABType::GamePrefab, "Look"));
    EXPECT_FALSE(p->Same(eABType::DreamPrefab, "Look"));
    // A second opening of a cached panel enters again without a second Init.
    PanelLog().clear();
    ui().OpenPanel(eABType::GamePrefab, "Look");
    ui().OpenPanel(eABType::GamePrefab, "Look");
    EXPECT_EQ(PanelLog(), (Names{"Look.Enter", "Look.Enter"}));
}

}  // namespace
}  // namespace Velmora::CoreTest
