/*
 * Feeds arbitrary bytes to the program's readers and aborts when a result breaks a rule. Setup has
 * to run first: it mutes the console, turns an over-long log line into a finding and moves the
 * persistent folder to a scratch directory. A runner then takes the name and function pairs from
 * Targets and calls each function with the input bytes. A target returns early on input that is
 * refused, and otherwise checks what was read, often by writing it out and reading it back. The
 * random source and the pull mode are shared by the whole process, so the targets that change them
 * set them back.
 */
#include "FuzzTargets.h"

#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/JsonRecord.h"
#include "core/QExtend.h"
#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "net/GZipHelper.h"
#include "net/MsgHepler.h"
#include "player/LocalDataMng.h"
#include "player/PlayerJson.h"
#include "templates/TplFormat.h"
#include "templates/TplNpc.h"
#include "text/QLangeage.h"

namespace Velmora::Fuzz {

namespace {

using json = nlohmann::ordered_json;

// Aborts, so that a fuzzer sees a crash. As it does not return, code after a failed check may rely
// on the condition having held.
[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}

// A view of the input, not a copy: it must not outlive the target's run.
std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// No log line quotes more than a few hundred characters of outside input.
constexpr size_t kMaxLogLine = 1000;

// The defaults here and in some columns of Row are neither zero nor empty, so readers that treat a
// missing column differently give different rows.
struct Inner {
    int x = 7;
    std::string tag = "t";
    static const Json::FieldTable<Inner>& Fields() {
        static const auto t = Json::MakeFields<Inner>("Inner", Json::Col("x", &Inner::x), Json::Col("tag", &Inner::tag));
        return t;
    }
};

enum class Kind : int { None = 0, A = 1 };

// One column of every kind the template rows use (bool left out: see TemplateReader).
struct Row {
    int id = 0;
    int n = 5;
    long long big = 0;
    float f = 1.5f;
    double d = 0;
    std::string s = "def";
    Kind kind = Kind::None;
    std::vector<int> list;
    std::vector<std::vector<float>> grid;
    std::map<int, int> byId;
    std::map<std::string, std::string> byName;
    std::optional<int> opt;
    std::shared_ptr<Inner> maybe;
    Inner inner;
    Json::Value raw;
    static const Json::FieldTable<Row>& Fields() {
        using Json::Col;
        static const auto t = Json::MakeFields<Row>(
            "Row", Col("id", &Row::id), Col("n", &Row::n), Col("big", &Row::big), Col("f", &Row::f),
            Col("d", &Row::d), Col("s", &Row::s), Col("kind", &Row::kind), Col("list", &Row::list),
            Col("grid", &Row::grid), Col("byId", &Row::byId), Col("byName", &Row::byName), Col("opt", &Row::opt),
            Col("maybe", &Row::maybe), Col("inner", &Row::inner), Col("raw", &Row::raw));
        return t;
    }
};

// Keys that name one column or one map entry in two spellings ("Id" and "id", "1" and "01") are read in
// text order by the template reader and in first-seen order by the document reader; such input is not
// compared.
bool HasAliasedKeys(const json& v) {
    if (v.is_array()) {
        for (const auto& e : v)
            if (HasAliasedKeys(e)) return true;
        return false;
    }
    if (!v.is_object()) return false;
    // One set for each object, since the same key at two depths is not an alias.
    std::set<std::string> canonical;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // Case is folded first, then a key that is a number to its last character is reduced to
        // its value: "1" and "01" both become "#1". "1a", or a number too large for long long,
        // stays text.
        std::string c = Json::LowerAscii(it.key());
        long long n = 0;
        auto [p, ec] = std::from_chars(c.data(), c.data() + c.size(), n);
        if (ec == std::errc() && p == c.data() + c.size()) c = "#" + std::to_string(n);
        if (!canonical.insert(c).second) return true;
        if (HasAliasedKeys(it.value())) return true;
    }
    return false;
}

// Made on first use and then kept for the life of the process. The name is unique, so runs side by
// side do not share prefs or account files.
std::string Scratch() {
    static const std::string dir = [] {
        // A writable array, because mkdtemp puts the final name in place of the X's.
        char tmpl[] = "/tmp/velmora-fuzz-XXXXXX";
        if (!::mkdtemp(tmpl)) std::abort();
        return std::string(tmpl);
    }();
    return dir;
}

}  // namespace

void Setup() {
    static bool done = false;
    // A second call would add the log sink again.
    if (done) return;
    done = true;
    Engine::Log::SetConsoleEnabled(false);
    // Quotes only the first 200 bytes of the line. Finding writes to stderr itself, so muting the
    // console does not hide it.
    Engine::Log::AddSink([](const Engine::LogLine& line) {
        if (line.text.size() > kMaxLogLine)
            Finding("a log line of " + std::to_string(line.text.size()) + " bytes: " + line.text.substr(0, 200));
    });
    Engine::Files::SetPersistentFolder(Scratch());
}

