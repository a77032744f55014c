// Offscreen drawing: pixels at chosen points of what the UI tree draws, and text metrics from the real
// font face while a drawing backend runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/EngineFixture.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Figure.h"
#include "engine/Particles.h"
#include "engine/render/Display.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Events.h"
#include "engine/ui/UI.h"

namespace {

using namespace Engine;
using Render::Rgba;

constexpr int kSize = 200;
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

class RenderTest : public Velmora::Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Display::Start(DisplayMode::Offscreen, kSize, kSize));
        Display::SetBackground(Color::black());
    }
    void TearDown() override {
        Display::Stop();
        EngineFixture::TearDown();
    }

    static GameObject* MakeCanvas(int order = 0) {
        GameObject* c = GameObject::CreateUI("Canvas");
        c->AddComponent<Canvas>()->sortingOrder = order;
        c->rectTransform()->SetSizeDelta({static_cast<float>(kSize), static_cast<float>(kSize)});
        c->rectTransform()->SetAnchoredPosition({kSize * 0.5f, kSize * 0.5f});
        return c;
    }
    // A child whose bottom-left sits at (x, y) of its parent's bottom-left.
    static GameObject* Place(GameObject* parent, float x, float y, float w, float h, const std::string& name = "box") {
        GameObject* g = GameObject::CreateUI(name, parent->transform());
        RectTransform* r = g->rectTransform();
        r->SetAnchorMin({0.0f, 0.0f});
        r->SetAnchorMax({0.0f, 0.0f});
        r->SetPivot({0.0f, 0.0f});
        r->SetAnchoredPosition({x, y});
        r->SetSizeDelta({w, h});
        return g;
    }
    static Image* Box(GameObject* parent, float x, float y, float w, float h, Color c) {
        auto* img = Place(parent, x, y, w, h)->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    // The pixel at screen point (x, y), y up from the bottom.
    static Rgba Px(int x, int y) {
        const Render::Frame* f = Display::frame();
        return f->At(x, f->height() - 1 - y);
    }
    static void Draw() { ASSERT_NE(Display::Draw(), nullptr); }
    static bool Is(Rgba p, Color c) {
        auto b = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
        return p.r == b(c.r) && p.g == b(c.g) && p.b == b(c.b);
    }
    // Ink: any pixel brighter than the black background inside / outside a screen rect.
    static int Ink(int x0, int y0, int x1, int y1, bool inside) {
        int n = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                if (in == inside && Px(x, y).r > 0) ++n;
            }
        }
        return n;
    }
    static void InkColumns(int& minX, int& maxX) {
        minX = kSize;
        maxX = -1;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (Px(x, y).r > 0) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
    }
    static bool HaveFont() { return !Render::Fonts::DefaultFacePath().empty(); }
};

TEST_F(RenderTest, ImageColourInsideItsRectAndBackgroundOutside) {
    GameObject* c = MakeCanvas();
    Box(c, 50, 50, 100, 60, kRed);
    Draw();
    EXPECT_TRUE(Is(Px(100, 80), kRed));
    EXPECT_TRUE(Is(Px(50, 50), kRed));
    EXPECT_TRUE(Is(Px(149, 109), kRed));
    EXPECT_TRUE(Is(Px(150, 80), Color::black()));
    EXPECT_TRUE(Is(Px(100, 110), Color::black()));
    EXPECT_TRUE(Is(Px(10, 10), Color::black()));
}

TEST_F(RenderTest, MaskClipsItsChildren) {
    GameObject* c = MakeCanvas();
    Image* maskImage = Box(c, 50, 50, 100, 100, kBlue);
    maskImage->gameObject()->AddComponent<Mask>();
    Box(maskImage->gameObject(), -40, 20, 200, 20, kGreen);  // reaches past the mask on both sides
    Draw();
    EXPECT_TRUE(Is(Px(100, 80), kGreen));
    EXPECT_TRUE(Is(Px(55, 80), kGreen));
    EXPECT_TRUE(Is(Px(30, 80), Color::black()));   // the child's part left of the mask
    EXPECT_TRUE(Is(Px(170, 80), Color::black()));  // and right of it
    EXPECT_TRUE(Is(Px(100, 120), kBlue));          // the mask's own graphic

    maskImage->gameObject()->GetComponent<Mask>()->showMaskGraphic = false;
    Draw();
    EXPECT_TRUE(Is(Px(100, 120), Color::black()));
    EXPECT_TRUE(Is(Px(100, 80), kGreen));
}

