// Rich-text and colour helpers, button binding and component collection.
#include <gtest/gtest.h>

#include "core/QExtend.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Velmora::QExtend;

namespace {

// Writes the sound calls into the same vector as the button actions, so their relative order can
// be checked. It holds only a reference, so the vector must outlive it.
class FakeAudio : public Velmora::IQAudioEffects {
public:
    explicit FakeAudio(std::vector<std::string>& log) : log_(log) {}
    void PlayEffectAudioByIndex(int index, float volume) override {
        // std::to_string prints six decimals for a float, so a volume of 1 reads "1.000000".
        log_.push_back("sound " + std::to_string(index) + " " + std::to_string(volume));
    }

private:
    std::vector<std::string>& log_;
};

class QExtendTest : public Velmora::Test::EngineFixture {
protected:
    void TearDown() override {
        // The audio object is set through a static call and outlasts the test, while the fake
        // refers to a vector local to that test. Clearing it here keeps later tests from writing
        // into a dead vector.
        QExtend::SetAudioEffects(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(QExtendTest, ColourAndSizeTags) {
    EXPECT_EQ(QExtend::ChangeStrColor("abc", "#06742BFF"), "<color=#06742BFF>abc</color>");
    EXPECT_EQ(QExtend::ChangeStrColor("abc", "#06742BFF", 30), "<size=30><color=#06742BFF>abc</color></size>");
    EXPECT_EQ(QExtend::ChangeStrColor(-5, Velmora::ColorConst::GreenHigh), "<color=#06742BFF>-5</color>");
    EXPECT_EQ(QExtend::ChangeSize("x", 12), "<size=12>x</size>");
    EXPECT_STREQ(Velmora::ColorConst::cardDescRed, "#d38058FF");
    EXPECT_STREQ(Velmora::ColorConst::Blue, "#4487c0FF");
    EXPECT_EQ(Velmora::ColorConst::mapselectItemColor, "#608E78FF");
}

TEST_F(QExtendTest, HexTextOfColoursRoundsHalfToEven) {
    EXPECT_EQ(QExtend::ColorToHex({1.0f, 0.5f, 0.0f, 1.0f}), "FF8000FF");  // 127.5 -> 128
    EXPECT_EQ(QExtend::ColorToHex({0.0f, 0.0f, 0.0f, 0.0f}), "00000000");
    // Each channel is scaled by 255: 0.2 gives 51 (33), 0.4 gives 102 (66), 0.6 gives 153 (99) and
    // 0.8 gives 204 (CC).
    EXPECT_EQ(QExtend::ColorToHex({0.2f, 0.4f, 0.6f, 0.8f}), "336699CC");
    const Color c = QExtend::HexToColor("#FF000080");
    // Hex 80 is 128, so the alpha is 128/255, slightly above one half.
    EXPECT_EQ(c, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(QExtend::HexToColor("#d38058FF"), Color(211.0f / 255.0f, 128.0f / 255.0f, 88.0f / 255.0f, 1.0f));
    EXPECT_EQ(QExtend::ColorToHex(QExtend::HexToColor(Velmora::ColorConst::Purple)), "E029FDFF");
    // A short text, an empty one and one with letters that are not hex digits all fall back to
    // white.
    for (const char* bad : {"#FFF", "", "#GG000080"}) {
        EXPECT_EQ(QExtend::HexToColor(bad), Color::white()) << bad;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HexToColor: not a colour text: #FFF"));
}

TEST_F(QExtendTest, RemoveRichColor) {
    // Tags go only as a pair on one line, with the shortest body between them. In the nested case
    // the outer opening tag pairs with the first closing tag, so the inner opening tag and the
    // last closing tag remain.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a<color=#FF0000FF>b</color>c", "abc"},
        {"no tags", "no tags"},
        {"<color=#FF0000FF>x</color>-<color=#00FF00FF>yy</color>", "x-yy"},
        {"<color=#FF0000FF>x</color><color=#FF0000FF>x</color>", "xx"},  // the same match twice
        {"<color=#FF0000FF>a\nb</color>", "<color=#FF0000FF>a\nb</color>"},  // no match across lines
        {"<color=red>b</color>", "<color=red>b</color>"},                   // too short to take apart
        {"<color=#FF0000FF>a\n<color=#00FF00FF>b</color>", "<color=#FF0000FF>a\nb"},  // the next line matches
        {"<color=#FF0000FF>a\r</color>", "<color=#FF0000FF>a\r</color>"},
        {"<color=#FF0000FF><color=#00FF00FF>b</color></color>", "<color=#00FF00FF>b</color>"},  // lazy
        {"x<color=#FF0000FF>open", "x<color=#FF0000FF>open"},
    };
    for (const auto& c : cases) EXPECT_EQ(QExtend::RemoveRichColor(c.in), c.out) << c.in;
}

TEST_F(QExtendTest, RemoveRichColorOnALongLine) {
    // Long enough to exhaust the stack of a matcher that recurses for each character. The second
    // check covers a search that runs to the end of the text without finding a closing tag.
    const std::string body(400000, 'a');
    EXPECT_EQ(QExtend::RemoveRichColor("<color=#FF0000FF>" + body + "</color>"), body);
    const std::string open = "<color=#FF0000FF>" + body;
    EXPECT_EQ(QExtend::RemoveRichColor(open), open);
}

TEST_F(QExtendTest, ButtonBindingPlaysTheClickSoundFirst) {
    std::vector<std::string> seen;
    QExtend::SetAudioEffects(std::make_shared<FakeAudio>(seen));
    GameObject* g = GameObject::CreateUI("btn");
    auto* b = g->AddComponent<Button>();
    QExtend::AddEventOnBtnHaveSound(b, [&] { seen.push_back("action"); });
    // A null action still binds the sound, which accounts for the second "sound 0" between
    // "action" and "quiet".
    QExtend::AddEventOnBtnHaveSound(b, nullptr);
    QExtend::AddEventOnBtnNoSound(b, [&] { seen.push_back("quiet"); });
    b->onClick.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"sound 0 1.000000", "action", "sound 0 1.000000", "quiet"}));
}

TEST_F(QExtendTest, GetComListsDescendantsFirstAndSkipsTheRoot) {
    GameObject* root = GameObject::CreateUI("root");
    root->AddComponent<Image>();
    GameObject* child = GameObject::CreateUI("child", root->transform());
    auto* childImg = child->AddComponent<Image>();
    GameObject* grand = GameObject::CreateUI("grand", child->transform());
    auto* grandImg = grand->AddComponent<Image>();
    GameObject* second = GameObject::CreateUI("second", root->transform());
    auto* secondText = second->AddComponent<Text>();
    std::vector<Graphic*> list;
    QExtend::GetGraphics(root, list);
    // The grandchild comes before its parent, and siblings keep their order. The root's own Image
    // is left out, and Text is listed because it is a Graphic too.
    EXPECT_EQ(list, (std::vector<Graphic*>{grandImg, childImg, secondText}));
    // The filled list is passed in again: the call keeps what is there and adds only what is
    // missing, so the size stays 3.
    QExtend::GetGraphics(root, list);  // nothing twice
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(QExtendTest, ForcedRebuildKeepsTheScale) {
    GameObject* g = GameObject::CreateUI("box");
    g->AddComponent<VerticalLayoutGroup>();
    // A scale other than 1 is needed here, since a rebuild that reset the scale to 1 would
    // otherwise go unseen.
    g->transform()->SetLocalScale(0.5f);
    QExtend::ForceRebuildLayoutImmediate(g->rectTransform());
    EXPECT_EQ(g->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    // A null transform is accepted; the call only has to return.
    QExtend::ForceRebuildLayoutImmediate(nullptr);
}

}  // namespace
