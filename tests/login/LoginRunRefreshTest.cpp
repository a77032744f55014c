// The re-login reply inside a run: the new record replaces the player data and the run goes on with
// its saved player half, or the run has ended on the server.
#include <gtest/gtest.h>

#include "LoginWorld.h"
#include "core/QApp.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Template.h"
#include "login/LoginMng.h"
#include "player/PlayerServices.h"
#include "run/DreamMapTestKit.h"
#include "run/RunHookAdapters.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"

namespace Velmora::Test {
namespace {

// Drives LoginMng::RefreshPlayerRes while a normal run is open and checks which way it goes, on
// with the run or out to the Game scene. The fixture puts the root in the Dream scene with the run
// manager as its controller, and its scene hook hands out a recording controller for Game only, so
// leaving the run shows up as an entry in that controller's list. Both tests send the same kind of
// reply and differ in the saved player half it carries.
class RecordingScene : public ISceneCtr {
public:
    std::vector<eSceneType> entered;
    eSceneType type;
    explicit RecordingScene(eSceneType t) : type(t) {}
    void Enter(SceneDataPtr) override { entered.push_back(type); }
    void Exit() override {}
};

class LoginRunRefreshTest : public RunCtlFixture {
protected:
    void SetUp() override {
        RunCtlFixture::SetUp();
        InstallRunPlayerHooks();
        DreamPlayerMng::Instance().SetMapRun(&DreamMapMng::Instance());
        root = BuildMainScene();
        ASSERT_TRUE(root);
        AppHooks().SceneCtr = [this](eSceneType t) -> ISceneCtr* { return t == eSceneType::Game ? &game : nullptr; };
        EnterNormalRun();
        // The scene type and controller are written straight into the root, so it counts as being
        // in the run without an EnterScene call of its own.
        root->type = eSceneType::Dream;
        root->nowCtr = &Mng();
    }
    void TearDown() override {
        ResetPlayerServices();
        ResetTplServices();
        ResetTplRunServices();
        QApp::ResetShared();
        RunCtlFixture::TearDown();
    }
    // A re-login reply whose record holds the given saved player half of the normal run.
    static Json::Value Reply(const std::string& name, const std::string& playerHalf) {
        Json::Value player = {{"Id", "p1"}, {"Name", name}, {"Ap", {{"Num", 10}}}, {"ServerConfig", Json::Value::object()}};
        // An empty half leaves NormalDreamland out of the record altogether. Otherwise the half
        // travels as JSON text in the second element of DreamlandData, after an empty first one.
        if (!playerHalf.empty()) player["NormalDreamland"] = {{"DreamlandData", {"", playerHalf}}};
        return {{"Player", player}};
    }
    static bool Toasted(const std::string& text) {
        // A toast can be on screen or still waiting in the queue, so both places are searched;
        // hidden items do not count.
        if (auto* guide = QTool::GetGuideUIRoot())
            for (auto* child : guide->children())
                if (child->name() == "normalMoveItem" && child->gameObject()->activeSelf())
                    if (auto* t = child->Find("TexInfo"); t && t->gameObject()->GetComponent<Engine::Text>()->text() == text)
                        return true;
        for (const auto& t : QMoveInfoMng::Instance().queNomralInfo)
            if (t == text) return true;
        return false;
    }

    QApp* root = nullptr;
    RecordingScene game{eSceneType::Game};
};

TEST_F(LoginRunRefreshTest, ARunWithoutASavedPlayerHalfHasEndedOnTheServer) {
    LoginMng::Instance().RefreshPlayerRes(Reply("新名", ""));
    EXPECT_EQ(Gp().GetName(), "新名");
    EXPECT_TRUE(Toasted("幻境已结束"));
    // Comparing the whole list also fails on a second entry into Game.
    EXPECT_EQ(game.entered, (std::vector<eSceneType>{eSceneType::Game}));
    EXPECT_EQ(root->GetCurSceneType(), eSceneType::Game);
}

TEST_F(LoginRunRefreshTest, ARunWhoseSavedHalfHasHeroesGoesOn) {
    Json::Value half = Json::Value::parse(DreamPlayerMng::Instance().GetPlayerDataJson());
    // The half is the run's own serialized player data with the hero list replaced by a single
    // entry, so it differs from the current run in nothing else.
    half["heros"] = Json::Value::array({{{"id", 1}}});
    LoginMng::Instance().RefreshPlayerRes(Reply("新名", half.dump()));
    EXPECT_EQ(Gp().GetName(), "新名");
    EXPECT_FALSE(Toasted("幻境已结束"));
    EXPECT_TRUE(game.entered.empty());
    EXPECT_TRUE(Mng().OnDreaming());
}

}  // namespace
}  // namespace Velmora::Test
