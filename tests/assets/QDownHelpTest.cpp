// Hot update against the loopback HTTP server, in a temporary persistent folder.
#include <chrono>

#include "AssetsKit.h"
#include "assets/AssetHooks.h"
#include "assets/QDownHelp.h"
#include "assets/AssetProviders.h"
#include "assets/QFileSystem.h"
#include "core/AppServices.h"
#include "core/QApp.h"
#include "core/QCommonViewMng.h"
#include "engine/Http.h"
#include "support/HotUpdateTree.h"

namespace Velmora::Test {
namespace {

using Engine::Files;
using File = HotUpdateTree::File;

// Runs the whole start-up update of QDownHelp against a local HTTP server and compares the
// requests made with the files left on disk. The folder "shipped" plays the content delivered with
// the application and "data" the writable one, where downloads land under the platform folder. A
// test describes the online version and files in the tree, calls Publish, and then calls Run,
// which ends either in the finish callback or at a dialog. Whether anything is fetched depends on
// the online version against the local one, and then on each entry's Hash or MD5. Folders must be
// set before Ship writes the default 1.0 content.
class QDownHelpTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        shipped = persistentFolder() + "/shipped";
        persistent = persistentFolder() + "/data";
        Files::SetContentFolder(shipped);
        Files::SetPersistentFolder(persistent);
        Ship(1, 0, "{\"info\":[]}");
        LoadingMng::Instance().Init();
        // Counts the request to quit, so that the exit button can be pressed without ending the
        // test program.
        AssetHooks::Instance().QuitGame = [this] { ++quits; };
    }
    void Ship(int big, int small, const std::string& fileInfo) {
        // The shipped version record carries the server's address, which is how the downloader
        // finds the online lists.
        ASSERT_TRUE(Files::WriteText(shipped + "/versionInfo.txt",
                                     QVersionInfo(big, small, tree.RealUrl()).ToJson()));
        ASSERT_TRUE(Files::WriteText(shipped + "/fileInfo.txt", fileInfo));
    }
    // Runs one start-up update: true when it finished, false when it stopped at a dialog.
    bool Run() {
        // Reset for each run, or the count of an earlier one would end the wait at once.
        finished = 0;
        QDownHelp::Instance().StartDown([this] { ++finished; });
        const bool ended = StepUntil([this] { return finished > 0 || DialogShown(); }, 300);
        // Fails when neither the callback nor a dialog came within the limit, so a hang is not
        // mistaken for a stop at a dialog.
        EXPECT_TRUE(ended);
        return finished > 0;
    }
    static bool DialogShown() {
        auto& view = QCommonViewMng::Instance();
        // The view may not have been built yet, so its object is checked before its state.
        return view.go && view.go->activeSelf();
    }
    static std::string DialogText() { return QCommonViewMng::Instance().texDesc->text(); }
    static std::string ButtonText() { return QCommonViewMng::Instance().texBtn->text(); }
    std::string Local(const std::string& name) const { return persistent + "/Windows/" + name; }
    std::optional<std::string> LocalText(const std::string& name) const { return Files::ReadText(Local(name)); }

    // Declared before tree, which takes a reference to it: members are built in this order and
    // destroyed in reverse.
    LoopbackHttpServer server;
    HotUpdateTree tree{server};
    std::string shipped, persistent;
    int finished = 0;
    int quits = 0;
};

TEST_F(QDownHelpTest, FirstStartWithCurrentContentWritesTheShippedListsAsLocal) {
    // The online version equals the shipped 1.0, so the file listed below is not fetched even
    // though the shipped list lacks it. Only a higher version leads to a comparison of entries.
    tree.SetVersion(1, 0);
    tree.Add({.name = "common/font/index.json", .body = "{}"});
    tree.Publish();
    ASSERT_TRUE(Run());
    EXPECT_EQ(tree.Fetched(), (std::vector<std::string>{"versionInfo.txt", "fileInfo.txt"}));
    EXPECT_EQ(*LocalText("fileInfo.txt"), "{\"info\":[]}");
    EXPECT_EQ(*LocalText("versionInfo.txt"), QVersionInfo(1, 0, tree.RealUrl()).ToJson());
    EXPECT_EQ(QDownHelp::Instance().GetVersionInfo(), "1.0");
    EXPECT_EQ(QDownHelp::Instance().GetVersions(), (std::vector<int>{0, 1, 0}));
}

