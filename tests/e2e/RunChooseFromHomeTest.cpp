// From the home screen to a run through the mode panels, against the local game server in this process,
// by UI automation: a normal run through the area's panel and the difficulty picker, a daily challenge
// through the challenge panel, a peak run through the peak panel. The server records what it was sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LocalClientFixture.h"
#include "core/CommonPopups.h"
#include "core/QApp.h"
#include "core/QMoveInfoMng.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/UI.h"
#include "login/HomeServices.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/GameMng.h"
#include "runui/DifficultyPicker.h"
#include "runui/ModeSelect.h"
#include "server/AccountStore.h"
#include "server/GameService.h"
#include "server/LocalServer.h"
#include "server/PasswordHash.h"

namespace Velmora::Test {
namespace {

// SeedAccount, when a test needs it, runs before ReachHome, which starts server and client and
// leaves an empty request log. From there a test waits for a panel, presses its buttons by name
// and checks both what the server received and what the client shows.
class RunChooseFromHomeTest : public LocalClientFixture {
protected:
    // The server starts in ReachHome, after a test has seeded its account.
    RunChooseFromHomeTest() : LocalClientFixture(false) {}
    void TearDown() override {
        // A test may have installed a scripted random source, which is process-wide. Dropping it
        // here keeps later tests in the same process from drawing on its queue.
        Engine::Random::Reset();
        LocalClientFixture::TearDown();
    }
    // The sample account as the server keeps it, edited before the server starts.
    void SeedAccount(std::function<void(Json::Value& player)> edit) {
        std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/player/sample_login.json", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        Json::Value reply = Json::Value::parse(ss.str());
        // The sample file holds a whole login reply; only the player record inside it is edited
        // and stored.
        Json::Value player = reply["LoginRes"]["Player"];
        edit(player);
        Json::Value account = {{"Account", "sample"},
                               {"Password", Server::MakePasswordRecord("sample-pw", 1000)},
                               {"RunType", 1},
                               {"Player", player}};
        // The file name and password must match what ReachHome types at login, "sample" and
        // "sample-pw". The file has to be in place before StartServer, so calling this after
        // ReachHome would be too late.
        std::ofstream out(state / Server::AccountStore::FileName("sample"), std::ios::binary);
        out << account.dump();
    }
    // Progress 5 in every normal area: the daily runs and the secret realms are open.
    static void MasterEveryArea(Json::Value& p) {
        // Each area's record is replaced whole, so fetched awards and any time limit from the
        // sample are cleared too. Keys are the ids as text, "1" to "6"; area 7 is left to the test
        // that needs it.
        for (int id = 1; id <= 6; ++id)
            p["Dreamlands"][std::to_string(id)] = {{"Progress", 5}, {"AwardFetch", Json::Value::array()}, {"LimitTime", 0}};
    }
    // The client as main() starts it, logged in through its screens, on the home screen.
    void ReachHome() {
        StartServer();
        // An ASSERT inside a helper returns only from that helper, so the failure is checked after
        // each stage to keep the next one from running on a half-started client.
        ASSERT_FALSE(HasFatalFailure());
        StartClient();
        ASSERT_FALSE(HasFatalFailure());
        LogInThroughTheScreens("sample", "sample-pw");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(FramesUntil([this] { return InGame() && Engine::UiAutomation::IsActive(Ui("MainMenuUICtr")); }));
        ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
        Step(3);
        // Requests sent while logging in are dropped, so a later Received or Count speaks only of
        // what the test itself caused.
        ClearRequests();
    }
    template <class T>
    T* Shown(const char* name) {
        // Null covers three cases alike: no such panel, a panel of another type, and one that
        // exists but is inactive itself or under an inactive parent.
        auto* p = dynamic_cast<T*>(QUISingleton::Instance().GetUI(eABType::GamePrefab, name));
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    }
    template <class T>
    T* WaitShown(const char* name) {
        // The condition stores its latest lookup here on each poll, so a wait that runs out leaves
        // null and callers assert on the result. The pointer is raw: after a panel is closed, call
        // this again instead of keeping the old one.
        T* out = nullptr;
        FramesUntil([&] { return (out = Shown<T>(name)) != nullptr; });
        // The popup's opening animation runs before a person presses anything in it.
        AdvanceSeconds(1.0f);
        return out;
    }
    bool InRun() {
        // Both must hold: the Dream scene is the current one and the run controller has a run
        // going. A scene switch alone doesn't count as being in a run.
        auto* root = Engine::FindObjectOfType<QApp>();
        return root && root->GetCurSceneType() == eSceneType::Dream && DreamMapMng::Instance().OnDreaming();
    }
    // Presses the first row of the difficulty picker.
    void PressFirstRow() {
        auto* picker = WaitShown<DreamlandProgressRewardUICtr>("DreamlandProgressRewardUICtr");
        ASSERT_TRUE(picker) << "the difficulty picker";
        ASSERT_FALSE(picker->listUi.empty());
        AdvanceSeconds(0.3f);
        const auto at = Engine::UiAutomation::CenterOf(PathOf(picker->listUi[0]->gameObject()));
        // Looked up before the click, because the click may change what lies on top. It serves
        // only the failure message; if the row has no centre on screen, the top object stays null
        // and the height prints as -1.
        auto* top = at ? Engine::EventSystem::RaycastTop(*at) : nullptr;
        ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(picker->listUi[0]->gameObject())))
            << "top: " << PathOf(top) << " at " << (at ? at->y : -1.0f);
    }

