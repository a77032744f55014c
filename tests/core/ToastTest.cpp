/*
 * Follows toast messages from the queue to the screen and back into the pool by advancing engine
 * time. ShowInfo queues a text, and a running routine, corStr, starts one item every 0.3 s under
 * the guide UI root. Finished items are hidden and kept in listNormalGo or listIconGo for reuse.
 * The tests count children of that root, so the fixture calls BuildMain before the first toast.
 */
#include <gtest/gtest.h>

#include "AppWorld.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"

namespace Velmora::CoreTest {
namespace {

class ToastTest : public AppWorld {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        BuildMain();
    }
    QMoveInfoMng& mng() { return QMoveInfoMng::Instance(); }
    // Counts only the visible items of that name, while Items below also counts the hidden ones
    // waiting for reuse.
    int ActiveItems(const char* name) {
        int n = 0;
        for (auto* child : QTool::GetGuideUIRoot()->children())
            n += child->name() == name && child->gameObject()->activeSelf();
        return n;
    }
    int Items(const char* name) {
        int n = 0;
        for (auto* child : QTool::GetGuideUIRoot()->children()) n += child->name() == name;
        return n;
    }
};

// The items start at 0, 0.3 and 0.6 s. At 1.6 s all three are still up; at 1.75 s the first has
// ended and is the only one in the pool.
TEST_F(ToastTest, ThreeToastsStartThreeTenthsApartOnSeparateItems) {
    mng().ShowInfo("a");
    mng().ShowInfo("b");
    mng().ShowInfo("c");
    EXPECT_EQ(ActiveItems("normalMoveItem"), 1);
    AdvanceSeconds(0.3f);
    EXPECT_EQ(ActiveItems("normalMoveItem"), 2);
    AdvanceSeconds(0.3f);
    EXPECT_EQ(ActiveItems("normalMoveItem"), 3);
    EXPECT_EQ(Items("normalMoveItem"), 3);
    // The first lasts 1.7 s.
    AdvanceSeconds(1.0f);
    EXPECT_EQ(ActiveItems("normalMoveItem"), 3);
    AdvanceSeconds(0.15f);
    EXPECT_EQ(ActiveItems("normalMoveItem"), 2);
    EXPECT_EQ(mng().listNormalGo.size(), 1u);
    // The routine stops once nothing is waiting, even though two toasts are still on screen.
    EXPECT_FALSE(mng().corStr.IsRunning());
}

TEST_F(ToastTest, AReturnedItemIsReusedOldestFirst) {
    mng().ShowInfo("a");
    AdvanceSeconds(0.3f);
    mng().ShowInfo("b");
    // At 2.3 s both toasts are over: the first ended at 1.7 s and the second at 2.0 s, so the
    // front of the list is the item that showed "a".
    AdvanceSeconds(2.0f);
    ASSERT_EQ(mng().listNormalGo.size(), 2u);
    Engine::GameObject* oldest = mng().listNormalGo.front()->gameObject();
    mng().ShowInfo("c");
    // The count stays at two, so the third toast made no new item.
    EXPECT_EQ(Items("normalMoveItem"), 2);
    EXPECT_TRUE(oldest->activeSelf());
    EXPECT_EQ(oldest->transform()->Find("TexInfo")->gameObject()->GetComponent<Engine::Text>()->text(), "c");
}

TEST_F(ToastTest, TextToastLayout) {
    mng().ShowInfo("一二三");
    auto* item = QTool::GetGuideUIRoot()->Find("normalMoveItem");
    ASSERT_TRUE(item);
    auto* text = item->Find("TexInfo")->gameObject()->GetComponent<Engine::Text>();
    EXPECT_FLOAT_EQ(item->gameObject()->rectTransform()->sizeDelta().x, text->preferredWidth() + 50.0f);
    // The resting height is 0.2 * 720 = 144. The item starts 100 lower, at 44, and climbs there in
    // 0.3 s.
    const float e = 0.2f * 720.0f;
    EXPECT_FLOAT_EQ(item->localPosition().y, e - 100.0f);
    AdvanceSeconds(0.3f);
    EXPECT_NEAR(item->localPosition().y, e, 1e-3f);
    AdvanceSeconds(0.7f);
    EXPECT_NEAR(item->localPosition().y, e, 1e-3f);
    EXPECT_FLOAT_EQ(text->alpha(), 1.0f);
    // At 1.0 s the text is still opaque and at 1.3 s it is gone, though the item itself stays
    // active until 1.7 s.
    AdvanceSeconds(0.3f);
    EXPECT_NEAR(text->alpha(), 0.0f, 1e-3f);
}

TEST_F(ToastTest, NoRepeatAndEmptyTexts) {
    mng().ShowInfo("");
    EXPECT_TRUE(mng().queNomralInfo.empty());
    EXPECT_FALSE(mng().corStr.IsRunning());
    mng().ShowInfo("x");  // on screen at once, no longer waiting
    mng().ShowInfo("y");  // waiting
    // Only waiting texts count as repeats. "y" is still queued and is dropped, while "x" has
    // already left the queue for the screen and is accepted again.
    mng().ShowNoRepeat("y");
    EXPECT_EQ(mng().queNomralInfo.size(), 1u);
    mng().ShowNoRepeat("x");
    EXPECT_EQ(mng().queNomralInfo.size(), 2u);
}

TEST_F(ToastTest, IconToastAmountsAndLife) {
    std::vector<std::string> asked;
    // Records each sprite request and finds nothing, which forces the caller on to its second
    // bundle.
    class Spy : public BundleQLoad {
    public:
        explicit Spy(std::vector<std::string>& a) : asked_(a) {}
        std::shared_ptr<Engine::Sprite> LoadSprite(eABType g, const std::string& n) override {
            asked_.push_back(EnumText(g) + "/" + n);
            return nullptr;
        }
        std::vector<std::string>& asked_;
    };
    AppHooks().load = std::make_shared<Spy>(asked);
    AppHooks().RunFoodTypeName = [] { return std::string("Ice"); };
    mng().ShowInfoByColor(5, 3, "#F7E355FF");
    // The hook's "Ice" makes the name foodIce, and DreamSprite must be asked before the common
    // bundle.
    EXPECT_EQ(asked, (std::vector<std::string>{"DreamSprite/foodIce", "DreamAndGameSpriteCommon/foodIce"}));
    EXPECT_EQ(QMoveInfoMng::EffectIconName(3), "HeroAp");
    // The icon for effect 3 depends on this hook at the time of the call, so the same argument now
    // gives another name.
    AppHooks().RunPlayerIsMp = [] { return true; };
    EXPECT_EQ(QMoveInfoMng::EffectIconName(3), "HeroMp");

    auto* item = QTool::GetGuideUIRoot()->Find("IconMoveItem");
    ASSERT_TRUE(item);
    auto* icon = item->gameObject()->GetComponent<IconMoveInfoItem>();
    EXPECT_EQ(icon->texInfo->text(), "+3");
    // Only positive amounts get a plus sign: zero stands bare, and a negative number brings its
    // own sign.
    icon->UpdateInfo(0);
    EXPECT_EQ(icon->texInfo->text(), "0");
    icon->UpdateInfo(-2);
    EXPECT_EQ(icon->texInfo->text(), "-2");
    icon->UpdateInfo(5);
    EXPECT_EQ(icon->texInfo->text(), "+5");
    EXPECT_EQ(IconMoveInfoItem::PropertyIconName(5), "foodIce");
    EXPECT_EQ(IconMoveInfoItem::PropertyIconName(7), "HeroMp");
    // An unknown property gives an empty name, not an error.
    EXPECT_EQ(IconMoveInfoItem::PropertyIconName(9), "");
    // An icon toast is still up at 2.4 s and gone by 2.6 s, so it outlasts a text toast.
    AdvanceSeconds(2.4f);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    AdvanceSeconds(0.2f);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(mng().listIconGo.size(), 1u);
}

}  // namespace
}  // namespace Velmora::CoreTest
