/*
 * Checks that a component given a key writes the translated text into the label on the same
 * object. The fixture registers the component types and selects the Taiwan region before a test
 * builds its object from a JSON tree, because an active object is translated while it is being
 * built. The tests then read the label: its text, how often it was written, and whether the
 * component finds a replacement. Registry and region are shared state, so the teardown resets
 * them.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"
#include "text/I18n.h"
#include "text/LocalizationText.h"

namespace Velmora {
namespace {

// The UI text label, counting its writes.
class FakeLabel : public Engine::Text {
public:
    // Forwards after counting, so text() still returns what was written.
    void SetText(std::string value) override {
        ++writes;
        Engine::Text::SetText(std::move(value));
    }
    int writes = 0;
};

class LocalizationTextTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::ComponentRegistry::Register<FakeLabel>("FakeLabel");
        LocalizationText::RegisterType();
        I18n::SetRegion(eRegionType::TW);
    }
    void TearDown() override {
        Engine::ComponentRegistry::Unregister("FakeLabel");
        Engine::ComponentRegistry::Unregister("LocalizationText");
        I18n::SetRegionProvider(nullptr);
        EngineFixture::TearDown();
    }

    // With active false the object is built but its key is not applied yet, which
    // RunsOnceOnFirstActivation relies on.
    static Engine::GameObject* Build(const std::string& key, bool active = true) {
        nlohmann::ordered_json tree = {
            {"name", "label"},
            {"active", active},
            {"components", {{{"type", "FakeLabel"}}, {{"type", "LocalizationText"}, {"values", {{"key", key}}}}}},
        };
        return Engine::Instantiate(Engine::ObjectTemplate(tree));
    }
};

// A key is cut at "+" and its parts are looked up separately, then joined without the sign. In TW
// "天赋 +卡牌: " becomes 天賦 and 卡牌:, both without their trailing space.
TEST_F(LocalizationTextTest, TranslatesEachPartOfTheKey) {
    struct Case {
        std::string key, shown;
    };
    const Case cases[] = {
        {"天赋 ", "天賦"},
        {"天赋 +卡牌: ", "天賦卡牌:"},
        {"天赋 ++卡牌: ", "天賦卡牌:"},  // a doubled "+" adds nothing between them
        {"+天赋 ", "天賦"},
        {"耐久:+12", "耐久:12"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizationText::Translate(c.key), c.shown) << c.key;
        auto* g = Build(c.key);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetComponent<FakeLabel>()->text(), c.shown) << c.key;
    }
    I18n::SetRegion(eRegionType::CN);
    // In CN the "+" still goes, but the parts keep their trailing spaces.
    EXPECT_EQ(LocalizationText::Translate("天赋 +卡牌: "), "天赋 卡牌: ");
}

TEST_F(LocalizationTextTest, RunsOnceOnFirstActivation) {
    auto* g = Build("天赋 ", false);
    auto* label = g->GetComponent<FakeLabel>();
    EXPECT_EQ(label->writes, 0);
    g->SetActive(true);
    EXPECT_EQ(label->text(), "天賦");
    // The count is saved here because what matters is that a second activation adds no write, even
    // after the region has changed.
    int writes = label->writes;
    I18n::SetRegion(eRegionType::CN);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(label->writes, writes);
    EXPECT_EQ(label->text(), "天賦");
}

TEST_F(LocalizationTextTest, FetchesTheLabelAgainAfterItWasDestroyed) {
    auto* g = Build("卡牌: ");
    auto* loc = g->GetComponent<LocalizationText>();
    auto* first = g->GetComponent<FakeLabel>();
    EXPECT_EQ(loc->textfield(), first);
    // From here first dangles, and the component must not hand out the pointer it returned before.
    Engine::DestroyImmediate(first);
    auto* second = g->AddComponent<FakeLabel>();
    EXPECT_EQ(loc->textfield(), second);
}

// Uses the engine's own label type; its initial "old" must be overwritten.
TEST_F(LocalizationTextTest, WritesTheEnginesTextLabel) {
    Engine::RegisterUiComponents();
    nlohmann::ordered_json tree = {
        {"name", "label"},
        {"components", {{{"type", "Text"}, {"values", {{"text", "old"}}}},
                        {{"type", "LocalizationText"}, {"values", {{"key", "天赋 +卡牌: "}}}}}},
    };
    auto* g = Engine::Instantiate(Engine::ObjectTemplate(tree));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetComponent<Engine::Text>(), nullptr);
    EXPECT_EQ(g->GetComponent<Engine::Text>()->text(), "天賦卡牌:");
    EXPECT_EQ(g->GetComponent<LocalizationText>()->textfield(), g->GetComponent<Engine::Text>());
}

TEST_F(LocalizationTextTest, WithoutALabelWarnsAndCarriesOn) {
    nlohmann::ordered_json tree = {
        {"name", "bare"}, {"components", {{{"type", "LocalizationText"}, {"values", {{"key", "天赋 "}}}}}}};
    auto* g = Engine::Instantiate(Engine::ObjectTemplate(tree));
    ASSERT_NE(g, nullptr);
    // The key survives although there was nothing to write it to.
    EXPECT_EQ(g->GetComponent<LocalizationText>()->key, "天赋 ");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "LocalizationText: no text label on bare"));
}

}  // namespace
}  // namespace Velmora
