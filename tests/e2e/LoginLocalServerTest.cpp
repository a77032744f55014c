// The client's own start-up against the local game server in this process: the login screens driven
// through UI automation (enter, type the account and password, pick the server, press login), what the
// server took from the login and creation requests, and the Game scene with the player's record.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "LocalClientFixture.h"
#include "app/ClientWiring.h"
#include "core/QApp.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/ui/UI.h"
#include "login/LoginMng.h"
#include "login/LoginUICtr.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/GameMng.h"
#include "server/GameService.h"
#include "server/LocalServer.h"
#include "server/PasswordHash.h"

namespace Velmora::Test {
namespace {

class LoginLocalServerTest : public LocalClientFixture {};

TEST_F(LoginLocalServerTest, TheSampleAccountLogsInThroughTheScreensAndEntersTheGame) {
    StartClient();
    LogInThroughTheScreens("sample", "sample-pw");
    ASSERT_TRUE(FramesUntil([this] { return InGame(); }));
    EXPECT_EQ(GamePlayerMng::Instance().GetName(), "少侠");
    EXPECT_EQ(GamePlayerMng::Instance().model()->ServerId, 1);
    // The server took the typed account and password: it keeps only the password's hash.
    const Json::Value account = Account("sample");
    ASSERT_TRUE(account.is_object());
    EXPECT_TRUE(Server::CheckPassword(account["Password"], "sample-pw"));
    EXPECT_EQ(account.dump().find("sample-pw"), std::string::npos);
    EXPECT_TRUE(log.Contains("local server: connection 1 logged in as sample"));
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find("sample-pw"), std::string::npos) << line;
}

TEST_F(LoginLocalServerTest, ANewAccountCreatesItsCharacterThenEntersTheGame) {
    StartClient();
    LogInThroughTheScreens("newhero", "pw2");
    ASSERT_TRUE(FramesUntil([] { return Engine::UiAutomation::IsActive(Ui("ServerSelectUICtr/panel/creatHero")); }));
    ASSERT_TRUE(Type("ServerSelectUICtr/panel/creatHero/InputName", "燕子"));
    ASSERT_TRUE(Click("ServerSelectUICtr/panel/creatHero/BtnCreat"));
    ASSERT_TRUE(FramesUntil([this] { return InGame(); }));
    EXPECT_EQ(GamePlayerMng::Instance().GetName(), "燕子");
    EXPECT_EQ(Account("newhero")["Player"]["Name"], "燕子");
}

}  // namespace
}  // namespace Velmora::Test
