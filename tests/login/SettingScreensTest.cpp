// The settings panel and its popups from their shipped templates: renaming, the head icon, the gift
// code, the sound switches, the account button and what review mode and the regions hide.
#include <gtest/gtest.h>

#include "LoginWorld.h"
#include "assets/QLoad.h"
#include "assets/QResourceMng.h"
#include "core/QGameSetupSingleton.h"
#include "login/SettingUICtr.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"

namespace Velmora::Test {
namespace {

class SettingScreensTest : public LoginWorld {
protected:
    // The base world comes first, then the player, since the panel shows the name and the head
    // from that model. A failed ASSERT in SetUp keeps the test body from running, so no test goes
    // on without a connection.
    void SetUp() override {
        LoginWorld::SetUp();
        QGameSetupSingleton::Instance().Init();
        auto p = std::make_shared<JsonPlayerModel>();
        p->Id = "p1";
        p->Name = "旧名";
        // Head 1 is the one the icon test looks for as the current choice.
        p->HeadId = 1;
        GamePlayerMng::Instance().Init(p);
        QUISingleton::Instance().Init();
        // The head sprites are a bundle of the Game scene.
        QNormalAssetMng::Instance().Init(nullptr);
        QNormalAssetMng::Instance().LoadAssetBundles({"unlesslogin/sprite/hero/fang"}, nullptr, nullptr);
        ASSERT_TRUE(ConnectClient());
    }
    // The cast gives null if the window did not open or has another type, so callers assert on the
    // result before using it.
    SettingUICtr* Open() {
        return dynamic_cast<SettingUICtr*>(QUISingleton::Instance().OpenWindow(eABType::GamePrefab, "SettingUICtr"));
    }
    static bool Shown(const std::string& path) { return Engine::UiAutomation::IsActive(Ui(path)); }
    // A failed ASSERT leaves only this helper. The test is marked as failed but continues, with
    // the input unchanged.
    static void Type(const std::string& path, const std::string& text) {
        auto* go = Engine::UiAutomation::Find(Ui(path));
        ASSERT_TRUE(go) << path;
        go->GetComponent<Engine::InputField>()->SetText(text);
    }
    // Each comparison adds 0 or 1, so the sum is the number of requests with this name since
    // recording began.
    size_t Sent(const std::string& name) const {
        size_t n = 0;
        for (const auto& r : game.Requests()) n += r.name == name;
        return n;
    }
};

TEST_F(SettingScreensTest, RenamingChecksTheNameSendsTheRequestAndAppliesTheAcceptedOne) {
    auto* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->texName->text(), "旧名");
    EXPECT_EQ(Engine::UiAutomation::ReadText(Ui("SettingUICtr/bg/titleText")), "设置");
    EXPECT_EQ(Engine::UiAutomation::ReadText(Ui("SettingUICtr/bg/btnExit/exitText")), "账号/福利");

    ASSERT_TRUE(Click(Ui("SettingUICtr/bg/btnChangeName")));
    AdvanceSeconds(0.5f);
    const std::string popup = "SettingChangeNameUICtr/bg/";
    EXPECT_TRUE(Shown(popup + "goUse"));
    EXPECT_EQ(Engine::UiAutomation::ReadText(Ui(popup + "goUse/texPrice")), "100");
    // The input is still empty: the popup answers with a toast and stays open for another try.
    ASSERT_TRUE(Click(Ui(popup + "btnChange")));
    AdvanceSeconds(0.1f);
    EXPECT_TRUE(Toasted("请输入名字"));
    EXPECT_TRUE(Shown("SettingChangeNameUICtr"));

    Type(popup + "InputName", "新名字");
    ASSERT_TRUE(Click(Ui(popup + "btnChange")));
    ASSERT_TRUE(game.WaitForRequest("SetNameReq"));
    // The whole body is compared, so an additional field would fail as well as a wrong name.
    EXPECT_EQ(game.Requests().back().body.dump(), R"({"Name":"新名字"})");
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(Shown("SettingChangeNameUICtr"));
    // The wanted name is only parked in tarName. The player keeps the old one until the server
    // accepts, because the answer carries a result and no name.
    EXPECT_EQ(panel->tarName, "新名字");

