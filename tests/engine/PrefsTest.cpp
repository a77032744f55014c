/*
 * Checks the preference store against a real file, prefs.json, in a temporary folder that is made
 * for each test and removed after it. Setters change values in memory, Save writes them out, and
 * Restart drops the memory so that the next read has to come from the file. Most tests follow that
 * path: set, save, restart, compare. Others write the file by hand first, to see how damaged or
 * unexpected content is taken. A captured log shows which failures are reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

using Engine::Files;
using Engine::LogLevel;
using Engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the six X characters, so this has to be a
        // writable array, not a pointer to a literal.
        char tmpl[] = "/tmp/velmora-prefs-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        Files::SetPersistentFolder(root);
        // Comes after the folder is set: values held from an earlier test are dropped, and the
        // next read looks in the new folder.
        Prefs::Reset();
    }
    void TearDown() override {
        Prefs::Reset();
        std::filesystem::remove_all(root);
        Files::Reset();
    }
    // What a restart does: the values in memory are gone, the file is read again.
    static void Restart() { Prefs::Reset(); }

    std::string root;
    Engine::LogCapture log;
};

}  // namespace

TEST_F(PrefsTest, AbsentKeysAnswerTheDefault) {
    EXPECT_EQ(Prefs::GetInt("a"), 0);
    EXPECT_EQ(Prefs::GetInt("a", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("a", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("a"), "");
    EXPECT_EQ(Prefs::GetString("a", "d"), "d");
    EXPECT_FALSE(Prefs::HasKey("a"));
    // A missing key is an ordinary answer, as is a folder with no prefs.json yet: neither may log
    // a warning or worse.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
}

TEST_F(PrefsTest, ValuesSurviveARestartAfterSave) {
    Prefs::SetInt("n", -42);
    Prefs::SetFloat("f", 0.1f);
    Prefs::SetString("SeniorMaiFirstInfo_3_p77", "{\"viewHeroes\":[1,2]}");
    Prefs::SetString("zh", "天赋");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(Files::IsFile(root + "/prefs.json"));
    Restart();
    EXPECT_EQ(Prefs::GetInt("n"), -42);
    EXPECT_EQ(Prefs::GetFloat("f"), 0.1f);  // bit for bit
    EXPECT_EQ(Prefs::GetString("SeniorMaiFirstInfo_3_p77"), "{\"viewHeroes\":[1,2]}");
    EXPECT_EQ(Prefs::GetString("zh"), "天赋");
}

TEST_F(PrefsTest, UnsavedChangesAreLostOnRestart) {
    Prefs::SetInt("kept", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("lost", 2);
    Restart();
    EXPECT_TRUE(Prefs::HasKey("kept"));
    EXPECT_FALSE(Prefs::HasKey("lost"));
}

// Nothing is converted between types: the string "5" read as an int gives -1 here, not 5, and the
// int 3 read as a float gives -1.0.
TEST_F(PrefsTest, AValueReadAsAnotherTypeAnswersTheDefault) {
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 2.0f);
    Prefs::SetString("s", "5");
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetString("i", "x"), "x");
    ASSERT_TRUE(Prefs::Save());
    Restart();
    // A whole float keeps its type through the file.
    EXPECT_EQ(Prefs::GetFloat("f"), 2.0f);
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
}

TEST_F(PrefsTest, SetOverwritesAndChangesType) {
    Prefs::SetInt("k", 1);
    Prefs::SetString("k", "one");
    EXPECT_EQ(Prefs::GetString("k"), "one");
    EXPECT_EQ(Prefs::GetInt("k", 9), 9);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllPersist) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    // Without this second Save the file would still hold "a" from the first one, and the restart
    // would bring it back.
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, ANonFiniteFloatIsRefused) {
    Prefs::SetFloat("f", 1.0f);
    Prefs::SetFloat("f", std::numeric_limits<float>::infinity());
    // The refused value leaves the earlier 1.0 in place; it neither clears the key nor stores a
    // substitute.
    EXPECT_EQ(Prefs::GetFloat("f"), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: refused a non-finite float for \"f\""));
}

TEST_F(PrefsTest, ACorruptFileIsSetAsideAndPrefsStartEmpty) {
    // The first text is not JSON at all; the other two are valid JSON, but their top level is an
    // array or a string instead of an object.
    for (const char* bad : {"{not json", "[1,2]", "\"text\""}) {
        ASSERT_TRUE(Files::WriteText(root + "/prefs.json", bad));
        Restart();
        // Loading waits for the first read, so the errors expected below come from HasKey.
        // Clearing here keeps messages of the previous pass from satisfying them.
        log.Clear();
        EXPECT_FALSE(Prefs::HasKey("x")) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: " + root + "/prefs.json is not a preferences file"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept the unreadable file as " + root + "/prefs.json.bad"));
        // Each pass finds its own text here, so a newer bad file takes the place of the one set
        // aside before it.
        EXPECT_EQ(*Files::ReadText(root + "/prefs.json.bad"), bad);
        EXPECT_FALSE(Files::Exists(root + "/prefs.json"));
    }
    // Work goes on with a fresh file.
    Prefs::SetInt("x", 1);
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("x"), 1);
}

TEST_F(PrefsTest, ValuesOfOtherTypesInTheFileAreKeptThroughASave) {
    ASSERT_TRUE(Files::WriteText(root + "/prefs.json", R"({"flag":true,"list":[1],"n":4})"));
    Restart();
    EXPECT_TRUE(Prefs::HasKey("flag"));
    // The key exists, yet a bool is not an int: HasKey and the typed getters can disagree.
    EXPECT_EQ(Prefs::GetInt("flag", -1), -1);
    Prefs::SetInt("n", 5);
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_TRUE(Prefs::HasKey("list"));
    EXPECT_EQ(Prefs::GetInt("n"), 5);
}

TEST_F(PrefsTest, AnIntOutsideTheIntRangeInTheFileAnswersTheDefault) {
    // 9999999999 is above the largest 32-bit int, 2147483647; the answer is the default 3, not a
    // wrapped or clamped number.
    ASSERT_TRUE(Files::WriteText(root + "/prefs.json", R"({"big":9999999999})"));
    Restart();
    EXPECT_EQ(Prefs::GetInt("big", 3), 3);
}

TEST_F(PrefsTest, AFileNestedDeeperThanTheSharedLimitIsRefusedAndSetAside) {
    // The brackets balance, so depth is the only thing wrong: 100000 arrays inside one object, far
    // past the limit of 256.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    ASSERT_TRUE(Files::WriteText(root + "/prefs.json", deep));
    Restart();
    log.Clear();
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefs: " + root + "/prefs.json: JSON nested deeper than 256 levels"));
    EXPECT_EQ(*Files::ReadText(root + "/prefs.json.bad"), deep);  // kept, never overwritten
    Prefs::SetInt("y", 2);
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("y"), 2);
}
