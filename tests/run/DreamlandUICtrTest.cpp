// The run scene window: slots and pet points, the right-hand figures and their walk, the slide before an
// event, the background map and its front layer, the conquest boss warning and camera, the sprite frame
// lists and the floor title, all headless on exact frames.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "battle/BattleInitData.h"
#include "core/QGameSetupSingleton.h"
#include "core/QUISingleton.h"
#include "engine/Assets.h"
#include "engine/EngineComponents.h"
#include "engine/Particles.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "map/MapBattteInfo.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "player/PlayerRecords.h"
#include "run/DreamConMapUICtr.h"
#include "run/DreamMapTestKit.h"
#include "run/DreamlandSceneView.h"
#include "run/DreamlandUICtr.h"
#include "run/RunFigures.h"
#include "templates/TplDream.h"
#include "templates/TplHero.h"

namespace Velmora::Test {
namespace {

// Panels from the shipped templates, sprites by name from a set.
class SceneLoad : public IQLoad {
public:
    // Names that LoadSprite can supply. A test inserts the frames it wants to exist, and any other
    // name behaves like a missing asset.
    std::set<std::string> sprites;
    // Reads the panel JSON from the content folder, so the tests run against the real child names
    // and layout. A file that cannot be opened gives an empty template, not an exception.
    Engine::ObjectTemplate LoadGo(eABType group, const std::string& name) override {
        std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/bundles/" + std::string(AbTypePath(group)) + "/" + name + ".json");
        if (!in) return {};
        std::stringstream ss;
        ss << in.rdbuf();
        return Engine::ObjectTemplate::Parse(ss.str(), name);
    }
    // Makes a new sprite on every call and fills in only its name. Two loads of one name therefore
    // give different pointers, and tests compare names.
    std::shared_ptr<Engine::Sprite> LoadSprite(eABType, const std::string& name) override {
        if (!sprites.count(name)) return nullptr;
        auto s = std::make_shared<Engine::Sprite>();
        s->name = name;
        return s;
    }
};

// A background map: back and front layers, two scrolling layers.
constexpr const char* kMapTemplate = R"({"name": "p1Map", "rect": {"sizeDelta": [1280, 720]},
    "components": [{"type": "DreamConMapUICtr"}],
    "children": [
      {"name": "bg", "rect": {}, "components": [{"type": "Canvas"}],
       "children": [{"name": "cloud", "rect": {"anchoredPosition": [100, 0]}, "components": [{"type": "QMoveAnim", "values": {"moveSpeed": 100}}]}]},
      {"name": "font", "rect": {"anchoredPosition": [5, 30]}, "components": [{"type": "Canvas"}],
       "children": [{"name": "flag", "rect": {}, "components": [{"type": "QMoveAnim", "values": {"moveSpeed": 50, "loop": false}}]}]}]})";

// A purely horizontal offset, since figures on the right differ in x alone. V(-150.0f) added to
// the origin means 150 to its left.
Engine::Vector3 V(float x) { return {x, 0.0f, 0.0f}; }

// A macro, not a plain call, so that __LINE__ is the line of the expectation in the test. Without
// it a failure would name only the helper.
#define ExpectAt(a, b) ExpectNearV((a), (b), __LINE__)
void ExpectNearV(Engine::Vector3 a, Engine::Vector3 b, int line) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << "line " << line;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << "line " << line;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << "line " << line;
}

// The smallest template that can serve as the snow effect: one object with a particle system and
// no children.
constexpr const char* kSnowTemplate = R"({"name": "xuehua", "components": [{"type": "ParticleSystem"}]})";

// Shared setup for the window tests: small hero and NPC tables, a loader for panels, and a map
// loader that records its calls. The hooks, the time scale and the resources are global state, so
// what a test changes must be put back before the next one runs.
class RunSceneTest : public RunCtlFixture {
protected:
    void SetUp() override {
        RunCtlFixture::SetUp();
        // NPC ids lead to heroes and heroes to models, which later expectations rely on: NPC 5 is
        // hero 10, model daoke; NPC 6 is hero 11, model jianke; NPC 7 is hero 9001, the mechanism
        // boss with model jiguan.
        Write("tpl_hero.json", R"([{"id": 10, "model": "daoke"}, {"id": 11, "model": "jianke"},
            {"id": 12, "model": "quanke"}, {"id": 9001, "model": "jiguan"}, {"id": 501, "model": "huoban1"},
            {"id": 502, "model": "huoban2"}])");
        Write("tpl_npc.json", R"([{"id": 5, "heroId": 10}, {"id": 6, "heroId": 11}, {"id": 7, "heroId": 9001}])");
        ASSERT_TRUE(LoadTemplateFolder(folder_.string()));
        // The reset has to come before the hooks are filled in below, because it would otherwise
        // wipe them. The component types are registered before any template that names them is
        // instantiated.
        ResetRunSceneServices();
        Engine::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        RegisterRunSceneComponents();
        load = std::make_shared<SceneLoad>();
        AppHooks().load = load;
        QUISingleton::Instance().Init();
        // Returns the same map template whatever is asked for and notes the request as
        // bundle|name. Tests read the list to see how often, and under which key, the window
        // loaded a map.
        RunSceneHooks().LoadGoByPath = [this](const std::string& bundle, const std::string& name) {
            mapLoads.push_back(bundle + "|" + name);
            return Engine::ObjectTemplate::Parse(kMapTemplate, name);
        };
        Mng().SetView(std::make_shared<DreamlandSceneView>());
    }
    void TearDown() override {
        // The captured log is printed only for a failed test, and before the base teardown runs.
        if (HasFailure())
            for (const auto& l : log.Lines()) std::printf("LOG %s\n", l.text.c_str());
        // A walk with speed-up on doubles the global time scale. A test that stops halfway would
        // otherwise leave later tests running at the wrong speed.
        Engine::Time::SetTimeScale(1.0f);
        ResetRunSceneServices();
        RunCtlFixture::TearDown();
    }
    DreamlandUICtr* Window() { return Mng().DreamlandUICtr.get(); }
    // The window opened for the running run.
    DreamlandUICtr* Open() {
        Mng().OpenDreamlandUICtr(true);
        return Window();
    }
    // Turns a world position into window-local coordinates, the space of posOld. Expected values
    // can then be written as offsets from that origin, wherever the window itself stands.
    static Engine::Vector3 Local(DreamlandUICtr* w, Engine::Vector3 world) { return w->transform()->InverseTransformPoint(world); }
    static QSpinePeopleCtr* Fig(const std::string& model) { return NewPeopleFigure(nullptr, model); }
    // A node of a kind with enemy ids in its three slots.
    static std::shared_ptr<MapItemData> Node(eMapEventType type, std::vector<int> npcs = {}) {
        // Builds a node without a generated map. The ids fill slots 1 to 3 in order and absent
        // ones become 0, an empty slot: {5, 0, 6} leaves the middle free. With no ids at all
        // BattleInfo stays unset, as for a talk or a bonfire.
        auto node = std::make_shared<MapItemData>(MapItemPos::DefaultPos());
        // Set at once so that working on this handmade node does not involve a server.
        node->SetNoSendServer();
        auto event = std::make_shared<MapEventData>();
        event->Type = type;
        if (!npcs.empty()) {
            auto b = std::make_shared<MapBattteInfo>();
            b->npc1 = npcs.size() > 0 ? npcs[0] : 0;
            b->npc2 = npcs.size() > 1 ? npcs[1] : 0;
            b->npc3 = npcs.size() > 2 ? npcs[2] : 0;
            b->npcId = b->npc1;
            event->BattleInfo = b;
        }
        node->SetEventData(event);
        return node;
    }

    // Adds heroes to the player's list without clearing it, so a second call in one test would
    // extend the party.
    static void Party(const std::vector<int>& ids) {
        for (int id : ids) DreamPlayerMng::Instance().listHero.push_back(std::make_shared<DreamHeroModel>(id));
    }

    // Kept as a member so that a test can add sprite names after the loader has been installed.
    std::shared_ptr<SceneLoad> load;
    // One bundle|name entry for each map load, in call order.
    std::vector<std::string> mapLoads;
};

