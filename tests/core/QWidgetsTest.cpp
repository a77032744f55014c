// The pressable button and its image, the invisible click catcher, the rich-text alpha fixer, the
// pointer-event listener and the message box.
#include <gtest/gtest.h>

#include "core/QCommonViewMng.h"
#include "core/QExtend.h"
#include "core/QWidgets.h"
#include "engine/Assets.h"
#include "engine/Tween.h"
#include "engine/ui/Events.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Velmora;

namespace {

// Provides an 800 x 600 canvas placed at (400, 300), so pointer positions and canvas coordinates
// agree and (400, 300) hits whatever sits at its centre.
class QWidgetsTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUiComponents();
        RegisterQWidgets();
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->SetTag("uiParent");
        canvas->rectTransform()->SetSizeDelta({800.0f, 600.0f});
        canvas->rectTransform()->SetAnchoredPosition({400.0f, 300.0f});
    }

    // A 100 x 100 button at the canvas centre, grey image at alpha 0.9.
    QButton* MakeButton(bool withQImage = false, bool canNoColor = false) {
        GameObject* g = GameObject::CreateUI("btn", canvas->transform());
        auto* img = g->AddComponent<Image>();
        img->SetColor({1.0f, 1.0f, 1.0f, 0.9f});
        if (withQImage) g->AddComponent<QImage>()->canNoColor = canNoColor;
        // The button is added last, when the image already has its alpha of 0.9. The first test
        // reads that alpha back from realPressColor before any pointer event.
        return g->AddComponent<QButton>();
    }
    static Color ImgColor(QButton* b) { return b->GetComponent<Image>()->color(); }
    static float ScaleX(QButton* b) { return b->transform()->localScale().x; }

    GameObject* canvas = nullptr;
};

TEST_F(QWidgetsTest, PressScalesAndTintsThenReleaseReturns) {
    QButton* b = MakeButton();
    // The tint built into Selectable is off, so the button's own tweens alone decide the colour.
    EXPECT_EQ(b->transition, Selectable::Transition::None);
    EXPECT_EQ(b->realPressColor, Color(0.785f, 0.785f, 0.785f, 0.9f));
    EventSystem::PointerDown({400, 300});
    Step(3);  // 0.1 s
    EXPECT_FLOAT_EQ(ScaleX(b), 0.95f);
    // Only red, green and blue are darkened; the alpha stays at the image's own 0.9.
    EXPECT_EQ(ImgColor(b), Color(0.785f, 0.785f, 0.785f, 0.9f));
    EventSystem::PointerUp({400, 300});
    Step(3);
    EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);
    EXPECT_EQ(ImgColor(b), Color(1.0f, 1.0f, 1.0f, 0.9f));
}

TEST_F(QWidgetsTest, ReleaseBeforeThePressTweenEndsLeavesNoPressTween) {
    QButton* b = MakeButton();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    EventSystem::PointerDown({400, 300});
    // One frame is a third of the 0.1 s press, so the release arrives while both press tweens are
    // still running.
    Step(1);
    EventSystem::PointerUp({400, 300});
    EXPECT_EQ(clicks, 1);
    // The release must end the press tweens before it starts the way back, or two tweens would
    // pull at the same scale and colour. The return to rest checked below no longer depends on
    // these ids.
    EXPECT_FALSE(Tweens::IsTweening(b->ScaleTweenId()));
    EXPECT_FALSE(Tweens::IsTweening(b->ColorTweenId()));
    EXPECT_FLOAT_EQ(ScaleX(b), 0.95f);  // the press tween was completed at once
    Step(3);
    EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);
    EXPECT_EQ(ImgColor(b), Color(1.0f, 1.0f, 1.0f, 0.9f));
}

TEST_F(QWidgetsTest, PressDuringTheReleaseTweenTakesThatScaleAsRest) {
    QButton* b = MakeButton();
    EventSystem::PointerDown({400, 300});
    Step(3);
    EventSystem::PointerUp({400, 300});
    Step(1);
    const float mid = ScaleX(b);
    EXPECT_GT(mid, 0.95f);
    EXPECT_LT(mid, 1.0f);
    EventSystem::PointerDown({400, 300});
    // The rest scale is taken at the moment of the press, not remembered from the start. If the
    // release had reached 0.96, the new pressed scale would be 0.96 * 0.95 = 0.912.
    EXPECT_EQ(b->normalScale.x, mid);
    EXPECT_FLOAT_EQ(b->realPressScale.x, mid * 0.95f);
}

TEST_F(QWidgetsTest, WithoutColourChangeOnlyTheScaleMoves) {
    QButton* b = MakeButton();
    b->DownOrUpDontChangeColor();
    EventSystem::PointerDown({400, 300});
    Step(3);
    EXPECT_FLOAT_EQ(ScaleX(b), 0.95f);
    EXPECT_EQ(ImgColor(b), Color(1.0f, 1.0f, 1.0f, 0.9f));
}