    static CommonSureUICtr* Dialog() {
        // This dialog is registered under CommonPrefab, so Shown, which looks under GamePrefab,
        // can't find it. Being static, it can be called from the captureless lambdas the tests
        // wait on.
        auto* d = dynamic_cast<CommonSureUICtr*>(QUISingleton::Instance().GetUI(eABType::CommonPrefab, "CommonSureUICtr"));
        return d && d->gameObject()->activeInHierarchy() ? d : nullptr;
    }
};

TEST_F(RunChooseFromHomeTest, ANormalRunFromTheAreaPanel) {
    ReachHome();
    auto* home = QUISingleton::Instance().GetUI(eABType::GamePrefab, "MainMenuUICtr");
    ASSERT_TRUE(home);
    ASSERT_TRUE(Press(home, "shaolin"));
    auto* panel = WaitShown<DreamModelSelectUICtr>("DreamModelSelectUICtr");
    ASSERT_TRUE(panel) << "the area's panel";
    EXPECT_EQ(panel->texDreamName->text(), "少林");
    EXPECT_EQ(panel->texFoodName->text(), "食物");
    // The request is awaited first and the overlay second. In the other order the overlay check
    // could pass before the request had even gone out, and the press below would then meet the
    // overlay.
    ASSERT_TRUE(WaitReceived("GetAchieveReq"));
    // The request's wait overlay covers the panel until its reply is in.
    ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
    ASSERT_TRUE(Press(panel, "BtnServer"));
    PressFirstRow();
    ASSERT_TRUE(WaitReceived("EnterDreamlandReq"));
    // The default 0 is no type expected here, so a request without the field fails the check just
    // as a wrong type does. The tests in this class expect 1 for a normal run, 3 for a daily one
    // and 6 for a peak one.
    EXPECT_EQ(Received("EnterDreamlandReq")->value("DreamlandType", 0), 1);
    EXPECT_TRUE(FramesUntil([this] { return InRun(); }));
    EXPECT_EQ(DreamMapMng::Instance().Info->Type(), 1);
}

