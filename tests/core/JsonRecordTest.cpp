/*
 * Checks that records described by a static Fields() table read from JSON and write back correctly
 * by whichever route is taken. Reading goes through a parsed document (ReadRecordText, ReadRecord)
 * or straight from an array's text (ReadRecordArray); writing goes through WriteRecord or
 * RecordText. Many tests take two routes and require equal results. Two pieces of state outlive a
 * call: a column's bad-value report is logged once, so tests that count such reports declare a
 * record type of their own, and ReadAs switches the pull mode, then sets it to Indexed.
 */
#include "core/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace Velmora {
namespace {

using Json::Value;

// Travels through JSON as its number: 2 reads as B.
enum class Kind : int { None = 0, A = 1, B = 2 };

// The defaults are neither zero nor empty, so a test can tell a key that was absent (x stays 7)
// from one that was read as 0.
struct Inner {
    int x = 7;
    std::string tag = "t";
    static const Json::FieldTable<Inner>& Fields() {
        // A function-local static: the table is built on the first call, and each later call
        // returns a reference to that same table.
        static const auto t = Json::MakeFields<Inner>("Inner", Json::Col("x", &Inner::x), Json::Col("tag", &Inner::tag));
        return t;
    }
};

// Holds id apart from Rec so that one column is inherited. &Rec::id has the type int Base::*, not
// int Rec::*, and MakeFields<Rec> has to accept such a pointer too.
struct Base {
    int id = 0;
};

// The main fixture. Defaults such as star 5, rate 1.5 and name "def" show whether a column was
// left alone. A new member takes part in reading and writing after it is also listed in Fields(),
// and its place there sets its place in the written object, which the declaration-order test
// spells out key by key.
struct Rec : Base {
    int star = 5;
    bool on = false;
    long long big = 0;
    float rate = 1.5f;
    double exact = 0;
    std::string name = "def";
    Kind kind = Kind::None;
    std::vector<int> ids;
    std::vector<std::vector<int>> grid;
    std::vector<float> values;
    Inner inner;
    std::shared_ptr<Inner> maybe;
    std::optional<std::string> pwd;
    std::map<int, int> byId;
    static const Json::FieldTable<Rec>& Fields() {
        static const auto t = Json::MakeFields<Rec>(
            "Rec", Json::Col("id", &Rec::id), Json::Col("star", &Rec::star), Json::Col("on", &Rec::on),
            Json::Col("big", &Rec::big), Json::Col("rate", &Rec::rate), Json::Col("exact", &Rec::exact),
            Json::Col("name", &Rec::name), Json::Col("kind", &Rec::kind), Json::Col("ids", &Rec::ids),
            Json::Col("grid", &Rec::grid), Json::Col("values", &Rec::values), Json::Col("inner", &Rec::inner),
            Json::Col("maybe", &Rec::maybe), Json::Col("pwd", &Rec::pwd), Json::Col("byId", &Rec::byId));
        return t;
    }
};

// Reads one object through the document reader. A failed read is recorded as a test failure but
// does not stop the caller, which then works with whatever the record holds. ASSERT_TRUE cannot be
// used here because it returns without a value.
Rec ReadText(const char* text) {
    Rec r;
    EXPECT_TRUE(Json::ReadRecordText(text, r));
    return r;
}

// Key case differs from the table on purpose (ID, Star, RATE, X), and the key the table lacks has
// to be passed over without a warning.
TEST(JsonRecord, ReadsEveryColumnKindIgnoringCase) {
    Engine::LogCapture log;
    Rec r = ReadText(R"({"ID":3,"Star":2,"on":true,"big":9007199254740993,"RATE":0.57,"exact":0.1,"name":"x",
        "kind":2,"ids":[1,2],"grid":[[1,2],[3,4]],"values":[0.1,0.2],"inner":{"X":9},"maybe":{"tag":"m"},
        "pwd":"p","byId":{"10":1,"20":2},"unknown":[1,{"a":2}]})");
    EXPECT_EQ(r.id, 3);
    EXPECT_EQ(r.star, 2);
    EXPECT_TRUE(r.on);
    // This is 2^53 + 1, which a double cannot hold: a reader that went through double would give
    // 9007199254740992.
    EXPECT_EQ(r.big, 9007199254740993LL);
    EXPECT_EQ(r.rate, 0.57f);
    EXPECT_EQ(r.exact, 0.1);
    EXPECT_EQ(r.name, "x");
    EXPECT_EQ(r.kind, Kind::B);
    EXPECT_EQ(r.ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.grid, (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(r.values, (std::vector<float>{0.1f, 0.2f}));
    EXPECT_EQ(r.inner.x, 9);
    EXPECT_EQ(r.inner.tag, "t");  // absent nested key keeps its default
    ASSERT_TRUE(r.maybe);
    // The object was created for the "maybe" key, and a key missing inside it leaves the new
    // Inner's own default in place.
    EXPECT_EQ(r.maybe->x, 7);
    EXPECT_EQ(r.maybe->tag, "m");
    EXPECT_EQ(r.pwd, "p");
    EXPECT_EQ(r.byId, (std::map<int, int>{{10, 1}, {20, 2}}));
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Warning), 0u);
}

// Reads one row by both routes and compares the two as written text, since Rec has no operator==.
// The blanks around the brackets and the empty second object are part of the check: {} still
// delivers a record, made of defaults.
TEST(JsonRecord, ArrayReaderMapsLikeTheDocumentReader) {
    Engine::LogCapture log;
    const char* row = R"({"ID":3,"Star":2,"on":true,"big":9007199254740993,"RATE":0.57,"exact":0.1,"name":"x\u00e9\n\ud83d\ude00",
        "kind":2,"ids":[1,2],"grid":[[1,2],[],[3,4]],"values":[0.1,0.2],"inner":{"X":9},"maybe":{"tag":"m"},
        "pwd":"p","byId":{"10":1,"20":2},"unknown":[1,{"a":[]}, "s", null, true, -1.5e3]})";
    Rec dom = ReadText(row);
    std::vector<std::shared_ptr<Rec>> rows;
    ASSERT_TRUE(Json::ReadRecordArray<Rec>(std::string(" [") + row + ", {} ] ", "t",
                                           [&](std::shared_ptr<Rec> r) { rows.push_back(std::move(r)); }));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Json::WriteRecord(*rows[0]).dump(), Json::WriteRecord(dom).dump());
    EXPECT_EQ(rows[0]->name, "x\xc3\xa9\n\xf0\x9f\x98\x80");
    EXPECT_EQ(rows[0]->grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3, 4}}));
    EXPECT_EQ(rows[1]->star, 5);
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Warning), 0u);
}