// One hero stands in slot 2, two heroes in slots 2 and 3, and three fill slots 1 to 3. The figures
// are compared in list order, so the order of adding decides who stands where.
TEST_F(RunSceneTest, PartySlotsByPartySize) {
    EnterNormalRun();
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w);
    const auto left = [&](int i) { return w->transform()->Find("Left" + std::to_string(i))->position(); };
    struct Case {
        int count;
        std::vector<int> slots;
    };
    for (const Case& c : {Case{1, {2}}, Case{2, {2, 3}}, Case{3, {1, 2, 3}}}) {
        // Figures of the previous case must go first, because the slot depends on the number of
        // figures in the list.
        Mng().ClearSpine();
        for (int i = 0; i < c.count; ++i) Mng().AddSpine(Fig("h" + std::to_string(i)));
        Mng().UpdateSpinePos();
        const auto figs = Mng().LeftSpines();
        ASSERT_EQ(figs.size(), c.slots.size());
        for (size_t i = 0; i < figs.size(); ++i) {
            EXPECT_EQ(figs[i]->transform()->position(), left(c.slots[i])) << c.count << " heroes, figure " << i;
            EXPECT_EQ(figs[i]->transform()->parent(), w->transform());
            EXPECT_EQ(figs[i]->curState, kAnimStateStandby);
        }
    }
    // Two party figures and a third index: nowhere.
    EXPECT_EQ(w->GetPos(ePointType::People, 2, 2, true), Engine::Vector3{});
    // A point type with no positions gives the zero vector, as an index beyond the party does.
    EXPECT_EQ(w->GetPos(ePointType::None, 0, 1, true), Engine::Vector3{});
}

// Pet points come straight from named children of the window. The scale of the first left figure
// then moves the left points, while the right ones stay put.
TEST_F(RunSceneTest, PetPointsAndTheirShiftForASmallFirstFigure) {
    EnterNormalRun();
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w);
    auto at = [&](const char* name) { return w->transform()->Find(name)->position(); };
    EXPECT_EQ(Mng().GetBBPos(true, 0), at("BBLeft1"));
    EXPECT_EQ(Mng().GetBBPos(true, 1), at("BBLeft2"));
    EXPECT_EQ(Mng().GetBBPos(true, 2), at("BBLeft3"));
    EXPECT_EQ(Mng().GetBBPos(false, 0), at("BBRight1"));
    EXPECT_EQ(Mng().GetBBPos(false, 2), at("BBRight3"));
    // At 0.6 the three left points move by different amounts: 22 and 10 to the left for the first
    // two, 5 to the right for the third. Each has its own offset, not a common factor.
    RunSceneHooks().LeftFirstScaleY = [] { return 0.6f; };
    EXPECT_FLOAT_EQ(Mng().GetBBPos(true, 0).x, at("BBLeft1").x - 22.0f);
    EXPECT_FLOAT_EQ(Mng().GetBBPos(true, 1).x, at("BBLeft2").x - 10.0f);
    EXPECT_FLOAT_EQ(Mng().GetBBPos(true, 2).x, at("BBLeft3").x + 5.0f);
    EXPECT_EQ(Mng().GetBBPos(false, 1), at("BBRight2"));
}

TEST_F(RunSceneTest, RightHandPositionsOfAFightAndATalk) {
    EnterNormalRun();
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w);
    // The window-local origin of the right-hand side. Every expected position in this test is an
    // offset from it.
    const Engine::Vector3 o = w->posOld;
    // A fight hands over three entries: its enemies end by slot, 150 apart around the origin.
    auto* a = Fig("a");
    auto* c = Fig("c");
    // The empty middle entry keeps its place, so c is index 2 and ends at +150, not at the origin.
    // GetRightSpineCtr leaves the empty entry out, which is why it returns two lists for three
    // slots.
    w->setGoSpriteSList({{a}, {}, {c}}, true);
    // A start is the final position plus 1115. Here a ends at -150, so it begins at -150 + 1115 =
    // 965.
    ExpectAt(Local(w, a->transform()->position()), o + V(965.0f));
    ExpectAt(Local(w, w->GetPosPoint(0, false, true, true)), o + V(-150.0f));
    ExpectAt(Local(w, w->GetPosPoint(1, false, true, true)), o);
    ExpectAt(Local(w, w->GetPosPoint(2, false, true, true)), o + V(150.0f));
    EXPECT_EQ(w->GetRightSpineCtr(), (std::vector<FigureList>{{a}, {c}}));
    // A talk hands over one entry: its companions end at the origin and 150 left of it.
    auto* p = Fig("p");
    auto* q = Fig("q");
    // With the fight flag off, the figures of the single entry are spread leftward from the
    // origin. The flag also has to clear isFighting, which the previous fight had set.
    w->SetGoSprites({p, q}, false);
    ExpectAt(Local(w, w->GetPosPoint(0, false, false, true)), o);
    ExpectAt(Local(w, w->GetPosPoint(1, false, false, true)), o + V(-150.0f));
    EXPECT_FALSE(w->isFighting);
    // Every start lies off-screen to the right.
    ExpectAt(Local(w, p->transform()->position()), o + V(1115.0f));
    // The second companion ends at -150 and so starts at 965, while the first ends at 0 and starts
    // at 1115. Both walk the same distance and keep their spacing on the way.
    ExpectAt(Local(w, q->transform()->position()), o + V(965.0f));
}

