/*
 * Checks how the configuration is loaded and merged, and what QApp derives from it: edition,
 * region, addresses and whether the SDK is present. Use puts a parsed text in place directly. The
 * file tests instead write copies below the persistent folder, point the content folder at one of
 * them and call ResetForTests, after which the next access reads from disk. The shipped file is
 * the base, and a copy in the persistent folder may change the edition and region but not the keys
 * or hosts.
 */
#include <gtest/gtest.h>

#include "AppWorld.h"
#include "core/Config.h"
#include "core/QApp.h"
#include "engine/App.h"
#include "engine/Files.h"

namespace Velmora::CoreTest {
namespace {

class ConfigTest : public AppWorld {
protected:
    // ASSERT_TRUE only leaves this helper: if the text does not parse, the previous configuration
    // stays in force and the test runs on, marked as failed.
    void Use(const std::string& json) {
        auto c = Config::Parse(json);
        ASSERT_TRUE(c) << json;
        Config::SetForTests(*c);
    }
};

TEST_F(ConfigTest, EditionAndRegionTable) {
    struct Case {
        const char* json;
        const char* platform;
        eGameType game;
        bool sdk;
        const char* update;
        const char* http;
        eUserType user;
    };
    // The first two rows differ only in platform and show that the SDK needs a phone platform;
    // Inside and Dev have none even on Android. Both of these use region SG, yet Inside gets a
    // host of its own, so the edition is weighed before the region. In the last row the region is
    // JP and the host still comes from HttpHostCN.
    const Case cases[] = {
        {R"({"GameTypeStr": "RezUda", "RegionTypeStr": "TW"})", "Android", eGameType::RezUda, true,
         "/velmora/AndroidChannel/", "http://tw.velmora.example:3598/", eUserType::Normal},
        {R"({"GameTypeStr": "RezUda", "RegionTypeStr": "TW"})", "Windows", eGameType::RezUda, false,
         "/velmora/AndroidChannel/", "http://tw.velmora.example:3598/", eUserType::Normal},
        {R"({"GameTypeStr": "XianFeng", "RegionTypeStr": "CN"})", "iOS", eGameType::XianFeng, true,
         "/velmora/XianFeng/", "https://cn.velmora.example:8886/", eUserType::High},
        {R"({"GameTypeStr": "Inside", "RegionTypeStr": "SG"})", "Android", eGameType::Inside, false, "/vvvTest/",
         "http://192.168.1.100:8887/", eUserType::Normal},
        {R"({"GameTypeStr": "Dev", "RegionTypeStr": "SG"})", "Android", eGameType::Dev, false, "/velmora/Dev/",
         "http://sg.velmora.example:3598/", eUserType::Normal},
        {R"({"GameTypeStr": "ZhengShi", "RegionTypeStr": "JP", "HttpHostCN": "jp.example"})", "Android",
         eGameType::ZhengShi, true, "/velmora/ZhengShi/", "https://jp.example:8886/", eUserType::Normal},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message. The first two rows share the same text, so there
        // only the platform tells them apart.
        SCOPED_TRACE(c.json);
        Use(c.json);
        Engine::Application::SetPlatform(c.platform);
        EXPECT_EQ(QApp::GetGameType(), c.game);
        EXPECT_TRUE(QApp::IsGameType(c.game));
        EXPECT_EQ(QApp::HaveSdk(), c.sdk);
        EXPECT_EQ(QApp::GetUpdateUrl(), c.update);
        EXPECT_EQ(QApp::GetHttpUrl(), c.http);
        EXPECT_EQ(Config::Instance().UserType, c.user);
    }
    // The last row's configuration is still in force after the loop.
    EXPECT_TRUE(QApp::IsRegionType(eRegionType::JP));
}

TEST_F(ConfigTest, ServerOptionOverridesTheBuildAddress) {
    Use(R"({"GameTypeStr": "Inside", "RegionTypeStr": "SG"})");
    // An override without a closing slash gets one. An empty override does not clear the address
    // but brings back the one of the build.
    QApp::SetHttpUrlOverride("http://127.0.0.1:4123");
    EXPECT_EQ(QApp::GetHttpUrl(), "http://127.0.0.1:4123/");
    QApp::SetHttpUrlOverride("");
    EXPECT_EQ(QApp::GetHttpUrl(), "http://192.168.1.100:8887/");
}

TEST_F(ConfigTest, ReviewModeByPlatform) {
    Engine::Application::SetPlatform("Android");
    // One flag serves both questions and the platform decides which of them it answers: on Android
    // IsAndroidReviewing, on iOS IsReviewing.
    QApp::SetIsReviewing(true);
    EXPECT_TRUE(QApp::IsAndroidReviewing());
    EXPECT_FALSE(QApp::IsReviewing());
    Engine::Application::SetPlatform("iOS");
    EXPECT_TRUE(QApp::IsReviewing());
}

TEST_F(ConfigTest, PersistentCopyWinsWithKnownNames) {
    // AppWorld has already set a configuration, which would hide the files written below if it
    // were not dropped first.
    Config::ResetForTests();
    // The shipped file gets a subfolder of its own, so that it and the copy directly in the
    // persistent folder stay two separate files.
    Engine::Files::SetContentFolder(persistentFolder() + "/shipped");
    ASSERT_TRUE(Engine::Files::WriteText(persistentFolder() + "/shipped/Config.json",
                                         R"({"GameTypeStr": "ZhengShi", "RegionTypeStr": "CN"})"));
    ASSERT_TRUE(Engine::Files::WriteText(persistentFolder() + "/Config.json",
                                         R"({"GameTypeStr": "PingCe", "RegionTypeStr": "SG"})"));
    EXPECT_EQ(QApp::GetGameType(), eGameType::PingCe);
    EXPECT_EQ(QApp::GetRegionType(), eRegionType::SG);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "downloaded copy"));
}