TEST_F(QWidgetsTest, HaveColorSetsTheFadeLevelOnlyWithAMaterial) {
    // Without canNoColor the QImage makes no material, so HaveColor has nowhere to write a fade
    // level and must leave the image alone.
    QButton* plain = MakeButton(true, false);
    plain->HaveColor(false);
    EXPECT_EQ(plain->GetComponent<Image>()->material(), nullptr);
    EXPECT_EQ(plain->GetImage()->mat, nullptr);
    EXPECT_EQ(plain->GetComponent<Image>()->alphaHitTestMinimumThreshold, 0.5f);

    QButton* fading = MakeButton(true, true);
    // The bool form writes the extremes, here 0 for false; the float form further down writes its
    // value as given.
    fading->HaveColor(false);
    auto mat = fading->GetComponent<Image>()->material();
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->shader(), "Custom/ColorFade");
    EXPECT_EQ(mat->GetFloat("_FadeLevel"), 0.0f);
    fading->HaveColor(0.25f);
    // Read through the pointer fetched earlier, which shows that the second call changes the same
    // material instead of replacing it.
    EXPECT_EQ(mat->GetFloat("_FadeLevel"), 0.25f);

    QButton* bare = MakeButton(false);
    bare->HaveColor(true);  // no QImage: ignored
    EXPECT_EQ(bare->GetImage(), nullptr);
}

TEST_F(QWidgetsTest, EmptyRaycastDrawsNothingButTakesClicks) {
    GameObject* g = GameObject::CreateUI("catcher", canvas->transform());
    auto* e = g->AddComponent<Empty4Raycast>();
    // No vertices means nothing is drawn, yet the object must still be the top hit at its
    // position.
    EXPECT_EQ(e->VertexCount(), 0);
    EXPECT_EQ(EventSystem::RaycastTop({400, 300}), g);
}

TEST_F(QWidgetsTest, RichTextAlphaDigitsFollowTheTextAlpha) {
    GameObject* g = GameObject::CreateUI("toast", canvas->transform());
    auto* text = g->AddComponent<Text>();
    auto* fix = g->AddComponent<RichTextAlphaUpdater>();
    // Covers the three kinds of tag: eight digits, whose last two are the alpha; six digits, which
    // carry no alpha and stay unchanged; and an upper-case tag, which must be matched too.
    const std::string source = "x<color=#FF0000FF>a</color><color=#ff0000>b</color><COLOR=#AbCdEf12>c</COLOR>";
    text->SetText(source);
    text->SetAlpha(0.5f);
    fix->CheckTexFade();
    // 0.5 * 255 is 127.5, cut to 127, which is 7f.
    EXPECT_EQ(text->text(), "x<color=#FF00007f>a</color><color=#ff0000>b</color><COLOR=#AbCdEf7f>c</COLOR>");
    // The text set on the component is rewritten, while the caller's string must stay as it was.
    EXPECT_EQ(source.substr(0, 18), "x<color=#FF0000FF>");
    // The level is cut, not rounded: 0.05 * 255 = 12.75 gives 12, or 0c. Alphas outside 0 to 1 are
    // clamped first, so 2 gives ff and -1 gives 00.
    struct Case {
        float alpha;
        const char* hex;
    } cases[] = {{1.0f, "ff"}, {0.0f, "00"}, {0.05f, "0c"}, {2.0f, "ff"}, {-1.0f, "00"}};
    for (const auto& c : cases) {
        text->SetAlpha(c.alpha);
        EXPECT_EQ(fix->_GetHexAlpha(), c.hex) << c.alpha;
    }
}

TEST_F(QWidgetsTest, TriggerListenerForwardsToSubscribersOnly) {
    GameObject* g = GameObject::CreateUI("target", canvas->transform());
    g->AddComponent<Image>();
    // The first call adds the listener to the object; the second must return that same component,
    // or subscriptions would be spread over two.
    auto* l = QEventTriggerListener::GetListener(g);
    EXPECT_EQ(QEventTriggerListener::GetListener(g), l);
    std::vector<std::string> seen;
    l->AddEntry(EventTriggerType::PointerDown, [&](PointerEventData&) { seen.push_back("entry"); });
    EventSystem::PointerDown({400, 300});  // no subscribers: nothing, and the entry list is not run
    EventSystem::PointerUp({400, 300});
    EXPECT_TRUE(seen.empty());
    l->onPointerDown.AddListener([&](PointerEventData& d) { seen.push_back("first " + std::to_string(int(d.position.x))); });
    // AddListener returns an id, which is the only handle for removing this one lambda later.
    const int second = l->onPointerDown.AddListener([&](PointerEventData&) { seen.push_back("second"); });
    l->onPointerClick.AddListener([&](PointerEventData&) { seen.push_back("click"); });
    EventSystem::PointerDown({400, 300});
    EventSystem::PointerUp({400, 300});
    // Subscribers run in the order they were added, and the click follows once the pointer is
    // released over the same object.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 400", "second", "click"}));
    l->onPointerDown.RemoveListener(second);
    seen.clear();
    EventSystem::PointerDown({400, 300});
    EXPECT_EQ(seen, (std::vector<std::string>{"first 400"}));
}