const std::vector<Entry>& Targets() {
    // The name is also the target's folder in the corpus, so renaming one means moving that
    // folder. The replay test fails for a target whose folder is absent or holds no files.
    static const std::vector<Entry> all = {
        {"frame_decode", &FrameDecode}, {"template_reader", &TemplateReader}, {"login_reply", &LoginReply},
        {"deck_string", &DeckString},   {"text_parsers", &TextParsers},       {"prefs", &PrefsFile},
        {"local_records", &LocalRecords},
        {"run_halves", &RunHalves},     {"game_push", &GamePush},             {"hot_update", &HotUpdate},
        {"object_template", &ObjectTemplateReader}, {"skeleton", &SkeletonReader}, {"server_list", &ServerList},
        {"server_request", &ServerRequest}, {"account_state", &AccountState},
        {"screen_replies", &ScreenReplies},
    };
    return all;
}

void FrameDecode(const uint8_t* data, size_t size) {
    if (size == 0) return;
    std::string_view rest = Text(data + 1, size - 1);
    std::string text;
    // An odd first byte sends the rest through the gzip decoder; an even one takes it as plain
    // text, so the JSON step can be reached without well-formed compression.
    if (data[0] & 1) {
        try {
            text = GZipHelper::DecodeGZipString(rest);
        } catch (const GZipError&) {
            // GZipError is the expected refusal; an exception of another type escapes and ends the
            // run.
            return;
        }
    } else {
        text.assign(rest);
    }
    // The dump below throws on strings that are not valid UTF-8, so such text stops here.
    if (!MsgHepler::IsUtf8(text)) return;
    std::optional<json> jo;
    try {
        jo = MsgHepler::TranStrToJO(text);
    } catch (const MsgParseError& e) {
        if (std::string_view(e.what()).size() > kMaxLogLine) Finding("a parse error text past the log bound");
        return;
    }
    if (!jo || jo->empty()) return;
    // What delivery does with a message: its value as text for the script layer, and copies.
    const json& value = std::prev(jo->end()).value();
    std::string shown = value.is_string() ? value.get<std::string>() : value.dump();
    json copy = value;
    if (copy != value) Finding("a copied message differs");
}

// Reads one text three ways, with the indexed reader, the stream reader and a parse of the whole
// document, and compares the rows.
void TemplateReader(const uint8_t* data, size_t size) {
    const std::string_view text = Text(data, size);
    std::vector<std::shared_ptr<Row>> pulled;
    const bool pullOk =
        Json::ReadRecordArray<Row>(text, "fuzz", [&](std::shared_ptr<Row> r) { pulled.push_back(std::move(r)); });
    // Delivery is all or nothing: an error late in the text must not leave earlier rows with the
    // caller.
    if (!pullOk && !pulled.empty()) Finding("rows delivered from a refused text");
    // Read as a stream alone, the text is taken or refused and mapped as by the indexed reader.
    std::vector<std::shared_ptr<Row>> streamed;
    // The mode is global, so it must be Indexed again before the next input is read. Nothing
    // returns between the two calls.
    Json::SetPullMode(Json::PullMode::Stream);
    const bool streamOk =
        Json::ReadRecordArray<Row>(text, "fuzz", [&](std::shared_ptr<Row> r) { streamed.push_back(std::move(r)); });
    Json::SetPullMode(Json::PullMode::Indexed);
    if (streamOk != pullOk) Finding(std::string("the stream reader ") + (streamOk ? "takes" : "refuses") + " a text the indexed reader does not");
    if (streamed.size() != pulled.size()) Finding("the stream and indexed readers deliver different row counts");
    for (size_t i = 0; i < streamed.size(); ++i) {
        // Comparing the written JSON covers the columns listed in Fields() and needs no operator==
        // on Row. The equal counts checked above let one index serve both lists.
        std::string a = Json::WriteRecord(*pulled[i]).dump();
        std::string b = Json::WriteRecord(*streamed[i]).dump();
        if (a != b) Finding("row " + std::to_string(i) + " differs:\n  indexed " + a + "\n  stream " + b);
    }
    Json::Value doc;
    if (!Json::ParseArrayText(text, doc, "fuzz")) return;
    // A text that only one of these two readers takes is not a finding; rows are compared when
    // both took it.
    if (!pullOk || HasAliasedKeys(doc)) return;
    std::vector<std::shared_ptr<Row>> read;
    for (const auto& e : doc) {
        // The pull readers deliver no row for an element that is not an object, so it is skipped
        // here to keep the counts equal: [1, {}] gives one row.
        if (!e.is_object()) continue;
        auto r = std::make_shared<Row>();
        Row::Fields().Read(e, *r);
        read.push_back(std::move(r));
    }
    if (read.size() != pulled.size())
        Finding("row counts differ: " + std::to_string(pulled.size()) + " pulled, " + std::to_string(read.size()));
    for (size_t i = 0; i < read.size(); ++i) {
        std::string a = Json::WriteRecord(*pulled[i]).dump();
        std::string b = Json::WriteRecord(*read[i]).dump();
        if (a != b) Finding("row " + std::to_string(i) + " differs:\n  pulled " + a + "\n  read   " + b);
    }
}