TEST_F(ConfigTest, PlatformFolderCopyAndUnknownNamesIgnored) {
    Engine::Application::SetPlatform("Android");
    Engine::Files::SetContentFolder(persistentFolder() + "/shipped");
    ASSERT_TRUE(Engine::Files::WriteText(persistentFolder() + "/shipped/Config.json",
                                         R"({"GameTypeStr": "ZhengShi", "RegionTypeStr": "CN"})"));
    // With no copy directly in the persistent folder, the one in the folder named after the
    // platform is used, so the edition becomes Local.
    ASSERT_TRUE(Engine::Files::WriteText(persistentFolder() + "/Android/Config.json",
                                         R"({"GameTypeStr": "Local", "RegionTypeStr": "TW"})"));
    Config::ResetForTests();
    EXPECT_EQ(QApp::GetGameType(), eGameType::Local);

    // The copy directly in the persistent folder comes before the platform one. Its unknown
    // edition name discards it, and the Local copy is not tried next: the result is the shipped
    // ZhengShi.
    ASSERT_TRUE(Engine::Files::WriteText(persistentFolder() + "/Config.json",
                                         R"({"GameTypeStr": "Hacked", "RegionTypeStr": "TW"})"));
    Config::ResetForTests();
    EXPECT_EQ(QApp::GetGameType(), eGameType::ZhengShi);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ignored"));
}