// A conquest, run type 7, moves the final positions of a fight to the left but not the starts, so
// its enemies walk further than in a normal run.
TEST_F(RunSceneTest, ConquestFinalPositionsLieFurtherLeft) {
    EnterNormalRun(7);
    ASSERT_TRUE(Mng().IsConquest());
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w);
    const Engine::Vector3 o = w->posOld;
    w->setGoSpriteSList({{Fig("a")}, {Fig("b")}, {Fig("c")}}, true);
    // With the mechanism flag each index has its own shift: -150 - 150 = -300, then 0 - 200 =
    // -200, then 150 - 100 = 50.
    ExpectAt(Local(w, w->GetPosPoint(0, false, true, true)), o + V(-300.0f));
    ExpectAt(Local(w, w->GetPosPoint(1, false, true, true)), o + V(-200.0f));
    ExpectAt(Local(w, w->GetPosPoint(2, false, true, true)), o + V(50.0f));
    // Without the mechanism flag the shift is 100 for every index.
    ExpectAt(Local(w, w->GetPosPoint(1, false, true, false)), o + V(-100.0f));
    // Starts are never shifted.
    ExpectAt(Local(w, w->GetPosPoint(0, true, true, true)), o + V(965.0f));
}

// The walk lasts one second of game time. Speed-up doubles the global time scale for the length of
// the node, so the same walk takes half a second on the clock. Both cases share one run, which
// also shows that finishing the first node leaves nothing behind for the second.
TEST_F(RunSceneTest, TheWalkTakesOneSecondAndHalfAsLongSpedUp) {
    EnterNormalRun();
    for (bool speedUp : {false, true}) {
        // The speed-up setting lives in infos, which has to hold a value before the setter is
        // used. It is created only when absent so that a second round keeps what is there.
        if (!QGameSetupSingleton::Instance().infos) QGameSetupSingleton::Instance().infos.emplace();
        QGameSetupSingleton::Instance().setBattleSpeedUp(speedUp);
        DreamlandUICtr* w = Open();
        ASSERT_TRUE(w);
        auto* a = Fig("a");
        auto* b = Fig("b");
        // A checked reference that turns false once the figure is destroyed. The raw pointer a
        // could not be tested after that.
        Engine::Ref<QSpinePeopleCtr> aRef(a);
        w->setGoSpriteSList({{a}, {b}, {}}, true);
        int done = 0;
        w->StartMove(false, [&] { ++done; });
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), speedUp ? 2.0f : 1.0f);
        // Just short of the end in either case: 0.45 s at double speed is 0.9 s of game time, and
        // 0.95 s at normal speed is still under one second.
        AdvanceSeconds(speedUp ? 0.45f : 0.95f);
        EXPECT_EQ(done, 0) << speedUp;
        EXPECT_GT(Local(w, a->transform()->position()).x, w->posOld.x - 150.0f);
        AdvanceSeconds(0.1f);
        EXPECT_EQ(done, 1) << speedUp;
        ExpectAt(Local(w, a->transform()->position()), w->posOld + V(-150.0f));
        ExpectAt(Local(w, b->transform()->position()), w->posOld);
        // Finishing the node both restores the time scale and drops the right-hand figures from
        // the list.
        w->FinshMapEvent();
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(w->rightNpcSpineAnim.empty());
        // One frame has to pass before the reference is checked, since the objects are not
        // expected to be gone within the call itself.
        Step();
        EXPECT_FALSE(aRef) << "ended with the node";
    }
}

// Covers three ways to the continuation: no walk wanted, nobody to walk, and a plain event figure
// instead of people. The counter shows that it runs exactly once for each StartMove.
TEST_F(RunSceneTest, NoMoveAndEmptyNodesFinishAtOnce) {
    EnterNormalRun();
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w);
    // A peak run: figures are put at their final positions, the continuation runs at once.
    auto* a = Fig("a");
    w->setGoSpriteSList({{a}, {}, {}}, true);
    int done = 0;
    // The first argument skips the walk. The figure is still moved to its final place, otherwise
    // it would stay at its off-screen start.
    w->StartMove(true, [&] { ++done; });
    EXPECT_EQ(done, 1);
    ExpectAt(Local(w, a->transform()->position()), w->posOld + V(-150.0f));
    // Nothing on the right.
    w->FinshMapEvent();
    // With no figures there is no movement to wait for, so the continuation has to run inside the
    // call or the node would never go on.
    w->StartMove(false, [&] { ++done; });
    EXPECT_EQ(done, 2);
    // A plain event figure walks its world x to the origin in one second.
    QSpineNormalCtr* e = NewNormalFigure("sjgouhuo_SkeletonData");
    w->SetGoSprite(e, false);
    EXPECT_EQ(e->transform()->parent(), w->transform());
    // The pivot is at the bottom centre, so the figure's position is the point it stands on, not
    // its middle.
    EXPECT_EQ(e->gameObject()->rectTransform()->pivot(), (Engine::Vector2{0.5f, 0.0f}));
    w->StartMove(false, [&] { ++done; });
    AdvanceSeconds(0.9f);
    EXPECT_EQ(done, 2);
    AdvanceSeconds(0.2f);
    EXPECT_EQ(done, 3);
    ExpectAt(Local(w, e->transform()->position()), w->posOld);
}

// The slide begins with a pause: after 0.1 s nothing has moved, at 0.55 s it is still running, and
// by 0.65 s the window stands at -90 and the continuation has run once.
TEST_F(RunSceneTest, TheSlideWaitsThenMovesTheWindowLeft) {
    EnterNormalRun();
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w);
    int done = 0;
    w->DoMoveInfo([&] { ++done; });
    AdvanceSeconds(0.1f);
    EXPECT_FLOAT_EQ(w->transform()->localPosition().x, 0.0f);
    AdvanceSeconds(0.45f);
    EXPECT_EQ(done, 0);
    AdvanceSeconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(w->transform()->localPosition().x, -90.0f);
    // The offset belongs to the node, so finishing it puts the window back at zero. Otherwise the
    // next slide would start from a shifted window.
    w->FinshMapEvent();
    EXPECT_EQ(w->transform()->localPosition(), Engine::Vector3{});
    // The teaching level moves every child but the first.
    const Engine::Vector3 first = w->transform()->GetChild(0)->localPosition();
    const Engine::Vector3 second = w->transform()->GetChild(1)->localPosition();
    // MoveInfo shifts the children at once instead of moving the window. The first child keeps its
    // place.
    w->MoveInfo(40.0f);
    EXPECT_EQ(w->transform()->GetChild(0)->localPosition(), first);
    EXPECT_FLOAT_EQ(w->transform()->GetChild(1)->localPosition().x, second.x - 40.0f);
}