// A record whose map type has to remember the order in which keys were added, unlike the std::map
// in Rec.
struct Ordered {
    PlatformDict<int, int> byId;
    static const Json::FieldTable<Ordered>& Fields() {
        static const auto t = Json::MakeFields<Ordered>("Ordered", Json::Col("byId", &Ordered::byId));
        return t;
    }
};

TEST(JsonRecord, PlatformDictKeepsTheObjectsKeyOrder) {
    // The keys are in neither numeric order (4, 30, 100) nor text order (100, 30, 4), so a
    // container that sorts either way would fail both readings and the write at the end.
    const char* row = R"({"byId":{"30":1,"4":2,"100":3}})";
    auto keys = [](const Ordered& r) {
        std::vector<int> out;
        for (const auto& [k, v] : r.byId) out.push_back(k);
        return out;
    };
    Ordered dom;
    ASSERT_TRUE(Json::ReadRecordText(row, dom));
    EXPECT_EQ(keys(dom), (std::vector<int>{30, 4, 100}));
    std::vector<std::shared_ptr<Ordered>> rows;
    ASSERT_TRUE(Json::ReadRecordArray<Ordered>(std::string("[") + row + "]", "t",
                                               [&](std::shared_ptr<Ordered> r) { rows.push_back(std::move(r)); }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(keys(*rows[0]), (std::vector<int>{30, 4, 100}));
    EXPECT_EQ(Json::WriteRecord(dom).dump(), R"({"byId":{"30":1,"4":2,"100":3}})");
}

// The three bytes EF BB BF ahead of the bracket are the UTF-8 byte order mark, which the array
// reader has to step over before it looks for the array.
TEST(JsonRecord, ArrayReaderSkipsAByteOrderMark) {
    std::vector<std::shared_ptr<Rec>> rows;
    EXPECT_TRUE(Json::ReadRecordArray<Rec>("\xEF\xBB\xBF[{\"id\":4}]", "bom",
                                           [&](std::shared_ptr<Rec> r) { rows.push_back(std::move(r)); }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->id, 4);
}

// Some of these texts go wrong after a complete row: in the second, the first fault is the x
// behind the closing bracket. The sink must still receive nothing, so a row cannot be handed over
// until the whole text has been accepted.
TEST(JsonRecord, ArrayReaderRejectsBrokenText) {
    Engine::LogCapture log;
    const char* texts[] = {"[{\"id\":1},", "[{\"id\":1}] x", "[{\"id\":1,}]", "[1,]", "[\"a\nb\"]", "", "[{\"id\":01e}]",
                           "[{\"id\" 1}]", "[{\"a\":[1 2]}]", "[\"\\ud800\"]"};
    for (const char* t : texts) {
        int delivered = 0;
        EXPECT_FALSE(Json::ReadRecordArray<Rec>(t, "bad", [&](std::shared_ptr<Rec>) { ++delivered; })) << t;
        EXPECT_EQ(delivered, 0) << t;
    }
    EXPECT_GE(log.Count(Engine::LogLevel::Error), std::size(texts));
}

TEST(JsonRecord, ArrayReaderReadsNumbersAsJsonDefinesThem) {
    Engine::LogCapture log;
    std::vector<std::shared_ptr<Rec>> rows;
    // An underflow is 0 in float and int columns, as the document reader reads it.
    ASSERT_TRUE(Json::ReadRecordArray<Rec>(R"([{"rate":1e-400,"star":1e-400,"exact":-1e-400}])", "t",
                                           [&](std::shared_ptr<Rec> r) { rows.push_back(std::move(r)); }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->rate, 0.0f);
    EXPECT_EQ(rows[0]->star, 0);
    EXPECT_EQ(rows[0]->exact, 0.0);
    // Numbers with more digits than a double holds are rounded correctly, as the document reader does.
    rows.clear();
    // The value for big is 2^64 - 1, more than a long long can hold. What it turns into is not
    // spelled out here; the test requires that both readers turn it into the same thing.
    const char* longNumbers = R"({"exact":0.144444444444444444444444444444444444,"big":18446744073709551615,
        "values":[1.00000000000000000000000001,123456789012345678901234567890.5]})";
    ASSERT_TRUE(Json::ReadRecordArray<Rec>(std::string("[") + longNumbers + "]", "t",
                                           [&](std::shared_ptr<Rec> r) { rows.push_back(std::move(r)); }));
    EXPECT_EQ(Json::WriteRecord(*rows[0]).dump(), Json::WriteRecord(ReadText(longNumbers)).dump());
    EXPECT_EQ(rows[0]->exact, 0.14444444444444443);
    Rec dom = ReadText(R"({"rate":1e-400,"star":1e-400})");
    EXPECT_EQ(dom.rate, 0.0f);
    EXPECT_EQ(dom.star, 0);
    // Not JSON, in a read column or a skipped one: refused, with the file and the offset.
    for (const char* t : {R"([{"star":1e400}])", R"([{"star":012}])", "[{\"name\":\"a\xFF\"}]",
                          R"([{"unknown":[01]}])", R"([{"unknown":tru}])", R"([{"unknown":1e400}])"}) {
        // Cleared for each text, so the count below means exactly one line per refusal.
        log.Clear();
        int delivered = 0;
        EXPECT_FALSE(Json::ReadRecordArray<Rec>(t, "tpl_x", [&](std::shared_ptr<Rec>) { ++delivered; })) << t;
        EXPECT_EQ(delivered, 0) << t;
        ASSERT_EQ(log.Lines().size(), 1u) << t;
        EXPECT_EQ(log.Lines()[0].text.rfind("tpl_x: text is not valid JSON (", 0), 0u) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(" at offset "), std::string::npos) << log.Lines()[0].text;
    }
    log.Clear();
    Json::ReadRecordArray<Rec>("[{\"id\":1},{\"name\":\"ab\xC3\"}]", "tpl_x", [](std::shared_ptr<Rec>) {});
    // The offset counts bytes from 0: the first row and its comma take 0 to 9, the second row's
    // brace is 10, and the value's opening quote is 18. The letters a and b are 19 and 20, which
    // puts the lone lead byte C3 at 21.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "at offset 21)")) << log.Texts()[0];
}

TEST(JsonRecord, RealNumbersBeyondTheFloatRangeSaturateInEveryReaderAndWriteBackTheSame) {
    // The largest float is about 3.4028235e38. All four numbers lie beyond it but fit a double, so
    // they are valid JSON that a plain conversion to float would turn into infinity, for which
    // JSON has no notation.
    const char* text = R"({"rate":1e39,"values":[-1e300,3.5e38,1e39]})";
    std::vector<std::shared_ptr<Rec>> rows;
    ASSERT_TRUE(Json::ReadRecordArray<Rec>(std::string("[") + text + "]", "t",
                                           [&](std::shared_ptr<Rec> r) { rows.push_back(std::move(r)); }));
    ASSERT_EQ(rows.size(), 1u);
    constexpr float m = std::numeric_limits<float>::max();
    // The same text read three ways: by the array reader, by the document text reader, and from a
    // value that was parsed beforehand. The lambda is called on the spot because the list needs an
    // expression that yields a record.
    for (const Rec& r : {*rows[0], ReadText(text), [&] {
             Rec v;
             EXPECT_TRUE(Json::ReadRecord(Json::Value::parse(text), v));
             return v;
         }()}) {
        EXPECT_EQ(r.rate, m);
        EXPECT_EQ(r.values, (std::vector<float>{-m, m, m}));
        // Written as a finite number, it reads back unchanged.
        const std::string written = Json::WriteRecord(r).dump();
        EXPECT_EQ(Json::WriteRecord(ReadText(written.c_str())).dump(), written);
    }
}

// Covers repeated columns, map keys and nested members, with the pair mixing good values, nulls
// and wrong types. In the loop the two readers are required to agree; two outcomes are then stated
// outright.
TEST(JsonRecord, TheLaterOfTwoEqualKeysWinsInBothReaders) {
    Engine::LogCapture log;
    const char* objects[] = {
        R"({"star":1,"star":2})",      R"({"star":1,"star":null})", R"({"star":1,"star":"x"})",
        R"({"star":"x","star":3})",    R"({"ids":[1],"ids":[2,3]})", R"({"byId":{"1":"x","1":4}})",
        R"({"byId":{"1":4,"1":"x"}})", R"({"inner":{"x":1,"x":null}})",
    };
    for (const char* o : objects) {
        Rec dom = ReadText(o);
        std::vector<std::shared_ptr<Rec>> rows;
        ASSERT_TRUE(Json::ReadRecordArray<Rec>(std::string("[") + o + "]", "t",
                                               [&](std::shared_ptr<Rec> r) { rows.push_back(std::move(r)); }));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Json::WriteRecord(*rows[0]).dump(), Json::WriteRecord(dom).dump()) << o;
    }
    EXPECT_EQ(ReadText(R"({"star":1,"star":2})").star, 2);
    // A later null does not leave the earlier 1 standing: the column ends up at its default 5, as
    // if the first value had not been there.
    EXPECT_EQ(ReadText(R"({"star":1,"star":null})").star, 5);
}