    // Refused: the old name stays.
    ASSERT_TRUE(Push("SetNameRes", {{"Result", 0}}));
    EXPECT_EQ(GamePlayerMng::Instance().GetName(), "旧名");
    // A second answer to the same request, now accepted. It applies the parked name, which the
    // refusal before must therefore have left in place.
    ASSERT_TRUE(Push("SetNameRes", {{"Result", 1}}));
    EXPECT_EQ(GamePlayerMng::Instance().GetName(), "新名字");
    panel->UpdatePanel();
    EXPECT_EQ(panel->texName->text(), "新名字");
}

TEST_F(SettingScreensTest, TheRenamePopupOfTheSectHidesThePrice) {
    int checks = 0;
    // With kind 2 the caller supplies the check. Returning false keeps the popup open and empties
    // the input, so the player starts again.
    SettingChangeNameUICtr::Open(2, [&](const std::string&) {
        ++checks;
        return false;
    });
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(Shown("SettingChangeNameUICtr/bg/goUse"));
    Type("SettingChangeNameUICtr/bg/InputName", "x");
    ASSERT_TRUE(Click(Ui("SettingChangeNameUICtr/bg/btnChange")));
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(Shown("SettingChangeNameUICtr"));
    EXPECT_EQ(Engine::UiAutomation::ReadText(Ui("SettingChangeNameUICtr/bg/InputName")), "");
}

TEST_F(SettingScreensTest, ChoosingTheCurrentHeadSendsNothingAndAnotherIsAsked) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Click(Ui("SettingUICtr/bg/btnChangeIcon")));
    auto* popup = dynamic_cast<SettingChangeIconUICtr*>(
        QUISingleton::Instance().GetUI(eABType::GamePrefab, "SettingChangeIconUICtr"));
    ASSERT_TRUE(popup);
    // The popup makes one cell for each sprite in the bundle. At least two are needed here, one
    // for the current head and one to change to.
    const size_t icons = QLoad::LoadSprites(eABType::DreamAndGameSpriteHeroFang).size();
    ASSERT_GE(icons, 2u);
    // Cells are made after a frame and shown one per frame.
    EXPECT_TRUE(popup->listInfo.empty());
    Step(1);
    ASSERT_EQ(popup->listInfo.size(), icons);
    EXPECT_FALSE(popup->listInfo.back()->gameObject()->activeSelf());
    // With one cell shown per frame, this many frames reach the last one, with a frame to spare.
    Step(static_cast<int>(icons) + 1);
    EXPECT_TRUE(popup->listInfo.back()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->traParent->sizeDelta().y, SettingChangeIconUICtr::ContentHeight(static_cast<int>(icons)));
    AdvanceSeconds(0.5f);

    ChangeIconItem* current = nullptr;
    ChangeIconItem* other = nullptr;
    for (auto& cell : popup->listInfo) {
        // Picks the cell of the player's present head and the first of the others, so the test
        // does not depend on the order of the sprites.
        if (cell->heroId == 1) current = cell.get();
        else if (!other) other = cell.get();
    }
    ASSERT_TRUE(current && other);
    ASSERT_TRUE(ClickObject(current->btnInfo->gameObject()));
    // Gives a wrongly sent request time to arrive before the count is checked. The popup stays
    // usable, as the next click on it shows.
    AdvanceSeconds(0.3f);
    EXPECT_EQ(Sent("SetHeadIdReq"), 0u);
    ASSERT_TRUE(ClickObject(other->btnInfo->gameObject()));
    ASSERT_TRUE(game.WaitForRequest("SetHeadIdReq"));
    EXPECT_EQ(game.Requests().back().body["HeadId"], other->heroId);
    // The model takes the new head once the answer has arrived; the answer holds no head id, so
    // the choice has to be remembered on this side.
    ASSERT_TRUE(Push("SetHeadIdRes", {{"Result", 1}}));
    EXPECT_EQ(GamePlayerMng::Instance().model()->HeadId, other->heroId);
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(Shown("SettingChangeIconUICtr"));
}

TEST_F(SettingScreensTest, HeadListHeightsForFourIconsARow) {
    // The three values fit 135 for each row begun, plus 101 where the count divides by four: 8
    // icons give 2 * 135 + 101 = 371, one icon gives 135 and none gives 101.
    for (auto [count, height] : {std::pair{8, 371.0f}, {1, 135.0f}, {0, 101.0f}})
        EXPECT_FLOAT_EQ(SettingChangeIconUICtr::ContentHeight(count), height) << count;
}