TEST_F(RenderTest, CanvasesDrawInSortingOrder) {
    GameObject* top = MakeCanvas(5);
    Box(top, 0, 0, kSize, kSize, kRed);
    GameObject* below = MakeCanvas(1);  // later in the hierarchy, lower order
    Box(below, 0, 0, kSize, kSize, kBlue);
    Draw();
    EXPECT_TRUE(Is(Px(100, 100), kRed));
    top->GetComponent<Canvas>()->sortingOrder = 0;
    Draw();
    EXPECT_TRUE(Is(Px(100, 100), kBlue));
}

TEST_F(RenderTest, CanvasGroupAlphaBlendsOverWhite) {
    Display::SetBackground(Color::white());
    GameObject* c = MakeCanvas();
    Image* img = Box(c, 50, 50, 100, 100, Color::black());
    img->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    const Rgba p = Px(100, 100);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_NEAR(p.b, 128, 1);
    EXPECT_TRUE(Is(Px(20, 20), Color::white()));
}

TEST_F(RenderTest, FilledImageAtAQuarter) {
    GameObject* c = MakeCanvas();
    Image* h = Box(c, 0, 0, 100, 100, kRed);
    h->type = Image::Type::Filled;
    h->fillMethod = Image::FillMethod::Horizontal;
    h->SetFillAmount(0.25f);
    Image* r = Box(c, 100, 100, 100, 100, kGreen);
    r->type = Image::Type::Filled;
    r->fillMethod = Image::FillMethod::Radial360;
    r->SetFillAmount(0.25f);
    Draw();
    // Horizontal from the left: the left quarter only.
    EXPECT_TRUE(Is(Px(5, 50), kRed));
    EXPECT_TRUE(Is(Px(23, 90), kRed));
    EXPECT_TRUE(Is(Px(30, 50), Color::black()));
    EXPECT_TRUE(Is(Px(75, 50), Color::black()));
    // Radial from the bottom, clockwise: the quadrant between the bottom and the left.
    EXPECT_TRUE(Is(Px(125, 125), kGreen));
    EXPECT_TRUE(Is(Px(105, 105), kGreen));
    EXPECT_TRUE(Is(Px(175, 125), Color::black()));
    EXPECT_TRUE(Is(Px(125, 175), Color::black()));
    EXPECT_TRUE(Is(Px(175, 175), Color::black()));
}

TEST_F(RenderTest, SlicedImageKeepsItsCornersAtTheirPixelSize) {
    // A 30 x 30 picture: a red ring 10 pixels wide around a green centre.
    Render::Frame pic(30, 30);
    pic.Clear({255, 0, 0, 255});
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) pic.pixels()[static_cast<size_t>(y) * 30 + static_cast<size_t>(x)] = {0, 255, 0, 255};
    }
    const std::string file = persistentFolder() + "/ring.png";
    ASSERT_TRUE(Render::Pictures::SavePng(pic, file));
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "ring";
    sprite->width = 30;
    sprite->height = 30;
    sprite->file = file;
    for (float& b : sprite->border) b = 10.0f;

    GameObject* c = MakeCanvas();
    Image* img = Box(c, 40, 40, 120, 120, Color::white());
    img->SetSprite(sprite);
    img->type = Image::Type::Sliced;
    Draw();
    EXPECT_TRUE(Is(Px(45, 45), kRed));      // bottom-left corner, 10 pixels
    EXPECT_TRUE(Is(Px(52, 52), kGreen));    // just past it: the centre (stretched, it would still be red)
    EXPECT_TRUE(Is(Px(100, 100), kGreen));
    EXPECT_TRUE(Is(Px(155, 155), kRed));    // top-right corner
    EXPECT_TRUE(Is(Px(147, 147), kGreen));
    EXPECT_TRUE(Is(Px(100, 45), kRed));     // bottom edge keeps its height

    img->type = Image::Type::Simple;  // stretched: the ring is 40 pixels wide
    Draw();
    EXPECT_TRUE(Is(Px(52, 52), kRed));
}

