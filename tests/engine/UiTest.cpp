// UI components, layout, text metrics and the event system on a screen-space canvas of 800 x 600.
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/ComponentRegistry.h"
#include "engine/Loop.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Every test starts from a fresh instance of this fixture, so the canvas built here is never
// shared between tests. Tests hang rectangles under it, drive components or the static EventSystem
// calls directly, and check the results at once without running a frame loop.
class UiTest : public Velmora::Test::EngineFixture {
protected:
    // The base SetUp runs first, before any game object is created. The anchored position is half
    // the size, which puts the bottom-left corner of the canvas at the origin, so for direct
    // children of the canvas Box coordinates and pointer coordinates are the same numbers.
    void SetUp() override {
        EngineFixture::SetUp();
        canvasGo = GameObject::CreateUI("Canvas");
        canvas = canvasGo->AddComponent<Canvas>();
        RectTransform* r = canvasGo->rectTransform();
        r->SetSizeDelta({800.0f, 600.0f});
        r->SetAnchoredPosition({400.0f, 300.0f});
    }

    // A child rect with its bottom-left corner at (x, y) of its parent and the given size.
    static GameObject* Box(const char* name, Transform* parent, float x, float y, float w, float h) {
        GameObject* g = GameObject::CreateUI(name, parent);
        RectTransform* r = g->rectTransform();
        // With both anchors and the pivot on the parent's bottom-left corner, the size delta is
        // the actual size and the anchored position is the offset of the corner. A later change of
        // the parent's size therefore does not resize the box.
        r->SetAnchorMin({0.0f, 0.0f});
        r->SetAnchorMax({0.0f, 0.0f});
        r->SetPivot({0.0f, 0.0f});
        r->SetSizeDelta({w, h});
        r->SetAnchoredPosition({x, y});
        return g;
    }

    GameObject* canvasGo = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiTest, ToggleFiresOnlyWhenTheValueChanges) {
    auto* t = Box("t", canvasGo->transform(), 0, 0, 10, 10)->AddComponent<Toggle>();
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    // A new toggle is already off, so this call changes nothing and sends no event.
    t->SetIsOn(false);
    t->SetIsOn(true);
    t->SetIsOn(true);
    // The silent call still changes the state. That is why the next SetIsOn(true) counts as a
    // change and gives the second event.
    t->SetIsOnWithoutNotify(false);
    t->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    auto* group = canvasGo->AddComponent<ToggleGroup>();
    auto* a = Box("a", canvasGo->transform(), 0, 0, 10, 10)->AddComponent<Toggle>();
    auto* b = Box("b", canvasGo->transform(), 20, 0, 10, 10)->AddComponent<Toggle>();
    a->SetGroup(group);
    b->SetGroup(group);
    // Switched on before the listeners are attached, so this change is missing from the recorded
    // events.
    a->SetIsOn(true);
    std::vector<std::string> events;
    a->onValueChanged.AddListener([&](bool v) { events.push_back(std::string("a") + (v ? "1" : "0")); });
    b->onValueChanged.AddListener([&](bool v) { events.push_back(std::string("b") + (v ? "1" : "0")); });
    // Turning b on makes the group turn a off, and a's listener hears of it before b's does: "a0",
    // then "b1".
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    b->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    // The refused attempt to switch b off adds no event either.
    EXPECT_EQ(events, (std::vector<std::string>{"a0", "b1"}));
}

TEST_F(UiTest, SliderClampsAndFiresOnChange) {
    auto* s = Box("s", canvasGo->transform(), 0, 0, 100, 10)->AddComponent<Slider>();
    s->SetMinValue(0.0f);
    s->SetMaxValue(10.0f);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // Four calls give three events: 4 is new, the repeated 4 is silent, 25 is clamped to 10 and -3
    // to 0. Listeners receive the clamped value, not the requested one.
    s->SetValue(4.0f);
    s->SetValue(4.0f);
    s->SetValue(25.0f);
    s->SetValue(-3.0f);
    EXPECT_EQ(seen, (std::vector<float>{4.0f, 10.0f, 0.0f}));
    s->SetValue(7.0f);
    s->SetMaxValue(5.0f);  // lowering the max pulls the value in
    EXPECT_EQ(s->value(), 5.0f);
    // With whole numbers on, 2.6 is rounded to the nearest integer, 3, rather than cut to 2.
    s->wholeNumbers = true;
    s->SetValue(2.6f);
    EXPECT_EQ(s->value(), 3.0f);
}