TEST_F(RunSceneTest, BackgroundMapLoadsOncePerNameAndLendsItsFrontLayerToAFight) {
    EnterNormalRun();
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->MapCtr());
    // The loader gets the bundle path and the prefab name separately. For the first area they are
    // dream/map/p1 and p1Map.
    EXPECT_EQ(mapLoads, (std::vector<std::string>{"dream/map/p1|p1Map"}));
    EXPECT_EQ(w->MapCtr()->transform()->localPosition(), (Engine::Vector3{0.0f, 20.0f, 0.0f}));
    // Only the back layer has its own sorting order. The front layer must follow its parent,
    // because it is moved between the window and the battle screen.
    EXPECT_TRUE(w->MapCtr()->traBg->overrideSorting);
    EXPECT_EQ(w->MapCtr()->traBg->sortingOrder, 40);
    EXPECT_FALSE(w->MapCtr()->traFont->overrideSorting);
    EXPECT_EQ(w->MapCtr()->anims.size(), 2u);
    Engine::Transform* font = w->MapCtr()->FontLayer();
    // After InitMapInfo the front layer sits under the window, last, at local y 0.
    EXPECT_EQ(font->parent(), w->transform());
    // The last sibling is drawn on top, so the front layer covers the figures in the window.
    EXPECT_EQ(font->GetSiblingIndex(), w->transform()->childCount() - 1);
    EXPECT_FLOAT_EQ(font->localPosition().y, 0.0f);
    // Opening the window again for the same area must reuse the map, so the number of loads stays
    // at one.
    Open();
    EXPECT_EQ(mapLoads.size(), 1u) << "same scene object name: kept";

    // A walk to an event keeps the front layer here; a walk to a fight lends it to the battle screen.
    auto* screen = Engine::GameObject::CreateUI("MapFont");
    // Stands in for the battle screen's holder of the front layer. The window asks for this
    // transform when a walk to a fight ends.
    RunSceneHooks().BattleMapFont = [screen] { return screen->transform(); };
    w->SetIsFighting(false);
    w->SetGoSprites({Fig("p")}, false);
    w->StartMove(false, [] {});
    AdvanceSeconds(1.1f);
    EXPECT_EQ(font->parent(), w->transform());
    w->FinshMapEvent();
    w->setGoSpriteSList({{Fig("a")}, {}, {}}, true);
    w->StartMove(false, [] {});
    EXPECT_EQ(font->parent(), w->transform()) << "during the walk";
    // The walk needs one second, so 1.1 s is past its end. The layer changes parent only then;
    // during the walk it still has to cover the figures in the window.
    AdvanceSeconds(1.1f);
    EXPECT_EQ(font->parent(), screen->transform());
    // The next walk takes it back.
    w->FinshMapEvent();
    w->SetGoSprites({Fig("q")}, false);
    w->StartMove(false, [] {});
    EXPECT_EQ(font->parent(), w->transform());
}

// Drives the scrolling layers through StartMove and EndMove of the map. The cloud loops while the
// flag, with loop set to false, disappears after one pass.
TEST_F(RunSceneTest, ScrollingLayersLoopOrSwitchOff) {
    EnterNormalRun();
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w && w->MapCtr());
    // The back layer's animation comes first in the list and the front layer's second, so the
    // indexes depend on the order in the template.
    QMoveAnim* cloud = w->MapCtr()->anims[0].get();
    QMoveAnim* flag = w->MapCtr()->anims[1].get();
    EXPECT_FLOAT_EQ(cloud->resetLength, 2230.0f);
    w->MapCtr()->StartMove(false);
    AdvanceSeconds(1.0f);
    // The cloud starts at x 100 and moves left at 100 per second, so after one second it is at 0.
    EXPECT_NEAR(cloud->transform()->localPosition().x, 100.0f - 100.0f, 0.5f);
    w->MapCtr()->EndMove();
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(cloud->transform()->localPosition().x, 0.0f, 0.5f) << "stopped";
    // A layer that scrolled its loop width jumps back (looping) or switches off (not looping).
    cloud->transform()->SetLocalPosition({100.0f - 2230.0f, 0, 0});
    // Both layers are placed exactly one loop width left of their own start: the cloud began at
    // 100, the flag at 0.
    flag->transform()->SetLocalPosition({-2230.0f, 0, 0});
    w->MapCtr()->StartMove(false);
    // No time passes between StartMove and this check, so the test for a finished loop is made
    // when the move starts. The travelled length goes back to 0 together with the position.
    EXPECT_FLOAT_EQ(cloud->transform()->localPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(cloud->length, 0.0f);
    EXPECT_FALSE(flag->gameObject()->activeSelf());
}

// Uses area 2 with run type 1 and with type 6, the peak run, then area 1 with type 1. Snow needs
// the right area and the right run type. It is created inactive, switched on by StartMove and off
// only by FinshMapEvent, so it keeps falling while an event is open.
TEST_F(RunSceneTest, SnowOnlyInAreaTwoOutsidePeakAndOnlyWhileWalking) {
    const std::string res = persistentFolder() + "/res";
    std::filesystem::create_directories(res + "/FX/Prefab/Effect");
    // The index ties the resource name to a file in the temporary folder, so the effect can be
    // found by the path the map asks for.
    std::ofstream(res + "/index.json") << R"({"assets": [{"name": "FX/Prefab/Effect/xuehua", "type": "template", "file": "x.json"}]})";
    std::ofstream(res + "/x.json") << kSnowTemplate;
    // The resource folder is global and is put back at the end of the test.
    const std::string oldRes = Engine::Resources::Folder();
    Engine::Resources::SetFolder(res);
    for (int type : {1, 6}) {
        auto tpl = TplDreamland::GetTpl(2);
        ASSERT_TRUE(tpl);
        // The map is instantiated on its own, without a window, so that Init can be called with a
        // chosen run type and area.
        auto* go = Engine::Instantiate(Engine::ObjectTemplate::Parse(kMapTemplate, "m"));
        auto* map = go->GetComponent<DreamConMapUICtr>();
        map->Init(type, tpl.get());
        if (type == 6) {
            EXPECT_FALSE(map->goXueHua);
            continue;
        }
        ASSERT_TRUE(map->goXueHua);
        EXPECT_EQ(map->goXueHua->transform()->parent(), map->FontLayer());
        EXPECT_FALSE(map->goXueHua->gameObject()->activeSelf());
        map->StartMove(false);
        EXPECT_TRUE(map->goXueHua->gameObject()->activeSelf());
        map->EndMove();
        EXPECT_TRUE(map->goXueHua->gameObject()->activeSelf()) << "until the node ends";
        map->FinshMapEvent();
        EXPECT_FALSE(map->goXueHua->gameObject()->activeSelf());
    }
    // Area 1 never snows.
    auto* go = Engine::Instantiate(Engine::ObjectTemplate::Parse(kMapTemplate, "m"));
    go->GetComponent<DreamConMapUICtr>()->Init(1, TplDreamland::GetTpl(1).get());
    EXPECT_FALSE(go->GetComponent<DreamConMapUICtr>()->goXueHua);
    Engine::Resources::SetFolder(oldRes);
}

