/*
 * Builds object trees from JSON templates and checks the result: component values, references
 * between objects, wake order, cloning, and the handling of malformed input. Two small component
 * types stand in for real ones; the fixture registers them by name before each test and removes
 * them afterwards, since templates find components through that shared registry. Awake calls are
 * collected in one global list, so the order in which a tree wakes can be compared as a whole.
 * Input errors are expected in the captured log, with building going on wherever a usable part
 * remains.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/JsonValues.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Shared by both component types because the order across objects is what matters. SetUp clears
// it, or wakes from an earlier test would remain.
std::vector<std::string> g_awake;

// A panel-like component with values and a reference to another object of its tree.
class PanelLike : public Behaviour {
public:
    std::string title;
    int count = 0;
    Vector2 offset{};
    Ref<GameObject> button;
    Ref<Transform> icon;
    // Copy of the title taken inside Awake. It would be empty if the values were read after
    // waking, which the final title alone could not reveal.
    std::string titleAtAwake;

    void Awake() override {
        titleAtAwake = title;
        g_awake.push_back(name());
    }
    void ReadJson(const nlohmann::ordered_json& v, JsonReadContext& ctx) override {
        // The current value is passed as the fallback, so a key that is absent leaves the field as
        // it was.
        title = Json::GetString(v, "title", title);
        count = Json::GetInt(v, "count", count);
        offset = Json::GetVector2(v, "offset", offset);
        // References go through the context because a path has to be resolved against the tree
        // being built. A missing key leaves the reference untouched.
        if (v.contains("button")) button = ctx.Read<GameObject>(v["button"]);
        if (v.contains("icon")) icon = ctx.Read<Transform>(v["icon"]);
    }
    // Must write the same keys that ReadJson reads; a key missing on one side would lose that
    // value when a component is written and read back.
    void WriteJson(nlohmann::ordered_json& v, JsonWriteContext& ctx) const override {
        v["title"] = title;
        v["count"] = count;
        v["offset"] = Json::Write(offset);
        v["button"] = ctx.WriteRef(button.get());
        v["icon"] = ctx.WriteRef(icon.get());
    }
};

class Marker : public Behaviour {
public:
    // The suffix keeps this entry apart from the one PanelLike adds under the same object name.
    void Awake() override { g_awake.push_back(name() + "/Marker"); }
};

class TemplateTest : public Velmora::Test::EngineFixture {
protected:
    void SetUp() override {
        // The base comes first here and last in TearDown, so the engine set up by the base is
        // present while types are registered and removed.
        EngineFixture::SetUp();
        g_awake.clear();
        ComponentRegistry::Register<PanelLike>("PanelLike");
        ComponentRegistry::Register<Marker>("Marker");
    }
    void TearDown() override {
        ComponentRegistry::Unregister("PanelLike");
        ComponentRegistry::Unregister("Marker");
        EngineFixture::TearDown();
    }
};

// The template most tests share. The root's components refer to objects under "children", which
// come later in the text. It also holds an unregistered type, a disabled component and an inactive
// child, and the icon has a "transform" where its parent has a "rect".
const char* kPanel = R"({
  "name": "LoginPanel", "tag": "panel", "layer": 5,
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "transform": {"localScale": [0.9, 0.9, 1]},
  "components": [
    {"type": "PanelLike", "values": {"title": "Welcome", "count": 3, "offset": {"x": 1, "y": 2},
                                     "button": {"path": "Buttons/btnSure"},
                                     "icon": {"path": "Buttons/btnSure/icon", "component": "Transform"}}},
    {"type": "NoSuchPanel"},
    {"type": "Marker", "enabled": false}
  ],
  "children": [
    {"name": "Buttons", "rect": {}, "children": [
      {"name": "btnSure", "rect": {"anchoredPosition": [10, -20], "sizeDelta": [160, 60]},
       "components": [{"type": "Marker"}],
       "children": [{"name": "icon", "transform": {"localPosition": [1, 2, 3]}}]}
    ]},
    {"name": "hidden", "active": false, "components": [{"type": "Marker"}]}
  ]
})";

TEST_F(TemplateTest, BuildsRegisteredComponentsWithTheirValuesAndLogsUnknownOnes) {
    ObjectTemplate tpl = ObjectTemplate::Parse(kPanel, "LoginPanel");
    GameObject* root = Instantiate(tpl);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "LoginPanel");
    EXPECT_EQ(root->tag(), "panel");
    EXPECT_EQ(root->layer(), 5);
    ASSERT_NE(root->rectTransform(), nullptr);
    EXPECT_EQ(root->transform()->localScale(), (Vector3{0.9f, 0.9f, 1.0f}));

    auto* panel = root->GetComponent<PanelLike>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, "Welcome");
    EXPECT_EQ(panel->titleAtAwake, "Welcome") << "values are read before Awake";
    EXPECT_EQ(panel->count, 3);
    EXPECT_EQ(panel->offset, (Vector2{1.0f, 2.0f}));
    GameObject* btn = root->transform()->Find("Buttons/btnSure")->gameObject();
    EXPECT_EQ(panel->button.get(), btn);
    // The entry names the Transform component, so the reference leads to that component and not to
    // the object that owns it.
    EXPECT_EQ(panel->icon.get(), btn->transform()->Find("icon"));
    EXPECT_EQ(btn->rectTransform()->anchoredPosition(), (Vector2{10.0f, -20.0f}));
    EXPECT_EQ(btn->transform()->Find("icon")->localPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
    // Described by "transform" and not "rect", so it gets a plain transform even though its parent
    // is a rect.
    EXPECT_FALSE(btn->transform()->Find("icon")->isRect());

    EXPECT_FALSE(root->GetComponent<Marker>()->enabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown component type 'NoSuchPanel' on 'LoginPanel' (template 'LoginPanel')"));
    // The unknown entry is skipped without a placeholder, and the Marker listed after it is still
    // built.
    EXPECT_EQ(root->GetComponent("NoSuchPanel"), nullptr);
    // Awake runs for every active object once the whole tree stands; disabled components still wake.
    EXPECT_EQ(g_awake, (std::vector<std::string>{"LoginPanel", "LoginPanel/Marker", "btnSure/Marker"}));
    GameObject* hidden = root->transform()->Find("hidden")->gameObject();
    EXPECT_FALSE(hidden->activeInHierarchy());
    hidden->SetActive(true);
    // Activating the object wakes its component at once, without a frame in between.
    EXPECT_EQ(g_awake.back(), "hidden/Marker");
}

TEST_F(TemplateTest, InstantiateUnderAParentKeepsLocalValuesOrWorldValues) {
    ObjectTemplate tpl(nlohmann::ordered_json::parse(R"({"name": "cell", "transform": {"localPosition": [1, 0, 0]}})"));
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    // By default the template's position is taken as local, so under a parent at x = 10 the cell
    // ends up at world x = 11.
    GameObject* local = Instantiate(tpl, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_EQ(local->transform()->localPosition(), (Vector3{1.0f, 0.0f, 0.0f}));
    // With true the world position is kept instead: the cell stays at world x = 1, which makes its
    // local x equal to -9.
    GameObject* world = Instantiate(tpl, parent->transform(), true);
    EXPECT_EQ(world->transform()->position(), (Vector3{1.0f, 0.0f, 0.0f}));
}

TEST_F(TemplateTest, CloningALiveObjectCopiesTheTreeAndRemapsInnerReferences) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = Instantiate(ObjectTemplate::Parse(kPanel, "LoginPanel"));
    auto* original = root->GetComponent<PanelLike>();
    // Changes the live object after building, so the copy can match only if it is taken from the
    // object's present state and not from the template.
    original->title = "Changed";
    original->button = outside;  // an outside reference stays as it is
    // Switched off in the original to check that the inactive state is copied as well.
    root->transform()->Find("Buttons")->gameObject()->SetActive(false);
    g_awake.clear();

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    auto* cloned = copy->GetComponent<PanelLike>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->title, "Changed");
    EXPECT_EQ(cloned->button.get(), outside);
    EXPECT_EQ(cloned->icon.get(), copy->transform()->Find("Buttons/btnSure/icon")) << "points into the copy";
    EXPECT_FALSE(copy->transform()->Find("Buttons")->gameObject()->activeSelf());
    EXPECT_EQ(copy->rectTransform()->localScale(), root->rectTransform()->localScale());

    // The file form drops outside references.
    ObjectTemplate saved = ObjectTemplate::FromObject(root);
    // A saved template has no way to name an object outside its own tree, so the slot for button
    // is written as null. The live clone above keeps that reference.
    EXPECT_TRUE(saved.tree()["components"][0]["values"]["button"].is_null());
}

TEST_F(TemplateTest, MalformedTemplatesAreLoggedAndBuildNothing) {
    // The text stops after the colon. Parsing logs the error and gives an empty template, which
    // Instantiate then refuses with a null result and an error of its own.
    ObjectTemplate bad = ObjectTemplate::Parse("{\"name\": ", "Broken");
    EXPECT_TRUE(bad.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Malformed object template 'Broken'"));
    EXPECT_EQ(Instantiate(bad), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot instantiate an empty object template"));

    // Nested past the shared limit: refused before parsing, one line.
    log.Clear();
    const std::string deep = "{\"children\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_TRUE(ObjectTemplate::Parse(deep, "Deep").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Object template 'Deep': JSON nested deeper than 256 levels"));

    // Here the JSON is valid but has values of the wrong type. The numeric name gives way to the
    // default, the components object and the child 3 are passed over, and the child "ok" is kept
    // with its position at zero.
    GameObject* g = Instantiate(ObjectTemplate::Parse(R"({"name": 5, "components": {"type": "Marker"},
        "children": [3, {"name": "ok", "transform": {"localPosition": "far"}}]})"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "GameObject");
    EXPECT_EQ(g->transform()->childCount(), 1);
    EXPECT_EQ(g->transform()->GetChild(0)->localPosition(), Vector3::zero());
    EXPECT_GE(log.CountAtLeast(LogLevel::Warning), 3u);
}

TEST_F(TemplateTest, RefusalsQuoteTemplateNamesShort) {
    // A million characters each, to show that names taken from a template are shortened before
    // they are logged.
    const std::string longType(1000000, 'T');
    const std::string longName(1000000, 'N');
    GameObject* g = Instantiate(ObjectTemplate::Parse(
        R"({"name": ")" + longName + R"(", "components": [{"type": ")" + longType + R"("}]})", longName));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown component type 'TTTT"));
    // The failure text is cut to 100 characters as well, so a failing run does not print the whole
    // name.
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 2000u) << line.text.substr(0, 100);
}

TEST_F(TemplateTest, IntegerValuesBeyondTheIntRangeSaturate) {
    struct Case {
        const char* json;
        int expected;
    };
    // Values beyond the range stop at the nearest limit, and fractions are cut toward zero.
    // 4294967296 is 2 to the power of 32, which a plain narrowing to 32 bits would turn into 0.
    // The number with 20 digits fits no 64-bit integer, so the parser holds it as floating point.
    // A string is not converted and gives the fallback, 5.
    const Case cases[] = {{R"({"v": 3e9})", INT_MAX},           {R"({"v": -3e9})", INT_MIN},
                          {R"({"v": 1e300})", INT_MAX},         {R"({"v": 30000000000000000000})", INT_MAX},
                          {R"({"v": -9223372036854775808})", INT_MIN}, {R"({"v": 4294967296})", INT_MAX},
                          {R"({"v": 2.9})", 2},                 {R"({"v": -2.9})", -2},
                          {R"({"v": "x"})", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Json::GetInt(Json::Value::parse(c.json), "v", 5), c.expected);
    }
}

TEST_F(TemplateTest, ComponentsByTypeName) {
    GameObject* g = GameObject::Create("g");
    Component* c = g->AddComponent("PanelLike");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TypeName(), "PanelLike");
    EXPECT_EQ(g->GetComponent("PanelLike"), c);
    // The lookup by name and the lookup by C++ type must lead to the same instance.
    EXPECT_EQ(dynamic_cast<PanelLike*>(c), g->GetComponent<PanelLike>());
    EXPECT_TRUE(ComponentRegistry::Has("Marker"));
    // TearDown unregisters Marker once more, so Unregister has to accept a name that is already
    // gone.
    ComponentRegistry::Unregister("Marker");
    EXPECT_FALSE(ComponentRegistry::Has("Marker"));
    EXPECT_EQ(ComponentRegistry::Create("Marker"), nullptr);
}

}  // namespace