TEST_F(UiTest, DropdownAndInputField) {
    GameObject* d = Box("d", canvasGo->transform(), 0, 0, 100, 20);
    auto* caption = Box("Label", d->transform(), 0, 0, 100, 20)->AddComponent<Text>();
    auto* dd = d->AddComponent<Dropdown>();
    // The caption is connected before the options are added, so adding them is what has to put the
    // first option's text into it.
    dd->captionText = caption;
    dd->AddOptions({"one", "two", "three"});
    EXPECT_EQ(caption->text(), "one");
    int fired = 0;
    dd->onValueChanged.AddListener([&](int) { ++fired; });
    // Index 9 is past the end and is clamped to the last option, 2. Asking for 2 again afterwards
    // is no change, so only one event is counted.
    dd->SetValue(9);
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text(), "three");
    dd->SetValue(2);
    EXPECT_EQ(fired, 1);

    GameObject* f = Box("f", canvasGo->transform(), 0, 30, 100, 20);
    auto* shown = Box("Text", f->transform(), 0, 0, 100, 20)->AddComponent<Text>();
    auto* ph = Box("Placeholder", f->transform(), 0, 0, 100, 20)->AddComponent<Text>();
    auto* input = f->AddComponent<InputField>();
    input->textComponent = shown;
    input->placeholder = ph;
    // The limit counts code points, not bytes: the text set below has four code points in six
    // bytes, and the three that are kept take five bytes.
    input->characterLimit = 3;
    input->SetText("");
    EXPECT_TRUE(ph->enabled());
    // The literal is split before the d because a hex escape takes in every hex digit that
    // follows, so \xAD and d would otherwise merge into one escape.
    input->SetText("ab\xE4\xB8\xAD" "d");
    EXPECT_EQ(input->text(), "ab\xE4\xB8\xAD");
    EXPECT_EQ(shown->text(), "ab\xE4\xB8\xAD");
    EXPECT_FALSE(ph->enabled());
}

// Typed text reaches only the field that a click focused, filtered by its content type; a press
// elsewhere ends the edit once.
TEST_F(UiTest, TypedTextGoesToTheFocusedField) {
    // Builds a field 100 wide and 20 high at the given height, with an Image on the same object
    // for the pointer to hit and a child Text to show the content. The callers use heights 0 and
    // 40, so the two fields do not overlap and a click at y 10 or 50 picks exactly one.
    auto field = [&](const char* name, float y) {
        GameObject* g = Box(name, canvasGo->transform(), 0, y, 100, 20);
        g->AddComponent<Image>();
        auto* in = g->AddComponent<InputField>();
        in->textComponent = Box("Text", g->transform(), 0, 0, 100, 20)->AddComponent<Text>();
        return in;
    };
    InputField* account = field("account", 0);
    InputField* code = field("code", 40);
    code->contentType = InputField::ContentType::IntegerNumber;
    int endEdits = 0;
    account->onEndEdit.AddListener([&](const std::string&) { ++endEdits; });

    InputField::TypeText("lost");  // nothing focused yet
    EXPECT_EQ(account->text(), "");

    EventSystem::PointerDown({50, 10});
    EventSystem::PointerUp({50, 10});
    EXPECT_EQ(InputField::Focused(), account);
    // The line break must not enter the text. If it did, the Backspace that follows would remove
    // it and leave the b, but the expected text has lost the b. Backspace takes one whole code
    // point.
    InputField::TypeText("a\xE4\xB8\xAD" "b\n");
    InputField::EditKey(KeyCode::Backspace);
    EXPECT_EQ(account->text(), "a\xE4\xB8\xAD");

    // The press on the second field both ends the edit of the first, which fires its end event
    // once, and moves the focus.
    EventSystem::PointerDown({50, 50});
    EventSystem::PointerUp({50, 50});
    EXPECT_EQ(endEdits, 1);
    EXPECT_EQ(InputField::Focused(), code);
    // An integer field accepts a minus sign only at the start: the x and the trailing minus are
    // dropped, which leaves "-12".
    InputField::TypeText("-1x2-");
    EXPECT_EQ(code->text(), "-12");
    // Return gives up the focus, so the 9 typed next reaches neither field.
    InputField::EditKey(KeyCode::Return);
    EXPECT_EQ(InputField::Focused(), nullptr);
    InputField::TypeText("9");
    EXPECT_EQ(code->text(), "-12");
    EXPECT_EQ(account->text(), "a\xE4\xB8\xAD");

    account->gameObject()->SetActive(false);
    account->ActivateInputField();
    EXPECT_EQ(InputField::Focused(), nullptr);  // a hidden field takes no text
}