TEST_F(RunSceneTest, ARefusedMapNameLoadsNothing) {
    EnterNormalRun();
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w);
    // A copy of the row, so that changing the name does not alter the shared template table for
    // other tests.
    auto bad = std::make_shared<TplDreamland>(*TplDreamland::GetTpl(4));
    bad->prefabName = "../../secret";
    w->InitMapInfo(1, bad);
    // The map shown before is given up as well, so a refused name leaves the window without a map.
    // The single recorded load is the one made by Open.
    EXPECT_FALSE(w->MapCtr());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "background map name refused"));
    EXPECT_EQ(mapLoads.size(), 1u);
}

// Follows a bonfire node from the click to leaving it. The party walks for one second, then the
// window slides, and the panel opens only when the slide is over.
TEST_F(RunSceneTest, ANodeClickShowsItsFiguresWalksAndOpensItsPanelAfterTheSlide) {
    // Records the panel name instead of opening a panel, so the test sees the moment of the
    // request and nothing covers the window.
    struct PanelView : DreamlandSceneView {
        std::vector<std::string> panels;
        void OpenEventPanel(const std::string& name, std::shared_ptr<MapItemData>) override { panels.push_back(name); }
    };
    auto view = std::make_shared<PanelView>();
    Mng().SetView(view);
    EnterNormalRun();
    Party({501, 502});
    auto node = Node(eMapEventType::Bonfire);
    Mng().MapEventClick(node, 0);
    DreamlandUICtr* w = Window();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->mapEventItemSpine);
    EXPECT_EQ(w->mapEventItemSpine->skeletonName, "sjgouhuo_SkeletonData");
    EXPECT_EQ(w->mapEventItemSpine->curAnim, "standby");
    EXPECT_FLOAT_EQ(w->mapEventItemSpine->timeScale, 0.7f);
    EXPECT_FALSE(w->mapEventItemSpine->faceRight);
    ASSERT_FALSE(Mng().LeftSpines().empty()) << "the party follows the run's heroes";
    for (auto* f : Mng().LeftSpines()) EXPECT_EQ(f->curState, eAnimState::Move);
    // The walk ends at one second and the party goes back to standby. The slide has only just
    // begun, so no panel has been asked for yet.
    AdvanceSeconds(1.05f);
    for (auto* f : Mng().LeftSpines()) EXPECT_EQ(f->curState, kAnimStateStandby);
    EXPECT_TRUE(view->panels.empty()) << "the slide comes first";
    // By now 1.65 s have passed: one second of walking and up to 0.65 s for the slide.
    AdvanceSeconds(0.6f);
    EXPECT_EQ(view->panels, (std::vector<std::string>{"DreamSpecialUICtr"}));
    EXPECT_FLOAT_EQ(w->transform()->localPosition().x, -90.0f);
    // Leaving the node clears it and brings the window back.
    Mng().FinishMapEvent(node->Pos, eMapEventState::FinishSusNoClick, true);
    EXPECT_EQ(w->transform()->localPosition(), Engine::Vector3{});
    EXPECT_FALSE(w->mapEventItemSpine);
    // The party is hidden, not removed, so the same figures can be shown again at the next node.
    for (auto* f : Mng().LeftSpines()) EXPECT_FALSE(f->gameObject()->activeSelf());
}

// A fight skips the slide: the battle starts when the walk ends, with the window still at x 0. The
// figures on the window are the very ones handed to the battle through data1.
TEST_F(RunSceneTest, AFightNodeHandsItsFiguresToTheBattleWithoutASlide) {
    std::vector<std::shared_ptr<MapItemData>> started;
    DreamMapHooks().StartBattle = [&](std::shared_ptr<MapItemData> n) { started.push_back(n); };
    EnterNormalRun();
    // NPC 5 becomes daoke in the first slot and NPC 6 becomes jianke in the third, while 0 leaves
    // the second slot empty.
    auto node = Node(eMapEventType::Fighting, {5, 0, 6});
    Mng().MapEventClick(node, 0);
    DreamlandUICtr* w = Window();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->rightNpcSpineAnim.size(), 3u);
    EXPECT_TRUE(w->rightNpcSpineAnim[1].empty());
    const auto right = w->GetRightSpineCtr();
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[0][0]->modelName, "daoke");
    EXPECT_EQ(right[1][0]->modelName, "jianke");
    EXPECT_EQ(right[0][0]->curState, eAnimState::Debut);
    EXPECT_TRUE(right[0][0]->avatarCleaned);
    EXPECT_TRUE(right[0][0]->faceRight);
    ASSERT_TRUE(Mng().data1);
    // Compared as pointers, so this proves that the battle takes over the existing figures and
    // makes no new ones.
    EXPECT_EQ(Mng().data1->RightHeroCtr, right);
    EXPECT_EQ(Mng().data1->LeftHeroCtr, Mng().LeftSpines());
    AdvanceSeconds(1.05f);
    EXPECT_EQ(started.size(), 1u) << "a fight starts when the walk ends";
    EXPECT_FLOAT_EQ(w->transform()->localPosition().x, 0.0f);
    // Index 1 in the compacted list, but slot 2 in the node, so the figure stands at +150 and not
    // at the origin.
    ExpectAt(Local(w, right[1][0]->transform()->position()), w->posOld + V(150.0f));
}

TEST_F(RunSceneTest, AMultiPartFigureOutsideAConquestShowsWhenItsFightStarts) {
    std::vector<std::shared_ptr<MapItemData>> started;
    DreamMapHooks().StartBattle = [&](std::shared_ptr<MapItemData> n) { started.push_back(n); };
    EnterNormalRun();
    Mng().MapEventClick(Node(eMapEventType::Fighting, {5, 0, 7}), 0);
    DreamlandUICtr* w = Window();
    ASSERT_TRUE(w);
    const auto right = w->GetRightSpineCtr();
    ASSERT_EQ(right.size(), 2u);
    // Second in the compacted list because the empty middle slot is left out. Its NPC id 7 leads
    // to hero 9001.
    QSpinePeopleCtr* big = right[1][0];
    ASSERT_TRUE(big->tpl);
    EXPECT_EQ(big->tpl->id, 9001);
    EXPECT_FALSE(big->gameObject()->activeSelf()) << "hidden while the party walks in";
    EXPECT_TRUE(right[0][0]->gameObject()->activeSelf());
    AdvanceSeconds(1.05f);
    ASSERT_EQ(started.size(), 1u);
    // No boss camera outside a conquest: nothing else would show it, and its attacks would never end.
    EXPECT_TRUE(big->gameObject()->activeSelf());
    EXPECT_TRUE(right[0][0]->gameObject()->activeSelf());
}