TEST_F(RunChooseFromHomeTest, ADailyChallengeFromTheChallengePanel) {
    // Every area mastered (the secret realms show) and a time-limited area open, so the secret-realm page
    // leads to the challenge panel.
    SeedAccount([](Json::Value& p) {
        MasterEveryArea(p);
        p["Dreamlands"]["7"] = {{"Progress", 0}, {"AwardFetch", Json::Value::array()}, {"LimitTime", 4102444800LL}};
    });
    ReachHome();
    auto* home = QUISingleton::Instance().GetUI(eABType::GamePrefab, "MainMenuUICtr");
    ASSERT_TRUE(home);
    ASSERT_TRUE(Press(home, "btnMijing"));
    AdvanceSeconds(1.2f);
    ASSERT_TRUE(Press(home, "yulin"));
    auto* panel = WaitShown<DreamModelSelectChallengeEventUICtr>("DreamModelSelectChallengeEventUICtr");
    ASSERT_TRUE(panel) << "the challenge panel";
    // With area 7 open the panel lands on the limited tab. RefusalsComeBeforeAnyRequest, which
    // seeds nothing, sees it open on the daily tab instead, so Btn1 is needed here to get there.
    EXPECT_EQ(panel->challengeType, eChallengeType::Limit);
    ASSERT_TRUE(WaitReceived("GetDailyDreamlandReq"));
    ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
    ASSERT_TRUE(Press(panel, "Btn1"));
    EXPECT_EQ(panel->challengeType, eChallengeType::Daily);
    EXPECT_EQ(panel->GetTex("texTitle")->text(), "每日历练");
    // No attempt used today out of one allowed; the count is read before the run is started.
    EXPECT_EQ(panel->GetTex("texSubTitle2")->text(), "今日次数  0/1");
    ASSERT_TRUE(Press(panel, "btnChallenge"));
    PressFirstRow();
    ASSERT_TRUE(WaitReceived("EnterDreamlandReq"));
    EXPECT_EQ(Received("EnterDreamlandReq")->value("DreamlandType", 0), 3);
    EXPECT_TRUE(FramesUntil([this] { return InRun(); }));
    EXPECT_EQ(DreamMapMng::Instance().Info->Type(), 3);
}

TEST_F(RunChooseFromHomeTest, APeakRunFromThePeakPanel) {
    // The peak area is drawn at random: the shipped content has area 1 only.
    auto draws = std::make_shared<Engine::ScriptedRandom>();
    for (int i = 0; i < 4; ++i) draws->QueueInt(1);
    SeedAccount(MasterEveryArea);
    ReachHome();
    auto* home = QUISingleton::Instance().GetUI(eABType::GamePrefab, "MainMenuUICtr");
    ASSERT_TRUE(home);
    ASSERT_TRUE(Press(home, "btnMijing"));
    AdvanceSeconds(1.2f);
    ASSERT_TRUE(Press(home, "dianfeng"));
    auto* panel = WaitShown<DreamSpecialModelSelectUICtr>("DreamSpecialModelSelectUICtr");
    ASSERT_TRUE(panel) << "the peak panel";
    ASSERT_TRUE(WaitReceived("GetPeakDreamlandReq"));
    // The request reaching the server doesn't mean the panel has been filled, so the total's text
    // itself is polled, with a null check in case the field isn't bound yet.
    ASSERT_TRUE(FramesUntil([panel] { return panel->tex4 && panel->tex4->text() == "合计: 0"; }));
    EXPECT_EQ(panel->tex1->text(), "初入难度: 0");
    // Installed only now, although the queue was filled at the start: random draws made during
    // login or on the home screen could otherwise use up the four queued values.
    Engine::Random::SetSource(draws);
    ASSERT_TRUE(Press(panel, "btnChallenge"));
    auto* picker = WaitShown<DreamlandProgressRewardUICtr>("DreamlandProgressRewardUICtr");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->GetTex("texDreamland")->text(), "巅峰秘境");
    PressFirstRow();
    ASSERT_TRUE(WaitReceived("EnterDreamlandReq"));
    EXPECT_EQ(Received("EnterDreamlandReq")->value("DreamlandType", 0), 6);
    EXPECT_TRUE(FramesUntil([this] { return InRun(); }));
    EXPECT_EQ(DreamMapMng::Instance().Info->Type(), 6);
}