TEST_F(QDownHelpTest, DownloadsChangedFilesCheckedAndASecondStartFetchesNothing) {
    tree.SetVersion(1, 3);
    // Six entries with different fates: Config.json and .DS_Store are left out, while the other
    // four are fetched in list order. The entry listed with length 0 has a nine-byte body and is
    // still taken, so a listed zero sets no limit on the body.
    tree.Add({.name = "common/font/index.json", .body = R"({"assets": [{"name": "Num", "type": "font"}]})"})
        .Add({.name = "Data/empty.txt", .body = "", .length = 0})
        .Add({.name = "Data/zero-listed.txt", .body = "not empty", .length = 0})
        .Add({.name = "Config.json", .body = "{\"GameTypeStr\": \"Dev\"}"})
        .Add({.name = "sub/.DS_Store", .body = "x"})
        .Add({.name = "a/b/c/deep.bin", .body = std::string(5000, 'z')});
    tree.Publish();
    ASSERT_TRUE(Run());
    EXPECT_EQ(tree.Fetched(), (std::vector<std::string>{"versionInfo.txt", "fileInfo.txt", "common/font/index.json",
                                                        "Data/empty.txt", "Data/zero-listed.txt", "a/b/c/deep.bin"}));
    EXPECT_EQ(*LocalText("Data/zero-listed.txt"), "not empty");
    EXPECT_EQ(Files::Size(Local("Data/empty.txt")), 0);
    EXPECT_EQ(Files::Size(Local("a/b/c/deep.bin")), 5000);
    EXPECT_FALSE(Files::Exists(Local("Config.json")));
    // No working file with the .download ending may stay beside the finished one.
    EXPECT_FALSE(Files::Exists(Local("a/b/c/deep.bin.download")));
    EXPECT_EQ(*LocalText("fileInfo.txt"), tree.FileInfoJson());
    EXPECT_EQ(QDownHelp::Instance().GetVersionInfo(), "1.3");
    // The downloaded bundle now wins over the shipped one.
    EXPECT_EQ(QFileSystem::GetAssetBundleFullPath("common/font"), Local("common/font"));

    // The first run stored 1.3 as the local version, so the online list no longer counts as newer.
    const size_t asked = server.Requests().size();
    ASSERT_TRUE(Run());
    EXPECT_EQ(server.Requests().size(), asked + 2);  // the two lists only

    // A newer list where one file changed by MD5 and one keeps its Hash.
    tree.Clear();
    // The raised Small number makes the downloader compare entries again. Only index.json has a
    // new body and so a new checksum.
    tree.SetVersion(1, 4);
    tree.Add({.name = "common/font/index.json", .body = R"({"assets": []})"})
        .Add({.name = "Data/empty.txt", .body = ""})
        .Add({.name = "Data/zero-listed.txt", .body = "not empty", .length = 0})
        .Add({.name = "a/b/c/deep.bin", .body = std::string(5000, 'z')});
    tree.Publish();
    // The list of fetched names goes on across runs, so the entries up to this count belong to the
    // first one and are skipped below.
    const size_t before = tree.Fetched().size();
    ASSERT_TRUE(Run());
    const auto fetched = tree.Fetched();
    EXPECT_EQ(std::vector<std::string>(fetched.begin() + static_cast<long>(before), fetched.end()),
              (std::vector<std::string>{"versionInfo.txt", "fileInfo.txt", "common/font/index.json"}));
}

TEST_F(QDownHelpTest, ABuildWithoutUpdateAddressUsesTheShippedContent) {
    // An empty address means no request at all. The run still finishes, and the shipped lists are
    // written as the local ones.
    ASSERT_TRUE(Files::WriteText(shipped + "/versionInfo.txt", QVersionInfo(1, 4, "").ToJson()));
    tree.Publish();
    ASSERT_TRUE(Run());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(QDownHelp::Instance().GetVersionInfo(), "1.4");
    EXPECT_EQ(*LocalText("fileInfo.txt"), "{\"info\":[]}");
}

