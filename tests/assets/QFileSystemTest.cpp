// Files of the shipped and persistent folders, and the file cipher.
#include "AssetsKit.h"
#include "assets/QDownHelp.h"
#include "assets/QFileSystem.h"
#include "assets/QFileSystemJson.h"

namespace Velmora::Test {
namespace {

using Engine::Files;

// Checks how files are found, written, turned into records and encrypted. A Default read tries the
// persistent folder itself, then its platform folder, then the shipped content, and passes over
// missing and zero-length copies. The tests place files in these folders directly and read them
// through QFileSystem, so each step of the search can be seen. The fixture separates the two roots
// and sets the secret key again before each test, because the key is shared and the cipher test
// replaces it.
class QFileSystemTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        shipped = persistentFolder() + "/shipped";
        persistent = persistentFolder() + "/data";
        Files::SetContentFolder(shipped);
        Files::SetPersistentFolder(persistent);
        QFileSystem::SetSecretKey("0123456789abcdef");
    }
    static std::string Text(const std::optional<Bytes>& b) { return b ? std::string(b->begin(), b->end()) : "<none>"; }
    std::string shipped, persistent;
};

TEST_F(QFileSystemTest, ShippedCopyReadThroughAndPersistentCopyWins) {
    ASSERT_TRUE(Files::WriteText(shipped + "/Data/a.txt", "shipped"));
    EXPECT_EQ(Text(QFileSystem::ReadFileData("Data/a.txt", ePathType::Default)), "shipped");
    // A persistent read does not fall back to the shipped copy.
    EXPECT_EQ(Text(QFileSystem::ReadFileData("Data/a.txt", ePathType::PersistentData)), "<none>");

    ASSERT_TRUE(Files::WriteText(persistent + "/Windows/Data/a.txt", "downloaded"));
    EXPECT_EQ(Text(QFileSystem::ReadFileData("Data/a.txt", ePathType::Default)), "downloaded");
    // A read from the shipped folder ignores the downloaded copy, even when one exists.
    EXPECT_EQ(Text(QFileSystem::ReadFileData("Data/a.txt", ePathType::StreamingAssets)), "shipped");
    // Straight in the persistent folder beats the platform folder.
    ASSERT_TRUE(Files::WriteText(persistent + "/Data/a.txt", "top"));
    EXPECT_EQ(Text(QFileSystem::ReadFileData("Data/a.txt", ePathType::Default)), "top");
    // A zero-length persistent copy reads the shipped one.
    ASSERT_TRUE(Files::WriteText(persistent + "/Data/a.txt", ""));
    ASSERT_TRUE(Files::WriteText(persistent + "/Windows/Data/a.txt", ""));
    EXPECT_EQ(Text(QFileSystem::ReadFileData("Data/a.txt", ePathType::Default)), "shipped");
    EXPECT_EQ(Text(QFileSystem::ReadFileData("Data/a.txt", static_cast<ePathType>(7))), "<none>");
    // A name that climbs out of the folders gives nothing, the same result as a missing file.
    EXPECT_EQ(Text(QFileSystem::ReadFileData("../x", ePathType::Default)), "<none>");
    EXPECT_FALSE(QFileSystem::ReadFileText("missing.txt", ePathType::Default).has_value());
}

TEST_F(QFileSystemTest, BundlePathAndPlatformFolder) {
    const std::string bundles = Engine::AssetBundles::Root();
    EXPECT_EQ(QFileSystem::GetAssetBundleFullPath("common/font"), bundles + "/common/font");  // not checked
    // The index file in the persistent platform folder is enough to move the bundle's path there;
    // until then the shipped path is returned.
    ASSERT_TRUE(Files::WriteText(persistent + "/Windows/common/font/index.json", R"({"assets": []})"));
    EXPECT_EQ(QFileSystem::GetAssetBundleFullPath("common/font"), persistent + "/Windows/common/font");
    EXPECT_EQ(QFileSystem::LocalPlatformPath(), persistent + "/Windows");

    Engine::Application::SetPlatform("Linux");
    EXPECT_EQ(QPlatform::GetPlatformName(), "");
    // A platform without a name adds an empty folder name, so the path ends with the slash and
    // files land in the persistent folder itself.
    EXPECT_EQ(QFileSystem::LocalPlatformPath(), persistent + "/");
    Engine::Application::SetPlatform("Android");
    EXPECT_TRUE(QPlatform::IsAndroid());
    EXPECT_EQ(QPlatform::GetPlatformName(), "Android");
    EXPECT_FALSE(QPlatform::IsSimple());
    EXPECT_EQ(QPlatform::GetVersionFileName(false), "fileInfo.txt");
}