void LoginReply(const uint8_t* data, size_t size) {
    std::optional<json> jo;
    try {
        jo = MsgHepler::TranStrToJO(Text(data, size));
    } catch (const MsgParseError&) {
        return;
    }
    if (!jo || jo->empty()) return;
    auto model = std::make_shared<JsonPlayerModel>();
    Json::ReadRecord(std::prev(jo->end()).value(), *model);
    // Writing from a copy brings the record's copying into the test as well.
    JsonPlayerModel copy = *model;
    std::string written = Json::WriteRecord(copy).dump();
    JsonPlayerModel again;
    Json::ReadRecordText(written, again);
    // The baseline is the first written text, not the input, which may lack columns or hold ones
    // the record does not know.
    if (Json::WriteRecord(again).dump() != written) Finding("a written player record reads back differently");
}

void DeckString(const uint8_t* data, size_t size) {
    if (size == 0) return;
    // Seeded from the input itself, so a kept input draws the same random numbers at each replay.
    Engine::Random::SetSource(std::make_shared<Engine::SeededRandom>(data[0]));
    std::vector<int> cards;
    TplNpc::TranNpcAction(Text(data + 1, size - 1), cards);
    if (cards.size() > 100000) Finding("a deck past the card cap");
    Engine::Random::Reset();
}

void TextParsers(const uint8_t* data, size_t size) {
    if (size < 2) return;
    // Read as signed, so negative levels are covered too: 0xFF gives -1.
    const int level = static_cast<int8_t>(data[0]);
    const int awaken = static_cast<int8_t>(data[1]);
    const std::string_view text = Text(data + 2, size - 2);
    std::string plain = QExtend::RemoveRichColor(text);
    if (plain.size() > text.size()) Finding("colour removal made the text longer");
    // The results of these three calls are dropped; only a crash or an escaping exception counts.
    QExtend::HexToColor(text);
    TplColorBrackets(text, "#FFFFFFFF");
    QLangeage::TranSkillCdStr(text, level, awaken);
}

void PrefsFile(const uint8_t* data, size_t size) {
    const std::string path = Engine::Prefs::FilePath();
    // Clears what an earlier input may have left, so that inputs do not affect one another.
    std::filesystem::remove(path + ".bad");
    if (!Engine::Files::WriteText(path, std::string(Text(data, size)))) Finding("cannot write " + path);
    // Drops the values held in memory, so the calls below read the file just written.
    Engine::Prefs::Reset();
    Engine::Prefs::HasKey("a");
    Engine::Prefs::GetInt("a");
    Engine::Prefs::GetFloat("f");
    Engine::Prefs::GetString("s");
    Engine::Prefs::SetInt("n", 1);
    if (!Engine::Prefs::Save()) Finding("prefs not saved");
    // Without this, the value would come from memory and the check would say nothing about the
    // file.
    Engine::Prefs::Reset();
    if (Engine::Prefs::GetInt("n") != 1) Finding("a saved pref is lost");
    Engine::Prefs::Reset();
}

void LocalRecords(const uint8_t* data, size_t size) {
    auto& local = LocalDataMng::Instance();
    const std::string key = local.GetRealKey(LocalDataMng::SeniorMaiFirstInfo);
    // Plants the raw text under the stored key, so that GetData has to parse it as a saved record.
    Engine::Prefs::SetString(key, std::string(Text(data, size)));
    JsonViewInfo info = local.GetData<JsonViewInfo>(LocalDataMng::SeniorMaiFirstInfo);
    // Relies on the real key ending in the name, so that the suffix gives the key GetData uses
    // below.
    Engine::Prefs::SetString(key + "_player", std::string(Text(data, size)));
    local.GetData<JsonPlayerModel>(LocalDataMng::SeniorMaiFirstInfo + std::string("_player"));
    local.SaveData(LocalDataMng::SeniorMaiFirstInfo, info);
    // Whatever the arbitrary text was read as, it must survive a save and a load unchanged.
    if (local.GetData<JsonViewInfo>(LocalDataMng::SeniorMaiFirstInfo) != info) Finding("a saved record reads back differently");
    Engine::Prefs::DeleteAll();
}

}  // namespace Velmora::Fuzz