TEST_F(SettingScreensTest, TheGiftCodeInputRefusesAnEmptyCodeAndStaysOpen) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Click(Ui("SettingUICtr/bg/btnReward")));
    AdvanceSeconds(0.5f);
    EXPECT_EQ(Engine::UiAutomation::ReadText(Ui("InputPanelCtr/bg/input/placeholder")), "请输入兑换码");
    EXPECT_EQ(Engine::UiAutomation::ReadText(Ui("InputPanelCtr/bg/confirmBtn/confirmText")), "确定");
    // Nothing has been typed yet, so the code is refused in the panel and the host is not called.
    ASSERT_TRUE(Click(Ui("InputPanelCtr/bg/confirmBtn")));
    AdvanceSeconds(0.1f);
    EXPECT_TRUE(Toasted("请输入兑换码"));
    EXPECT_TRUE(bridge->Calls().empty());
    Type("InputPanelCtr/bg/input", "GIFT1");
    ASSERT_TRUE(Click(Ui("InputPanelCtr/bg/confirmBtn")));
    // The list holds this one call, so the refused attempt left nothing behind. The panel also
    // stays open after a code was sent.
    EXPECT_EQ(bridge->CallTexts(), (std::vector<std::string>{"ExchangeCDKey(\"GIFT1\")"}));
    EXPECT_TRUE(Shown("InputPanelCtr"));
}

TEST_F(SettingScreensTest, TheSwitchesAreStoredAndShown) {
    auto* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->togMusic->isOn());
    ASSERT_TRUE(Click(Ui("SettingUICtr/bg/togMusic")));
    EXPECT_FALSE(panel->togMusic->isOn());
    // True asks for the music setting. The other switch is checked too, to show that the two are
    // stored apart.
    EXPECT_FALSE(QGameSetupSingleton::Instance().GetAudioSetting(true));
    EXPECT_TRUE(QGameSetupSingleton::Instance().GetAudioSetting(false));
    // Puts the toggle out of step with the stored setting without running its handler. UpdatePanel
    // must then take the stored value and switch it off again.
    panel->togMusic->SetIsOnWithoutNotify(true);
    panel->UpdatePanel();
    EXPECT_FALSE(panel->togMusic->isOn());
}

TEST_F(SettingScreensTest, TheAccountButtonLogsOutWithoutAnSdk) {
    ASSERT_TRUE(Open());
    // An id and the Game scene are set first, so that both effects of the logout, the cleared id
    // and the return to Login, can be seen.
    QSDKManager::Instance().uuid = "u1";
    root->type = eSceneType::Game;
    ASSERT_TRUE(Click(Ui("SettingUICtr/bg/btnExit")));
    EXPECT_EQ(root->GetCurSceneType(), eSceneType::Login);
    EXPECT_EQ(QSDKManager::Instance().GetUUID(), "");
}

TEST_F(SettingScreensTest, ReviewModeAndRegionsHideButtons) {
    struct Case {
        const char* edition;
        const char* region;
        const char* platform;
        bool reviewing;
        // Lists the hidden buttons only. Those of the four that are not named must be visible, so
        // an empty list means that all of them show.
        std::vector<const char*> hidden;
    };
    // Review mode hides all four buttons in CN on Android, in TW only the gift code and only on
    // iOS. SG hides the gift code without review mode, and RezUda in JP hides the account button.
    const std::vector<Case> cases = {
        {"ZhengShi", "CN", "Android", true, {"btnReward", "btnHelp", "btnExit", "btnActivity"}},
        {"ZhengShi", "CN", "Android", false, {}},
        {"ZhengShi", "TW", "iOS", true, {"btnReward"}},
        {"ZhengShi", "TW", "Android", true, {}},
        {"ZhengShi", "SG", "Android", false, {"btnReward"}},
        {"RezUda", "JP", "Android", false, {"btnExit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.region + " " + c.platform + (c.reviewing ? " review" : ""));
        UseConfig(c.edition, c.region);
        Engine::Application::SetPlatform(c.platform);
        QApp::SetIsReviewing(c.reviewing);
        // The window of the case before is cleared and a new one opened, so that its buttons are
        // set up under the settings of this case.
        QUISingleton::Instance().ClearAllGo();
        Step(1);
        QUISingleton::Instance().Init();
        ASSERT_TRUE(Open());
        for (const char* b : {"btnReward", "btnHelp", "btnExit", "btnActivity"}) {
            const bool hidden = std::find_if(c.hidden.begin(), c.hidden.end(), [b](const char* h) {
                                    // One side is made a std::string so that the texts are
                                    // compared; two plain pointers would compare addresses.
                                    return std::string(h) == b;
                                }) != c.hidden.end();
            EXPECT_EQ(Shown(std::string("SettingUICtr/bg/") + b), !hidden) << b;
        }
    }
}

}  // namespace
}  // namespace Velmora::Test
