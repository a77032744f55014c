/*
 * Runs the static Engine::Files functions against a real temporary directory tree. The fixture
 * points the persistent and content folders into a fresh root before each test, and afterwards
 * deletes that root and resets the folder settings, which are shared static state. Tests then
 * write, read, list and remove through Files and judge the outcome by return values and folder
 * listings. A LogCapture beside them shows which failures are logged and which ordinary misses
 * stay quiet.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

using Engine::Files;
using Engine::LogLevel;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/velmora-files-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        // The trailing slash is deliberate: the stored folder is expected back without it.
        Files::SetPersistentFolder(root + "/data/");
        Files::SetContentFolder(root + "/content");
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        Files::Reset();
    }
    std::string root;
    Engine::LogCapture log;
};

}  // namespace

TEST_F(FilesTest, FoldersAreKeptWithoutTrailingSlashAndPlatformFolderJoins) {
    EXPECT_EQ(Files::PersistentFolder(), root + "/data");
    EXPECT_EQ(Files::PlatformFolder("Android"), root + "/data/Android");
    // An empty platform name still gets the separator, so the result ends in a slash.
    EXPECT_EQ(Files::PlatformFolder(""), root + "/data/");
}

TEST_F(FilesTest, DefaultsFollowTheEnvironment) {
    // SetUp has set the folders explicitly; they must be dropped before the defaults can show.
    Files::Reset();
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards `old`
    // only tells whether the variable was set at all, which decides between restoring and
    // unsetting it.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/x/share/", 1);
    EXPECT_EQ(Files::PersistentFolder(), "/x/share/velmora");
    Files::Reset();
    ::setenv("XDG_DATA_HOME", "relative", 1);  // only an absolute path counts
    // The fallback under the home folder is checked only where HOME is itself an absolute path.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        EXPECT_EQ(Files::PersistentFolder(), std::string(home) + "/.local/share/velmora");
    }
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    Files::Reset();
    // The source tree's content folder holds the shipped configuration.
    EXPECT_TRUE(Files::IsFile(Files::ContentFolder() + "/Config.json")) << Files::ContentFolder();
}

TEST_F(FilesTest, RelativeNamesThatLeaveTheirRootAreRejected) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Dots count only as a whole path segment, so "..a/b.." passes. "a/../../x" steps into a, back
    // to the root and then above it, while "a/.." ends at the root itself and names nothing below
    // it. Backslashes and drive letters are refused too, though POSIX allows them in names. The
    // last case passes its length, 3, because a plain literal would end at the NUL and become the
    // acceptable name "a".
    const Case cases[] = {
        {"Config.json", true},      {"Data/main.qen", true},  {"a/./b", true},         {"..a/b..", true},
        {"", false},                {"/etc/passwd", false},   {"../x", false},         {"a/../../x", false},
        {"a/..", false},            {"..", false},            {"a\\..\\x", false},     {"C:/x", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Files::IsSafeRelativeName(c.name), c.safe) << c.name;
        auto joined = Files::PersistentPath(c.name);
        EXPECT_EQ(joined.has_value(), c.safe) << c.name;
        if (c.safe) {
            // The name is appended unchanged: "a/./b" keeps its dot segment.
            EXPECT_EQ(*joined, root + "/data/" + c.name);
        }
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Files: rejected the name \"../x\" under " + root + "/data"));
    // The NUL byte appears as a question mark in the logged name.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rejected the name \"a?b\""));
    EXPECT_EQ(*Files::ContentPath("tpl/a.json"), root + "/content/tpl/a.json");
    // An empty root adds no separator, which would turn a relative name into an absolute one, and
    // a root of "/" does not get a second slash.
    EXPECT_EQ(*Files::Join("", "a.txt"), "a.txt");
    EXPECT_EQ(*Files::Join("/", "a.txt"), "/a.txt");
}

TEST_F(FilesTest, WriteCreatesFoldersAndReadsBackTextAndBytes) {
    const std::string path = root + "/data/Android/sub/f.bin";
    // Zero, 255, line feed and carriage return would expose string termination, sign or newline
    // conversion on the way through.
    const std::vector<uint8_t> bytes{0, 1, 255, 10, 13};
    ASSERT_TRUE(Files::WriteBytes(path, bytes));
    EXPECT_EQ(*Files::ReadBytes(path), bytes);
    EXPECT_EQ(Files::Size(path), 5);
    EXPECT_TRUE(Files::IsFile(path));
    EXPECT_TRUE(Files::IsDirectory(root + "/data/Android/sub"));

    ASSERT_TRUE(Files::WriteText(path, "天赋\r\n"));
    EXPECT_EQ(*Files::ReadText(path), "天赋\r\n");
    // Writing nothing over a longer file must leave size 0, and reading it gives a present but
    // empty string, unlike a missing file, which gives no value.
    ASSERT_TRUE(Files::WriteText(path, ""));
    EXPECT_EQ(Files::Size(path), 0);
    EXPECT_EQ(*Files::ReadText(path), "");
    // No temporary file is left behind.
    EXPECT_EQ(Files::List(root + "/data/Android/sub"), (std::vector<std::string>{"f.bin"}));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
}

TEST_F(FilesTest, MissingFilesReadAsNothingWithoutNoise) {
    EXPECT_FALSE(Files::ReadText(root + "/nope").has_value());
    EXPECT_FALSE(Files::ReadBytes(root + "/nope").has_value());
    EXPECT_FALSE(Files::ReadText(root).has_value());  // a folder is not a file
    // Minus one keeps a missing file apart from an empty one, whose size is 0.
    EXPECT_EQ(Files::Size(root + "/nope"), -1);
    EXPECT_FALSE(Files::Exists(root + "/nope"));
    EXPECT_FALSE(Files::Delete(root + "/nope"));
    EXPECT_TRUE(Files::List(root + "/nope").empty());
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
}

TEST_F(FilesTest, AFailedWriteLeavesThePreviousFileIntact) {
    const std::string dir = root + "/data";
    const std::string path = dir + "/customInfo.txt";
    ASSERT_TRUE(Files::WriteText(path, "old"));
    // Root ignores the permission bits, so the write could not be made to fail this way.
    if (::geteuid() != 0) {
        // The folder cannot take a temporary file: the write fails and the old content stays.
        ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
        // The file itself is still writable; only new entries in the folder are barred.
        // Overwriting it in place would therefore succeed, so the failure shows that a temporary
        // file is needed first. Write permission is given back straight after, since the later
        // writes and TearDown need it.
        EXPECT_FALSE(Files::WriteText(path, "new"));
        ::chmod(dir.c_str(), 0755);
        EXPECT_EQ(*Files::ReadText(path), "old");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Files: cannot write " + path));
    }
    // The temporary name does not grow with the target name: the longest file name still works.
    const std::string longPath = dir + "/" + std::string(255, 'n');
    EXPECT_TRUE(Files::WriteText(longPath, "long"));
    EXPECT_EQ(*Files::ReadText(longPath), "long");
    // Removed so that the exact listing at the end holds just the two expected names.
    Files::Delete(longPath);
    // A folder standing at the target: nothing is replaced, nothing is left behind.
    ASSERT_TRUE(Files::MakeDirs(dir + "/taken"));
    ASSERT_TRUE(Files::WriteText(dir + "/taken/keep", "k"));
    EXPECT_FALSE(Files::WriteText(dir + "/taken", "x"));
    EXPECT_EQ(*Files::ReadText(dir + "/taken/keep"), "k");
    EXPECT_EQ(Files::List(dir), (std::vector<std::string>{"customInfo.txt", "taken"}));
}

TEST_F(FilesTest, WriteUnderAFileWhereAFolderShouldBeFails) {
    ASSERT_TRUE(Files::WriteText(root + "/data/blocker", "x"));
    // Creating the parent folders meets a regular file, which must be neither replaced nor
    // changed.
    EXPECT_FALSE(Files::WriteText(root + "/data/blocker/inner.txt", "y"));
    EXPECT_EQ(*Files::ReadText(root + "/data/blocker"), "x");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create the folder"));
}

TEST_F(FilesTest, DeleteClearListAndRename) {
    const std::string d = root + "/data/box";
    ASSERT_TRUE(Files::WriteText(d + "/b.txt", "b"));
    ASSERT_TRUE(Files::WriteText(d + "/a.txt", "a"));
    ASSERT_TRUE(Files::WriteText(d + "/sub/c.txt", "c"));
    // The files were created as b then a, so the listing is sorted. It gives bare names and does
    // not descend: c.txt is absent.
    EXPECT_EQ(Files::List(d), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));

    EXPECT_TRUE(Files::Delete(d + "/a.txt"));
    EXPECT_FALSE(Files::Exists(d + "/a.txt"));
    EXPECT_FALSE(Files::Delete(d + "/sub"));  // a folder is not deleted as a file
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is a folder, not a file"));

    // The target lies in another folder, so a rename also moves.
    EXPECT_TRUE(Files::Rename(d + "/b.txt", d + "/sub/b2.txt"));
    EXPECT_EQ(*Files::ReadText(d + "/sub/b2.txt"), "b");
    EXPECT_FALSE(Files::Rename(d + "/none", d + "/x"));

    EXPECT_TRUE(Files::ClearFolder(d));
    EXPECT_TRUE(Files::IsDirectory(d));
    EXPECT_TRUE(Files::List(d).empty());
    // A folder that does not exist counts as already clear.
    EXPECT_TRUE(Files::ClearFolder(root + "/missing"));

    ASSERT_TRUE(Files::WriteText(d + "/deep/x", "x"));
    // Unlike ClearFolder, this removes the folder itself along with its contents.
    EXPECT_TRUE(Files::DeleteTree(d));
    EXPECT_FALSE(Files::Exists(d));
}