// The companions of a talk share one entry, unlike the enemies of a fight, which get one entry per
// slot.
TEST_F(RunSceneTest, ATalkShowsTheCompanionsFacingRight) {
    EnterNormalRun();
    Party({10, 501, 502});
    Mng().MapEventClick(Node(eMapEventType::HeroTalk), 0);
    DreamlandUICtr* w = Window();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->rightNpcSpineAnim.size(), 1u);
    const auto& entry = w->rightNpcSpineAnim[0];
    ASSERT_GE(entry.size(), 1u);
    for (const auto& f : entry) EXPECT_TRUE(f->faceRight);
    EXPECT_FALSE(w->isFighting);
}

// Checks the camera by its timeline: by 1.8 s the party and the map have moved left, by 2.35 s the
// map is back and the boss has been shown, and by 2.7 s the continuation has run. Steps must keep
// this order, since the fight may begin only after the roar.
TEST_F(RunSceneTest, ConquestBossWarningAndCamera) {
    EnterNormalRun(7);
    DreamlandUICtr* w = Open();
    ASSERT_TRUE(w && w->MapCtr());
    for (int i = 0; i < 2; ++i) Mng().AddSpine(Fig("h" + std::to_string(i)));
    Mng().UpdateSpinePos();
    auto* boss = Fig("jiguan");
    // Hidden first, as it is during the walk, so that the later check proves the camera made it
    // visible.
    boss->ShowOrHide(false);
    Mng().data1 = std::make_shared<BattleInitData>(7);
    // The camera finds the boss through data1, so it has to be set before the call.
    Mng().data1->SetRightAnim(boss);
    int ran = 0;
    Mng().PlayConquestBossCameraAnim([&] { ++ran; });
    AdvanceSeconds(1.8f);
    const auto figs = Mng().LeftSpines();
    EXPECT_NEAR(figs[0]->peopleScale, 0.6f, 1e-4f);
    // The party stands 100 apart, at -270 and -370, and is scaled to 0.6. The map has moved by the
    // same -270 as the first figure.
    EXPECT_NEAR(figs[0]->transform()->localPosition().x, -270.0f, 1e-3f);
    EXPECT_NEAR(figs[1]->transform()->localPosition().x, -370.0f, 1e-3f);
    EXPECT_NEAR(w->MapCtr()->transform()->localPosition().x, -270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w->MapCtr()->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(boss->gameObject()->activeSelf());
    AdvanceSeconds(0.55f);
    EXPECT_EQ(w->MapCtr()->transform()->localPosition(), Engine::Vector3{});
    EXPECT_TRUE(boss->gameObject()->activeSelf());
    EXPECT_EQ(boss->played.back(), kAnimStateRoar);
    // The test figure has no animation, so the roar finishes at once and the state is already
    // reset. The list of played states is what shows that it roared.
    EXPECT_EQ(boss->curState, eAnimState::None) << "reset when the roar ends";
    EXPECT_EQ(ran, 0);
    AdvanceSeconds(0.35f);
    EXPECT_EQ(ran, 1);

    // Without party figures the camera still moves the map and the boss roars.
    Mng().ClearSpine();
    w->MapCtr()->transform()->SetLocalScale(1.5f);
    Mng().PlayConquestBossCameraAnim([&] { ++ran; });
    AdvanceSeconds(2.7f);
    EXPECT_EQ(ran, 2);

    // The boss swap places the skill buttons again and resets the trigger display.
    int resets = 0;
    // Counts the resets. More than one is expected, so the display is refreshed during the
    // movement as well as at a single point.
    RunSceneHooks().ResetLeftTrigger = [&] { ++resets; };
    Mng().AddSpine(Fig("h"));
    Mng().PlayConquestChangeBossCameraAnim([&] { ++ran; });
    AdvanceSeconds(2.4f);
    EXPECT_GT(Mng().LeftSpines()[0]->skillBtnPlaced, 1);
    EXPECT_GT(resets, 1);
    // The remembered standing position must match the new place, or a figure returning to it later
    // would go to where it stood before the camera moved.
    EXPECT_EQ(Mng().LeftSpines()[0]->standOldPos, Mng().LeftSpines()[0]->transform()->localPosition());
    AdvanceSeconds(0.4f);
    EXPECT_EQ(ran, 3);
}

// The words appear one after another: the first by 1.05 s with the second still hidden, all of
// them by 2.25 s, and the panel is gone by 3.35 s without any call from outside.
TEST_F(RunSceneTest, TheWarningPanelShowsFiveWordsThenClosesItself) {
    auto* panel = ConquestBossUICtr::Open();
    ASSERT_TRUE(panel);
    for (const auto& w : panel->wordImg) {
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->gameObject()->activeSelf());
    }
    AdvanceSeconds(1.05f);
    EXPECT_TRUE(panel->wordImg[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->wordImg[1]->gameObject()->activeSelf());
    AdvanceSeconds(1.2f);
    for (const auto& w : panel->wordImg) EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_NEAR(panel->wordImg[0]->transform()->localScale().x, 1.0f, 1e-4f);
    // Checked while the panel is still open, so that the later inequality means it closed and not
    // that it was never on top.
    EXPECT_EQ(QUISingleton::Instance().GetCurTopPanel(), panel);
    AdvanceSeconds(1.1f);
    EXPECT_NE(QUISingleton::Instance().GetCurTopPanel(), panel) << "closed about 3.3 s after opening";
    EXPECT_FLOAT_EQ(panel->canvasGroup->GetAlpha(), 0.0f);
}

TEST_F(RunSceneTest, MechanismBossTestOfAConquest) {
    EnterNormalRun();
    EXPECT_FALSE(Mng().IsJiGuanBossConquest()) << "not a conquest";
    // Level rows of type 1 with bosses: level 3 a plain one, level 10 a mechanism.
    Write("tpl_conquest.json", R"([{"id": 1, "type": 1, "level": 3, "bossId": [10]},
        {"id": 2, "type": 1, "level": 10, "bossId": [9001, 11]}])");
    ASSERT_TRUE(LoadTemplateFolder(folder_.string()));
    // The conquest table keeps an index of its own. It must be dropped after the reload, or
    // lookups would still use the old rows.
    TplConquest::ResetIndex();
    EnterNormalRun(7);
    auto model = std::make_shared<ConquestDreamlandModel>();
    auto set = [&](int maxLevel) {
        // The level looked up is one above MaxLevel, capped at 10. So 2 gives level 3 with boss
        // 10, a plain one; 12 gives level 10 with boss 9001; and 5 gives level 6, which has no
        // row.
        model->data = std::make_shared<Json::Value>(Json::Value{{"MaxLevel", maxLevel}, {"TypeId", 1}});
        Mng().Info->Conquest = model;
    };
    set(2);
    EXPECT_FALSE(Mng().IsJiGuanBossConquest());
    set(12);
    EXPECT_TRUE(Mng().IsJiGuanBossConquest()) << "level capped at 10";
    set(5);
    EXPECT_FALSE(Mng().IsJiGuanBossConquest()) << "no row: a plain boss";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no conquest boss for level 6"));
}