TEST_F(QDownHelpTest, TheHotFixPatchIsDownloadedAsDataOnly) {
    tree.SetVersion(1, 1);
    tree.Add({.name = QDownHelp::kPatchFileName, .body = "patch bytes"});
    tree.Publish();
    ASSERT_TRUE(Run());
    // The patch is stored like other files, and the warning records that its content is not put to
    // use.
    EXPECT_EQ(*LocalText(QDownHelp::kPatchFileName), "patch bytes");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "is kept as data and not applied"));
}

TEST_F(QDownHelpTest, HashDecidesWhenTheOnlineEntryHasOne) {
    // With no local list yet, the shipped one is the base for comparison. The second entry spells
    // its keys "fileName" and "md5", which must be read just like the first.
    Ship(1, 0, R"({"info":[{"Length":1,"Hash":"h1","FileName":"x.txt","Md5":"old"},)"
               R"({"Length":1,"Hash":null,"fileName":"y.txt","md5":"old"}]})");
    tree.SetVersion(1, 1);
    // The Hash of x.txt matches "h1", so its differing MD5 is ignored. y.txt has an empty Hash
    // online, so the MD5 decides, differs from "old" and causes the fetch.
    tree.Add({.name = "x.txt", .body = "x", .hash = "h1"}).Add({.name = "y.txt", .body = "y", .hash = ""});
    tree.Publish();
    ASSERT_TRUE(Run());
    EXPECT_EQ(tree.Fetched(), (std::vector<std::string>{"versionInfo.txt", "fileInfo.txt", "y.txt"}));
}

TEST_F(QDownHelpTest, ACorruptDownloadIsRemovedAndNamedInTheDialog) {
    tree.SetVersion(1, 1);
    tree.Add({.name = "first.txt", .body = "good"})
        .Add({.name = "common/font/index.json", .body = R"({"assets": []})", .md5 = std::string(32, '0')})
        .Add({.name = "after.txt", .body = "never"});
    tree.Publish();
    ASSERT_FALSE(Run());
    EXPECT_EQ(DialogText(), "下载资源文件失败，请重新下载\r\ncommon/font/index.json");
    EXPECT_EQ(ButtonText(), "重新下载");
    EXPECT_TRUE(Files::Exists(Local("first.txt")));
    EXPECT_FALSE(Files::Exists(Local("common/font/index.json")));
    EXPECT_FALSE(Files::Exists(Local("common/font/index.json.download")));
    // The update stops at the first bad file: what came before it stays on disk, and what follows
    // is not fetched.
    EXPECT_FALSE(Files::Exists(Local("after.txt")));
    EXPECT_FALSE(Files::Exists(Local("fileInfo.txt")));  // the local lists keep their old content
    // The shipped bundle still serves.
    EXPECT_EQ(QFileSystem::GetAssetBundleFullPath("common/font"), Engine::AssetBundles::Root() + "/common/font");

    // "重新下载" runs the start-up's InitGame again: the installed downloader fetches the changed files
    // again and the start-up goes on to the Login scene.
    tree.Clear();
    // The same names now carry correct checksums. As the failed run wrote no local lists, both
    // still count as changed.
    tree.Add({.name = "first.txt", .body = "good"}).Add({.name = "common/font/index.json", .body = R"({"assets": []})"});
    tree.Publish();
    QApp::startOnAwake = false;
    InstallAssetProviders();
    QCommonViewMng::Instance().BtnFinshClick();
    // Waits for the log line because the click only starts the work, which then goes on over later
    // steps.
    EXPECT_TRUE(StepUntil([this] { return log.Contains("QApp.DownloadFinish"); }, 300));
    EXPECT_TRUE(Files::Exists(Local("common/font/index.json")));
    EXPECT_TRUE(log.Contains("LoginMng.Enter"));
    // These tests share process-wide services, so the ones installed here are taken down again.
    // The checks since the click do not return early on failure, so this point is reached either
    // way.
    QApp::ResetShared();
    ResetAppServices();
}