TEST_F(RenderTest, ChineseTextPutsInkInsideItsRectOnly) {
    if (!HaveFont()) GTEST_SKIP() << "no font face installed (scripts/setup installs fonts-wqy-microhei)";
    GameObject* c = MakeCanvas();
    auto* t = Place(c, 20, 80, 160, 40)->AddComponent<Text>();
    t->SetText("你好，世界");
    t->fontSize = 24;
    t->SetColor(Color::white());
    Draw();
    EXPECT_GT(Ink(20, 80, 180, 120, true), 100);
    EXPECT_EQ(Ink(20, 80, 180, 120, false), 0);
    // A code point the face lacks draws its fallback glyph, and nothing breaks.
    t->SetText("\xF0\x9F\x80\x84 <color=#ff0000>红</color>");
    Draw();
    EXPECT_GT(Ink(20, 80, 180, 120, true), 0);
}

TEST_F(RenderTest, OutlineWidensTheInk) {
    if (!HaveFont()) GTEST_SKIP() << "no font face installed";
    GameObject* c = MakeCanvas();
    GameObject* g = Place(c, 20, 80, 160, 40);
    auto* t = g->AddComponent<Text>();
    t->SetText("天地");
    t->fontSize = 24;
    t->alignment = TextAnchor::MiddleCenter;
    Draw();
    int plainMin = 0, plainMax = 0;
    InkColumns(plainMin, plainMax);
    ASSERT_LT(plainMin, plainMax);
    auto* o = g->AddComponent<Outline>();
    o->effectColor = Color::white();
    o->effectDistance = {3.0f, 3.0f};
    Draw();
    int outMin = 0, outMax = 0;
    InkColumns(outMin, outMax);
    EXPECT_LE(outMin, plainMin - 2);
    EXPECT_GE(outMax, plainMax + 2);
}

TEST_F(RenderTest, RealFontMetricsDriveTheLayout) {
    if (!HaveFont()) GTEST_SKIP() << "no font face installed";
    GameObject* c = MakeCanvas();
    auto* t = Place(c, 0, 0, 400, 100)->AddComponent<Text>();
    t->fontSize = 20;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    float last = 0.0f;
    for (const char* s : {"天", "天地", "天地玄黄", "天地玄黄 宇宙洪荒"}) {
        t->SetText(s);
        EXPECT_GT(t->preferredWidth(), last) << s;
        last = t->preferredWidth();
    }
    // A width that holds one line of the text wraps the same text twice over onto two lines.
    t->SetText("天地玄黄");
    const float oneLine = t->preferredWidth();
    const float lineHeight = t->preferredHeight();
    t->gameObject()->rectTransform()->SetSizeDelta({oneLine + 1.0f, 100.0f});
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    t->SetText("天地玄黄天地玄黄");
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2.0f * lineHeight);
    // Proportional: a Latin "i" is narrower than a Chinese character, which the fixed metrics never say.
    t->SetText("i");
    const float narrow = t->preferredWidth();
    t->SetText("天");
    EXPECT_LT(narrow, t->preferredWidth());

    Display::Stop();  // headless again: the fixed metrics
    t->SetText("天地");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 20.0f);
}

}  // namespace