// Each list takes its own choice of frames, leaves out sprites that cannot be loaded, and is kept
// until the scene is cleared.
TEST_F(RunSceneTest, SpriteFrameListsLoadOnceAndKeepTheirFrames) {
    for (int n = 0; n <= 30; ++n) {
        // Two digits with a leading zero, as in cjb_04. Frames 00 to 30 are offered, more than
        // either list uses, so the sizes below show the selection and not the supply.
        const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
        load->sprites.insert("cjb_" + nn);
        load->sprites.insert("bingfeng" + nn);
    }
    load->sprites.insert("yanwu_03");
    load->sprites.insert("shandian18");
    const auto& skill = Mng().LoadSkillBtn();
    // Every second frame from 00 to 28, which makes 15. Frame 30 exists but is not taken.
    ASSERT_EQ(skill.size(), 15u);
    EXPECT_EQ(skill.front()->name, "cjb_00");
    EXPECT_EQ(skill[1]->name, "cjb_02");
    EXPECT_EQ(skill.back()->name, "cjb_28");
    const auto& ice = Mng().LoadBingFengAnim();
    ASSERT_EQ(ice.size(), 15u);
    EXPECT_EQ(ice.front()->name, "bingfeng01");
    EXPECT_EQ(ice.back()->name, "bingfeng15");
    // Only one frame was supplied for this list. Missing frames are dropped and not stored as
    // null, so the size is 1.
    EXPECT_EQ(Mng().LoadPetAnim().size(), 1u);
    EXPECT_EQ(Mng().LoadNextAnim().size(), 1u);
    EXPECT_TRUE(Mng().LoadBossAnim().empty());
    // Cached, even when empty.
    load->sprites.insert("nuqi_00");
    EXPECT_TRUE(Mng().LoadBossAnim().empty());
    // The same address means the cached list itself is returned. The references taken above must
    // not be used after ClearInfo, which drops the lists.
    EXPECT_EQ(&Mng().LoadSkillBtn(), &skill);
    Mng().ClearInfo();
    EXPECT_EQ(Mng().LoadBossAnim().size(), 1u) << "loaded again after the scene was cleared";
}

// A hit sprite belongs to the sub-faction whose name appears in its own. When two names match, the
// one earlier in the enum wins, so hit_Du_Bing is filed under Bing even though Du comes first in
// the text.
TEST_F(RunSceneTest, HitSpritesGoToTheFirstSubFactionNamed) {
    RunSceneHooks().LoadSprites = [](eABType group) {
        EXPECT_EQ(group, eABType::DreamAndGameEffectHit);
        std::vector<std::shared_ptr<Engine::Sprite>> out;
        for (const char* n : {"hit_Huo_1", "hit_DaoJian_1", "hit_Du_Bing", "plain", "hit_Huo_2"}) {
            auto s = std::make_shared<Engine::Sprite>();
            s->name = n;
            out.push_back(s);
        }
        return out;
    };
    const auto& table = Mng().LoadBulletInfo();
    auto names = [&](eHeroSubFaction k) {
        std::vector<std::string> out;
        auto it = table.find(k);
        if (it != table.end())
            for (const auto& s : it->second) out.push_back(s->name);
        return out;
    };
    EXPECT_EQ(names(eHeroSubFaction::Huo), (std::vector<std::string>{"hit_Huo_1", "hit_Huo_2"}));
    EXPECT_EQ(names(eHeroSubFaction::DaoJian), (std::vector<std::string>{"hit_DaoJian_1"}));
    EXPECT_EQ(names(eHeroSubFaction::Bing), (std::vector<std::string>{"hit_Du_Bing"})) << "Bing 6 before Du 8";
    EXPECT_TRUE(names(eHeroSubFaction::Du).empty());
    // Huo, DaoJian and Bing. The sprite named plain matches none and is dropped, and Du gets no
    // empty entry.
    EXPECT_EQ(table.size(), 3u);
}

TEST_F(RunSceneTest, FloorTitleDialogAndBars) {
    std::vector<std::string> dialogs;
    std::vector<bool> bars;
    // Calls done straight away, so whatever TitleInfo does after the dialog has happened by the
    // time it returns.
    RunSceneHooks().ShowDialog = [&](const std::string& t, std::function<void()> done) {
        dialogs.push_back(t);
        done();
    };
    RunSceneHooks().MapBarsFade = [&](bool v) { bars.push_back(v); };
    EnterNormalRun();
    EXPECT_TRUE(dialogs.empty()) << "no title on the first floor of a new run";
    // Marks that a next floor is being shown. Entering the run left the title out, so the flag is
    // set by hand here.
    Mng().showNext = true;
    Mng().TitleInfo(R"({"dreamlandId": 1})");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], Mng().FloorTitle(""));
    // A brace left in the text would mean that a placeholder had not been filled in.
    EXPECT_EQ(dialogs[0].find('{'), std::string::npos);
    EXPECT_TRUE(bars.empty()) << "the bars come back only once the main guide is done";
    // Progress 4 counts as finishing the main guide, so the next title also fades the bars in.
    RunHooks().GuideProgress = [] { return 4; };
    Mng().TitleInfo("x");
    EXPECT_EQ(bars, (std::vector<bool>{true}));
}

TEST_F(RunSceneTest, ClearingTheSceneEndsThePartyAndTheRetryFigure) {
    EnterNormalRun();
    Open();
    // A checked reference, because the figure is destroyed by the clearing and the raw pointer
    // could not be examined afterwards.
    Engine::Ref<QSpinePeopleCtr> a(Mng().AddSpine(Fig("a")));
    Mng().saodisheng = Mng().InsTaskPeople("saodiseng_SkeletonData");
    Mng().ClearInfo();
    Step();
    EXPECT_FALSE(a);
    EXPECT_TRUE(Mng().leftSpines.empty());
    EXPECT_FALSE(Mng().saodisheng);
}