TEST_F(QDownHelpTest, NamesThatWouldLeaveThePlatformFolderAreRefused) {
    tree.SetVersion(1, 1);
    // Covers parent steps, an absolute path, a backslash, an empty part, a "." part, a climb in
    // the middle and a trailing slash. For example, "a/../../b.txt" enters one folder and leaves
    // two, ending above the platform folder.
    for (const char* bad : {"../escape.txt", "/abs.txt", "a\\b.txt", "a//b.txt", "./x.txt", "a/../../b.txt", "dir/"}) {
        tree.Add({.name = bad, .body = "bad", .served = false});
    }
    tree.Add({.name = "ok.txt", .body = "fine"});
    tree.Publish();
    ASSERT_TRUE(Run());
    // A refused name is neither requested nor counted as a failure: the run finishes and the good
    // file beside it still arrives.
    EXPECT_EQ(tree.Fetched(), (std::vector<std::string>{"versionInfo.txt", "fileInfo.txt", "ok.txt"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "refused the file name \"../escape.txt\""));
    // This is where "../escape.txt" would land when joined to the Windows folder.
    EXPECT_FALSE(Files::Exists(persistent + "/escape.txt"));
    EXPECT_TRUE(Files::Exists(Local("ok.txt")));
}

TEST_F(QDownHelpTest, NamesWithWhiteSpaceAroundThemAreRefusedSoNoneBecomesAFileNeverFetched) {
    tree.SetVersion(1, 1);
    std::vector<std::string> listed;
    for (const char* base : {"Config.json", "sub/Config.json", ".DS_Store", "sub/.DS_Store", "plain.txt"}) {
        // Served under the trimmed name, which is what a request for the listed name reaches.
        tree.Add({.name = base, .body = "hostile", .listed = false});
        // Each of the five names gets six kinds of white space, in front and behind, which makes
        // 60 listed names. Trimming them would turn some into names that are left out, such as
        // Config.json, so the whole name is refused instead.
        for (const char ws : std::string(" \t\r\n\f\v")) {
            listed.push_back(std::string(1, ws) + base);
            listed.push_back(base + std::string(1, ws));
        }
    }
    for (const std::string& name : listed) tree.Add({.name = name, .body = "hostile", .served = false});
    // A case-insensitive file system stores these as the build configuration too.
    for (const char* name : {"CONFIG.JSON", "sub/config.Json", ".ds_store"})
        tree.Add({.name = name, .body = "hostile"});
    tree.Add({.name = "ok.txt", .body = "fine"});
    tree.Publish();
    ASSERT_TRUE(Run());
    // Neither the padded names nor the case variants were asked for, so the filter for Config.json
    // and .DS_Store has to ignore case.
    EXPECT_EQ(tree.Fetched(), (std::vector<std::string>{"versionInfo.txt", "fileInfo.txt", "ok.txt"}));
    for (const char* name : {"Config.json", "sub/Config.json", ".DS_Store", "sub/.DS_Store", "plain.txt", "CONFIG.JSON",
                             "sub/config.Json", ".ds_store"})
        EXPECT_FALSE(Files::Exists(Local(name))) << name;
    // The message quotes the name untrimmed, so each of the 60 variants can be told apart in the
    // log.
    for (const std::string& name : listed)
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "refused the file name \"" + name + "\"")) << name;
}

TEST_F(QDownHelpTest, ABodyLongerThanItsListedLengthFailsTheUpdate) {
    tree.SetVersion(1, 1);
    // big.bin is listed as 3 bytes but sends 5000. A positive length is a limit on the body,
    // unlike the listed 0 in the earlier test.
    tree.Add({.name = "small.txt", .body = "abc"}).Add({.name = "big.bin", .body = std::string(5000, 'z'), .length = 3});
    tree.Publish();
    ASSERT_FALSE(Run());
    EXPECT_EQ(DialogText(), "下载资源文件失败，请重新下载\r\nbig.bin");
    // Nothing of the oversized body may remain, neither under the final name nor under the working
    // one.
    EXPECT_FALSE(Files::Exists(Local("big.bin")));
    EXPECT_FALSE(Files::Exists(Local("big.bin.download")));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "the body is longer than 3 bytes"));
}

