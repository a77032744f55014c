/*
 * Checks that failures are written as crash-*.txt reports in the persistent folder, whether they
 * come as a message, a given exception, the one being handled or an uncaught one. The fixture
 * gives each test a temporary folder and a reset reporter, and the log capture shows what is
 * written to the log beside the file. Tests read the reports back from disk, which also works for
 * a report written by a child process that has died.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/CrashReporter.h"
#include "engine/Files.h"
#include "engine/Log.h"

using Engine::CrashReporter;
using Engine::Files;
using Engine::LogLevel;

namespace {

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's in place, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/velmora-crash-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        Files::SetPersistentFolder(root);
        // The reporter's state is static; without a reset the app id and the initialized state of
        // an earlier test would carry over.
        CrashReporter::Reset();
    }
    void TearDown() override {
        CrashReporter::Reset();
        // Removed while root still names the folder, and before Files goes back to its own
        // default.
        std::filesystem::remove_all(root);
        Files::Reset();
    }
    // Lists the file names, without the folder, of the reports now on disk; anything else in the
    // folder is passed over.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& name : Files::List(root)) {
            // Searching backwards from position 0 can match at the start alone, which makes rfind
            // a prefix test.
            if (name.rfind("crash-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt") {
                out.push_back(name);
            }
        }
        return out;
    }

    std::string root;
    Engine::LogCapture log;
};

// Has no std::exception base, so there is no message to read and the report can go by the type
// alone.
struct Odd {};

void ThrowLogicError() { throw std::logic_error("nobody caught me"); }
// An exception leaving a noexcept function ends the process through std::terminate.
void Unguarded() noexcept { ThrowLogicError(); }

}  // namespace

TEST_F(CrashReporterTest, AnExceptionReportLandsInThePersistentFolder) {
    CrashReporter::Init("app-123", false);
    EXPECT_TRUE(CrashReporter::IsInitialized());
    EXPECT_EQ(CrashReporter::AppId(), "app-123");
    const std::string path = CrashReporter::Report(std::out_of_range("index 7"), "TplNpc deck");
    ASSERT_FALSE(path.empty());
    // The returned path is the full one, beginning with the persistent folder.
    EXPECT_EQ(path.rfind(root + "/crash-", 0), 0u) << path;
    const std::string text = *Files::ReadText(path);
    EXPECT_NE(text.find("app: app-123\n"), std::string::npos) << text;
    EXPECT_NE(text.find("debug: false\n"), std::string::npos);
    EXPECT_NE(text.find("type: std::out_of_range\n"), std::string::npos) << text;
    EXPECT_NE(text.find("context: TplNpc deck\n"), std::string::npos);
    EXPECT_NE(text.find("message: index 7\n"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CrashReporter: wrote " + path));
    EXPECT_FALSE(log.Contains("index 7"));  // the message goes to the log only in debug mode
}

TEST_F(CrashReporterTest, ReportsInOneSecondKeepTheirOwnFilesAndDebugLogsTheMessage) {
    CrashReporter::Init("a", true);
    const std::string a = CrashReporter::Report("first");
    const std::string b = CrashReporter::Report("second");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // A file name made from the time in seconds alone would let the second report overwrite the
    // first.
    EXPECT_NE(a, b);
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_NE(Files::ReadText(b)->find("message: second\n"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CrashReporter: report: second"));
}

TEST_F(CrashReporterTest, TheCurrentExceptionOfAnyTypeIsReported) {
    CrashReporter::Init("a", false);
    // Declared outside the try blocks, as the paths are filled in the handlers and read after
    // them.
    std::string p1, p2;
    try {
        throw std::runtime_error("bad frame");
    } catch (...) {
        // Has to run inside the handler, while the exception is still the current one.
        p1 = CrashReporter::ReportCurrentException("frame");
    }
    try {
        throw Odd{};
    } catch (...) {
        p2 = CrashReporter::ReportCurrentException();
    }
    EXPECT_NE(Files::ReadText(p1)->find("type: std::runtime_error\n"), std::string::npos) << *Files::ReadText(p1);
    EXPECT_NE(Files::ReadText(p1)->find("message: bad frame\n"), std::string::npos);
    // Looks for the bare name, since the printed form of a type in an unnamed namespace varies
    // with the compiler.
    EXPECT_NE(Files::ReadText(p2)->find("Odd"), std::string::npos) << *Files::ReadText(p2);
}

TEST_F(CrashReporterTest, AReportBeforeInitIsStillWritten) {
    // The set-up has reset the reporter and Init is not called here: the report is kept, with a
    // warning.
    EXPECT_FALSE(CrashReporter::Report("early").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CrashReporter: a report before Init"));
}

TEST_F(CrashReporterTest, AnUnwritableFolderIsLoggedNotThrown) {
    ASSERT_TRUE(Files::WriteText(root + "/file", "x"));
    Files::SetPersistentFolder(root + "/file");  // a file where the folder should be
    // Failure is told by an empty path and a log line that still carries the message, so reporting
    // does not raise a second exception.
    EXPECT_EQ(CrashReporter::Report("lost"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CrashReporter: could not write a report of: lost"));
}

TEST_F(CrashReporterTest, AnUncaughtFailureIsReportedBeforeTheProcessEnds) {
    // The statement runs in a child process, and the empty pattern accepts its error output as it
    // is. The child must be forked from this one, as in the default style: a re-executed child
    // would run the set-up again and write into a folder of its own.
    EXPECT_DEATH(
        {
            CrashReporter::Init("a", false);
            CrashReporter::InstallTerminateHandler();
            Unguarded();
        },
        "");
    // The file is the one thing that comes back from the child; its Init call and log lines do not
    // reach this process.
    ASSERT_EQ(Reports().size(), 1u);
    const std::string text = *Files::ReadText(root + "/" + Reports()[0]);
    EXPECT_NE(text.find("context: unhandled\n"), std::string::npos) << text;
    EXPECT_NE(text.find("message: nobody caught me\n"), std::string::npos);
}