// The retry offer is shown over the run window: the party is made visible again in standby, and
// the sweeper figure stands opposite at BBRight1, facing right.
TEST_F(RunSceneTest, TheRetryOfferShowsThePartyBesideTheSweeper) {
    struct RetryView : DreamlandSceneView {
        int offers = 0;
        int maps = 0;
        void EnterMapSelect() override {
            ++maps;
            DreamlandSceneView::EnterMapSelect();
        }
        // Counts the offer and hands the base class empty callbacks, so the test never retries or
        // leaves the run.
        void OpenLoserSelect(LoserRetry retry, std::function<void()> leave) override {
            ++offers;
            DreamlandSceneView::OpenLoserSelect(nullptr, nullptr);
            (void)retry, (void)leave;
        }
    };
    auto view = std::make_shared<RetryView>();
    Mng().SetView(view);
    EnterNormalRun();
    auto* a = Mng().AddSpine(Fig("a"));
    // Hidden as the party is after a finished node, so the offer has to show it again itself.
    a->ShowOrHide(false);
    // Entering the run may already have counted a map screen. Only those opened by the offer
    // matter here.
    view->maps = 0;
    Mng().DealAgainGame(nullptr);
    EXPECT_EQ(view->offers, 1);
    EXPECT_EQ(view->maps, 0) << "the offer stands over the run window, not over the map screen";
    DreamlandUICtr* w = Window();
    ASSERT_TRUE(w);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->curState, kAnimStateStandby);
    ASSERT_TRUE(Mng().saodisheng);
    EXPECT_EQ(Mng().saodisheng->skeletonName, "saodiseng_SkeletonData");
    EXPECT_TRUE(Mng().saodisheng->faceRight);
    ExpectAt(Mng().saodisheng->transform()->position(), w->transform()->Find("BBRight1")->position());
}

// Plays a generated floor to its end, taking whichever node is open. After each node the window
// must be back in its resting state, so anything left over from one node shows up before the next.
TEST_F(RunSceneTest, AWholeFloorIsWalkedNodeByNodeOnTheWindow) {
    struct FloorView : DreamlandSceneView {
        std::vector<std::string> panels;
        // Set when a node asks for its panel. The loop waits for this or for battle, so both must
        // be empty before the next click.
        std::shared_ptr<MapItemData> open;
        void OpenEventPanel(const std::string& name, std::shared_ptr<MapItemData> node) override {
            panels.push_back(name);
            open = std::move(node);
        }
    };
    auto view = std::make_shared<FloorView>();
    Mng().SetView(view);
    std::shared_ptr<MapItemData> battle;
    DreamMapHooks().StartBattle = [&](std::shared_ptr<MapItemData> n) { battle = std::move(n); };
    EnterNormalRun();
    Party({10, 11, 12});
    int nodes = 0;
    // The bound of 60 keeps the test from hanging if the end point never opens. The check after
    // the loop then fails instead.
    for (int guard = 0; guard < 60 && !Mng().GenTool()->GetEndPointOpen(); ++guard) {
        std::shared_ptr<MapItemData> next;
        for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo())
            if (node->Valid && node->EventData && node->EventData->State == eMapEventState::Opened) {
                next = node;
                break;
            }
        if (!next) break;
        // Health is set back before every node, so that losses from earlier nodes cannot add up
        // and end the run.
        DreamPlayerMng::Instance().playerData->baseInfo.UserHp = 100;
        Mng().MapEventClick(next, 0);
        ASSERT_TRUE(Window());
        EXPECT_EQ(Mng().LeftSpines().size(), 3u);
        ASSERT_TRUE(StepUntil([&] { return view->open || battle; }, 90)) << "node " << next->Pos.ToString();
        ++nodes;
        if (battle) {
            EXPECT_FLOAT_EQ(Window()->transform()->localPosition().x, 0.0f) << "no slide before a fight";
            // The node is taken out before BattleWin, so that a battle started later is not
            // mistaken for this one.
            auto won = std::move(battle);
            battle.reset();
            Mng().BattleWin(won, DreamPlayerMng::Instance().GetCurHp());
        } else {
            EXPECT_FLOAT_EQ(Window()->transform()->localPosition().x, -90.0f);
            auto done = std::move(view->open);
            view->open.reset();
            Mng().FinishMapEvent(done->Pos, eMapEventState::FinishSusNoClick, true);
        }
        EXPECT_TRUE(Window()->rightNpcSpineAnim.empty());
        EXPECT_FALSE(Window()->mapEventItemSpine);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
        // A node still marked as playing here would mean that finishing it did not complete.
        EXPECT_FALSE(Mng().playingNode);
    }
    EXPECT_GT(nodes, 0);
    EXPECT_TRUE(Mng().GenTool()->GetEndPointOpen()) << "the floor's end was reached";
}

// The fight must wait for walk and camera together: one second of walking and about 2.7 s of
// camera. At 3.35 s the boss is visible but nothing has started, and at 3.7 s the battle has begun
// exactly once.
TEST_F(RunSceneTest, AConquestMechanismBossFightStartsAfterTheCamera) {
    int started = 0;
    DreamMapHooks().StartBattle = [&](std::shared_ptr<MapItemData>) { ++started; };
    EnterNormalRun(7);
    Party({10, 11});
    // NPC 7 leads to hero 9001, the mechanism boss, which is what makes the camera run.
    Mng().MapEventClick(Node(eMapEventType::Boss, {7}), 0);
    DreamlandUICtr* w = Window();
    ASSERT_TRUE(w);
    const auto right = w->GetRightSpineCtr();
    ASSERT_EQ(right.size(), 1u);
    QSpinePeopleCtr* boss = right[0][0];
    EXPECT_FALSE(boss->gameObject()->activeSelf()) << "the camera shows it";
    EXPECT_FLOAT_EQ(boss->peopleScale, TplHero::GetBossAnimScale(9001));
    AdvanceSeconds(1.05f);
    EXPECT_EQ(started, 0);
    AdvanceSeconds(1.8f + 0.5f);
    EXPECT_TRUE(boss->gameObject()->activeSelf());
    EXPECT_EQ(started, 0);
    AdvanceSeconds(0.35f);
    EXPECT_EQ(started, 1);
    // The party keeps the reduced scale from the camera when the fight starts.
    for (auto* f : Mng().LeftSpines()) EXPECT_FLOAT_EQ(f->peopleScale, 0.6f);
}

// A figure without animation must still call its callbacks, or code waiting for a roar or an
// attack would wait forever. The finish comes first, then event 1, both inside PlayAnim.
TEST_F(RunSceneTest, AFigureWithoutAnimationFinishesAtOnce) {
    auto* f = Fig("x");
    std::vector<std::string> calls;
    f->PlayAnim(kAnimStateRoar, [&](int i) { calls.push_back("event" + std::to_string(i)); }, [&] { calls.push_back("finish"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"finish", "event1"}));
    EXPECT_EQ(QSpinePeopleCtr::TranInfo(eAnimState::Debut), "debut");
    EXPECT_TRUE(QSpinePeopleCtr::GetLoop(eAnimState::Move));
    EXPECT_FALSE(QSpinePeopleCtr::GetLoop(kAnimStateRoar));
}

}  // namespace
}  // namespace Velmora::Test