TEST_F(ConfigTest, DownloadedCopyCannotReplaceKeysOrHosts) {
    Config::ResetForTests();
    Engine::Files::SetContentFolder(persistentFolder() + "/shipped");
    ASSERT_TRUE(Engine::Files::WriteText(
        persistentFolder() + "/shipped/Config.json",
        R"({"GameTypeStr": "ZhengShi", "RegionTypeStr": "CN", "SecretKey": "shippedkey000000",
            "ScriptPublicKeyPem": "shipped pem", "HttpHostCN": "cn.shipped.example", "SignSalt": "s1"})"));
    ASSERT_TRUE(Engine::Files::WriteText(
        persistentFolder() + "/Config.json",
        R"({"GameTypeStr": "PingCe", "RegionTypeStr": "TW", "SecretKey": "attackerkey00000",
            "ScriptPublicKeyPem": "attacker pem", "HttpHostCN": "evil.example", "HttpHostTW": "evil.example",
            "CrashAppId": "1", "SignSalt": "s2"})"));
    const Config& c = Config::Instance();
    ASSERT_TRUE(c.IsValid());
    // Edition and region come from the copy, while the values below must not. This also holds for
    // HttpHostTW and CrashAppId, which the shipped file does not mention: leaving a key out does
    // not open it to the copy.
    EXPECT_EQ(c.GameType, eGameType::PingCe);
    EXPECT_EQ(c.RegionType, eRegionType::TW);
    EXPECT_EQ(c.SecretKey, "shippedkey000000");
    EXPECT_EQ(c.ScriptPublicKeyPem, "shipped pem");
    EXPECT_EQ(c.HttpHostCN, "cn.shipped.example");
    EXPECT_EQ(c.HttpHostTW, "tw.velmora.example");
    EXPECT_EQ(c.CrashAppId, "0000000000");
    // The salts and bridge settings are read again from the source: it must be the shipped file.
    EXPECT_EQ(c.Source(), persistentFolder() + "/shipped/Config.json");
    EXPECT_EQ(c.OverrideSource(), persistentFolder() + "/Config.json");
    // The refused keys share a single warning. It names them, so that the cause can be found, but
    // must not print the values from the copy.
    size_t lines = 0;
    for (const std::string& t : log.Texts(Engine::LogLevel::Warning))
        if (t.find("may change only the edition") != std::string::npos) {
            ++lines;
            EXPECT_NE(t.find("SecretKey"), std::string::npos) << t;
            EXPECT_EQ(t.find("attacker"), std::string::npos) << t;
        }
    EXPECT_EQ(lines, 1u);
}

// A copy can only amend a shipped file, not replace it: alone it gives no valid configuration, and
// not even its SecretKey is taken over.
TEST_F(ConfigTest, DownloadedCopyWithoutShippedOneDoesNotStart) {
    Config::ResetForTests();
    Engine::Files::SetContentFolder(persistentFolder() + "/empty");
    ASSERT_TRUE(Engine::Files::WriteText(persistentFolder() + "/Config.json",
                                         R"({"GameTypeStr": "PingCe", "RegionTypeStr": "SG", "SecretKey": "k"})"));
    EXPECT_FALSE(Config::Instance().IsValid());
    EXPECT_TRUE(Config::Instance().SecretKey.empty());
}

TEST_F(ConfigTest, MissingOrInvalidConfigurationIsNotValid) {
    Engine::Files::SetContentFolder(persistentFolder() + "/empty");
    Config::ResetForTests();
    EXPECT_FALSE(Config::Instance().IsValid());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "missing"));

    // Readable JSON, but RegionTypeStr is absent. This is reported as invalid, unlike the absent
    // file above, which is reported as missing.
    ASSERT_TRUE(Engine::Files::WriteText(persistentFolder() + "/empty/Config.json", R"({"GameTypeStr": "ZhengShi"})"));
    Config::ResetForTests();
    EXPECT_FALSE(Config::Instance().IsValid());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "invalid"));
}

TEST_F(ConfigTest, ShippedConfigurationIsValid) {
    // The content folder is still VELMORA_CONTENT_DIR from AppWorld, so this reads the real
    // shipped file and fails when an edit makes that file unusable.
    Config::ResetForTests();
    EXPECT_TRUE(Config::Instance().IsValid());
    EXPECT_TRUE(Config::Instance().SecretKey.empty());
}

}  // namespace
}  // namespace Velmora::CoreTest
