/*
 * Checks the QTool helpers that need no scene: time and number texts, formatting, conversions,
 * enum mapping, the name filter, file hashes, member access by name and random picks. Most tests
 * are plain input and output tables. Those that touch process-wide state, such as the time zone,
 * the asset source, the singletons, MyRandom::seed or isFixRandom, set it first and put a known
 * value back afterwards. Expected errors are read from a LogCapture, and random draws are made
 * predictable with fixed seeds or a scripted source.
 */
#include "core/QTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "CoreWorld.h"
#include "core/Singleton.h"
#include "engine/Random.h"

namespace Velmora {

// Stand-ins with the numbers of the template enums.
enum class eHeroFaction : int { None = -1, ZhongLi = 0, HaoXia = 1, All = 5 };
enum class eCardFaction : int { None = 0, ZhongLi = 100, HaoXia = 101 };
enum class eCardSubType : int { None = 0, DaoJian = 11, AnQi = 14, ZhenQi = 21, Du = 24 };

namespace {

// Switches the process time zone for one scope. The C library caches the zone, so each change of
// TZ is followed by a reload; without it the conversions could go on using the previous zone.
class ScopedTz {
public:
    explicit ScopedTz(const char* tz) {
        // The value is copied into a string because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        ReloadTimeZone();
    }
    ~ScopedTz() {
        // An empty old_ stands for a TZ that was unset or empty, and both end as unset.
        if (old_.empty()) unsetenv("TZ");
        else setenv("TZ", old_.c_str(), 1);
        ReloadTimeZone();
    }

private:
    std::string old_;
};

TEST(QToolTimeTest, ClockConversionsAndTexts) {
    ScopedTz tz("Asia/Shanghai");
    // 1704067200 is midnight UTC on 1 January 2024, which is 08:00 in Shanghai at UTC+8. The next
    // line checks the way back.
    EXPECT_EQ(QTool::TranTime(LocalDateTime{2024, 1, 1, 8, 0, 0}), 1704067200);
    EXPECT_EQ(QTool::TranTime(1704067200), (LocalDateTime{2024, 1, 1, 8, 0, 0}));
    // The text stops at minutes, so the 41 seconds are dropped, not rounded. Month, day, hour and
    // minute are padded to two digits.
    EXPECT_EQ(QTool::TranTimeToStr(QTool::TranTime(LocalDateTime{2024, 3, 5, 7, 9, 41})), "2024.03.05 07:09");
    EXPECT_EQ(QTool::TranTimeToStr(QTool::TranTime(LocalDateTime{2024, 11, 25, 23, 59, 0})), "2024.11.25 23:59");
}

TEST(QToolTimeTest, DurationTexts) {
    struct Case { std::int64_t in; const char* out; };
    // 3725 is 1 h, 2 min and 5 s. Hours do not roll over into days: 360000 s stays 100 hours and
    // simply takes a third digit.
    const Case cases[] = {{59, "00:00:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {0, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(QTool::TranTimeSpawnToStr(c.in), c.out) << c.in;
    // Read as a 32-bit integer: 2^32 + 59 is 59.
    EXPECT_EQ(QTool::TranTimeSpawnToStr((1LL << 32) + 59), "00:00:59");
}

TEST(QToolTextTest, WordsAndNumerals) {
    // One and ten become words, while 0, 11 and -3, outside that span, come back as plain digits.
    EXPECT_EQ(QTool::TranNumToWord(0), "0");
    EXPECT_EQ(QTool::TranNumToWord(1), "一");
    EXPECT_EQ(QTool::TranNumToWord(10), "十");
    EXPECT_EQ(QTool::TranNumToWord(11), "11");
    EXPECT_EQ(QTool::TranNumToWord(-3), "-3");

    Engine::LogCapture log;
    struct Case { const char* in; const char* out; };
    // A leading one before ten is dropped (12 is 十二) but kept after a hundred (110 is 一百一十). A
    // fraction is cut, so 12.75 reads as 12. Zero, empty text and text that is no number all give
    // an empty result.
    const Case cases[] = {
        {"12", "十二"}, {"10", "十"}, {"100", "一百"}, {"12345", "一万二千三百四十五"}, {"100000", "十万"},
        {"1001", "一千一"}, {"101", "一百一"}, {"7", "七"}, {"0", ""}, {"12.75", "十二"},
        {"20", "二十"}, {"110", "一百一十"}, {"100000000", "一亿"}, {"", ""}, {"abc", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QTool::NumberToChinese(c.in), c.out) << c.in;
}

TEST(QToolTextTest, CharAtCountsCodePoints) {
    // The text is seven bytes in UTF-8, three for each Chinese character and one for the letter. A
    // byte index of 2 would fall inside the first character; counted in code points it is the
    // letter. An index past the end or below zero gives empty text.
    EXPECT_EQ(QTool::CharAt("刀剑a", 0), "刀");
    EXPECT_EQ(QTool::CharAt("刀剑a", 2), "a");
    EXPECT_EQ(QTool::CharAt("刀剑a", 3), "");
    EXPECT_EQ(QTool::CharAt("刀剑a", -1), "");
}

TEST(QToolTextTest, RichTextTags) {
    EXPECT_EQ(QTool::AddHref("看看", "12"), "<a href=12>看看</a>");
    EXPECT_EQ(QTool::ChangeStrColor("x", "#FF0000FF"), "<color=#FF0000FF>x</color>");
    EXPECT_EQ(QTool::ChangeStrColor(-5, "#00FF00FF"), "<color=#00FF00FF>-5</color>");
    EXPECT_EQ(QTool::ChangeSize("y", 30), "<size=30>y</size>");
    // With a size given, the size tag goes outside the colour tag.
    EXPECT_EQ(QTool::ChangeStrColor("z", "#000000FF", 24), "<size=24><color=#000000FF>z</color></size>");
}

TEST(QToolTextTest, FormatTo) {
    EXPECT_EQ(QTool::FormatTo("{0}{1}", std::vector<std::string>{"a", "b"}), "ab");
    EXPECT_EQ(QTool::FormatTo("{1}-{0}-{1}", 3, std::string("x")), "x-3-x");
    EXPECT_EQ(QTool::FormatTo("{0}%", 2.5f), "2.5%");
    // Doubled braces are escapes: the text reads as "{{", "{0}" and "}}", giving a literal brace
    // on each side of the value.
    EXPECT_EQ(QTool::FormatTo("{{{0}}}", 1), "{1}");
    EXPECT_EQ(QTool::FormatTo("{0,3}|{0:D2}", 7), "  7|07");
    Engine::LogCapture log;
    // A placeholder without a matching argument stays in the text as written, and the error is
    // logged instead of thrown.
    EXPECT_EQ(QTool::FormatTo("{2}", 1), "{2}");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "QTool.FormatTo"));
}

TEST(QToolTextTest, FormatToAlignmentAndFormats) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The format is applied before the alignment: 9 with D3 becomes 009 and is then padded to five
    // characters. A width pads but never cuts, so 123 survives a width of 1. D counts digits
    // without the sign (-7 gives -007), and hex shows a negative int as 32-bit two's complement. A
    // percent sign in the pattern multiplies by 100, so 0.125 gives 12.5%. F0 of -0.4 rounds to
    // zero and loses its minus sign.
    const Case cases[] = {
        {QTool::FormatTo("[{0,3}]", 7), "[  7]"},
        {QTool::FormatTo("[{0,-3}]", 7), "[7  ]"},
        {QTool::FormatTo("[{0, 4}]", std::string("甲乙")), "[  甲乙]"},  // width in characters
        {QTool::FormatTo("[{0,1}]", 123), "[123]"},
        {QTool::FormatTo("{0:D2}:{1:D2}", 5, 30), "05:30"},
        {QTool::FormatTo("{0:D3}", -7), "-007"},
        {QTool::FormatTo("{0:d}", 42), "42"},
        {QTool::FormatTo("{0,5:D3}", 9), "  009"},
        {QTool::FormatTo("{0:X}", 255), "FF"},
        {QTool::FormatTo("{0:x4}", 255), "00ff"},
        {QTool::FormatTo("{0:X}", -1), "FFFFFFFF"},
        {QTool::FormatTo("{0:F2}", 3.14159f), "3.14"},
        {QTool::FormatTo("{0:F1}", 0.25), "0.3"},  // half away from zero
        {QTool::FormatTo("{0:F}", 2), "2.00"},
        {QTool::FormatTo("{0:F0}", -0.4), "0"},
        {QTool::FormatTo("{0:N0}", 1234567), "1,234,567"},
        {QTool::FormatTo("{0:N2}", -1234.5), "-1,234.50"},
        {QTool::FormatTo("{0:E2}", 1234.5), "1.23E+003"},
        {QTool::FormatTo("{0:G}", 0.1f), "0.1"},
        {QTool::FormatTo("{0:G3}", 1234.5), "1.23E+03"},
        {QTool::FormatTo("{0:00}", 7), "07"},
        {QTool::FormatTo("{0:0.0}", 2.25f), "2.3"},
        {QTool::FormatTo("{0:0.##}", 2.5), "2.5"},
        {QTool::FormatTo("{0:#,##0}", 12345), "12,345"},
        {QTool::FormatTo("{0:0%}", 5), "500%"},
        {QTool::FormatTo("{0:0.#%}", 0.125f), "12.5%"},
        {QTool::FormatTo("{0:D2}", std::string("ab")), "ab"},  // texts ignore the format
        {QTool::FormatTo("{0:D2}", std::vector<std::string>{"7"}), "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
    // The table was formatted before this capture exists, so the logged error can only come from
    // the call below.
    Engine::LogCapture log;
    EXPECT_EQ(QTool::FormatTo("{0:D2}", 1.5f), "1.5");  // a whole-number format of a fraction
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "QTool.FormatTo"));
}

TEST(QToolNumberTest, Conversions) {
    // Both roundings follow the number line, not the distance from zero: -1.2 goes up to -1 here
    // and down to -2 in the floor below.
    EXPECT_EQ(QTool::FloatCelling(1.2f), 2);
    EXPECT_EQ(QTool::FloatCelling(-1.2f), -1);
    EXPECT_EQ(QTool::FloatFloor(-1.2f), -2);
    // The product is rounded to float and lands exactly on 57. Carried out in double it would be
    // about 56.9999993, and the floor would be 56.
    EXPECT_EQ(QTool::FloatFloor(0.57f * 100.0f), 57);
    // Division by 1048576 truncates toward zero: one byte past -1 MB is still -1, where a floor
    // would give -2. One byte short of 3 MB gives 2.
    EXPECT_EQ(QTool::TransByteToM(-1048577), -1);
    EXPECT_EQ(QTool::TransByteToM(1048576 * 3 - 1), 2);
    EXPECT_TRUE(QTool::CompareFloat(0.1f, 0.1f));
    EXPECT_TRUE(QTool::CompareFloat(0.1f, 0.1000001f));  // about two steps of float apart
    EXPECT_FALSE(QTool::CompareFloat(0.1f, 0.1001f));
}

// A type of the test's own, which TranToInt can read only through a registered reader.
struct TestAttack {
    int damage = 0;
};

TEST(QToolNumberTest, TranToIntAndFloat) {
    // Readers are registered per type; this one makes the TestAttack{17} case below give 17.
    QTool::RegisterIntReader<TestAttack>([](const TestAttack& a) { return a.damage; });
    struct Case { std::any in; int out; };
    // A string must be a whole 32-bit integer, though a sign and surrounding spaces are accepted.
    // "1.5" and "99999999999" therefore give 0, not a cut or wrapped number. A float or bool held
    // in the any is not converted either and gives 0.
    const Case cases[] = {
        {std::any(), 0}, {std::string("12"), 12}, {std::string("abc"), 0}, {std::string(" -7 "), -7},
        {std::string("1.5"), 0}, {std::string("99999999999"), 0}, {std::any(42), 42}, {std::any(2.5f), 0},
        {std::any(TestAttack{17}), 17}, {std::any(true), 0}, {std::string("+3"), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(QTool::TranToInt(c.in), c.out) << QTool::ValueText(c.in);

    EXPECT_FLOAT_EQ(QTool::TranToFloat(std::string("2.5")), 2.5f);
    EXPECT_FLOAT_EQ(QTool::TranToFloat(std::any(3)), 3.0f);
    EXPECT_FLOAT_EQ(QTool::TranToFloat(std::string("x")), 0.0f);
    // Exponents are accepted but hexadecimal is not, although strtof alone would read "0x10" as
    // 16.
    EXPECT_FLOAT_EQ(QTool::TranToFloat(std::string("1e2")), 100.0f);
    EXPECT_FLOAT_EQ(QTool::TranToFloat(std::string("0x10")), 0.0f);
    Engine::LogCapture log;
    // An empty any gives 0 like unreadable text, and this case must also leave an error in the
    // log.
    EXPECT_FLOAT_EQ(QTool::TranToFloat(std::any()), 0.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "TranToFloat"));
}

TEST(QToolEnumTest, Factions) {
    EXPECT_EQ(QTool::TranFaction(eHeroFaction::HaoXia), eCardFaction::HaoXia);
    EXPECT_EQ(QTool::TranFaction(eCardFaction::HaoXia), eHeroFaction::HaoXia);
    // A card faction without a hero counterpart falls back to All, not None.
    EXPECT_EQ(QTool::TranFaction(static_cast<eCardFaction>(99)), eHeroFaction::All);
    // The overload is chosen by argument type: a plain int is a position that maps to a card
    // subtype. The checks take the ends of two runs, 1 and 4 giving 11 and 14, 5 and 8 giving 21
    // and 24. 0 and 9 lie just outside and give None.
    EXPECT_EQ(QTool::TranFaction(1), eCardSubType::DaoJian);
    EXPECT_EQ(QTool::TranFaction(4), eCardSubType::AnQi);
    EXPECT_EQ(QTool::TranFaction(5), eCardSubType::ZhenQi);
    EXPECT_EQ(QTool::TranFaction(8), eCardSubType::Du);
    EXPECT_EQ(QTool::TranFaction(0), eCardSubType::None);
    EXPECT_EQ(QTool::TranFaction(9), eCardSubType::None);
}

#define TEST_KIND_LIST(X) X(A, 1) X(B, 3)
// The list gives the enum a gap at 2, so the test can tell a declared value from one merely within
// the range.
VELMORA_ENUM(TestKind, TEST_KIND_LIST)

TEST(QToolEnumTest, CardTypeIs) {
    EXPECT_TRUE(QTool::CardTypeIs<TestKind>(3));
    EXPECT_FALSE(QTool::CardTypeIs<TestKind>(2));
}

// Declared as the game declares its enums, without a name list.
enum class PlainKind : int { Below = -3, None = 0, One = 1, Nine = 9, Far = 2000 };

// With no name list, the enumerators must be recognised from the type alone, including a negative
// one and one as far out as 2000. The misses sit right beside the declared values (-4, 1999, 2001)
// and far beyond them.
TEST(QToolEnumTest, CardTypeIsOnAPlainEnum) {
    for (int v : {-3, 0, 1, 9, 2000}) EXPECT_TRUE(QTool::CardTypeIs<PlainKind>(v)) << v;
    for (int v : {-4, -1, 2, 8, 10, 1999, 2001, 5000, -100000}) EXPECT_FALSE(QTool::CardTypeIs<PlainKind>(v)) << v;
}

// ---- banned words ----

class FakeAssets : public IQToolAssets {
public:
    std::map<std::string, std::string> texts;
    int loads = 0;
    std::optional<std::string> LoadCommonFontText(std::string_view name) override {
        // Counts each request, found or not, so a test can see how often the lists are fetched.
        ++loads;
        auto it = texts.find(std::string(name));
        // A missing text is nullopt, which keeps it apart from a list that exists but is empty.
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

class NameIsSuitableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before and after each test, so that singleton state from one test cannot supply
        // word lists to the next.
        Detail::ResetAllSingletons();
        assets = std::make_shared<FakeAssets>();
        // QTool and the fixture share this object. The tests fill `texts` only after SetUp, which
        // works because the lists are fetched when a name is first checked.
        QTool::SetAssets(assets);
    }
    void TearDown() override {
        QTool::SetAssets(nullptr);
        Detail::ResetAllSingletons();
    }
    std::shared_ptr<FakeAssets> assets;
};

TEST_F(NameIsSuitableTest, BothListsAreCutAndCheckedAsSubstrings) {
    // The two lists have different shapes: this one is separated by 、 and has line breaks to
    // remove, the other is a script line whose words stand between brackets, separated by commas.
    // Both contain doubled separators, which produce empty entries.
    assets->texts["noWord"] = "坏人、\r\n笨蛋、、Bad";
    assets->texts["zq58noWord"] = "var words = [ab c,骗子,,x];\r\n";
    struct Case { const char* name; bool ok; };
    // A name fails if it contains a listed word anywhere, so 大坏人 fails because of 坏人. Case
    // matters: "Bad" is listed and "bad" passes.
    const Case cases[] = {
        {"好人", true}, {"大坏人", false}, {"笨蛋", false}, {"bad", true}, {"Bad", false},
        {"abc", false},   // "ab c" loses its space
        {"小骗子", false}, {"x", true},  // "x];" loses its last three characters with the "];\r\n" cut
    };
    for (const auto& c : cases) EXPECT_EQ(QTool::NameIsSuitable(c.name), c.ok) << c.name;
    EXPECT_EQ(assets->loads, 2);  // each list once per process
}

TEST_F(NameIsSuitableTest, MissingAssetsLogAndLetNamesPass) {
    Engine::LogCapture log;
    // Each list that cannot be loaded is logged under its own name and counts as having no words,
    // so the name passes.
    EXPECT_TRUE(QTool::NameIsSuitable("随便"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "noWord"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "zq58noWord"));
}

TEST_F(NameIsSuitableTest, EmptyEntriesNeverMatchEveryName) {
    assets->texts["noWord"] = "";
    // After the opening bracket, cutting the last three characters leaves ",,", which splits into
    // nothing but empty entries. Every text contains the empty string, so one kept entry would
    // refuse all names.
    assets->texts["zq58noWord"] = "[,,]xx";
    EXPECT_TRUE(QTool::NameIsSuitable("anything"));
}

// ---- files ----

TEST(QToolFileTest, Md5AndLength) {
    const auto path = (std::filesystem::temp_directory_path() / "qtool_md5_test.txt").string();
    {
        // The inner block closes the stream, so the three bytes are written out before the file is
        // hashed.
        std::ofstream out(path, std::ios::binary);
        out << "abc";
    }
    EXPECT_EQ(QTool::GetFileMd5(path), "900150983cd24fb0d6963f7d28e17f72");
    // The same digest as raw bytes: 16 of them, against 32 hex characters above.
    EXPECT_EQ(QTool::GetFileBytesMd5(path).size(), 16u);
    EXPECT_EQ(QTool::GetFileLength(path), 3);
    // This overload does not hash. It writes the given bytes as lower-case hex and keeps leading
    // zeros, so 0x0F becomes 0f.
    EXPECT_EQ(QTool::GetFileMd5(std::vector<unsigned char>{0x00, 0xAB, 0x0F}), "00ab0f");
    std::filesystem::remove(path);

    Engine::LogCapture log;
    // The file is gone now. Both calls report failure by value and log one error each; a length of
    // -1 cannot be mistaken for an empty file.
    EXPECT_EQ(QTool::GetFileMd5(path), "");
    EXPECT_EQ(QTool::GetFileLength(path), -1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

// ---- members by name ----

struct TestEventRecord {
    int Num = 4;
    float rate = 0.5f;
    // Left out of the member table on purpose, so that lookups by name must miss it.
    int secret = 99;
    int added = 0;
};

TEST(QToolMemberTest, OnlyListedMembersAreReachable) {
    // C++ cannot look members up by name at run time, so a type lists what may be reached.
    // Properties, fields and methods are kept apart: a name registered as one kind is not found as
    // another.
    MemberTable<TestEventRecord>::Get()
        .Property("Num", &TestEventRecord::Num)
        .Field("rate", &TestEventRecord::rate)
        .AddMethod("Add", [](TestEventRecord& r, const std::vector<std::any>& args) -> std::any {
            // A call without arguments passes an empty any, which TranToInt turns into 0, so
            // nothing is added.
            r.added += QTool::TranToInt(args.empty() ? std::any() : args[0]);
            return r.added;
        });
    TestEventRecord record;
    EXPECT_TRUE(QTool::ContainsProperty(&record, "Num"));
    EXPECT_EQ(std::any_cast<int>(QTool::GetProperty(&record, "Num")), 4);
    EXPECT_FALSE(QTool::ContainsProperty(&record, "secret"));
    // The misses differ by kind: a property gives an any holding an empty string, while a field or
    // method gives an any with no value. A caller must test for the right one before casting.
    EXPECT_EQ(std::any_cast<std::string>(QTool::GetProperty(&record, "secret")), "");
    EXPECT_FALSE(QTool::ContainsProperty(&record, "rate"));  // a field, not a property

    EXPECT_TRUE(QTool::ContainsField(&record, "rate"));
    EXPECT_FLOAT_EQ(std::any_cast<float>(QTool::GetField(&record, "rate")), 0.5f);
    EXPECT_FALSE(QTool::GetField(&record, "secret").has_value());

    EXPECT_TRUE(QTool::ContainsMethod(&record, "Add"));
    EXPECT_EQ(std::any_cast<int>(QTool::RunMethod(&record, "Add", {std::any(3)})), 3);
    EXPECT_FALSE(QTool::RunMethod(&record, "Remove", {}).has_value());
    // The unknown method had no effect: the total is still the 3 added by the one valid call.
    EXPECT_EQ(record.added, 3);

    // The pointer type still selects the table; a null object is then treated as if the member
    // were missing.
    const TestEventRecord* none = nullptr;
    EXPECT_FALSE(QTool::ContainsProperty(none, "Num"));
    EXPECT_EQ(std::any_cast<std::string>(QTool::GetProperty(none, "Num")), "");
}

// ---- random ----

TEST(QToolRandomTest, SeededHelpers) {
    // Only the low 32 bits of the seed count: 2^32 + 1 becomes 1, so both generators must give the
    // same sequence.
    SeededRandom wide = QTool::GetRandom((1LL << 32) + 1);
    SeededRandom one(1);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(wide.Next(0, 100), one.Next(0, 100));
    // The low 32 bits as a signed value: 0xFFFFFFFF is -1, which seeds like 1.
    SeededRandom minusOne = QTool::GetRandom(0xFFFFFFFFLL);
    SeededRandom plusOne(1);
    EXPECT_EQ(minusOne.Next(), plusOne.Next());

    SeededRandom a(0), b(0);
    EXPECT_EQ(QTool::RandomNext(&a, 0, 100), 72);
    // Continues the generator used above: 72 and 81 are the first two draws from seed 0.
    EXPECT_EQ(QTool::RangeInt(100, &a), 81);
    const float f = QTool::RandomNext(&b, 2.0f, 4.0f);
    SeededRandom c(0);
    // The draw is narrowed to float before it is scaled by the span and shifted by the minimum.
    // The comparison is exact, so another order of these steps could fail it. `c` repeats seed 0
    // because `b` has already moved on.
    EXPECT_EQ(f, 2.0f * static_cast<float>(c.NextDouble()) + 2.0f);
}

TEST(QToolRandomTest, RangeIntMore) {
    SeededRandom r(3);
    // Asking for five values out of five forces every number from 0 to 4 to appear once. The order
    // is random, hence the sorted copy.
    std::vector<int> five = QTool::RangeIntMore(5, 5, &r);
    std::vector<int> sorted = five;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));

    auto scripted = std::make_shared<Engine::ScriptedRandom>();
    Engine::ScopedRandomSource scope(scripted);
    EXPECT_TRUE(QTool::RangeIntMore(3, 0).empty());
    EXPECT_TRUE(QTool::RangeIntMore(0, 3).empty());
    EXPECT_TRUE(scripted->Calls().empty());  // no draw at all

    // The repeated 2 is drawn but rejected, so two distinct values take three draws.
    scripted->QueueInts({2, 2, 0});
    EXPECT_EQ(QTool::RangeIntMore(3, 2), (std::vector<int>{2, 0}));
    // Never more than 100 draws: a source stuck on one value gives one element.
    std::vector<int> sames(100, 1);
    for (int v : sames) scripted->QueueInt(v);
    // This 0 is queued as draw 101. If the limit were missed, it would be taken and the result
    // would have two elements.
    scripted->QueueInt(0);
    // The source keeps its earlier calls, so the draws are counted as a difference.
    const std::size_t before = scripted->Calls().size();
    EXPECT_EQ(QTool::RangeIntMore(4, 2), (std::vector<int>{1}));
    EXPECT_EQ(scripted->Calls().size() - before, 100u);
}

TEST(QToolRandomTest, UnseededDrawsUseTheEngineSource) {
    auto scripted = std::make_shared<Engine::ScriptedRandom>();
    Engine::ScopedRandomSource scope(scripted);
    scripted->QueueInt(4).QueueFloat(0.25f);
    // A null generator falls back to the installed engine source, and the argument types decide
    // whether an int or a float is drawn.
    EXPECT_EQ(QTool::RandomNext(nullptr, 0, 10), 4);
    EXPECT_FLOAT_EQ(QTool::RandomNext(nullptr, 0.0f, 1.0f), 0.25f);
}

TEST(QToolRandomTest, SelectIntAndRandomSortList) {
    auto scripted = std::make_shared<Engine::ScriptedRandom>();
    Engine::ScopedRandomSource scope(scripted);
    const std::vector<int> infos{10, 20, 30};
    // Asking for the whole list or more returns it in its own order; no draws are queued for these
    // calls.
    EXPECT_EQ(QTool::SelectInt(infos, 3), infos);
    EXPECT_EQ(QTool::SelectInt(infos, 5), infos);
    EXPECT_TRUE(QTool::SelectInt(infos, 0).empty());
    EXPECT_TRUE(QTool::SelectInt(infos, -1).empty());
    // Keys per element (high, low): 10 -> (5,0), 20 -> (1,0), 30 -> (3,0): ordered 20, 30, 10.
    scripted->QueueInts({5, 0, 1, 0, 3, 0});
    EXPECT_EQ(QTool::SelectInt(infos, 2), (std::vector<int>{20, 30}));

    // Insert positions 0, 0, 1: [a] -> [b, a] -> [b, c, a].
    scripted->QueueInts({0, 0, 1});
    EXPECT_EQ(QTool::RandomSortList(std::vector<std::string>{"a", "b", "c"}),
              (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_TRUE(QTool::RandomSortList(std::vector<int>{}).empty());
}

TEST(QToolRandomTest, TheShuffleInPlaceDrawsAndOrdersAsTheCopyingOne) {
    // Held items show that the list is not copied: each stays held once.
    for (const int n : {0, 1, 2, 3, 7, 24, 61}) {
        SCOPED_TRACE(n);
        std::vector<std::shared_ptr<int>> items;
        for (int i = 0; i < n; ++i) items.push_back(std::make_shared<int>(i));
        // Fixed mode draws from MyRandom, the other mode from the scripted source, so both ways of
        // drawing are compared.
        for (const bool fixed : {true, false}) {
            auto scripted = std::make_shared<Engine::ScriptedRandom>();
            Engine::ScopedRandomSource scope(scripted);
            // Out-of-range draws too, which both clamp.
            for (int i = 0; i < n; ++i) scripted->QueueInt((i * 7) % (i + 3) - 1);
            QTool::isFixRandom = fixed;
            MyRandom::seed = 40 + n;
            const std::vector<std::shared_ptr<int>> copied = QTool::RandomSortList(items);
            const auto seedAfterCopy = MyRandom::seed;
            const std::size_t callsAfterCopy = scripted->Calls().size();
            for (int i = 0; i < n; ++i) scripted->QueueInt((i * 7) % (i + 3) - 1);
            // The second run gets the same queue and the same seed as the first, so any difference
            // comes from the shuffle itself.
            MyRandom::seed = 40 + n;
            std::vector<std::shared_ptr<int>> inPlace = items;
            // Each pointer gets its own new int. Otherwise `items` and `copied` would hold the
            // same objects and the use count of 1 checked below could not be reached.
            for (auto& p : inPlace) p = std::make_shared<int>(*p);
            QTool::RandomSortInPlace(inPlace);
            // Switched off before the checks, because a failing ASSERT returns from the test and
            // would leave the static flag set for later ones.
            QTool::isFixRandom = false;
            EXPECT_EQ(MyRandom::seed, seedAfterCopy);
            // The second run must make as many calls as the first, and call i is then compared
            // with call callsAfterCopy + i.
            ASSERT_EQ(scripted->Calls().size(), 2 * callsAfterCopy);
            for (std::size_t i = 0; i < callsAfterCopy; ++i) {
                EXPECT_EQ(scripted->Calls()[i].a, scripted->Calls()[callsAfterCopy + i].a);
                EXPECT_EQ(scripted->Calls()[i].b, scripted->Calls()[callsAfterCopy + i].b);
            }
            ASSERT_EQ(inPlace.size(), copied.size());
            for (std::size_t i = 0; i < copied.size(); ++i) {
                EXPECT_EQ(*inPlace[i], *copied[i]);
                EXPECT_EQ(inPlace[i].use_count(), 1);
            }
        }
    }
    MyRandom::seed = 12;
}

TEST(QToolRandomTest, FixedModeShufflesWithMyRandom) {
    MyRandom::seed = 12;
    QTool::isFixRandom = true;
    const auto out = QTool::RandomSortList(std::vector<int>{1, 2, 3, 4});
    QTool::isFixRandom = false;
    MyRandom::seed = 12;
    std::vector<int> expect;
    for (int v : {1, 2, 3, 4}) {
        // Repeats the shuffle by hand from the same seed: each item goes to a position from 0 to
        // the current size, so the first item has only position 0.
        const int at = MyRandom::Range(0, static_cast<int>(expect.size()) + 1);
        expect.insert(expect.begin() + at, v);
    }
    EXPECT_EQ(out, expect);
    MyRandom::seed = 12;
}

}  // namespace
}  // namespace Velmora
