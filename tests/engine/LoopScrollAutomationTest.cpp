// The recycling list's cell messages while scrolling and refreshing, and UI automation.
#include <any>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Automation.h"
#include "engine/ComponentRegistry.h"
#include "engine/Loop.h"
#include "engine/ui/LoopScrollRect.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// A global because the list creates the cells itself, leaving no chance to hand each one the
// fixture's vector. It is valid only between SetUp and TearDown.
std::vector<std::string>* gMessages = nullptr;

// Writes every message it receives to the shared list, so a test can check both which messages
// came and in what order.
class TestCell : public Behaviour, public IScrollCell {
public:
    // Kept after the cell goes back, so the return message names the last record it showed.
    int index = -1;
    void ScrollCellInit(const std::vector<std::any>& args) override {
        // Both at() and any_cast throw if the list passes no argument or one that is not an int.
        gMessages->push_back("init:" + std::to_string(std::any_cast<int>(args.at(0))));
    }
    void ScrollCellIndex(int i) override {
        index = i;
        gMessages->push_back("index:" + std::to_string(i));
    }
    void ScrollCellReturn() override { gMessages->push_back("return:" + std::to_string(index)); }
};

class LoopScrollTest : public Velmora::Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ComponentRegistry::Register<TestCell>("TestCell");
        gMessages = &messages;
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->rectTransform()->SetSizeDelta({800.0f, 600.0f});
        canvas->rectTransform()->SetAnchoredPosition({400.0f, 300.0f});
    }
    // The engine goes down first, while gMessages is still set, so a cell message sent during that
    // teardown still has somewhere to go.
    void TearDown() override {
        EngineFixture::TearDown();
        ComponentRegistry::Unregister("TestCell");
        gMessages = nullptr;
    }

    // A list 100 high showing cells 40 high: three cells (0..2) are in view at the top.
    LoopScrollRect* MakeList() {
        GameObject* view = GameObject::CreateUI("List", canvas->transform());
        view->rectTransform()->SetSizeDelta({100.0f, 100.0f});
        view->AddComponent<Image>();
        GameObject* content = GameObject::CreateUI("Content", view->transform());
        RectTransform* c = content->rectTransform();
        c->SetAnchorMin({0.0f, 1.0f});
        c->SetAnchorMax({1.0f, 1.0f});
        // With the pivot on the top edge the content grows downwards, and moving it up by y
        // scrolls the list by y.
        c->SetPivot({0.5f, 1.0f});
        c->SetSizeDelta({0.0f, 0.0f});
        templ = GameObject::CreateUI("Cell");
        templ->rectTransform()->SetSizeDelta({100.0f, 40.0f});
        templ->AddComponent<TestCell>();
        // The template only serves to be copied, so it is hidden; the copies must be switched on
        // by the list.
        templ->SetActive(false);
        auto* list = view->AddComponent<LoopScrollRect>();
        list->content = c;
        list->horizontal = false;
        list->prefabObject = templ;
        list->poolSize = 3;
        // Handed to each cell as the arguments of ScrollCellInit, which is where "init:7" comes
        // from.
        list->objectsToFill = {std::any(7)};
        return list;
    }

    GameObject* canvas = nullptr;
    GameObject* templ = nullptr;
    std::vector<std::string> messages;
};

TEST_F(LoopScrollTest, RefillScrollAndRefreshSendTheCellMessages) {
    LoopScrollRect* list = MakeList();
    list->totalCount = 10;
    list->RefillCells();
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{0, 1, 2}));
    // Each cell is initialised before it gets its index, one cell after another.
    EXPECT_EQ(messages, (std::vector<std::string>{"init:7", "index:0", "init:7", "index:1", "init:7", "index:2"}));
    // The height covers all ten records, 10 * 40, although only three cells exist.
    EXPECT_EQ(list->content->rect().height, 400.0f);
    EXPECT_TRUE(list->CellAt(0)->activeInHierarchy());

    // Down by one cell and a half (the view shows 60..160): cell 0 goes back, cell 3 comes into view.
    messages.clear();
    list->MoveContent({0.0f, 60.0f});
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{1, 2, 3}));
    // The cell leaving the view is returned before the next one is set up, so its object is free
    // to be used again.
    EXPECT_EQ(messages, (std::vector<std::string>{"return:0", "init:7", "index:3"}));
    // A cell sits where its record belongs: cell 3 starts 120 below the content's top.
    EXPECT_EQ(list->CellAt(3)->rectTransform()->anchoredPosition(), Vector2(50.0f, -140.0f));

    // Refresh re-sends the indices to the cells in place.
    messages.clear();
    GameObject* before = list->CellAt(2);
    list->RefreshCells();
    EXPECT_EQ(messages, (std::vector<std::string>{"index:1", "index:2", "index:3"}));
    // The same pointer shows that refreshing did not swap or rebuild the cell.
    EXPECT_EQ(list->CellAt(2), before);

    // Refill from the top with fewer records.
    messages.clear();
    list->totalCount = 2;
    list->RefillCells();
    EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(list->content->anchoredPosition().y, 0.0f);
    // Cells 1 to 3 were in view, so the first one given back is 1, and the content returns to the
    // top.
    EXPECT_EQ(messages.front(), "return:1");
}

TEST_F(LoopScrollTest, CellsAreReusedFromThePool) {
    LoopScrollRect* list = MakeList();
    list->totalCount = 3;
    list->RefillCells();
    // Taken after the first fill, so any object that a later refill created instead of reusing
    // would show up in the count.
    const size_t objects = World::ObjectCount();
    list->RefillCells();
    list->RefillCells();
    EXPECT_EQ(World::ObjectCount(), objects);
    list->ClearCells();
    // The pool is keyed by the template's instance id, so cells of different templates do not mix.
    EXPECT_EQ(LoopScrollPool::Size("live:" + std::to_string(templ->GetInstanceID())), 3u);
    LoopScrollPool::Clear();
    // Gives the engine a frame in which to remove the destroyed cells before they are counted.
    Step();
    EXPECT_LT(World::ObjectCount(), objects);
}