TEST_F(QDownHelpTest, ADownloadThatTricklesPastTenMinutesFailsTheUpdateThoughEveryByteComesInTime) {
    // Forty bytes 50 ms apart take two seconds; the deadline clock here runs faster than real time.
    const auto begin = std::chrono::steady_clock::now();
    // Builds a clock that returns the real seconds since the start, multiplied by speed. The start
    // is captured by value, so the returned function does not depend on this scope.
    auto clockAt = [begin](double speed) {
        return [begin, speed] {
            return speed * std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        };
    };
    // Puts the normal clock back when the test ends, also when an ASSERT returns early. Otherwise
    // later tests would run with the fast one.
    struct ClockBack {
        ~ClockBack() { Engine::Http::SetDeadlineClock({}); }
    } clockBack;

    // At a thousand times: 2,000 s, past the ten minutes a download may take.
    Engine::Http::SetDeadlineClock(clockAt(1000.0));
    tree.SetVersion(1, 1);
    tree.Add({.name = "slow.bin", .body = std::string(40, 's'), .trickleMs = 50});
    tree.Publish();
    // Each byte arrives only 50 ms after the one before, so a limit on idle time alone would not
    // stop this. The limit on the whole transfer does.
    ASSERT_FALSE(Run());
    EXPECT_EQ(DialogText(), "下载资源文件失败，请重新下载\r\nslow.bin");
    EXPECT_FALSE(Files::Exists(Local("slow.bin")));
    EXPECT_FALSE(Files::Exists(Local("slow.bin.download")));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no whole answer within 600 s"));

    // At a hundred times: 200 s, inside them, so the same trickle is taken whole.
    QCommonViewMng::Instance().go->SetActive(false);
    // The dialog of the failed run had to be hidden first, because Run() treats a shown dialog as
    // the end of the update.
    Engine::Http::SetDeadlineClock(clockAt(100.0));
    ASSERT_TRUE(Run());
    EXPECT_EQ(*LocalText("slow.bin"), std::string(40, 's'));
}

TEST_F(QDownHelpTest, TheDownloadTotalSaturatesAndIgnoresNegativeLengths) {
    // The first two lengths are each one below the largest 64-bit value, so a plain sum would
    // overflow.
    auto list = QFileInfos::Parse(R"({"info":[{"FileName":"a.txt","Length":9223372036854775806},)"
                                  R"({"FileName":"b.txt","Length":9223372036854775806},{"FileName":"c.txt","Length":-50}]})");
    ASSERT_TRUE(list);
    auto& help = QDownHelp::Instance();
    // The helper is a shared instance, so its total and lists are emptied before the direct call
    // and again afterwards.
    help.allDonwLength = 0;
    help.onLineUrl.clear();
    help.localUrl.clear();
    // With no local list to compare, all three entries are chosen, including the one with a
    // negative length.
    help.ChooseFetches(*list, nullptr);
    EXPECT_EQ(help.onLineUrl.size(), 3u);
    // Adding -50 to the saturated total would give a smaller number, so the exact maximum proves
    // both rules at once.
    EXPECT_EQ(help.allDonwLength, INT64_MAX);
    help.onLineUrl.clear();
    help.localUrl.clear();
    help.allDonwLength = 0;
}

TEST_F(QDownHelpTest, TooOldApplicationAndUnreachableServerStopWithTheirDialogs) {
    // The online Big is above the shipped 1. Such a step is not downloaded: the player is sent to
    // get a new application, and the finish callback is not called.
    tree.SetVersion(2, 0);
    tree.Publish();
    ASSERT_FALSE(Run());
    EXPECT_EQ(DialogText(), "游戏版本有更新，请下载最新的版本");
    EXPECT_EQ(ButtonText(), "退出");
    QCommonViewMng::Instance().BtnFinshClick();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(finished, 0);

    // With the server gone the version record cannot be read, which leads to a retry dialog and
    // not to a start with the old content.
    server.Stop();
    ASSERT_FALSE(Run());
    EXPECT_EQ(DialogText(), "无法获得最新版本信息，请检查网络后重试");
    EXPECT_EQ(ButtonText(), "重试");
}

