// A whole normal run, headless: started through the Game scene's gates, answered by a scripted game
// server, walked node by node with every event finished and every battle won at once, two floors,
// then ended. The same scripted run gives the same floors and results twice.
#include <gtest/gtest.h>

#include <deque>

#include "DreamMapTestKit.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "run/RunRecords.h"

namespace Velmora::Test {
namespace {

// Finishes every event panel and every battle as soon as it opens.
class InstantPlayView : public IDreamMapView {
public:
    std::vector<std::string> opened;
    void OpenEventPanel(const std::string& name, std::shared_ptr<MapItemData> node) override {
        opened.push_back(name);
        DreamMapMng::Instance().FinishMapEvent(node->Pos, eMapEventState::FinishSusNoClick, true);
    }
};

class WholeRunTest : public RunCtlFixture {
protected:
    void SetUp() override {
        RunCtlFixture::SetUp();
        view = std::make_shared<InstantPlayView>();
        Mng().SetView(view);
        // The scripted server: every request is answered after it was sent, in order.
        AppHooks().RequireInfo = [this](const std::string& name, const NetBody* body, bool) {
            const Json::Value b = body ? *body : Json::Value::object();
            sent.emplace_back(name, b);
            if (name == "EnterDreamlandReq" || name == "EnterNextFloorReq")
                replies.emplace_back("InitDreamlandFloorRes", Json::Value{{"DreamInfo", b["DreamInfo"]}});
            else if (name == "SetDreamlandOpInfoReq")
                replies.emplace_back("SetDreamlandOpInfoRes", Json::Value{{"Result", 1}, {"DreamlandType", b["DreamlandType"]}});
            else if (name == "EndDreamlandReq")
                replies.emplace_back("EndDreamlandRes", Json::Value{{"DreamlandType", b["DreamlandType"]},
                                                                    {"Drop", {{"Items", Json::Value::array()}}},
                                                                    {"DreamlandAchieve", Json::Value::array()},
                                                                    {"LastDreamlandGold", 7}});
        };
        RunHooks().Send = [this](const std::string& name, const Json::Value& body) { AppHooks().RequireInfo(name, &body, true); };
        DreamMapHooks().StartBattle = [this](std::shared_ptr<MapItemData> node) {
            ++battles;
            pendingWin = node;
        };
        GameMngHooks().EnterScene = [this](eSceneType t, SceneDataPtr d) {
            if (t == eSceneType::Dream) Mng().Enter(d);
        };
        DreamMapHooks().EnterScene = [this](eSceneType t, SceneDataPtr d) { scenes.emplace_back(t, std::move(d)); };
    }
    // Delivers queued replies and won battles until nothing is left.
    void Pump() {
        for (int guard = 0; guard < 1000 && (!replies.empty() || pendingWin); ++guard) {
            if (pendingWin) {
                auto node = std::move(pendingWin);
                pendingWin.reset();
                Mng().BattleWin(node, DreamPlayerMng::Instance().GetCurHp());
                continue;
            }
            auto [name, body] = replies.front();
            replies.pop_front();
            Reply(name, body);
        }
    }
    // The next open node in table order, or none.
    std::shared_ptr<MapItemData> NextOpen() const {
        for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo())
            if (node->Valid && node->EventData && node->EventData->State == eMapEventState::Opened) return node;
        return nullptr;
    }

    struct Result {
        std::vector<std::string> floors;  // the node records of every floor when it was left
        int battles = 0;
        std::vector<std::string> panels;
        bool operator==(const Result&) const = default;
    };

    // eachStep runs before every step of the walk.
    Result PlayOnce(const std::function<void()>& eachStep = {}) {
        auto start = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
        GameMng::Instance().WantStartDream(start);
        Pump();
        EXPECT_TRUE(Mng().OnDreaming());
        Result r;
        for (int steps = 0; steps < 200 && Mng().OnDreaming(); ++steps) {
            DreamPlayerMng::Instance().playerData->baseInfo.UserHp = 100;
            if (eachStep) eachStep();
            if (Mng().GenTool()->GetEndPointOpen()) {
                r.floors.push_back(OpInfoListText(Mng().GetDreamMapData().Ops()));
                if (Mng().IsWinDream()) {
                    Mng().EndDreamGame(true, true, -1);
                    Pump();
                    break;
                }
                Mng().RequireEnterNextFloor();
                Pump();
                continue;
            }
            auto node = NextOpen();
            if (!node) break;
            Mng().MapEventClick(node, 0);
            Pump();
        }
        r.battles = battles;
        r.panels = view->opened;
        return r;
    }

    std::shared_ptr<InstantPlayView> view;
    std::deque<std::pair<std::string, Json::Value>> replies;
    std::shared_ptr<MapItemData> pendingWin;
    int battles = 0;
};

// The map half's text, whose node list is made in room kept from the last one, is its record's text at
// every step of a run, written again at once as well.
TEST_F(WholeRunTest, TheMapHalfTextIsItsRecordsTextAtEveryStep) {
    Gp().model()->Ap->Num = 10;
    int steps = 0;
    const Result r = PlayOnce([&] {
        const std::string text = Mng().GetDreamMapJsonData();
        EXPECT_EQ(text, Mng().GetDreamMapData().ToJsonText()) << "step " << steps;
        EXPECT_EQ(Mng().GetDreamMapJsonData(), text) << "step " << steps;
        ++steps;
    });
    EXPECT_EQ(r.floors.size(), 2u);
    EXPECT_GT(steps, 4);
}

TEST_F(WholeRunTest, ANormalRunFromTheGameSceneToItsEnd) {
    Gp().model()->Ap->Num = 10;
    const Result first = PlayOnce();
    ASSERT_EQ(first.floors.size(), 2u) << "the stage has two floors";
    EXPECT_GE(first.battles, 2) << "each floor's end is a boss";
    EXPECT_EQ(Count("EnterDreamlandReq"), 1);
    EXPECT_EQ(Count("EnterNextFloorReq"), 1);
    EXPECT_EQ(Count("EndDreamlandReq"), 1);
    EXPECT_GE(Count("SetDreamlandOpInfoReq"), 2);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].first, eSceneType::Game);
    EXPECT_FALSE(DreamMapMng::StoredMap(1)) << "the end panel emptied the halves";
    EXPECT_EQ(Mng().lastGold, 7);

    // The same scripted run again.
    sent.clear();
    scenes.clear();
    battles = 0;
    view->opened.clear();
    Mng().ClearInfo();
    const Result second = PlayOnce();
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace Velmora::Test