TEST(JsonRecord, ArrayReaderBadColumnsKeepDefaults) {
    Engine::LogCapture log;
    // Declared inside the test with a table of its own, so no other test can have used up the one
    // report that each of its columns gets.
    struct Local {
        int n = 4;
        std::vector<int> list{1};
        float f = 2;
        static const Json::FieldTable<Local>& Fields() {
            static const auto t = Json::MakeFields<Local>("LocalPull", Json::Col("n", &Local::n),
                                                          Json::Col("list", &Local::list), Json::Col("f", &Local::f));
            return t;
        }
    };
    std::vector<std::shared_ptr<Local>> rows;
    // In the first row each column has a wrong type, one of them through a single bad list
    // element, which gives up the whole list. In the second row 2.7 is cut to 2, but without the
    // usual warning, because n has already reported. The null list is silent and keeps the
    // default.
    ASSERT_TRUE(Json::ReadRecordArray<Local>(R"([{"n":"seven","list":[1,"x",3],"f":{"a":1}},{"n":2.7,"list":null}])", "t",
                                             [&](std::shared_ptr<Local> r) { rows.push_back(std::move(r)); }));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->n, 4);
    EXPECT_EQ(rows[0]->list, std::vector<int>{1});
    EXPECT_EQ(rows[0]->f, 2.0f);
    EXPECT_EQ(rows[1]->n, 2);
    EXPECT_EQ(rows[1]->list, std::vector<int>{1});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);  // column n already had its one line
}

// A null is handled like a missing key: the default stays, and the pointer and optional columns
// stay empty.
TEST(JsonRecord, AbsentAndNullKeepDefaults) {
    Rec r = ReadText(R"({"name":null,"star":null})");
    EXPECT_EQ(r.star, 5);
    EXPECT_EQ(r.name, "def");
    EXPECT_EQ(r.rate, 1.5f);
    EXPECT_FALSE(r.maybe);
    EXPECT_FALSE(r.pwd);
}

TEST(JsonRecord, BadTypeKeepsDefaultAndLogsOncePerColumn) {
    Engine::LogCapture log;
    struct Local {
        int n = 4;
        std::vector<int> list{1};
        static const Json::FieldTable<Local>& Fields() {
            static const auto t =
                Json::MakeFields<Local>("Local", Json::Col("n", &Local::n), Json::Col("list", &Local::list));
            return t;
        }
    };
    // Three reads with two bad columns each could give six errors. Two are expected, so the record
    // of what was already reported has to outlast a single call.
    for (int i = 0; i < 3; ++i) {
        Local l;
        ASSERT_TRUE(Json::ReadRecordText(R"({"n":"seven","list":[1,"x"]})", l));
        EXPECT_EQ(l.n, 4);
        EXPECT_EQ(l.list, std::vector<int>{1});
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Local.n"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Local.list"));
}