TEST_F(QDownHelpTest, LocalContentOlderThanTheShippedOneIsClearedFirst) {
    // The local record says 1.0 while the shipped content below is 1.2, as after installing a
    // newer application over old downloads.
    ASSERT_TRUE(Files::WriteText(Local("versionInfo.txt"), QVersionInfo(1, 0, tree.RealUrl()).ToJson()));
    ASSERT_TRUE(Files::WriteText(Local("stale.txt"), "old"));
    Ship(1, 2, "{\"info\":[]}");
    // Equal to the shipped version, so nothing is downloaded and the result shows the clearing
    // alone.
    tree.SetVersion(1, 2);
    tree.Publish();
    ASSERT_TRUE(Run());
    EXPECT_FALSE(Files::Exists(Local("stale.txt")));
    // The platform folder itself is still there after the clearing; only its old content is gone.
    EXPECT_TRUE(Files::IsDirectory(persistent + "/Windows"));
    EXPECT_EQ(QDownHelp::Instance().GetVersionInfo(), "1.2");
}

TEST_F(QDownHelpTest, VersionComparisons) {
    ASSERT_TRUE(Files::WriteText(Local("versionInfo.txt"), QVersionInfo(3, 5, "u/").ToJson()));
    struct Case {
        int big, small;
        bool update;
    };
    // Big is compared first and Small only when Big is equal: 4.0 is newer than 3.5 despite its
    // lower Small, and 2.9 is older despite its higher one.
    for (const Case& c : {Case{4, 0, true}, Case{3, 6, true}, Case{3, 5, false}, Case{3, 4, false}, Case{2, 9, false}}) {
        EXPECT_EQ(QDownHelp::Instance().CheckIsNeedUpdate(std::make_shared<QVersionInfo>(c.big, c.small, "")), c.update)
            << c.big << "." << c.small;
    }
    // Without an online record there is nothing to compare, so no update is asked for.
    EXPECT_FALSE(QDownHelp::Instance().CheckIsNeedUpdate(nullptr));
    EXPECT_EQ(QDownHelp::Instance().GetUpdateUrl(), "u/AssetBundles/");
    // True gives the full online address including the platform folder, while false gives a bare
    // file name.
    EXPECT_EQ(QDownHelp::Instance().GetVersionFilePath(true), "u/AssetBundles/Windows/versionInfo.txt");
    EXPECT_EQ(QDownHelp::Instance().GetFileInfoFilePath(false), "fileInfo.txt");

    // An online Big below the local one never downloads, whatever its Small.
    tree.SetVersion(2, 9);
    tree.Add({.name = "n.txt", .body = "n"});
    tree.Publish();
    ASSERT_TRUE(Files::WriteText(Local("versionInfo.txt"), QVersionInfo(3, 5, tree.RealUrl()).ToJson()));
    // Raised to the same 3.5 as the local record, so the shipped and local versions agree and only
    // the online one differs.
    Ship(3, 5, "{\"info\":[]}");
    QDownHelp::Instance().versionInfo = nullptr;  // else the record in use names the update address
    ASSERT_TRUE(Run());
    // The lists are still read, but n.txt is not fetched.
    EXPECT_EQ(tree.Fetched(), (std::vector<std::string>{"versionInfo.txt", "fileInfo.txt"}));
    EXPECT_EQ(QDownHelp::Instance().GetVersionInfo(), "3.5");

    QDownHelp::Instance().versionInfo = nullptr;
    // Without a version record the text falls back to a fixed value, while the number list is
    // empty instead of holding invented numbers.
    EXPECT_EQ(QDownHelp::Instance().GetVersionInfo(), "0.01");
    EXPECT_FALSE(QDownHelp::Instance().GetVersions().has_value());
}

}  // namespace
}  // namespace Velmora::Test
