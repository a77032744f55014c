/*
 * Checks the saved player settings both through their getters and through customInfo.txt in the
 * persistent folder. Each test calls Init before it uses the settings. Restart resets the world
 * and runs Init again over the same folder, so what the getters return afterwards has come from
 * disk. The password also needs a second file, customInfo.key, to be read back.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "AppWorld.h"
#include "core/QGameSetupSingleton.h"
#include "engine/Files.h"

namespace Velmora::CoreTest {
namespace {

class SettingsTest : public AppWorld {
protected:
    QGameSetupSingleton& setup() { return QGameSetupSingleton::Instance(); }
    // A missing file reads as empty text, so a comparison fails with a clear message instead of
    // dereferencing nothing.
    std::string FileText() {
        auto t = Engine::Files::ReadText(persistentFolder() + "/customInfo.txt");
        return t ? *t : std::string();
    }
    void Restart() {
        ResetWorld();
        // The folder must be set between the reset and Init, because Init reads the saved file
        // from it.
        Engine::Files::SetPersistentFolder(persistentFolder());
        setup().Init();
    }
};

TEST_F(SettingsTest, FirstStartDefaultsWriteNothing) {
    setup().Init();
    EXPECT_EQ(setup().GetPreServerId(), -1);
    EXPECT_EQ(setup().GetRobotSpeed(), 1);
    EXPECT_TRUE(setup().isGenre());
    EXPECT_FALSE(setup().isBattleSpeedUp());
    EXPECT_TRUE(setup().GetAudioSetting(true));
    EXPECT_FALSE(setup().GetPrePwdInfo());
    // Reading defaults creates no file; the first real change does.
    EXPECT_FALSE(Engine::Files::Exists(persistentFolder() + "/customInfo.txt"));
    setup().SetArmyIndex(3);  // no player yet: nothing
    EXPECT_FALSE(Engine::Files::Exists(persistentFolder() + "/customInfo.txt"));
}

TEST_F(SettingsTest, FileTextWithKeysInOrderAndNulls) {
    setup().Init();
    setup().SetRobotSpeed(0);
    // The whole text is compared, so a reordered key or a null field left out fails here. The
    // speed is stored as the 0 that was set, while the getter below raises it to 1.
    EXPECT_EQ(FileText(),
              R"({"allUserInfo":{},"preUserName":null,"prePwd":null,"preServerId":-1,"music":true,"effect":true,)"
              R"("audioPower":0.5,"connectedServerId":[],"preRobotSpeed":0,"genre":true,"battleSpeedUp":false})");
    EXPECT_EQ(setup().GetRobotSpeed(), 1);
    setup().SetRobotSpeed(3);
    EXPECT_EQ(setup().GetRobotSpeed(), 3);
    // This turns off only the switch that GetAudioSetting(false) reads; the other one stays on.
    setup().ChangeAudioSetting(false, false);
    EXPECT_FALSE(setup().GetAudioSetting(false));
    EXPECT_TRUE(setup().GetAudioSetting(true));
}

TEST_F(SettingsTest, ServersAndPlayerRecords) {
    setup().Init();
    setup().SetPreUserName("acc", "pw", 7);
    setup().SetPreUserName("acc", "pw", 7);
    setup().SetPreUserName("acc", "pw", 3);
    // Server 7 was used twice but is listed once, and the ids keep the order of first use. The
    // previous server is simply the latest one, 3.
    EXPECT_EQ(setup().GetConnectedIds(), (std::vector<int>{7, 3}));
    EXPECT_EQ(setup().GetPreServerId(), 3);
    setup().SetPlayer(std::string("p1"));
    EXPECT_EQ(setup().GetPreArmyIndex(), 0);
    setup().SetArmyIndex(2);
    EXPECT_NE(FileText().find(R"("allUserInfo":{"p1":{"preArmyIndex":2,"adRedPointTime":0}})"), std::string::npos);
    Restart();
    // The current player is not among the saved fields, so it has to be set again before its
    // record can be read.
    setup().SetPlayer(std::string("p1"));
    EXPECT_EQ(setup().GetPreArmyIndex(), 2);
    EXPECT_EQ(setup().GetPreUserInfo(), "acc");
}

TEST_F(SettingsTest, PasswordIsStoredProtected) {
    const std::string secret = "S3cretPassw0rd!";
    setup().Init();
    setup().SetPreUserName("acc", secret, 1);
    const std::string file = FileText();
    // The plain password must not appear in the settings file, in the key file or in the log.
    EXPECT_EQ(file.find(secret), std::string::npos);
    EXPECT_NE(file.find(R"("prePwd":"v1:)"), std::string::npos);
    const std::string keyPath = persistentFolder() + "/customInfo.key";
    auto key = Engine::Files::ReadBytes(keyPath);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 32u);
    EXPECT_EQ(std::string(key->begin(), key->end()).find(secret), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(keyPath.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: only the owner may read and
    // write the key.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(log.Contains(secret));
    Restart();
    EXPECT_EQ(setup().GetPrePwdInfo(), secret);
    // Without its key the password is lost, not misread.
    Engine::Files::Delete(keyPath);
    // There is no restart after the deletion, so the getter has to notice the missing key file at
    // the time of the call.
    EXPECT_FALSE(setup().GetPrePwdInfo());
}

// The unreadable text is kept under a new name and the original name becomes free, so a later save
// cannot overwrite what the player had.
TEST_F(SettingsTest, ABadFileIsMovedAsideAndDefaultsUsed) {
    ASSERT_TRUE(Engine::Files::WriteText(persistentFolder() + "/customInfo.txt", "{not json"));
    setup().Init();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "customInfo.txt.bad"));
    EXPECT_EQ(Engine::Files::ReadText(persistentFolder() + "/customInfo.txt.bad"), "{not json");
    EXPECT_FALSE(Engine::Files::Exists(persistentFolder() + "/customInfo.txt"));
    EXPECT_EQ(setup().GetPreServerId(), -1);
    // A change made after the move must leave the .bad copy as it was.
    setup().setGenre(false);
    EXPECT_FALSE(setup().isGenre());
    EXPECT_EQ(Engine::Files::ReadText(persistentFolder() + "/customInfo.txt.bad"), "{not json");
}

}  // namespace
}  // namespace Velmora::CoreTest