// Headless metrics: advance = size / 2 per code point, line height = size.
TEST_F(UiTest, PreferredTextSizesFromHeadlessMetrics) {
    auto* t = Box("t", canvasGo->transform(), 0, 0, 60, 20)->AddComponent<Text>();
    t->fontSize = 20;
    // Overflow turns wrapping off, so the rect's width of 60 plays no part in the sizes of this
    // table.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    // Each case holds a text and the size it should ask for. At font size 20 a code point is 10
    // wide, so "abcd" needs 40 by 20. In the mixed-size case a takes 10 and b, at size 40, takes
    // 20, which makes 30 wide and 40 high.
    struct Case {
        std::string text;
        float width, height;
    } cases[] = {
        {"abcd", 40.0f, 20.0f},
        {"\xE4\xB8\xAD\xE6\x96\x87", 20.0f, 20.0f},            // two code points
        {"ab\ncdef", 40.0f, 40.0f},                             // two lines
        {"<color=#FF0000FF>ab</color>c", 30.0f, 20.0f},        // tags take no room
        {"a<size=40>b</size>", 30.0f, 40.0f},                  // a size run is wider and taller
        {"<foo>", 50.0f, 20.0f},                               // unknown tags are text
    };
    for (const auto& c : cases) {
        t->SetText(c.text);
        EXPECT_EQ(t->preferredWidth(), c.width) << c.text;
        EXPECT_EQ(t->preferredHeight(), c.height) << c.text;
    }
    // With rich text off the tags are ordinary characters, so all eight are measured: 8 * 10 = 80.
    t->supportRichText = false;
    t->SetText("<b>a</b>");
    EXPECT_EQ(t->preferredWidth(), 80.0f);
    // Wrapping at the rect's width of 60: 8 code points of 10 make two lines.
    t->supportRichText = true;
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    // Line spacing scales only the step to a further line, not the first line: 20 + 20 * 1.5 = 50.
    t->lineSpacing = 1.5f;
    t->SetText("abcdefgh");
    EXPECT_EQ(t->preferredHeight(), 50.0f);
}