namespace {

TEST_F(RenderTest, ParticlesAndFiguresDrawAsQuads) {
    GameObject* c = MakeCanvas();
    GameObject* fx = Place(c, 100, 100, 10, 10, "fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startColor = kGreen;
    ps->startSize = 6.0f;
    ps->startSpeed = 0.0f;  // every particle stays on the origin
    ps->rate = 30.0f;
    Step(3);
    ASSERT_FALSE(ps->LiveParticles().empty());
    Draw();
    EXPECT_GT(Px(100, 100).g, 0);
    EXPECT_TRUE(Is(Px(120, 120), Color::black()));
    ps->Stop();
    Draw();
    EXPECT_TRUE(Is(Px(100, 100), Color::black()));

    // A figure draws its slots' attachments at their bones; a slot without one shows nothing.
    auto data = SkeletonData::Parse(R"({"bones":[{"name":"root"},{"name":"hand","parent":"root","x":20,"y":0}],
        "slots":[{"name":"body","bone":"root","attachment":"body"},{"name":"weapon","bone":"hand","attachment":""}],
        "skins":[{"name":"default","attachments":{"body":["body"],"weapon":["sword"]}}]})");
    ASSERT_NE(data, nullptr);
    auto body = std::make_shared<Sprite>();
    body->name = "body";
    body->width = 10;
    body->height = 10;
    auto sword = std::make_shared<Sprite>();
    sword->name = "sword";
    sword->width = 4;
    sword->height = 4;
    Image::SetSpriteResolver([&](const std::string& n) { return n == "body" ? body : n == "sword" ? sword : nullptr; });
    GameObject* figObject = Place(c, 40, 40, 10, 10, "figure");
    figObject->rectTransform()->SetPivot({0.5f, 0.5f});
    auto* fig = figObject->AddComponent<SkeletonGraphic>();
    fig->Initialize(data);
    fig->SetColor(kRed);
    Draw();
    // The figure's origin sits at (40, 40).
    EXPECT_TRUE(Is(Px(40, 40), kRed));             // the body on the root bone
    EXPECT_TRUE(Is(Px(60, 40), Color::black()));   // the hand's slot is empty
    ASSERT_TRUE(fig->skeleton().SetAttachment("weapon", "sword"));
    Draw();
    EXPECT_TRUE(Is(Px(60, 40), kRed));
    EXPECT_TRUE(Is(Px(50, 40), Color::black()));
    Image::SetSpriteResolver(nullptr);
}

}  // namespace

namespace {

// A wide blade (40 x 6) on a bone that an animation ("raise") turns upright over its first half second;
// its picture is resolved by name until the test's end.
std::shared_ptr<const SkeletonData> BladeFigure() {
    static const auto blade = [] {
        auto b = std::make_shared<Sprite>();
        b->name = "blade";
        b->width = 40;
        b->height = 6;
        return b;
    }();
    Image::SetSpriteResolver([](const std::string& n) { return n == "blade" ? blade : nullptr; });
    return SkeletonData::Parse(R"({"bones":[{"name":"root"},{"name":"blade","parent":"root","x":0,"y":0}],
        "slots":[{"name":"blade","bone":"blade","attachment":"blade"}],
        "animations":[{"name":"raise","duration":1.0,"timelines":[{"bone":"blade","rotate":[[0,0],[0.5,90]]}]}]})");
}

TEST_F(RenderTest, FiguresDrawInTheirPosedBones) {
    GameObject* c = MakeCanvas();
    auto data = BladeFigure();
    ASSERT_NE(data, nullptr);
    GameObject* figObject = Place(c, 60, 60, 10, 10, "figure");
    figObject->rectTransform()->SetPivot({0.5f, 0.5f});
    auto* fig = figObject->AddComponent<SkeletonGraphic>();
    fig->Initialize(data);
    fig->SetColor(kRed);
    Draw();
    EXPECT_TRUE(Is(Px(75, 60), kRed));            // lying flat
    EXPECT_TRUE(Is(Px(60, 75), Color::black()));
    fig->animationState().SetAnimation(0, "raise", false);
    Step(15);
    Draw();
    EXPECT_TRUE(Is(Px(60, 75), kRed));            // upright
    EXPECT_TRUE(Is(Px(75, 60), Color::black()));
    Image::SetSpriteResolver(nullptr);
}

// A figure takes a tap where its pictures are drawn, not in the empty rest of its rect: what lies under
// the empty part (a node's icon under a standing figure) takes it there.
TEST_F(RenderTest, AFigureTakesTapsOnlyWhereItsPicturesAre) {
    GameObject* c = MakeCanvas();
    auto data = BladeFigure();
    ASSERT_NE(data, nullptr);
    Image* under = Box(c, 40, 40, 40, 40, kRed);
    GameObject* figObject = Place(c, 60, 60, 120, 120, "figure");
    figObject->rectTransform()->SetPivot({0.5f, 0.5f});
    auto* fig = figObject->AddComponent<SkeletonGraphic>();
    fig->Initialize(data);
    Step(1);
    EXPECT_EQ(EventSystem::RaycastTop({75.0f, 60.0f}), figObject);           // on the blade, lying flat
    EXPECT_EQ(EventSystem::RaycastTop({60.0f, 75.0f}), under->gameObject());  // the empty part of the rect
    EXPECT_EQ(EventSystem::RaycastTop({110.0f, 110.0f}), nullptr);
    fig->animationState().SetAnimation(0, "raise", false);
    Step(15);
    EXPECT_EQ(EventSystem::RaycastTop({60.0f, 75.0f}), figObject);           // upright
    EXPECT_EQ(EventSystem::RaycastTop({75.0f, 60.0f}), under->gameObject());
    // Without skeleton data, the rect as any graphic.
    fig->Initialize(nullptr);
    EXPECT_EQ(EventSystem::RaycastTop({110.0f, 110.0f}), figObject);
    Image::SetSpriteResolver(nullptr);
}

