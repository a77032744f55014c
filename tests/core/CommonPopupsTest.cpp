/*
 * Checks the shared dialogs, tooltips and reward row inside the real scene: texts, button layout,
 * sizes and what closing does. The openers return the panel they show, and QUISingleton's stack
 * count tells whether it is still open. Several tests open the same kind of panel twice, because
 * an opening must undo what the one before it left behind. Data the panels look up comes from
 * AppHooks, and the drawing of reward cells is replaced by RecordingCells.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "AppWorld.h"
#include "core/CommonPopups.h"
#include "core/QUISingleton.h"

namespace Velmora::CoreTest {
namespace {

class CommonPopupsTest : public AppWorld {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        BuildMain();
        // BuildMain leaves the start chain out, so the panel stack is initialised here by hand.
        QUISingleton::Instance().Init();
    }
};

TEST_F(CommonPopupsTest, ConfirmDialogButtons) {
    int one = 0;
    // After the message come label, routine and close flag for each button in turn. An empty
    // second label hides the second button and puts the first in the middle, at x 0.
    auto* d = CommonSureUICtr::ShowInfo("msg", "ok", [&] { ++one; }, true, "", nullptr, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->texInfo->text(), "msg");
    EXPECT_TRUE(d->btnOne->gameObject()->activeSelf());
    EXPECT_FALSE(d->btnTwo->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(d->btnOne->transform()->localPosition().x, 0.0f);
    EXPECT_FALSE(d->imgSelf->raycastTarget);
    d->SetNoClick();
    EXPECT_TRUE(d->imgSelf->raycastTarget);
    EXPECT_TRUE(d->maskInfo->HaveType(ePopupType::MaxTop));

    int two = 0;
    // With a second label the first button moves from 0 to xTwo, which is -150. Its routine is
    // null here, so its click does nothing but close the dialog.
    d = CommonSureUICtr::ShowInfo("again", "a", nullptr, true, "b", [&] { ++two; }, false);
    EXPECT_FLOAT_EQ(d->btnOne->transform()->localPosition().x, d->xTwo);
    EXPECT_FLOAT_EQ(d->xTwo, -150.0f);
    EXPECT_FALSE(d->imgSelf->raycastTarget) << "every opening lets taps through again";
    AdvanceSeconds(0.5f);
    d->BtnTwoClick();
    EXPECT_EQ(two, 1);
    EXPECT_EQ(QUISingleton::Instance().GetStackPanelCount(), 1) << "a false close flag leaves it open";
    d->BtnOneClick();
    EXPECT_EQ(QUISingleton::Instance().GetStackPanelCount(), 0);
}

// The hook's answer for key 0 decides whether the dialog opens at all. Ticking the box stores true
// at once, before a button is pressed; when the hook answers true, the opener shows nothing and
// returns null, so callers must expect null.
TEST_F(CommonPopupsTest, CheckBoxDialog) {
    bool ticked = false;
    std::vector<std::pair<int, bool>> set;
    AppHooks().GetCheckTips = [&](int) { return ticked; };
    AppHooks().SetCheckTips = [&](int k, bool v) { set.emplace_back(k, v); };
    auto* d = CommonSureUICtr::ShowCheckBoxInfo(0, "lock?", "ok", nullptr);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->checkbox->activeSelf());
    d->btnCheck->SetIsOn(true);
    EXPECT_EQ(set, (std::vector<std::pair<int, bool>>{{0, true}}));
    ticked = true;
    EXPECT_EQ(CommonSureUICtr::ShowCheckBoxInfo(0, "lock?", "ok", nullptr), nullptr);
}

TEST_F(CommonPopupsTest, TooltipSizes) {
    auto* t = SkillInfoDescUICtr::OpenInfo("短", {0, 0, 0}, {5, 6});
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->sr->gameObject()->activeSelf());
    // A short text makes the box 50 wider and 78 higher than the text itself. The ASSERT_LT checks
    // that the text really is short enough to stay below the limit of 370.
    const float w = t->texDesc->preferredWidth() + 50.0f;
    ASSERT_LT(w, 370.0f);
    EXPECT_FLOAT_EQ(t->parent->rect().width, w);
    EXPECT_FLOAT_EQ(t->parent->rect().height, t->texDesc->preferredHeight() + 78.0f);
    EXPECT_EQ(t->texDesc->alignment, Engine::TextAnchor::UpperCenter);
    EXPECT_FALSE(t->btnUse->gameObject()->activeSelf());
    // With pivot y at 1 the box hangs down from its position; the weapon tooltip uses 0 and grows
    // upwards.
    EXPECT_FLOAT_EQ(t->parent->pivot().y, 1.0f);

    std::string longText;
    // 600 characters exceed the limits, so the box stops at 370 by 520, the sr object is switched
    // on, the text goes to texDesc1 and the plain label is disabled.
    for (int i = 0; i < 600; ++i) longText += "长";
    t = SkillInfoDescUICtr::OpenInfo(longText, {0, 0, 0}, {0, 0});
    EXPECT_TRUE(t->sr->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(t->parent->rect().height, 520.0f);
    EXPECT_FLOAT_EQ(t->parent->rect().width, 370.0f);
    EXPECT_EQ(t->texDesc->alignment, Engine::TextAnchor::UpperLeft);
    EXPECT_EQ(t->texDesc1->text(), longText);
    EXPECT_FALSE(t->texDesc->enabled());
}

TEST_F(CommonPopupsTest, WeaponTooltip) {
    bool canUse = false;
    // The hook copies canUse on each call, so changing the variable affects the next opening.
    // False means that there is no tip for the id.
    AppHooks().GetWeaponTip = [&](int id, AppServices::WeaponTip& tip) {
        if (id != 301) return false;
        tip.desc = "刀";
        tip.curCdCool = 2;
        tip.canUse = canUse;
        return true;
    };
    int used = 0;
    auto* t = SkillInfoDescUICtr::OpenInfo(301, {0, 0, 0}, [&] { ++used; });
    // A curCdCool of 2 adds a second line below the description.
    EXPECT_EQ(t->texDesc->text(), "刀\r\n冷却时间:2场战斗");
    EXPECT_FALSE(t->btnUse->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(t->parent->pivot().y, 0.0f);
    // Saved before the reopening, since the same tooltip at the same position must sit 60 higher
    // once the use button is shown.
    const float y10 = t->parent->anchoredPosition().y;
    canUse = true;
    t = SkillInfoDescUICtr::OpenInfo(301, {0, 0, 0}, [&] { ++used; });
    EXPECT_TRUE(t->btnUse->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(t->parent->anchoredPosition().y - y10, 60.0f);
    t->BtnUseClick();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(QUISingleton::Instance().GetStackPanelCount(), 0);
}

// Writes one line per call, so a test can check both how often and in which order the row calls
// its cells. Show appends the index of the good's kind, so a map good gives Show1.
class RecordingCells : public IRewardCellUI {
public:
    std::vector<std::string> lines;
    int count(const std::string& l) const { return static_cast<int>(std::count(lines.begin(), lines.end(), l)); }
    void Bind(Engine::GameObject*) override { lines.push_back("Bind"); }
    void Show(Engine::GameObject*, const RewardGood& g) override { lines.push_back("Show" + std::to_string(g.index())); }
    void Clear(Engine::GameObject*) override { lines.push_back("Clear"); }
    void HideName(Engine::GameObject*) override { lines.push_back("HideName"); }
    bool GuideTest(Engine::GameObject*) override {
        lines.push_back("Guide");
        return true;
    }
    void FlyToBag(Engine::GameObject*, Engine::Transform*) override { lines.push_back("Fly"); }
};

TEST_F(CommonPopupsTest, RewardRowCapsAtThirtyCells) {
    auto cells = std::make_shared<RecordingCells>();
    GetNormalRewardUICtr::cellUI = cells;
    // 35 items and 5 avatars make 40 goods, ten over the limit of 30. The entries are null
    // pointers, as only their number and kind matter here.
    std::vector<std::shared_ptr<JsonItemModel>> items(35);
    std::vector<std::shared_ptr<JsonAvatarModel>> avatars(5);
    auto* r = GetNormalRewardUICtr::NormalShowInfo(&items, nullptr, nullptr, &avatars);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->showCount, 30);
    EXPECT_EQ(r->maxCount, 100);
    EXPECT_EQ(r->lists.size(), 30u);
    EXPECT_FLOAT_EQ(r->parent->rect().width, 3150.0f);
    EXPECT_EQ(cells->count("Bind"), 30);
    // Fewer goods reuse the cells and hide the rest.
    cells->lines.clear();
    // Two goods reuse the first two of the 30 cells: nothing is bound again and 30 - 2 = 28 cells
    // are cleared.
    std::vector<std::shared_ptr<JsonMapModel>> maps(2);
    r = GetNormalRewardUICtr::DreamShowInfo(nullptr, &maps);
    EXPECT_EQ(r->showCount, 2);
    EXPECT_EQ(cells->count("Bind"), 0);
    EXPECT_EQ(cells->count("Clear"), 28);
    EXPECT_EQ(cells->count("Show1"), 2);
    EXPECT_FALSE(r->lists[5]->activeSelf());
    // Closing in the Game scene flies nothing away; in a run the cells go last first.
    cells->lines.clear();
    QUISingleton::Instance().ClosePopupPanel(true);
    EXPECT_EQ(cells->count("Fly"), 0);
    AppHooks().OnDreaming = [] { return true; };
    GetNormalRewardUICtr::DreamShowInfo(nullptr, &maps);
    // Cleared after the opening, so that only the calls made by closing remain.
    cells->lines.clear();
    QUISingleton::Instance().ClosePopupPanel(true);
    // The guide test runs once; then each of the two cells hides its name before it flies.
    EXPECT_EQ(cells->lines, (std::vector<std::string>{"Guide", "HideName", "Fly", "HideName", "Fly"}));
    // cellUI is static and would otherwise carry this recorder into later tests.
    GetNormalRewardUICtr::cellUI = nullptr;
}

}  // namespace
}  // namespace Velmora::CoreTest