TEST(JsonRecord, FractionIntoIntTruncatesTowardZeroWithWarning) {
    Engine::LogCapture log;
    struct Local {
        int a = 0, b = 0;
        static const Json::FieldTable<Local>& Fields() {
            static const auto t = Json::MakeFields<Local>("LocalTrunc", Json::Col("a", &Local::a), Json::Col("b", &Local::b));
            return t;
        }
    };
    // Cutting moves toward zero on both sides: 2.9 becomes 2 and -2.9 becomes -2, where rounding
    // down would give -3. Each column warns once, hence two warnings.
    Local l;
    ASSERT_TRUE(Json::ReadRecordText(R"({"a":2.9,"b":-2.9})", l));
    EXPECT_EQ(l.a, 2);
    EXPECT_EQ(l.b, -2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
}

TEST(JsonRecord, NotAnObjectOrBadTextFails) {
    Engine::LogCapture log;
    Rec r;
    // The first text is valid JSON of the wrong shape and the second is not JSON at all. Both must
    // return false, log one error each and leave the record's defaults alone.
    EXPECT_FALSE(Json::ReadRecordText("[1,2]", r));
    EXPECT_FALSE(Json::ReadRecordText("{bad", r));
    EXPECT_EQ(r.star, 5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

TEST(JsonRecord, TextNestedPastTheSharedLimitIsRefusedWithOneLine) {
    // 100000 open brackets would exhaust the stack of a reader that recursed once per level
    // without a limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // One text nests inside a column that is read, the other under a key the table lacks. Both
    // must stop at the shared limit, with a single log line and no row delivered.
    for (const std::string& text : {"{\"ids\":" + deep + "}", "[{\"unknown\":" + deep + "}]"}) {
        Engine::LogCapture log;
        Rec r;
        int delivered = 0;
        // The first character picks the route: an object goes to the record reader, an array to
        // the array reader.
        if (text[0] == '{') EXPECT_FALSE(Json::ReadRecordText(text, r));
        else EXPECT_FALSE(Json::ReadRecordArray<Rec>(text, "tpl_x", [&](std::shared_ptr<Rec>) { ++delivered; }));
        EXPECT_EQ(delivered, 0);
        EXPECT_TRUE(r.ids.empty());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("JSON nested deeper than 256 levels"), std::string::npos);
    }
}

TEST(JsonRecord, WritesInDeclarationOrderWithShortFloats) {
    Rec r;
    r.id = 1;
    r.rate = 0.1f;
    // One row of two numbers, so the written form [[16,1]] also shows that the nesting is kept.
    r.grid = {{16, 1}};
    r.byId = {{3, 4}};
    Value v = Json::WriteRecord(r);
    std::vector<std::string> keys;
    for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
    // The written object has to keep the table's order. Sorted by name, "big" would come first.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "star", "on", "big", "rate", "exact", "name", "kind", "ids", "grid",
                                               "values", "inner", "maybe", "pwd", "byId"}));
    // Widened to double, 0.1f prints as 0.10000000149011612. The writer has to give the shortest
    // text that still reads back as the same float, which the last part of the test confirms.
    EXPECT_EQ(v["rate"].dump(), "0.1");
    EXPECT_EQ(v["grid"].dump(), "[[16,1]]");
    // An empty pointer is written as null, not left out, so the set of keys is the same for each
    // record.
    EXPECT_EQ(v["maybe"].dump(), "null");
    EXPECT_EQ(v["byId"].dump(), R"({"3":4})");
    Rec back;
    ASSERT_TRUE(Json::ReadRecord(v, back));
    EXPECT_EQ(back.rate, 0.1f);
    EXPECT_EQ(back.grid, r.grid);
}

// The text writer gives the document writer's text byte for byte, for every column kind and for the
// values whose text is easy to get wrong: short and long floats, infinities, -0, escapes, UTF-8, nulls.
TEST(JsonRecord, TextWriterWritesWhatTheDocumentWriterWrites) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float rate;
        double exact;
        std::string name;
        long long big;
    };
    // Each row mixes edge values. The long long limits matter because the lowest one has no
    // positive counterpart to take digits from. 16777217 is 2^24 + 1, which a float cannot hold,
    // so that rate is really 16777216. The \x01 has to come out as an escape, since JSON allows no
    // raw control characters inside strings.
    const Case cases[] = {
        {0.1f, 0.1, "plain", 0},
        {1.0f, 1.0, "", -1},
        {-0.0f, -0.0, "quote \" and back \\ slash", std::numeric_limits<long long>::min()},
        {1e-7f, 1e300, "tab\tnew\nline\x01", std::numeric_limits<long long>::max()},
        {3.4028235e38f, 5e-324, "\xe6\xb1\x9f\xe6\xb9\x96 name", 42},
        {inf, std::numeric_limits<double>::quiet_NaN(), "\x7f", 7},
        {16777217.0f, 123456789.125, "a/b", 1},
    };
    for (const Case& c : cases) {
        Rec r;
        r.rate = c.rate;
        r.exact = c.exact;
        r.name = c.name;
        r.big = c.big;
        r.kind = Kind::B;
        r.ids = {1, -2, 3};
        r.grid = {{}, {16, 1}};
        r.values = {0.3f, -inf, 2.5f};
        r.byId = {{-3, 4}, {10, 0}};
        r.inner.tag = c.name;
        // Compared twice: here with maybe and pwd empty, so both are written as null, and again
        // below with both set.
        EXPECT_EQ(Json::RecordText(r), Json::WriteRecord(r).dump()) << c.name;
        r.maybe = std::make_shared<Inner>();
        r.pwd = c.name;
        EXPECT_EQ(Json::RecordText(r), Json::WriteRecord(r).dump()) << c.name;
    }
    // Bad UTF-8 fails in both writers alike.
    Rec bad;
    // The byte FF cannot occur anywhere in UTF-8.
    bad.name = "\xff";
    EXPECT_THROW((void)Json::RecordText(bad), Value::type_error);
    EXPECT_THROW((void)Json::WriteRecord(bad).dump(), Value::type_error);
}

// Floats and names beyond ASCII written again and again, each after itself and after another: every text is
// the document writer's, a value that differs only in its sign or last bit included.
TEST(JsonRecord, FloatsAndQuotedNamesWrittenAgainFollowTheirValues) {
    // The closest float above 0.1f, differing from it in the last bit.
    const float next = std::nextafter(0.1f, 1.0f);
    // The order matters: a repeat, a close neighbour, the first value again, then changes of sign
    // alone. Since 0.0f == -0.0f is true, a writer that reused a kept text after comparing with ==
    // would print the wrong sign for one of the zeros.
    const float rates[] = {0.1f, 0.1f, next, 0.1f, -0.1f, 0.0f, -0.0f, 0.0f, 2.5f, 2.5f};
    // The third name differs from the first in its last byte, and the final one is the first cut
    // to its leading three bytes, so comparing just the length or just the start would mix them
    // up.
    const char* names[] = {"\xe5\xb0\x91\xe4\xbe\xa0", "\xe5\xb0\x91\xe4\xbe\xa0", "\xe5\xb0\x91\xe4\xbe\xa1",
                           "a\tb", "\xe5\xb0\x91\xe4\xbe\xa0", "plain", "\xe5\xb0\x91"};
    // Ten rates run against seven names, so the modulo pairs them differently on the second round.
    // The values list puts the next rate between two copies of the current one, which makes the
    // writer switch away and back within a single record.
    for (size_t i = 0; i < std::size(rates); ++i) {
        Rec r;
        r.rate = rates[i];
        r.values = {rates[i], rates[(i + 1) % std::size(rates)], rates[i]};
        r.name = names[i % std::size(names)];
        r.inner.tag = names[(i + 1) % std::size(names)];
        EXPECT_EQ(Json::RecordText(r), Json::WriteRecord(r).dump()) << i;
    }
    // A bad name still fails after a good one was kept, and the kept one is written again.
    Rec good;
    good.name = names[0];
    const std::string text = Json::RecordText(good);
    Rec bad;
    // E5 opens a three-byte character, but one byte of it is missing. These two bytes are also the
    // start of the good name written just before.
    bad.name = "\xe5\xb0";
    EXPECT_THROW((void)Json::RecordText(bad), Value::type_error);
    // The throw must not disturb whatever the writer keeps between calls.
    EXPECT_EQ(Json::RecordText(good), text);
}