// Walks through refusals on three panels in one session. The request log isn't cleared between
// them, so each zero count of EnterDreamlandReq covers everything pressed since the home screen.
TEST_F(RunChooseFromHomeTest, RefusalsComeBeforeAnyRequest) {
    ReachHome();
    // The challenge panel opens on the daily tab first; closed tabs toast and keep the shown one.
    HomeHooks().OpenChallengeSelect(1, false, 0);
    auto* challenge = WaitShown<DreamModelSelectChallengeEventUICtr>("DreamModelSelectChallengeEventUICtr");
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->challengeType, eChallengeType::Daily);
    ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
    ASSERT_TRUE(Press(challenge, "Btn2"));
    EXPECT_TRUE(Toasted("所有幻境通关困难难度"));
    ASSERT_TRUE(Press(challenge, "Btn3"));
    EXPECT_TRUE(Toasted("限时历练未开启"));
    EXPECT_EQ(challenge->challengeType, eChallengeType::Daily);
    // The rune tab is remembered for the next opening without a tab.
    ASSERT_TRUE(Press(challenge, "Btn4"));
    EXPECT_EQ(challenge->challengeType, eChallengeType::FuWen);
    challenge->CloseSelf();
    AdvanceSeconds(1.0f);
    // The arguments are the same as for the first opening, so landing on the rune tab this time
    // can only come from the remembered choice.
    HomeHooks().OpenChallengeSelect(1, false, 0);
    challenge = WaitShown<DreamModelSelectChallengeEventUICtr>("DreamModelSelectChallengeEventUICtr");
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->challengeType, eChallengeType::FuWen);
    challenge->CloseSelf();
    AdvanceSeconds(1.0f);

    // The team challenge stays shut below the peak's best star 3.
    HomeHooks().OpenPeakSelect();
    auto* peak = WaitShown<DreamSpecialModelSelectUICtr>("DreamSpecialModelSelectUICtr");
    ASSERT_TRUE(peak);
    ASSERT_TRUE(FramesUntil([peak] { return peak->GetGo("btnArmyFighting")->activeSelf(); }));
    ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
    ASSERT_TRUE(Press(peak, "btnArmyFighting"));
    EXPECT_TRUE(Toasted("任意阵容通关1次[巅峰难度]后开启"));
    EXPECT_EQ(Count("EnterDreamlandReq"), 0u);

    // A treasure map of the area while the area's progress is below 5: the dialog, nothing sent.
    peak->CloseSelf();
    AdvanceSeconds(1.0f);
    auto* home = QUISingleton::Instance().GetUI(eABType::GamePrefab, "MainMenuUICtr");
    ASSERT_TRUE(Press(home, "shaolin"));
    auto* normal = WaitShown<DreamModelSelectUICtr>("DreamModelSelectUICtr");
    ASSERT_TRUE(normal);
    EXPECT_FALSE(normal->btnMap->gameObject()->activeSelf()) << "no map item of the area";
    // The account has no map item and the map button is hidden, so a one-star map is set by hand
    // and EnterMapInfo is called directly instead of through a press.
    normal->mapSelect = std::make_shared<JsonMapModel>(101, 1);
    normal->mapSelect->Star = 1;
    normal->EnterMapInfo();
    ASSERT_TRUE(FramesUntil([] { return Dialog() != nullptr; }));
    const std::string text = Dialog()->texInfo->text();
    // A result of 0 from rfind with start 0 means the text begins with these words. Only the
    // beginning and the closing phrase are checked; what stands between them is left open.
    EXPECT_EQ(text.rfind("通关", 0), 0u) << text;
    EXPECT_NE(text.find("即可进入"), std::string::npos) << text;
    EXPECT_EQ(Count("EnterDreamlandReq"), 0u);
}

