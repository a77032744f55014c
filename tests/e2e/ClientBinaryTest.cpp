// The client binary as a player starts it, driven through its automation channel: it reaches the Login
// scene, answers what is on screen, draws a snapshot offscreen and quits cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AutomationChannel.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "support/ClientProcess.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {
namespace {

// This is the one test here that starts the client as a process of its own; the others call the
// channel's code directly inside the test program. Commands go out one at a time and each answer
// is read before the next is sent, so the order below is also the order the client works in.
// Quitting comes last because nothing can be asked after it.
TEST(ClientBinary, ReachesLoginAndAnswersItsAutomationChannel) {
    const std::string dir = FreshFolder("client-binary");
    // XDG_DATA_HOME points into the test's folder, so saved data found through it does not come
    // from the user's own home.
    ClientProcess client(VELMORA_CLIENT_BIN, {"--offscreen"}, dir, dir + "/client.log",
                         {{"XDG_DATA_HOME", dir + "/data"}});
    ASSERT_TRUE(client.Started()) << "see " << dir << "/client.log";

    int scene = 0;
    // At most 60 turns of 5 frames, 300 in all, and it stops as soon as the scene is 1. An answer
    // without a scene counts as 0, so the wait goes on.
    for (int i = 0; i < 60 && scene != 1; ++i) {
        ASSERT_TRUE(client.Ok("frames 5"));
        auto a = client.Command("scene");
        ASSERT_TRUE(a);
        scene = a->value("scene", 0);
    }
    EXPECT_EQ(scene, 1);  // Login

    // Each of these must be refused with an answer, not end the client. The error count read
    // further down must still be 0, so a refusal may not be logged as an error either.
    EXPECT_FALSE(client.Ok("find NoSuchRoot/child"));
    EXPECT_FALSE(client.Ok("click NoSuchRoot/child"));
    EXPECT_FALSE(client.Ok("waitactive NoSuchRoot 3"));
    EXPECT_FALSE(client.Ok("no-such-command"));
    EXPECT_FALSE(client.Ok("buttons NoSuchRoot"));
    EXPECT_FALSE(client.Ok("image NoSuchRoot/child"));

    const std::string shot = dir + "/login.png";
    EXPECT_TRUE(client.Ok("snapshot " + shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);

    // The frame loop's figures.
    auto stats = client.Command("stats");
    ASSERT_TRUE(stats && (*stats)["ok"] == true);
    EXPECT_GT((*stats)["frames"].get<long long>(), 5);
    EXPECT_GT((*stats)["longestFrameMs"].get<double>(), 0.0);
    EXPECT_GE((*stats)["longestFrame"].get<long long>(), 0);

    auto log = client.Command("log");
    ASSERT_TRUE(log);
    EXPECT_EQ((*log)["errors"], 0) << "see " << dir << "/client.log";
    EXPECT_EQ(client.Quit(), 0);
}

// The longest step is kept with its index; shorter ones after it change neither.
TEST(ClientBinary, StatsKeepTheLongestFrameAndItsIndex) {
    int waited = 0;
    // The figures belong to the whole process and other tests may have added to them, so the
    // checks compare with what stood before.
    const auto before = nlohmann::json::parse(AutomationChannel::Execute("stats", waited));
    const long long base = before["frames"].get<long long>();
    const double longest = before["longestFrameMs"].get<double>();
    // Steps are in seconds, the answer in milliseconds. With a longest of 40 ms before, the steps
    // are 10, 540, 20 and 300 ms: the record becomes 540. Indices count from zero, so the first
    // step is number base and the record base + 1. The last step is longer than the one before it,
    // yet must not replace the record.
    for (double s : {0.010, longest / 1000.0 + 0.5, 0.020, 0.3}) AutomationChannel::RecordFrame(s);
    const auto after = nlohmann::json::parse(AutomationChannel::Execute("stats", waited));
    EXPECT_EQ(after["frames"].get<long long>(), base + 4);
    EXPECT_DOUBLE_EQ(after["longestFrameMs"].get<double>(), longest + 500.0);
    EXPECT_EQ(after["longestFrame"].get<long long>(), base + 1);
}

class AutomationReadsTest : public EngineFixture {
protected:
    // Parses the answer as JSON and drops the wait count; text that is not JSON throws and fails
    // the test.
    nlohmann::json Run(const std::string& line) {
        int waited = 0;
        return nlohmann::json::parse(AutomationChannel::Execute(line, waited));
    }
    // A null parent makes a root object, whose name then starts the paths used in the commands.
    Engine::GameObject* Add(const std::string& name, Engine::Transform* parent) {
        return Engine::GameObject::CreateUI(name, parent);
    }
};

// A line a person sees is shown, enabled and not clear; a hidden parent hides it too.
TEST_F(AutomationReadsTest, DrawnTellsWhatAPersonSees) {
    Engine::GameObject* root = Add("Lines", nullptr);
    Engine::GameObject* hidden = Add("Hidden", root->transform());
    struct Case {
        const char* name;
        Engine::Transform* parent;
        bool enabled, clear, drawn;
    } cases[] = {{"Linked", root->transform(), true, false, true},
                 {"Unlinked", root->transform(), false, false, false},
                 {"Clear", root->transform(), true, true, false},
                 {"UnderHidden", hidden->transform(), true, false, false}};
    for (const auto& c : cases) {
        auto* image = Add(c.name, c.parent)->AddComponent<Engine::Image>();
        image->SetEnabled(c.enabled);
        if (c.clear) image->SetAlpha(0.0f);
    }
    // Only the parent is switched off. UnderHidden's own image stays enabled and opaque, so its
    // false can come from nowhere but the parent.
    hidden->SetActive(false);
    for (const auto& c : cases) {
        const std::string path = c.parent == root->transform() ? std::string("Lines/") + c.name : std::string("Lines/Hidden/") + c.name;
        const auto a = Run("drawn " + path);
        // A hidden object is still found: ok is true and drawn is false. Only a path that leads
        // nowhere gives ok false.
        EXPECT_TRUE(a["ok"].get<bool>()) << c.name;
        EXPECT_EQ(a["drawn"].get<bool>(), c.drawn) << c.name;
    }
    EXPECT_FALSE(Run("drawn Lines/NoSuchLine")["ok"].get<bool>());
    EXPECT_FALSE(Run("drawn Lines")["drawn"].get<bool>()) << "no picture of its own";
}

// Rows that share one name are all read, in their order, the hidden ones left out.
TEST_F(AutomationReadsTest, TextsReadEveryShownRowInOrder) {
    Engine::GameObject* list = Add("List", nullptr);
    const std::pair<const char*, bool> rows[] = {{"first", true}, {"second", true}, {"gone", false}, {"total", true}};
    for (const auto& [text, shown] : rows) {
        Engine::GameObject* row = Add("Row", list->transform());
        Add("texName", row->transform())->AddComponent<Engine::Text>()->SetText(text);
        // The added mark tells a row's score from its name, so a swapped order within a row would
        // show.
        Add("texScore", row->transform())->AddComponent<Engine::Text>()->SetText(std::string(text) + "!");
        row->SetActive(shown);
    }
    const auto a = Run("texts List");
    ASSERT_TRUE(a["ok"].get<bool>());
    EXPECT_EQ(a["texts"], nlohmann::json({"first", "first!", "second", "second!", "total", "total!"}));
    EXPECT_EQ(a["names"], nlohmann::json({"texName", "texScore", "texName", "texScore", "texName", "texScore"}));
    // The limit counts texts, not rows: 3 ends inside the second row, where three rows would give
    // six.
    EXPECT_EQ(Run("texts List 3")["texts"].size(), 3u);
    EXPECT_FALSE(Run("texts NoSuchList")["ok"].get<bool>());
}

// What a tap at a point reaches: the topmost object there, by its path; nothing off every object.
TEST_F(AutomationReadsTest, TopNamesWhatATapReaches) {
    Engine::GameObject* canvas = Add("Canvas", nullptr);
    canvas->AddComponent<Engine::Canvas>();
    canvas->rectTransform()->SetSizeDelta({200.0f, 200.0f});
    canvas->rectTransform()->SetAnchoredPosition({100.0f, 100.0f});
    Engine::GameObject* icon = Add("btnIcon", canvas->transform());
    icon->rectTransform()->SetSizeDelta({40.0f, 40.0f});
    icon->AddComponent<Engine::Image>();
    // The icon is 40 wide and high around the canvas's middle, so 100 100 hits it. The point 10 10
    // is well outside it, and the bare canvas, having no picture, is not named.
    EXPECT_EQ(Run("top 100 100"), nlohmann::json({{"ok", true}, {"path", "Canvas/btnIcon"}}));
    EXPECT_EQ(Run("top 10 10")["path"], "");
    EXPECT_FALSE(Run("top 10")["ok"].get<bool>());
}

// The fast-forward takes whole factors within its bounds and keeps the last good one.
TEST_F(AutomationReadsTest, ClockTakesWholeFactorsWithinItsBounds) {
    EXPECT_EQ(AutomationChannel::ClockFactor(), 1);
    EXPECT_EQ(Run("clock 4"), nlohmann::json({{"ok", true}, {"clock", 4}}));
    // Zero and 33 are out of range, 1.5 and x are not whole numbers, and the bare word has no
    // factor at all.
    for (const char* bad : {"clock 0", "clock 33", "clock 1.5", "clock x", "clock", "clock -2"})
        EXPECT_FALSE(Run(bad)["ok"].get<bool>()) << bad;
    EXPECT_EQ(AutomationChannel::ClockFactor(), 4);
    // The factor outlives the test, so it is set back to 1 for whatever runs next in this process,
    // including the first check above.
    EXPECT_TRUE(Run("clock 1")["ok"].get<bool>());
    EXPECT_EQ(AutomationChannel::ClockFactor(), 1);
}

}  // namespace
}  // namespace Velmora::Test