TEST_F(QFileSystemTest, WritesAndDeletes) {
    // A file standing where the folder should be is replaced by the folder.
    ASSERT_TRUE(Files::WriteText(persistent + "/d", "a file"));
    EXPECT_TRUE(QFileSystem::WriteData(persistent + "/d/e.bin", {1, 2, 3}));
    EXPECT_TRUE(Files::IsDirectory(persistent + "/d"));
    EXPECT_EQ(Files::Size(persistent + "/d/e.bin"), 3);
    // The target folder "f" does not exist yet, so copying has to create it.
    EXPECT_TRUE(QFileSystem::CopyData(persistent + "/d/e.bin", persistent + "/f/g.bin"));
    EXPECT_EQ(Files::Size(persistent + "/f/g.bin"), 3);

    // Empty text is valid here and makes a zero-length file; the full path is returned.
    EXPECT_EQ(QFileSystem::SetFileData(persistent + "/s", "empty.txt", ""), persistent + "/s/empty.txt");
    EXPECT_EQ(Files::Size(persistent + "/s/empty.txt"), 0);
    // Empty bytes are refused, unlike empty text above: the call reports false, logs the path and
    // creates no file.
    EXPECT_FALSE(QFileSystem::CreateFileWithBytes(persistent + "/none.bin", {}, false));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Error! bytes is empty! can't write file:" + persistent + "/none.bin"));
    EXPECT_FALSE(Files::Exists(persistent + "/none.bin"));

    QFileSystem::DeleteDirectory(persistent + "/missing");  // nothing
    QFileSystem::DeleteDirectory(persistent + "/d");
    // Deleting a directory removes its content but leaves an empty folder, so callers can write
    // into it at once.
    EXPECT_TRUE(Files::IsDirectory(persistent + "/d"));
    EXPECT_TRUE(Files::List(persistent + "/d").empty());

    // Without a trailing "/" the folder and the name are joined as they are: a sibling is meant.
    ASSERT_TRUE(Files::WriteText(persistent + "/fg.bin", "sibling"));
    // "/f" and "g.bin" join to "/fg.bin". To delete a file inside the folder, the caller has to
    // end the folder with a slash.
    QFileSystem::DeleteFile(persistent + "/f", "g.bin");
    EXPECT_FALSE(Files::Exists(persistent + "/fg.bin"));
    EXPECT_TRUE(Files::Exists(persistent + "/f/g.bin"));
}

TEST_F(QFileSystemTest, RecordsAsJsonText) {
    // Keys match whatever their case, and the unknown "extra" is ignored. Writing the record back
    // uses the fixed spelling and drops the unknown key.
    ASSERT_TRUE(Files::WriteText(shipped + "/v.txt", R"({"bigversion":2,"SMALLVERSION":7,"realUrl":"u/","extra":1})"));
    auto v = QFileJson::GetFileData<QVersionInfo>("v.txt", ePathType::Default);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->BigVersion, 2);
    EXPECT_EQ(v->SmallVersion, 7);
    EXPECT_EQ(QFileJson::SerializeObject(v.get()), R"({"BigVersion":2,"SmallVersion":7,"realUrl":"u/"})");
    EXPECT_EQ(QFileJson::SerializeObject<QVersionInfo>(nullptr), "");
    ASSERT_TRUE(Files::WriteText(shipped + "/empty.txt", ""));
    // An empty file, a missing file and broken JSON all give a null record, so callers need only
    // one check.
    EXPECT_EQ(QFileJson::GetFileData<QVersionInfo>("empty.txt", ePathType::Default), nullptr);
    EXPECT_EQ(QFileJson::GetFileData<QVersionInfo>("missing.txt", ePathType::Default), nullptr);
    EXPECT_EQ(QFileJson::DeserializeObject<QVersionInfo>("[1"), nullptr);
    // An absent Hash is written as null and the key is kept, in the form the reader accepts for
    // entries without one.
    QFileInfos list({QFileInfo("a/b.txt", "md5", 3, std::nullopt)});
    EXPECT_EQ(list.ToJson(), R"({"info":[{"Length":3,"Hash":null,"FileName":"a/b.txt","Md5":"md5"}]})");
}

TEST_F(QFileSystemTest, CipherRoundTripOnAFixedVectorAndFailures) {
    const std::string plain = "velmora-sample";
    // Fixed bytes catch a change in the cipher's settings that a round trip alone would miss, as
    // files encrypted earlier must stay readable. The 14 bytes of text become 16.
    const Bytes expected = {0x57, 0x48, 0xa0, 0x83, 0x2f, 0xec, 0x9e, 0xe1, 0x9c, 0xee, 0xc5, 0x78, 0x37, 0xde, 0x83, 0xda};
    auto enc = QFileSystem::EncryptData(Bytes(plain.begin(), plain.end()));
    ASSERT_TRUE(enc.has_value());
    EXPECT_EQ(*enc, expected);
    EXPECT_EQ(Text(QFileSystem::DecryptData(expected)), plain);

    // Written encrypted, read back decrypted.
    ASSERT_TRUE(QFileSystem::CreateFile(persistent + "/Windows/Data/m.lua", plain, true));
    // The file was written into the platform folder, where the Default search finds it. The last
    // argument asks for decryption after reading.
    EXPECT_EQ(Text(QFileSystem::ReadFileData("Data/m.lua", ePathType::Default, true)), plain);

    // Plain data is not handed back as if it were decrypted.
    for (const Bytes& bad : {Bytes(plain.begin(), plain.end()), Bytes(16, 0x41)}) {
        // Cleared in each round, so the error found below must come from this input. The first
        // sample is 14 bytes long; the second has 16, the length of the valid sample, so its
        // length alone cannot give it away.
        log.Clear();
        EXPECT_FALSE(QFileSystem::DecryptData(bad).has_value());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "decryption failed"));
    }
    // Empty input is not an error: it gives an empty result, not a missing one.
    EXPECT_EQ(QFileSystem::DecryptData({}), Bytes{});
    // A key of the wrong length does not leave the earlier one in force. There is no key
    // afterwards, so even the valid bytes can no longer be decrypted.
    QFileSystem::SetSecretKey("short");
    EXPECT_FALSE(QFileSystem::DecryptData(expected).has_value());
    EXPECT_FALSE(QFileSystem::HasSecretKey());
}

}  // namespace
}  // namespace Velmora::Test