TEST_F(RunChooseFromHomeTest, ATeamChallengeRefusesAHeroWhoClearedOneAndStartsAsAPeakRun) {
    auto draws = std::make_shared<Engine::ScriptedRandom>();
    for (int i = 0; i < 4; ++i) draws->QueueInt(1);
    SeedAccount([](Json::Value& p) {
        // Star 3 is what opens the team challenge, so the press on btnArmyFighting leads to a
        // question here and not to the toast seen in RefusalsComeBeforeAnyRequest. Hero 2 is then
        // the only obstacle left.
        p["PeakDreamland"]["MaxStar"] = 3;
        p["PeakDreamland"]["RefreshTime"] = 4102444800LL;
        p["PeakDreamland"]["TeamHeroes"] = {2};
    });
    ReachHome();
    HomeHooks().OpenPeakSelect();
    auto* peak = WaitShown<DreamSpecialModelSelectUICtr>("DreamSpecialModelSelectUICtr");
    ASSERT_TRUE(peak);
    ASSERT_TRUE(FramesUntil([peak] { return peak->GetGo("btnArmyFighting")->activeSelf(); }));
    ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
    ASSERT_TRUE(Press(peak, "btnArmyFighting"));
    ASSERT_TRUE(FramesUntil([] { return Dialog() != nullptr; }));
    EXPECT_EQ(Dialog()->texInfo->text(), "确定要开始阵容挑战吗？");
    AdvanceSeconds(1.0f);
    ASSERT_TRUE(Press(Dialog(), "BtnOne"));
    // Hero 2 of the first team has cleared a team challenge.
    AdvanceSeconds(0.3f);
    bool named = false;
    // The refusal may still be queued or may already be on screen, so both places are searched. In
    // the queue the colour tag must be present as well; on screen the sentence alone is enough.
    for (const auto& t : QMoveInfoMng::Instance().queNomralInfo)
        named = named || (t.find("已经参加过挑战，请选择其他武侠") != std::string::npos && t.find("#fa721eFF") != std::string::npos);
    if (auto* guide = QTool::GetGuideUIRoot())
        for (auto* child : guide->children())
            if (auto* t = child->name() == "normalMoveItem" ? child->Find("TexInfo") : nullptr)
                named = named || t->gameObject()->GetComponent<Engine::Text>()->text().find("已经参加过挑战，请选择其他武侠") != std::string::npos;
    // The lambda runs only when the check fails. It lists the queued messages and the texts on
    // screen, to show what appeared instead.
    EXPECT_TRUE(named) << [] {
        std::string all;
        for (const auto& t : QMoveInfoMng::Instance().queNomralInfo) all += t + "|";
        if (auto* guide = QTool::GetGuideUIRoot())
            for (auto* child : guide->children())
                if (auto* t = child->Find("TexInfo")) all += child->name() + ":" + t->gameObject()->GetComponent<Engine::Text>()->text() + "|";
        return all;
    }();
    // The question was confirmed with BtnOne, yet nothing was sent: the hero check comes after the
    // confirmation and before the request.
    EXPECT_EQ(Count("EnterDreamlandReq"), 0u);
    AdvanceSeconds(1.0f);
    // The client's own record in memory is changed, not the account file, so the second attempt
    // passes the hero check without a new login. The data pointer is asserted because the next
    // statement writes through it.
    auto record = GamePlayerMng::Instance().model()->PeakDreamland;
    ASSERT_TRUE(record && record->data);
    (*record->data)["TeamHeroes"] = Json::Value::array();
    // Set just before the second attempt, so the refused first one can't have taken any of the
    // queued draws.
    Engine::Random::SetSource(draws);
    ASSERT_TRUE(Press(peak, "btnArmyFighting"));
    ASSERT_TRUE(FramesUntil([] { return Dialog() != nullptr; }));
    AdvanceSeconds(1.0f);
    ASSERT_TRUE(Press(Dialog(), "BtnOne"));
    ASSERT_TRUE(WaitReceived("EnterDreamlandReq"));
    // A team challenge goes out under the same type as a plain peak run, so this field alone
    // doesn't tell the two apart.
    EXPECT_EQ(Received("EnterDreamlandReq")->value("DreamlandType", 0), 6);
    EXPECT_TRUE(FramesUntil([this] { return InRun(); }));
}

}  // namespace
}  // namespace Velmora::Test