// A wrapped line does not start with closing punctuation: it hangs at the end of the line before.
TEST_F(UiTest, ClosingPunctuationHangsAtTheEndOfTheLineBeforeIt) {
    auto* t = Box("t", canvasGo->transform(), 0, 0, 60, 20)->AddComponent<Text>();
    t->fontSize = 20;  // 10 per code point: six to a line
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    // The height tells the number of lines: 20 is one and 40 is two. "abcdef," is seven code
    // points wide but stays on one line because the comma hangs, while in "abcdef.g" the period
    // hangs and the g opens a second line. The cases that end in an ordinary seventh character
    // show that only punctuation gets this exception.
    struct Case {
        std::string text;
        float height;
    } cases[] = {
        {"abcdef,", 20.0f},
        {"abcdef.g", 40.0f},
        {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD\xEF\xBC\x8C", 20.0f},  // 一二三四五六，
        {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD\xE4\xB8\x83", 40.0f},  // 一二三四五六七
        {"abcdefg", 40.0f},
    };
    for (const auto& c : cases) {
        t->SetText(c.text);
        EXPECT_EQ(t->preferredHeight(), c.height) << c.text;
    }
}

TEST_F(UiTest, VerticalLayoutWithContentSizeFitter) {
    GameObject* list = Box("list", canvasGo->transform(), 0, 0, 200, 10);
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the checks below show: rows begin at x 5 and 10
    // below the top edge, and 20 remains under the last row.
    v->padding = {5, 5, 10, 20};
    v->spacing = 4.0f;
    v->childForceExpandWidth = false;
    v->childForceExpandHeight = false;
    auto* fit = list->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid for the whole call.
    for (int i = 0; i < 3; ++i) Box(("row" + std::to_string(i)).c_str(), list->transform(), 0, 0, 50, 30);
    // An inactive child takes neither a row nor a gap. If it counted, the height would be 128 + 30
    // + 4 = 162.
    GameObject* hidden = Box("hidden", list->transform(), 0, 0, 50, 30);
    hidden->SetActive(false);

    // The rebuild is forced because the checks read the rects straight away.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->rectTransform());
    // The sum is 10 + 90 + 8 + 20 = 128. It replaces the starting height of 10, and since the
    // pivot is at the bottom the list grows upwards from y 0.
    EXPECT_EQ(list->rectTransform()->rect().height, 10.0f + 3 * 30.0f + 2 * 4.0f + 20.0f);
    // Rows stack from the top-left corner inside the padding.
    for (int i = 0; i < 3; ++i) {
        // Each row is one height plus one gap lower, 30 + 4 = 34, so the top edges lie at 118, 84
        // and 50.
        const Rect w = WorldRect(list->transform()->GetChild(i)->gameObject()->rectTransform());
        EXPECT_EQ(w.x, 5.0f);
        EXPECT_EQ(w.yMax(), 128.0f - 10.0f - static_cast<float>(i) * 34.0f);
    }
}

TEST_F(UiTest, HorizontalLayoutControlsChildSizesFromText) {
    GameObject* bar = Box("bar", canvasGo->transform(), 0, 0, 100, 40);
    auto* h = bar->AddComponent<HorizontalLayoutGroup>();
    // The group sets the width of its children from their preferred size, so the width of 1 given
    // to the boxes below is only a placeholder.
    h->childControlWidth = true;
    h->childControlHeight = false;
    h->childForceExpandWidth = false;
    h->spacing = 2.0f;
    auto* fit = bar->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* a = Box("a", bar->transform(), 0, 0, 1, 40)->AddComponent<Text>();
    a->fontSize = 10;
    a->SetText("abc");
    auto* b = Box("b", bar->transform(), 0, 0, 1, 40)->AddComponent<Text>();
    b->fontSize = 10;
    b->SetText("abcdefg");
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar->rectTransform());
    // At font size 10 a code point is 5 wide: three make 15 and seven make 35. With the gap of 2
    // the bar becomes 52 wide, and b starts at 15 + 2 = 17.
    EXPECT_EQ(a->rectTransform()->rect().width, 15.0f);
    EXPECT_EQ(b->rectTransform()->rect().width, 35.0f);
    EXPECT_EQ(bar->rectTransform()->rect().width, 52.0f);
    EXPECT_EQ(WorldRect(b->rectTransform()).x, 17.0f);
}

TEST_F(UiTest, GridLayoutFlexibleColumns) {
    // The width of 330 decides the number of columns: three cells with two gaps need 320, while
    // four with three gaps would need 430. Seven children then fill three rows.
    GameObject* grid = Box("grid", canvasGo->transform(), 0, 0, 330, 10);
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100.0f, 50.0f};
    g->spacing = {10.0f, 5.0f};
    g->padding.top = 7;
    auto* fit = grid->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The children share one name, so the checks below fetch them by index.
    for (int i = 0; i < 7; ++i) Box("c", grid->transform(), 0, 0, 1, 1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
    EXPECT_EQ(g->GridSize(), (std::pair<int, int>{3, 3}));
    EXPECT_EQ(grid->rectTransform()->rect().height, 7.0f + 3 * 50.0f + 2 * 5.0f);
    const Rect last = WorldRect(grid->transform()->GetChild(6)->gameObject()->rectTransform());
    // Index 6 is the first cell of the third row. From the top at 167 it goes down by the padding
    // of 7, two steps of 50 + 5 and its own height, which puts its bottom edge at 0.
    EXPECT_EQ(last, Rect(0.0f, 167.0f - 7.0f - 110.0f - 50.0f, 100.0f, 50.0f));
    // Index 4 is the second cell of the second row, one cell and one gap from the left: 100 + 10 =
    // 110.
    const Rect fifth = WorldRect(grid->transform()->GetChild(4)->gameObject()->rectTransform());
    EXPECT_EQ(fifth.x, 110.0f);
}

TEST_F(UiTest, RaycastTopmostFirstWithTargetsGroupsAndMasks) {
    auto* back = Box("back", canvasGo->transform(), 0, 0, 200, 200)->AddComponent<Image>();
    auto* front = Box("front", canvasGo->transform(), 50, 50, 100, 100)->AddComponent<Image>();
    auto* label = Box("label", front->transform(), 0, 0, 100, 100)->AddComponent<Text>();
    // The label covers the whole front image, so as a raycast target it would appear in the hits
    // at (60, 60).
    label->raycastTarget = false;
    // Returns the names of the hit objects in the order RaycastAll gives them, which is topmost
    // first.
    auto names = [](Vector2 p) {
        std::vector<std::string> out;
        for (const auto& r : EventSystem::RaycastAll(p)) out.push_back(r.gameObject->name());
        return out;
    };
    EXPECT_EQ(names({60, 60}), (std::vector<std::string>{"front", "back"}));
    EXPECT_EQ(names({10, 10}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(names({500, 500}).empty());

    // A canvas group that does not block raycasts takes its subtree out.
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(names({60, 60}), (std::vector<std::string>{"back"}));
    // Blocking is restored because the sorting check further down needs front to be hit again.
    group->blocksRaycasts = true;

    // A mask clips its children to its rect.
    GameObject* masked = Box("masked", canvasGo->transform(), 300, 0, 50, 50);
    masked->AddComponent<Image>();
    masked->AddComponent<Mask>();
    // The child spans x 300 to 500 but the mask ends at 350. So x 320 hits both the child and the
    // mask's own image, and x 400 hits nothing although it lies inside the child.
    Box("wide", masked->transform(), 0, 0, 200, 50)->AddComponent<Image>();
    EXPECT_EQ(names({320, 10}), (std::vector<std::string>{"wide", "masked"}));
    EXPECT_TRUE(names({400, 10}).empty());

    // A higher sorting order on an overriding canvas wins over the later sibling.
    auto* sub = back->gameObject()->AddComponent<Canvas>();
    sub->overrideSorting = true;
    sub->sortingOrder = 5;
    EXPECT_EQ(names({60, 60}), (std::vector<std::string>{"back", "front"}));
    // Inactive and disabled graphics take nothing.
    back->SetEnabled(false);
    front->gameObject()->SetActive(false);
    EXPECT_TRUE(names({60, 60}).empty());
}

TEST_F(UiTest, AlphaHitTestUsesTheSpritePicture) {
    auto* img = Box("img", canvasGo->transform(), 0, 0, 20, 10)->AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "half";
    sprite->width = 2;
    sprite->height = 1;
    // One alpha byte per pixel, width * height in all. Stretched over the 20 wide rect, each of
    // the two pixels covers 10 units, so x 5 reads alpha 0 and fails the threshold, and x 15 reads
    // 255 and passes.
    sprite->alpha = {0, 255};  // left half clear
    img->SetSprite(sprite);
    img->alphaHitTestMinimumThreshold = 0.1f;
    EXPECT_EQ(EventSystem::RaycastTop({5, 5}), nullptr);
    EXPECT_EQ(EventSystem::RaycastTop({15, 5}), img->gameObject());
    // The native size comes from the sprite's pixel size, so the rect shrinks from 20 by 10 to 2
    // by 1.
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(2.0f, 1.0f));
}

TEST_F(UiTest, ButtonClickNeedsPressAndReleaseOnIt) {
    GameObject* go = Box("btn", canvasGo->transform(), 0, 0, 100, 50);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    EventSystem::PointerDown({10, 10});
    EXPECT_TRUE(b->isPressed());
    // The release point may differ from the press point, as long as both are on the button.
    EventSystem::PointerUp({12, 10});
    EXPECT_EQ(clicks, 1);
    EventSystem::PointerDown({10, 10});
    EventSystem::PointerUp({300, 300});  // released elsewhere
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(false);
    EventSystem::PointerDown({10, 10});
    EventSystem::PointerUp({10, 10});
    EXPECT_EQ(clicks, 1);
    // Made interactable again so that only the canvas group added next can be what stops the
    // click.
    b->SetInteractable(true);
    go->AddComponent<CanvasGroup>()->interactable = false;
    EventSystem::PointerDown({10, 10});
    EventSystem::PointerUp({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, EventTriggerSeesEveryPointerEventInOrder) {
    GameObject* a = Box("a", canvasGo->transform(), 0, 0, 100, 100);
    a->AddComponent<Image>();
    GameObject* b = Box("b", canvasGo->transform(), 200, 0, 100, 100);
    b->AddComponent<Image>();
    // The listeners append to this one list, so it records the order across both objects and not
    // just per object.
    std::vector<std::string> seen;
    auto* ta = a->AddComponent<EventTrigger>();
    auto* tb = b->AddComponent<EventTrigger>();
    const std::pair<EventTriggerType, const char*> kinds[] = {
        {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
        {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::InitializePotentialDrag, "potential"},
        {EventTriggerType::BeginDrag, "begin"},    {EventTriggerType::Drag, "drag"},
        {EventTriggerType::EndDrag, "end"},        {EventTriggerType::Drop, "drop"},
        {EventTriggerType::Scroll, "scroll"}};
    for (auto [k, n] : kinds) {
        // Each listener keeps its own copy of the name, because this variable ends with the loop
        // pass while the listener is called later.
        std::string name = n;
        ta->AddEntry(k, [&seen, name](PointerEventData&) { seen.push_back("a." + name); });
        tb->AddEntry(k, [&seen, name](PointerEventData& d) {
            seen.push_back("b." + name);
            // The drop arrives at the object under the pointer, and its event data names the
            // object that was dragged there.
            if (name == "drop") {
                EXPECT_EQ(d.pointerDrag->name(), "a");
            }
        });
    }
    EventSystem::PointerDown({10, 10});
    EventSystem::PointerMove({12, 10});  // under the threshold: no drag yet
    // This move leaves a, enters b and passes the drag threshold at once. Exit and enter come
    // first, then begin and drag, which go to a because the press began there.
    EventSystem::PointerMove({250, 10});
    // The release still goes to the pressed object a, then b gets the drop, and a's end comes
    // last. No click follows a drag that ended on another object.
    EventSystem::PointerUp({250, 10});
    EXPECT_EQ(seen, (std::vector<std::string>{"a.enter", "a.down", "a.potential", "a.exit", "b.enter", "a.begin",
                                              "a.drag", "a.up", "b.drop", "a.end"}));
    seen.clear();
    // The pointer is already over b, so scrolling there must not send a second enter event.
    EventSystem::Scroll({250, 10}, {0, 1});
    EXPECT_EQ(seen, (std::vector<std::string>{"b.scroll"}));
}

TEST_F(UiTest, PointerInputShowsInTouchAndMouseState) {
    // A pointer with id 0 shows up as a touch and its record follows the moves. Once it is
    // released the touch is gone from the count.
    EventSystem::PointerDown({10, 20}, 0);
    ASSERT_EQ(TouchInput::touchCount(), 1);
    EXPECT_EQ(TouchInput::GetTouch(0).position, Vector2(10.0f, 20.0f));
    EventSystem::PointerMove({30, 40}, 0);
    EXPECT_EQ(TouchInput::GetTouch(0).position, Vector2(30.0f, 40.0f));
    EXPECT_EQ(TouchInput::GetTouch(0).phase, Touch::Phase::Moved);
    EventSystem::PointerUp({30, 40}, 0);
    EXPECT_EQ(TouchInput::touchCount(), 0);
    // Without an id the pointer acts as the mouse: it drives button 0 and the mouse position.
    EventSystem::PointerDown({5, 6});
    EXPECT_TRUE(TouchInput::GetMouseButton(0));
    EXPECT_EQ(TouchInput::mousePosition(), Vector2(5.0f, 6.0f));
    EventSystem::PointerUp({5, 6});
    EXPECT_FALSE(TouchInput::GetMouseButton(0));
}

TEST_F(UiTest, ScrollRectNormalisedPositions) {
    GameObject* view = Box("view", canvasGo->transform(), 0, 0, 100, 100);
    auto* sr = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateUI("content", view->transform());
    RectTransform* c = content->rectTransform();
    // The content hangs from the top edge of the view: its anchors span the full width, so a size
    // delta of 0 in x means as wide as the view, and with the pivot at its top an anchored y of 0
    // shows the beginning.
    c->SetAnchorMin({0.0f, 1.0f});
    c->SetAnchorMax({1.0f, 1.0f});
    c->SetPivot({0.5f, 1.0f});
    c->SetSizeDelta({0.0f, 300.0f});
    c->SetAnchoredPosition({0.0f, 0.0f});
    sr->content = c;
    sr->horizontal = false;
    // Position 1 is the top and 0 the bottom. The content is 300 high in a view of 100, so it can
    // travel 200: position 0 gives y 200 and 0.5 gives y 100.
    EXPECT_EQ(sr->verticalNormalizedPosition(), 1.0f);
    sr->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(c->anchoredPosition().y, 200.0f);
    sr->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(c->anchoredPosition().y, 100.0f);
    // From y 100 the move would lead to 600, so it stops at the end of the range, 200.
    sr->MoveContent({0.0f, 500.0f});  // clamped at the bottom
    EXPECT_EQ(c->anchoredPosition().y, 200.0f);
    sr->ScrollToTop();
    EXPECT_EQ(c->anchoredPosition().y, 0.0f);
}

TEST_F(UiTest, SharedMaterialsAndCanvasScaler) {
    // Shared hands out the same material for the same name, so the value set through m is seen by
    // the second lookup. Another name has its own values, and a float that was never set reads as
    // 0.
    auto m = Materials::Shared("Mat_NoColor");
    m->SetFloat("_Destroyer_Value_1", 0.25f);
    EXPECT_EQ(Materials::Shared("Mat_NoColor")->GetFloat("_Destroyer_Value_1"), 0.25f);
    EXPECT_EQ(Materials::Shared("Other")->GetFloat("_Destroyer_Value_1"), 0.0f);
    // Resetting the world empties the shared materials. The rest of this test uses only a local
    // scaler and none of the objects from SetUp.
    ResetWorld();
    EXPECT_FALSE(Materials::Has("Mat_NoColor"));

    CanvasScaler s;
    s.referenceResolution = {1000.0f, 500.0f};
    // Match 0 scales by width alone, 2000 / 1000 = 2, and match 1 by height alone, 2000 / 500 = 4.
    s.matchWidthOrHeight = 0.0f;
    EXPECT_EQ(s.ScaleFor({2000.0f, 2000.0f}), 2.0f);
    s.matchWidthOrHeight = 1.0f;
    EXPECT_EQ(s.ScaleFor({2000.0f, 2000.0f}), 4.0f);
}

TEST_F(UiTest, CanvasScalerKeepsCanvasSpaceInScreenPixels) {
    Screen::SetSize(1600, 1200);
    GameObject* root = GameObject::CreateUI("Scaled");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {800.0f, 800.0f};
    scaler->matchWidthOrHeight = 1.0f;
    // Matching the height gives 1200 / 800 = 1.5. The canvas rect is the screen size divided by
    // that factor, about 1066.7 by 800.
    scaler->Apply();
    EXPECT_EQ(root->GetComponent<Canvas>()->scaleFactor, 1.5f);
    EXPECT_EQ(root->rectTransform()->rect().size(), Vector2(1600.0f / 1.5f, 800.0f));
    GameObject* full = GameObject::CreateUI("full", root->transform());
    full->rectTransform()->SetAnchorMin({0.0f, 0.0f});
    full->rectTransform()->SetAnchorMax({1.0f, 1.0f});
    full->rectTransform()->SetSizeDelta({0.0f, 0.0f});
    full->AddComponent<Image>();
    const Rect w = WorldRect(full->rectTransform());
    // The width was divided by 1.5 and multiplied back, so the comparison allows for float
    // rounding.
    EXPECT_FLOAT_EQ(w.width, 1600.0f);
    EXPECT_FLOAT_EQ(w.height, 1200.0f);
    // This point lies outside the unscaled canvas rect of about 1066.7 by 800, so the hit shows
    // that pointer positions are in screen pixels.
    EXPECT_EQ(EventSystem::RaycastTop({1500.0f, 1100.0f}), full);
}

TEST_F(UiTest, ClonesKeepReferencesAndSprites) {
    RegisterUiComponents();
    GameObject* view = Box("view", canvasGo->transform(), 0, 0, 100, 100);
    GameObject* content = Box("content", view->transform(), 0, 0, 100, 300);
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = content->rectTransform();
    sr->horizontal = false;
    auto* img = content->AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "icon";
    sprite->alpha = {1, 2, 3, 4};
    sprite->width = sprite->height = 2;
    img->SetSprite(sprite);
    GameObject* copy = Instantiate(view, canvasGo->transform());
    ASSERT_NE(copy, nullptr);
    auto* copySr = copy->GetComponent<ScrollRect>();
    ASSERT_NE(copySr, nullptr);
    // The reference must lead to the content inside the copy. If it still pointed at the original,
    // scrolling the clone would move the source object.
    EXPECT_EQ(copySr->content.get(), copy->transform()->Find("content"));
    EXPECT_FALSE(copySr->horizontal);
    // Comparing shared pointers checks identity: the clone uses the same Sprite object, not a
    // duplicate of its pixels.
    EXPECT_EQ(copy->transform()->Find("content")->gameObject()->GetComponent<Image>()->sprite(), sprite);
}

}  // namespace