// The underlying types are the narrowest and the widest: Top has to be written as the number 255,
// and Wide reaches both ends of int64_t.
enum class Small : uint8_t { Zero = 0, Top = 255 };
enum class Wide : int64_t { Low = std::numeric_limits<int64_t>::min(), High = std::numeric_limits<int64_t>::max() };

// Integer columns of every width and sign, flags, enums, a column written from another member, a key too
// long to set out with its value, and more columns than one run of the writer's buffer holds.
struct Plain {
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    char ch = 0;
    bool on = false;
    Small small = Small::Zero;
    Wide wide = Wide::Low;
    // The "stored" column is written from the member shown below, not from this one. The test
    // gives the two different values so that a mix-up is visible.
    int stored = 0;
    int shown = 0;
    std::string text;
    int after = 0;
    static const Json::FieldTable<Plain>& Fields() {
        // Static as well, and initialised ahead of the table, so the pointer handed over by
        // c_str() stays valid for as long as the table can be used.
        static const std::string longKey(400, 'k');
        static const auto t = [] {
            auto t = Json::MakeFields<Plain>(
                "Plain", Json::Col("i8", &Plain::i8), Json::Col("u8", &Plain::u8), Json::Col("i16", &Plain::i16),
                Json::Col("u16", &Plain::u16), Json::Col("i32", &Plain::i32), Json::Col("u32", &Plain::u32),
                Json::Col("i64", &Plain::i64), Json::Col("u64", &Plain::u64), Json::Col("ch", &Plain::ch),
                Json::Col("on", &Plain::on), Json::Col("small", &Plain::small), Json::Col("wide", &Plain::wide),
                Json::ColWrittenFrom("stored", &Plain::stored, &Plain::shown), Json::Col("text", &Plain::text),
                Json::Col(longKey.c_str(), &Plain::after));
            return t;
        }();
        return t;
    }
};

// Thirty-two int columns whose keys are 27 or 28 characters long. With quotes, colon, value and
// comma each takes at least 32 characters, so the object passes 1000 even when each number is 0.
// The flag at the end puts a column of another kind behind that run.
struct ManyInts {
    int a0 = 0;
    int a1 = 0;
    int a2 = 0;
    int a3 = 0;
    int a4 = 0;
    int a5 = 0;
    int a6 = 0;
    int a7 = 0;
    int a8 = 0;
    int a9 = 0;
    int a10 = 0;
    int a11 = 0;
    int a12 = 0;
    int a13 = 0;
    int a14 = 0;
    int a15 = 0;
    int a16 = 0;
    int a17 = 0;
    int a18 = 0;
    int a19 = 0;
    int a20 = 0;
    int a21 = 0;
    int a22 = 0;
    int a23 = 0;
    int a24 = 0;
    int a25 = 0;
    int a26 = 0;
    int a27 = 0;
    int a28 = 0;
    int a29 = 0;
    int a30 = 0;
    int a31 = 0;
    bool flag = true;
    static const Json::FieldTable<ManyInts>& Fields() {
        static const auto t = Json::MakeFields<ManyInts>(
            "ManyInts",
            Json::Col("a_rather_long_column_name_0", &ManyInts::a0),
            Json::Col("a_rather_long_column_name_1", &ManyInts::a1),
            Json::Col("a_rather_long_column_name_2", &ManyInts::a2),
            Json::Col("a_rather_long_column_name_3", &ManyInts::a3),
            Json::Col("a_rather_long_column_name_4", &ManyInts::a4),
            Json::Col("a_rather_long_column_name_5", &ManyInts::a5),
            Json::Col("a_rather_long_column_name_6", &ManyInts::a6),
            Json::Col("a_rather_long_column_name_7", &ManyInts::a7),
            Json::Col("a_rather_long_column_name_8", &ManyInts::a8),
            Json::Col("a_rather_long_column_name_9", &ManyInts::a9),
            Json::Col("a_rather_long_column_name_10", &ManyInts::a10),
            Json::Col("a_rather_long_column_name_11", &ManyInts::a11),
            Json::Col("a_rather_long_column_name_12", &ManyInts::a12),
            Json::Col("a_rather_long_column_name_13", &ManyInts::a13),
            Json::Col("a_rather_long_column_name_14", &ManyInts::a14),
            Json::Col("a_rather_long_column_name_15", &ManyInts::a15),
            Json::Col("a_rather_long_column_name_16", &ManyInts::a16),
            Json::Col("a_rather_long_column_name_17", &ManyInts::a17),
            Json::Col("a_rather_long_column_name_18", &ManyInts::a18),
            Json::Col("a_rather_long_column_name_19", &ManyInts::a19),
            Json::Col("a_rather_long_column_name_20", &ManyInts::a20),
            Json::Col("a_rather_long_column_name_21", &ManyInts::a21),
            Json::Col("a_rather_long_column_name_22", &ManyInts::a22),
            Json::Col("a_rather_long_column_name_23", &ManyInts::a23),
            Json::Col("a_rather_long_column_name_24", &ManyInts::a24),
            Json::Col("a_rather_long_column_name_25", &ManyInts::a25),
            Json::Col("a_rather_long_column_name_26", &ManyInts::a26),
            Json::Col("a_rather_long_column_name_27", &ManyInts::a27),
            Json::Col("a_rather_long_column_name_28", &ManyInts::a28),
            Json::Col("a_rather_long_column_name_29", &ManyInts::a29),
            Json::Col("a_rather_long_column_name_30", &ManyInts::a30),
            Json::Col("a_rather_long_column_name_31", &ManyInts::a31),
            Json::Col("flag", &ManyInts::flag));
        return t;
    }
};