TEST_F(LoopScrollTest, AutomationFindsReadsAndClicks) {
    GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
    panel->rectTransform()->SetSizeDelta({200.0f, 100.0f});
    GameObject* btn = GameObject::CreateUI("btnOk", panel->transform());
    btn->rectTransform()->SetSizeDelta({50.0f, 50.0f});
    btn->AddComponent<Image>();
    auto* button = btn->AddComponent<Button>();
    GameObject* label = GameObject::CreateUI("Text", btn->transform());
    label->AddComponent<Text>()->SetText("OK");
    // Keeps the label out of hit testing, so that taps on it land on the button beneath.
    label->GetComponent<Text>()->raycastTarget = false;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_EQ(UiAutomation::Find("Canvas/Panel/btnOk"), btn);
    EXPECT_EQ(UiAutomation::Find("Canvas/Nope"), nullptr);
    // The path names the button, but the text comes from its child.
    EXPECT_EQ(UiAutomation::ReadText("Canvas/Panel/btnOk"), "OK");
    EXPECT_TRUE(UiAutomation::Click("Canvas/Panel/btnOk"));
    EXPECT_EQ(clicks, 1);
    // Press leaves the button held; the click is counted only with the release below.
    EXPECT_TRUE(UiAutomation::Press("Canvas/Panel/btnOk"));
    EXPECT_TRUE(button->isPressed());
    UiAutomation::Release("Canvas/Panel/btnOk");
    EXPECT_EQ(clicks, 2);

    // Something small over the button's middle (a figure over an icon): the tap goes to a part still in
    // sight, as a finger would.
    GameObject* speck = GameObject::CreateUI("Speck", canvas->transform());
    speck->rectTransform()->SetSizeDelta({20.0f, 20.0f});
    speck->AddComponent<Image>();
    const auto middle = UiAutomation::CenterOf("Canvas/Panel/btnOk");
    bool reached = false;
    const auto at = UiAutomation::TapPointOf("Canvas/Panel/btnOk", &reached);
    ASSERT_TRUE(middle && at);
    EXPECT_TRUE(reached);
    // The speck is 20 wide around the same centre, so any point outside it is more than 10 away
    // along at least one axis. The button reaches 25 each way, which leaves room.
    EXPECT_GT(std::abs(at->x - middle->x) + std::abs(at->y - middle->y), 10.0f);
    EXPECT_TRUE(UiAutomation::Click("Canvas/Panel/btnOk"));
    EXPECT_EQ(clicks, 3);
    speck->SetActive(false);

    // A cover over all of it takes the click.
    GameObject* cover = GameObject::CreateUI("Cover", canvas->transform());
    cover->rectTransform()->SetSizeDelta({800.0f, 600.0f});
    cover->AddComponent<Image>();
    // Created last, the cover lies on top of everything, so no point of the button can be tapped
    // and the click reports failure.
    EXPECT_FALSE(UiAutomation::Click("Canvas/Panel/btnOk"));
    EXPECT_EQ(clicks, 3);
    cover->SetActive(false);
    EXPECT_FALSE(UiAutomation::IsActive("Canvas/Cover"));

    // Two panels of one name: the shown one is found, below it too; with none shown, the first.
    GameObject* hidden = GameObject::CreateUI("Twin", canvas->transform());
    GameObject::CreateUI("Leaf", hidden->transform());
    hidden->SetActive(false);
    GameObject* shownTwin = GameObject::CreateUI("Twin", canvas->transform());
    GameObject* shownLeaf = GameObject::CreateUI("Leaf", shownTwin->transform());
    EXPECT_EQ(UiAutomation::Find("Canvas/Twin"), shownTwin);
    // Empty path segments, from the doubled and the trailing slash, are skipped.
    EXPECT_EQ(UiAutomation::Find("Canvas//Twin/Leaf/"), shownLeaf);
    shownTwin->SetActive(false);
    EXPECT_EQ(UiAutomation::Find("Canvas/Twin"), hidden);

    GameObject* tg = GameObject::CreateUI("Toggle", canvas->transform());
    tg->AddComponent<Image>();
    tg->AddComponent<Toggle>();
    EXPECT_EQ(UiAutomation::ToggleState("Canvas/Toggle"), false);
    UiAutomation::Click("Canvas/Toggle");
    EXPECT_EQ(UiAutomation::ToggleState("Canvas/Toggle"), true);
    // An object without a slider gives an empty value, which stays distinct from a slider standing
    // at 0.
    EXPECT_FALSE(UiAutomation::SliderValue("Canvas/Toggle").has_value());
}

TEST_F(LoopScrollTest, AutomationDragMovesASlider) {
    GameObject* s = GameObject::CreateUI("Slider", canvas->transform());
    s->rectTransform()->SetSizeDelta({100.0f, 20.0f});  // x from 350 to 450
    s->AddComponent<Image>();
    auto* slider = s->AddComponent<Slider>();
    slider->SetMaxValue(10.0f);
    // The slider spans x 350 to 450, so ending at 425 is three quarters of the way, or 7.5 of 10.
    // The height of 300 is its vertical middle.
    UiAutomation::Drag({350.0f, 300.0f}, {425.0f, 300.0f}, 3);
    EXPECT_EQ(UiAutomation::SliderValue("Canvas/Slider"), 7.5f);
}

}  // namespace