class QCommonViewMngTest : public QWidgetsTest {
protected:
    void SetUp() override {
        QWidgetsTest::SetUp();
        // The message box is built from a template in this folder, so it must be set before the
        // first ShowInfo.
        Resources::SetFolder(std::string(VELMORA_FIXTURES_DIR) + "/bundles/Resources");
    }
};

TEST_F(QCommonViewMngTest, MessageWithoutAButtonCannotBeClosed) {
    auto& mng = QCommonViewMng::Instance();
    mng.ShowInfo("无法获得最新版本信息，请检查网络后重试");
    ASSERT_TRUE(mng.go);
    EXPECT_TRUE(mng.go->activeInHierarchy());
    EXPECT_EQ(mng.go->transform()->parent(), canvas->transform());
    EXPECT_EQ(mng.texDesc->text(), "无法获得最新版本信息，请检查网络后重试");
    EXPECT_FALSE(mng.btnSure->gameObject()->activeSelf());
    // The box ignores both ways of closing it: the direct call and a press at the spot where the
    // button would be, 300 - 120 = 180.
    mng.BtnFinshClick();
    EventSystem::PointerDown({400, 180});
    EventSystem::PointerUp({400, 180});
    EXPECT_TRUE(mng.go->activeSelf());
}

TEST_F(QCommonViewMngTest, ButtonRunsItsActionOnceAndCloses) {
    std::vector<std::string> seen;
    // Holds a reference to `seen`, so it must not outlive this test; the SetAudioEffects(nullptr)
    // at the end gives it up.
    class Sound : public IQAudioEffects {
    public:
        explicit Sound(std::vector<std::string>& s) : s_(s) {}
        void PlayEffectAudioByIndex(int index, float) override { s_.push_back("sound" + std::to_string(index)); }
        std::vector<std::string>& s_;
    };
    QExtend::SetAudioEffects(std::make_shared<Sound>(seen));
    auto& mng = QCommonViewMng::Instance();
    GameObject* other = GameObject::CreateUI("other", canvas->transform());
    mng.ShowInfo("游戏版本有更新，请下载最新的版本").SetBtnInfo("退出", [&] { seen.push_back("quit"); });
    // The box is created after `other` and so follows it among the siblings, which draws it in
    // front.
    EXPECT_EQ(mng.go->transform()->GetSiblingIndex(), 1);
    mng.ShowInfo("again");
    EXPECT_EQ(mng.go->transform()->GetSiblingIndex(), 1);  // still in front of `other`
    (void)other;
    mng.SetBtnInfo("退出", [&] { seen.push_back("quit"); });
    EXPECT_EQ(mng.texBtn->text(), "退出");
    // The button sits 120 below the box's centre.
    EventSystem::PointerDown({400, 180});
    EventSystem::PointerUp({400, 180});
    // The sound comes before the action, and one click runs each of them once.
    EXPECT_EQ(seen, (std::vector<std::string>{"sound0", "quit"}));
    EXPECT_FALSE(mng.go->activeSelf());
    // The action is dropped when the box closes, so the second BtnFinshClick finds nothing to run
    // and `seen` keeps its two entries.
    EXPECT_FALSE(static_cast<bool>(mng.del));
    mng.BtnFinshClick();
    EXPECT_EQ(seen.size(), 2u);
    QExtend::SetAudioEffects(nullptr);
}

// The action opens the next message itself. The old box must therefore be closed and its action
// released before the action runs; doing so afterwards would hide the new message and lose its
// retry.
TEST_F(QCommonViewMngTest, ARetryThatShowsANewMessageKeepsItsBox) {
    auto& mng = QCommonViewMng::Instance();
    int tries = 0;
    // Declared before it is assigned, so the lambda can refer to itself. It captures by reference
    // and relies on this variable living until the last click.
    std::function<void()> retry;
    retry = [&] {
        ++tries;
        mng.ShowInfo("下载资源文件失败，请重新下载\nfile.ab").SetBtnInfo("重新下载", retry);
    };
    mng.ShowInfo("下载资源文件失败，请重新下载\nfile.ab").SetBtnInfo("重新下载", retry);
    mng.BtnFinshClick();
    // One click means one try: the retry stored by the new message waits for a click of its own.
    EXPECT_EQ(tries, 1);
    EXPECT_TRUE(mng.go->activeSelf());
    EXPECT_TRUE(mng.btnSure->gameObject()->activeSelf());
    EXPECT_TRUE(static_cast<bool>(mng.del));
}

TEST_F(QCommonViewMngTest, MissingTemplateIsLogged) {
    // Replaces the folder chosen in SetUp with one that holds no template. ShowInfo must then log
    // the path and return with no box, leaving `go` empty.
    Resources::SetFolder(persistentFolder() + "/none");
    QCommonViewMng::Instance().ShowInfo("x");
    EXPECT_FALSE(QCommonViewMng::Instance().go);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "QCommonViewMng: no built-in template Prefabs/DownApp"));
}

}  // namespace