// Whatever the column's kind, the text writer gives the document writer's text.
TEST(JsonRecord, PlainColumnsAreWrittenAsTheDocumentWriterWritesThem) {
    using L8 = std::numeric_limits<int8_t>;
    using L16 = std::numeric_limits<int16_t>;
    using L32 = std::numeric_limits<int32_t>;
    using L64 = std::numeric_limits<int64_t>;
    struct Case {
        int64_t lowOrHigh;  // -1: each type's lowest, 1: its highest, 0: zeros
        bool on;
    };
    // The flag is varied apart from the numbers for the zero case, so true and false are both
    // written next to plain zeros.
    for (const Case c : {Case{-1, false}, Case{1, true}, Case{0, false}, Case{0, true}}) {
        Plain p;
        if (c.lowOrHigh < 0) {
            // The unsigned members are not set here because their lowest value is the 0 they
            // already have. With stored at 3 and shown at -7, a writer that took the wrong member
            // would print 3.
            p.i8 = L8::min(), p.i16 = L16::min(), p.i32 = L32::min(), p.i64 = L64::min(), p.ch = -128;
            p.small = Small::Zero, p.wide = Wide::Low, p.shown = -7, p.stored = 3, p.after = -1;
        } else if (c.lowOrHigh > 0) {
            p.i8 = L8::max(), p.u8 = 255, p.i16 = L16::max(), p.u16 = 65535, p.i32 = L32::max();
            p.u32 = std::numeric_limits<uint32_t>::max(), p.i64 = L64::max(), p.u64 = std::numeric_limits<uint64_t>::max();
            p.ch = 127, p.small = Small::Top, p.wide = Wide::High, p.shown = 9, p.after = 123456;
            p.text = "a \"quoted\" text";
        }
        p.on = c.on;
        const std::string text = Json::RecordText(p);
        EXPECT_EQ(text, Json::WriteRecord(p).dump()) << text;
        // The written-from column shows the other member.
        EXPECT_NE(text.find("\"stored\":" + std::to_string(p.shown) + ","), std::string::npos) << text;
        // Inside a list of records.
        const std::vector<Plain> list{p, Plain{}};
        std::string listText;
        // A bare vector is not a record and has no Fields(), so the list is passed to the
        // element-level writers directly.
        Json::Detail::EmitAny(list, listText);
        EXPECT_EQ(listText, Json::Codec<std::vector<Plain>>::Write(list).dump());
    }
    // Many plain columns with long names: they fill the writer's buffer several times.
    ManyInts m;
    // The lowest int is spelled as a subtraction because 2147483648 alone does not fit an int. The
    // changed members sit at the start, in the middle and at the end of the run, and the flag is
    // turned away from its default.
    m.a0 = -2147483647 - 1, m.a13 = 2147483647, m.a31 = -5, m.flag = false;
    EXPECT_EQ(Json::RecordText(m), Json::WriteRecord(m).dump());
}

TEST(JsonRecord, ArrayOfRecordsSkipsNonObjects) {
    Engine::LogCapture log;
    std::vector<std::shared_ptr<Rec>> rows;
    // The 5 costs one error but not the read: the call returns true and the rows on either side of
    // it arrive. A text whose outermost value is not an array, as further down, returns false and
    // delivers nothing.
    EXPECT_TRUE(Json::ReadRecordArray<Rec>(R"([{"id":1},5,{"id":2}])", "tpl_x",
                                            [&](std::shared_ptr<Rec> r) { rows.push_back(std::move(r)); }));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->id, 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    rows.clear();
    EXPECT_FALSE(Json::ReadRecordArray<Rec>(R"({"id":1})", "tpl_x", [&](std::shared_ptr<Rec> r) { rows.push_back(r); }));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "tpl_x: expected a JSON array"));
}

// Covers two kinds that Rec lacks: a column that keeps any JSON value as a document, and a list of
// doubles.
struct RawRec {
    int id = 0;
    Value raw;
    std::vector<double> nums;
    static const Json::FieldTable<RawRec>& Fields() {
        static const auto t = Json::MakeFields<RawRec>("RawRec", Json::Col("id", &RawRec::id), Json::Col("raw", &RawRec::raw),
                                                       Json::Col("nums", &RawRec::nums));
        return t;
    }
};

// What a text reads as in one mode: taken or not, the rows written back, and the reader's error lines.
struct Reading {
    bool ok = false;
    std::vector<std::string> rows;
    std::vector<std::string> errors;
    // Compares all three members, so two readings that deliver equal rows still differ if one of
    // them logged an error twice or worded it differently.
    bool operator==(const Reading&) const = default;
};

// Reads a text in one pull mode and gathers everything that can be compared afterwards. Each row
// is turned into text inside the sink, which is why the record type needs no equality of its own.
template <class R>
Reading ReadAs(Json::PullMode mode, const std::string& text) {
    Engine::LogCapture log;
    Reading out;
    Json::SetPullMode(mode);
    out.ok = Json::ReadRecordArray<R>(text, "tpl_x", [&](std::shared_ptr<R> r) { out.rows.push_back(Json::WriteRecord(*r).dump()); });
    // The mode set above stays in force after the read, so it is put to Indexed here before other
    // tests run.
    Json::SetPullMode(Json::PullMode::Indexed);
    // Keeps the lines that start with this text's label. A report given once per column would show
    // up in just the first of two readings, and comparing it would make equal readers look
    // different.
    for (const auto& line : log.Lines())
        if (line.text.rfind("tpl_x", 0) == 0) out.errors.push_back(line.text);
    return out;
}

// Nested(3) gives [[[]]]. Inside a row of an array the total depth is two more, for the array and
// the row's object.
std::string Nested(int levels) { return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']'); }

// Only an array just begun with nothing in it is told empty ahead; a list reserving room by it reads the same.
TEST(JsonRecord, AnEmptyArrayIsToldAheadOnlyWhenJustBegun) {
    struct Case {
        const char* text;
        bool empty;
    };
    // A blank between the brackets still counts as empty. In [[]] and [{}] the outer array has one
    // element, so the answer is no although that element is empty itself.
    const Case cases[] = {{R"({"a":[]})", true}, {R"({"a":[ ]})", true}, {R"({"a":[1]})", false},
                          {R"({"a":[[]]})", false}, {R"({"a":[{}]})", false}};
    for (const Case& c : cases) {
        Json::PullReader in(c.text);
        std::string_view key;
        std::string scratch;
        ASSERT_TRUE(in.BeginObject()) << c.text;
        EXPECT_FALSE(in.EmptyArrayAhead()) << c.text << ": in an object";
        ASSERT_TRUE(in.NextKey(key, scratch)) << c.text;
        ASSERT_TRUE(in.BeginArray()) << c.text;
        EXPECT_EQ(in.EmptyArrayAhead(), c.empty) << c.text;
        // For [[]] the element just taken is an empty array, but it has not been begun, so the
        // answer must still be no. The element then has to be skippable as usual.
        if (in.NextElement()) {
            EXPECT_FALSE(in.EmptyArrayAhead()) << c.text << ": an element taken";
            EXPECT_TRUE(in.SkipValue()) << c.text;
        }
    }
}

