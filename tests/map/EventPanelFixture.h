/*
 * Builds a small running game around the map fixture, so that event panels can be opened, clicked
 * and observed in a test. SetUp loads the main scene, starts the panel manager and then creates
 * the doubles that record what the panels ask of the run. A test makes a node, opens a panel on it
 * with one of the open helpers, clicks through UI automation and reads the recorded calls and
 * toasts. Derived fixtures must run this SetUp before they replace a double, since it creates them
 * last. TearDown releases the doubles before the services and the base fixture go.
 */
#pragma once
// The world of the event-panel tests: the main scene, the panel manager, the event doubles, and panels
// opened from their object templates and clicked through UI automation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/QApp.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "map/MapEventData.h"
#include "map/MapEventDoubles.h"
#include "map/MapItemData.h"
#include "map/MapTestKit.h"
#include "map/events/MapEventUICtr.h"

namespace Velmora::Test {

using Lines = std::vector<std::string>;

// The path of an object for UI automation.
inline std::string PathOf(Engine::GameObject* go) { return Engine::UiAutomation::PathOf(go); }

class MapEventPanelTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // Reset here and again in TearDown, so no test inherits or leaves behind a random state.
        Engine::Random::Reset();
        Engine::Screen::SetSize(1280, 720);
        // Components are registered before the scene is instantiated, because its objects are
        // built from them.
        RegisterCoreComponents();
        RegisterMapEventComponents();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        Config::SetForTests(*Config::Parse(R"({"GameTypeStr": "ZhengShi", "RegionTypeStr": "CN"})"));
        QApp::ResetShared();
        // Keeps QApp from starting by itself while the scene wakes up. The flag is shared by all
        // tests, so it is turned on again right after instantiation.
        QApp::startOnAwake = false;
        auto tpl = Engine::Resources::Load<Engine::ObjectTemplate>("Scenes/main");
        ASSERT_TRUE(tpl);
        Engine::Instantiate(*tpl, nullptr, false);
        QApp::startOnAwake = true;
        QUISingleton::Instance().Init();
        // Toast texts land in a list in the order shown; tests compare the whole list or its last
        // entry.
        MapHooks().ShowInfo = [this](const std::string& t) { toasts.push_back(t); };
        doubles = std::make_unique<EventDoubles>();
    }
    void TearDown() override {
        doubles.reset();
        QApp::ResetShared();
        ResetAppServices();
        MapFixture::TearDown();
        Engine::Random::Reset();
    }

    // Looks the double up on each call, so after a derived fixture has put its own run into
    // doubles this returns the replacement.
    RecordingEventRun& run() { return *doubles->run; }
    RecordingChoosers& choosers() { return *doubles->choosers; }

    // A node at (2, 3) whose event shows `tpl` (through its battle's follow-up template).
    std::shared_ptr<MapItemData> Node(std::shared_ptr<TplMapEvent> tpl, eMapEventType type = eMapEventType::Fighting) {
        auto node = std::make_shared<MapItemData>(MapItemPos(2, 3));
        node->SetValid(true);
        auto event = std::make_shared<MapEventData>();
        event->Type = type;
        event->ListDesc = {"林间有人"};
        auto battle = std::make_shared<MapBattteInfo>();
        battle->EventMap = tpl;
        event->BattleInfo = battle;
        node->SetEventData(event);
        // Every node stands at (2, 3). A test that makes a second one has to clear this list first
        // if the position is to stay unique.
        run().nodes.push_back(node);
        return node;
    }
    static std::shared_ptr<TplMapEvent> Tpl(int id = 900) {
        auto t = std::make_shared<TplMapEvent>();
        t->id = id;
        t->type = eMapEventType::Fighting;
        t->finishCount = 1;
        return t;
    }
    template <class P>
    P* Open(QUIName_Dream name, std::shared_ptr<MapItemData> node) {
        // The result is null when the panel does not open or is not of type P.
        auto* panel = dynamic_cast<P*>(QUISingleton::Instance().OpenPopupNoMask(eABType::DreamPrefab, EnumName(name)));
        if (!panel) return nullptr;
        panel->UpdateInfo(std::move(node));
        // Ends the opening animations at once, so a test can click without waiting for them.
        panel->WriteEffectAnim();
        panel->BtnEndDescAnim();
        return panel;
    }
    // Buttons ignore taps that follow each other too closely; each click waits a little first.
    bool Click(Engine::Component* c) {
        AdvanceSeconds(0.5f);
        // A null component gives false, so an asserted click fails instead of crashing.
        return c && Engine::UiAutomation::Click(PathOf(c->gameObject()));
    }
    MapEventCommonUICtr* OpenCommon(std::shared_ptr<MapItemData> node) {
        auto* p = MapEventCommonUICtr::OpenEvent(std::move(node));
        if (p) p->BtnEndDescAnim();
        return p;
    }
    // Looks at the whole parent chain: an active row under a hidden parent is not shown.
    static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    int Popups() { return QUISingleton::Instance().GetStackPanelCount(); }

    std::unique_ptr<EventDoubles> doubles;
    Lines toasts;
};

}  // namespace Velmora::Test