TEST_F(RenderTest, RotatedImagesAndMasksShapedByTheirSpriteAlpha) {
    GameObject* c = MakeCanvas();
    // 45 degrees about its centre: the corners of the unrotated square stay empty.
    Image* diamond = Box(c, 50, 50, 60, 60, kRed);
    diamond->rectTransform()->SetPivot({0.5f, 0.5f});
    diamond->rectTransform()->SetAnchoredPosition({80.0f, 80.0f});
    diamond->rectTransform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    Draw();
    EXPECT_TRUE(Is(Px(80, 80), kRed));
    EXPECT_TRUE(Is(Px(80, 115), kRed));            // the top point reaches past the square's edge
    EXPECT_TRUE(Is(Px(53, 53), Color::black()));   // an old corner
    DestroyImmediate(diamond->gameObject());

    // A mask picture whose left half is clear: children show in the right half only.
    Render::Frame pic(20, 20);
    pic.Clear({255, 255, 255, 255});
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) pic.pixels()[static_cast<size_t>(y) * 20 + static_cast<size_t>(x)] = {255, 255, 255, 0};
    }
    const std::string file = persistentFolder() + "/half.png";
    ASSERT_TRUE(Render::Pictures::SavePng(pic, file));
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "half";
    sprite->width = 20;
    sprite->height = 20;
    sprite->file = file;
    Image* maskImage = Box(c, 50, 50, 100, 100, Color::white());
    maskImage->SetSprite(sprite);
    maskImage->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Box(maskImage->gameObject(), 0, 0, 100, 100, kGreen);
    Draw();
    EXPECT_TRUE(Is(Px(75, 100), Color::black()));
    EXPECT_TRUE(Is(Px(125, 100), kGreen));
    EXPECT_TRUE(Is(Px(175, 100), Color::black()));  // outside the mask altogether
}

}  // namespace

namespace {

TEST_F(RenderTest, FiguresOutsideCanvasesDrawThroughTheMainCameraUnderTheUi) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 1.0f;  // 200 pixels high: 100 pixels a unit
    auto data = SkeletonData::Parse(R"({"bones":[{"name":"root"}],"slots":[{"name":"body","bone":"root","attachment":"body"}],
        "skins":[{"name":"default","attachments":{"body":["body"]}}]})");
    ASSERT_NE(data, nullptr);
    auto body = std::make_shared<Sprite>();
    body->name = "body";
    body->width = 50;  // half a unit
    body->height = 50;
    Image::SetSpriteResolver([&](const std::string& n) { return n == "body" ? body : nullptr; });
    GameObject* hero = GameObject::Create("hero");
    hero->transform()->SetPosition({0.5f, 0.0f, 0.0f});
    auto* fig = hero->AddComponent<SkeletonAnimation>();
    fig->Initialize(data);
    fig->skeleton().color = kBlue;
    Draw();
    EXPECT_TRUE(Is(Px(150, 100), kBlue));          // half a unit right of the centre
    EXPECT_TRUE(Is(Px(130, 100), kBlue));
    EXPECT_TRUE(Is(Px(100, 100), Color::black()));
    EXPECT_TRUE(Is(Px(180, 100), Color::black()));

    GameObject* c = MakeCanvas();
    Box(c, 140, 90, 20, 20, kRed);
    Draw();
    EXPECT_TRUE(Is(Px(150, 100), kRed));  // the UI over the world
    EXPECT_TRUE(Is(Px(130, 100), kBlue));
    Image::SetSpriteResolver(nullptr);
}

}  // namespace