// Passing the rest of a text by its brackets: to the end when it nests at most as deep as the index walk
// goes (64 open), refused for the stream where it nests deeper, wherever the deepest bracket falls; a
// stream passes nothing.
TEST(JsonRecord, TheRestOfATextIsPassedAsDeepAsTheIndexWalkGoes) {
    // The object around them counts as one level: 63 arrays make 64 open brackets and pass, 64
    // arrays make 65 and are refused.
    for (int arrays : {62, 63, 64, 65}) {
        for (int filler = 0; filler < 4; ++filler) {
            std::string text = R"({"a":1,"f":[)";
            // Adds true, then "x" entries, inside the earlier array. That moves the deepest
            // bracket along the text without changing how deep it is.
            for (int i = 0; i < filler; ++i) text += i ? ",\"x\"" : "true";
            text += "],\"b\":" + std::string(arrays, '[') + "7" + std::string(arrays, ']') + ",\"c\":{}}";
            const bool within = 1 + arrays <= 64;
            const std::string what = std::to_string(arrays) + " arrays, " + std::to_string(filler) + " filler";
            Json::PullReader in(text);
            std::string_view key;
            std::string scratch;
            ASSERT_TRUE(in.BeginObject()) << what;
            ASSERT_TRUE(in.NextKey(key, scratch)) << what;  // "a", its value left unread
            // Called with the value of "a" still unread and the object still open, so it has to
            // pass over both.
            EXPECT_EQ(in.PassRest(), within) << what;
            EXPECT_EQ(in.Refused(), !within) << what;
            if (within) {
                EXPECT_TRUE(in.AtEnd()) << what;
                // Nothing is left to read, so asking for the next kind gives Error even though the
                // pass succeeded.
                EXPECT_EQ(in.Peek(), Json::PullReader::Kind::Error) << what;
            }
            Json::PullReader stream(text, Json::PullMode::Stream);
            ASSERT_TRUE(stream.BeginObject()) << what;
            EXPECT_FALSE(stream.PassRest()) << what;
            // For a stream the false answer means "not done", not a failure: the reader has not
            // entered its failed state.
            EXPECT_FALSE(stream.Failed()) << what;
        }
    }
}

TEST(JsonRecord, IndexedAndStreamReadEveryTextAlike) {
    // Some numbers are traps for shortcuts. An exponent of forty zeros and a 1 is just 1, so
    // 1e-0...01 is 0.1 and 2E+0...01 is 20; judging by the digit count would give 0 or an
    // overflow. For depth, Nested(254) makes 256 levels with the array and object around it, the
    // most the limit allows, and Nested(255) makes 257.
    const std::vector<std::string> texts = {
        // numbers at the edges of each column type
        R"([{"exact":0.144444444444444444444444444444444444,"big":18446744073709551615,"values":[1.00000000000000000000000001]}])",
        R"([{"exact":-0,"rate":-0.0,"star":-0,"big":-9223372036854775808,"values":[1e308,5e-324,2.5E+3,-0,1e-400]}])",
        R"([{"big":9223372036854775807},{"big":9223372036854775808},{"star":4294967296},{"star":-2.5},{"on":2}])",
        R"([{"star":123456789012345678901234567890},{"exact":-123456789012345678901234567890}])",
        // exponents too long for the on-demand counter: far below the smallest double reads as 0
        R"([{"exact":1e-40044444444444444444444,"rate":-1e-9999999999,"values":[0.0e-99999999999,12.5e-99999999999]}])",
        R"([{"x":1e-40044444444444444444444}])", R"([{"exact":1e99999999999}])", R"([{"exact":1e-99999999999x}])",
        // exponents of many digits whose value is small: read as the document reader reads them
        R"([{"exact":1e-)" + std::string(40, '0') + R"(1,"rate":2E+)" + std::string(40, '0') + "1}]",
        R"([{"values":[1e-)" + std::string(40, '0') + R"(350,-5e-)" + std::string(40, '0') + "]}]",
        R"([{"x":1e-)" + std::string(40, '0') + "}]",
        R"([{"exact":1e+)" + std::string(40, '0') + R"(400}])",
        // keys: case, escapes, given twice, unknown with every kind of value
        R"([{"NAME":"a","n\u0061me":"b","Star":1,"star":null},{"ids":[1],"ids":[2,3],"x":{"a":[1,{"b":null}],"c":true}}])",
        "[{\"name\":\"x\\u00e9\\n\\ud83d\\ude00\\\"\\\\\\/\\b\\f\\r\\t\",\"pwd\":null,\"maybe\":{\"tag\":\"m\"}}]",
        // values of the wrong type, elements that are not objects, empty and spaced arrays
        R"([{"name":5,"ids":{"a":1},"inner":[1],"byId":{"x":1,"2":"y"},"grid":[[1],"a"],"kind":1.5}])",
        R"([1,"a",null,true,{"id":2},[],[{"id":3}]])", "[]", " \n[ ]\t", "\xEF\xBB\xBF[{\"id\":4}]",
        // nesting around the depths either reader takes
        R"([{"unknown":)" + Nested(120) + "}]", R"([{"unknown":)" + Nested(200) + "}]",
        R"([{"unknown":)" + Nested(254) + "}]", R"([{"unknown":)" + Nested(255) + "}]",
        R"([{"grid":[[1,2],[3]],"inner":{"x":1,"x":null}}])",
        // not an array of rows, not JSON
        R"({"id":1})", "5", "\"x\"", "null", "", "[{\"id\":1},", "[{\"id\":1}] x", "[{\"id\":1,}]", "[1,]",
        "[\"a\nb\"]", R"([{"star":1e400}])", R"([{"star":012}])", "[{\"name\":\"a\xFF\"}]", R"([{"unknown":tru}])",
        "[{\"id\":1},{\"name\":\"ab\xC3\"}]", R"([{"id" 1}])", "[\"\\ud800\"]", "[" + Nested(300) + "]",
        // members taken in one walk until one is not plain (an escape, a key given again, a value with a
        // loss, an exponent, many digits, another kind), the rest read one by one; keys in a new order
        R"([{"id":1,"star":2,"name":"a\u0041b","rate":2.5,"kind":2},{"id":3,"rate":1.5e3,"exact":0.1234567890123456,"star":-0}])",
        R"([{"id":1,"star":2,"ID":3,"star":null,"name":"n"},{"kind":7,"on":true,"id":-12,"exact":-0.5,"rate":-0.25}])",
        R"([{ "id" : 1 , "star" :2,"name":"a"} , {"id":1.0,"star":2.5,"big":-9223372036854775807,"rate":1e2}])",
        R"([{"id":1,"star":2},{"star":3,"id":4},{"name":"z"},{"id":5,"star":2147483648,"name":"y"}])",
        // refused part-way, after rows, column and element reports that must not be given twice
        R"([1,{"id":2},"a",{"name":5,"id":3},{"id":4,}])", R"([{"name":5},null,{"ids":[1,2,],"id":5}])",
        R"([{"id":1},{"unknown":)" + Nested(63) + "}]", R"([{"id":1},{"unknown":)" + Nested(64) + "}]",
        R"([{"id":1},{"unknown":)" + Nested(65) + R"(},{"id":2}])", R"([{"id":1,"id":2 "id":3}])",
    };
    for (const std::string& t : texts) {
        // What is required is that the two modes agree, not a particular result, so a text here
        // may be accepted or refused. The message is cut to 200 characters to keep the long nested
        // texts readable.
        EXPECT_EQ(ReadAs<Rec>(Json::PullMode::Indexed, t), ReadAs<Rec>(Json::PullMode::Stream, t)) << t.substr(0, 200);
    }
    // Raw document values, cut from the text by either reader, and numbers into doubles.
    const std::vector<std::string> raw = {
        R"([{"raw":{"a":[1,-1,0,-0,1.0,1e2,-0.0,18446744073709551615,-9223372036854775808,"s",true,null,{}],"a":2,"b":{"c":[]}}}])",
        R"([{"raw":[0.144444444444444444444444444444444444,123456789012345678901234567890]},{"raw":"x","nums":[1,2.5,-3]}])",
        R"([{"raw":)" + Nested(200) + "}]", R"([{"raw":)" + Nested(254) + "}]", R"([{"raw":null},{"raw":[1,]}])",
    };
    for (const std::string& t : raw) {
        EXPECT_EQ(ReadAs<RawRec>(Json::PullMode::Indexed, t), ReadAs<RawRec>(Json::PullMode::Stream, t)) << t.substr(0, 200);
    }
}

TEST(JsonRecord, ArrayReaderInsideAnotherReadersSinkReadsItsOwnText) {
    std::vector<int> outer, inner;
    // The inner read runs while the outer one is still delivering. If both used the same working
    // storage, the second outer row would be damaged by the time it arrived.
    ASSERT_TRUE(Json::ReadRecordArray<Rec>(R"([{"id":1},{"id":2}])", "outer", [&](std::shared_ptr<Rec> r) {
        outer.push_back(r->id);
        // A failing ASSERT in here leaves the lambda, not the test, so the outer read would go on
        // to its next row.
        ASSERT_TRUE(Json::ReadRecordArray<Rec>(R"([{"id":10},{"id":20}])", "inner",
                                               [&](std::shared_ptr<Rec> i) { inner.push_back(i->id + r->id); }));
    }));
    EXPECT_EQ(outer, (std::vector<int>{1, 2}));
    // Each inner id is added to the outer one: 10 + 1 and 20 + 1, then 10 + 2 and 20 + 2.
    EXPECT_EQ(inner, (std::vector<int>{11, 21, 12, 22}));
}

// An object made with room for its keys writes as the plain object does, and the values already in stay where
// they are as keys are added (a big text is not copied again for each key after it).
TEST(JsonObjectWithRoomTest, KeysAddedKeepTheirOrderAndTheValuesAlreadyIn) {
    struct Case {
        std::size_t room;
        std::vector<std::string> keys;
    };
    // The room equals the number of keys in each case, so values staying in place is checked up to
    // the room asked for, not beyond it.
    const std::vector<Case> cases = {
        {1, {"BossId"}},
        {2, {"PlayerInfo", "DreamlandType"}},
        {7, {"DreamlandType", "Tid", "MapIndex", "TeamIndex", "DreamInfo", "PlayerInfo", "Floor"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.front());
        Json::Value body = Json::ObjectWithRoom(c.room);
        Json::Value plain = Json::Value::object();
        ASSERT_TRUE(body.is_object());
        EXPECT_TRUE(body.empty());
        const Json::Value* first = nullptr;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // Each value is 64 copies of a letter of its own, so a value that ended up under the
            // wrong key would change the written text.
            const std::string value = std::string(64, static_cast<char>('a' + i));
            body[c.keys[i]] = value;
            plain[c.keys[i]] = value;
            if (i == 0) first = &body[c.keys[0]];
            // Looks the first key up again after each addition. If the storage had moved to make
            // space for a new key, this address would differ from the one noted on the first pass.
            EXPECT_EQ(&body[c.keys[0]], first) << "after " << c.keys[i];
        }
        EXPECT_EQ(body.dump(), plain.dump());
    }
}

// A later column of a name too long to sit in its string replaces the earlier one last of all: the table still
// finds and reads it by that name (the index must not view the replaced column's name).
TEST(JsonRecord, LongNamedColumnReplacedLastIsStillFound) {
    struct Local {
        int a = 0, b = 0, c = 0;
        // The last two names are equal when case is ignored, so the later column, bound to b,
        // takes the place of the one bound to a, and the table is left with two columns.
        static const Json::FieldTable<Local>& Fields() {
            static const auto t = Json::MakeFields<Local>("LocalLong", Json::Col("c", &Local::c),
                                                          Json::Col("aVeryLongColumnName", &Local::a),
                                                          Json::Col("AVERYLONGCOLUMNNAME", &Local::b));
            return t;
        }
    };
    ASSERT_NE(Local::Fields().FindField("averylongcolumnname"), nullptr);
    EXPECT_EQ(Local::Fields().Columns().size(), 2u);
    Local l;
    // The key is spelled as the replaced column spelled it, yet the 3 has to land in b while a
    // stays 0.
    ASSERT_TRUE(Json::ReadRecordText(R"({"aVeryLongColumnName":3,"c":4})", l));
    EXPECT_EQ(l.a, 0);
    EXPECT_EQ(l.b, 3);
    EXPECT_EQ(l.c, 4);
}

}  // namespace
}  // namespace Velmora
