/*
 * Turns C++ column values into JSON text or document values and back, and logs what did not fit.
 * Text is either parsed into a document whose values the Read functions convert, or walked by a
 * PullReader that the Pull functions draw from. Both paths answer with a ReadStatus, which the
 * field table passes to the report functions when it is Lossy or Bad. The Emit functions append to
 * the caller's string and must give the same bytes as dumping the document value. The text caches
 * and the quiet flag are kept per thread, so they need no locks.
 */
#include "core/JsonRecord.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/InputLimits.h"
#include "engine/Log.h"

namespace Velmora::Json {

// Must fold exactly as FieldTable::AsciiLower does: the column index is built with this function,
// while keys of up to 64 bytes are looked up with that one. Bytes outside A to Z stay as they are.
std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Going through text avoids the digits a plain widening would show: 0.1f becomes "0.1" and then
// the double 0.1, where a cast would give 0.10000000149011612. NaN and infinities become null, as
// JSON has no number for them.
Value FloatValue(float f) {
    if (!std::isfinite(f)) return Value(nullptr);
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return Value(static_cast<double>(f));
    // The shortest text that reads back as f, widened to the double it names.
    return Value(std::strtod(std::string(buf, p).c_str(), nullptr));
}

namespace Detail {

void EmitDouble(double d, std::string& out) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // The document writer's own shortest form, so the text is the same.
    char buf[64];
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, static_cast<size_t>(end - buf));
}

namespace {
// The last float written and its text: a record's few float columns are written again with every text of
// it, mostly unchanged, and each takes a shortest-text search and a reading back. Told apart by its bits.
struct FloatText {
    // Bits of 0 are also the pattern of 0.0f, so without this flag a first 0.0f would match the
    // unused entry and append nothing.
    bool set = false;
    uint32_t bits = 0;
    std::string text;
};
// The last text the document writer quoted for the writer, and its input.
struct QuotedText {
    bool set = false;
    std::string input;
    std::string text;
};
}  // namespace

void EmitFloat(float f, std::string& out) {
    if (!std::isfinite(f)) {
        out += "null";
        return;
    }
    thread_local FloatText last;
    uint32_t bits = 0;
    // Comparing bits keeps 0.0f and -0.0f apart; they are equal as floats but are written "0.0"
    // and "-0.0".
    std::memcpy(&bits, &f, sizeof bits);
    if (last.set && last.bits == bits) {
        out += last.text;
        return;
    }
    // The caller's string may already hold text, so the cache takes only what is appended from
    // here on.
    const size_t start = out.size();
    char buf[32];
    // One byte is held back for the terminator that strtod needs, since to_chars writes none.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) {
        EmitDouble(static_cast<double>(f), out);
    } else {
        *p = '\0';
        // The short text is not appended directly: 1.0f gives "1" here, but the document writer's
        // form is "1.0".
        EmitDouble(std::strtod(buf, nullptr), out);
    }
    last.text.assign(out, start, std::string::npos);
    last.bits = bits;
    last.set = true;
}

void EmitString(std::string_view s, std::string& out) {
    for (unsigned char c : s) {
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
            // Escapes and UTF-8 checks as the document writer does them (it throws on bad UTF-8). A name
            // beyond ASCII is written with every text of its record: the last one is kept.
            thread_local QuotedText last;
            if (last.set && last.input == s) {
                out += last.text;
                return;
            }
            // Dumped before anything is changed, so a throw on bad UTF-8 leaves both the output
            // and the cached pair as they were.
            std::string text = Value(std::string(s)).dump();
            out += text;
            last.input.assign(s.data(), s.size());
            last.text = std::move(text);
            last.set = true;
            return;
        }
    }
    out += '"';
    out.append(s.data(), s.size());
    out += '"';
}

void EmitDump(const Value& v, std::string& out) { out += v.dump(); }

}  // namespace Detail

const char* TypeName(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::object: return "object";
        case Value::value_t::array: return "array";
        case Value::value_t::string: return "string";
        case Value::value_t::boolean: return "boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned: return "integer";
        case Value::value_t::number_float: return "number";
        default: return "value";
    }
}

namespace {
thread_local bool tQuiet = false;
}  // namespace

// The earlier state is saved rather than assumed false, so an inner guard that ends does not end
// the silence of an outer one.
QuietReports::QuietReports() : was_(tQuiet) { tQuiet = true; }
QuietReports::~QuietReports() { tQuiet = was_; }
bool QuietReports::Active() { return tQuiet; }

void ReportColumn(std::string_view record, std::string_view column, ReadStatus status, std::string_view what,
                  std::atomic<bool>& once) {
    // The quiet test comes first so that a silenced report does not set the flag. The exchange
    // lets one thread through even when several meet the same column at once. One flag serves both
    // statuses, so a column logs whichever comes first.
    if (tQuiet || once.exchange(true)) return;
    std::string line(record);
    if (!column.empty()) {
        line += '.';
        line += column;
    }
    if (status == ReadStatus::Lossy) {
        line += ": value (";
        line += what;
        line += ") does not fit the column exactly; converted";
        Engine::Log::Warning(line);
    } else {
        line += ": unexpected JSON ";
        line += what;
        line += "; default kept";
        Engine::Log::Error(line);
    }
}

void ReportNotObject(std::string_view record, std::string_view type) {
    if (tQuiet) return;
    Engine::Log::Error(std::string(record) + ": expected a JSON object, got " + std::string(type));
}

void ReportElement(std::string_view what, size_t index, std::string_view type) {
    if (tQuiet) return;
    Engine::Log::Error(std::string(what) + ": row " + std::to_string(index) + " is a JSON " + std::string(type) +
                       ", not an object; skipped");
}

namespace Detail {

// Into 0..255, 2.9 gives 2 and Lossy, 300.0 gives 255 and Lossy, and 255.0 gives 255 and Ok. An
// infinity clamps to the nearer end as Lossy; NaN has no nearest integer and leaves the output
// unset.
ReadStatus TruncDouble(double d, int64_t lo, int64_t hi, int64_t& out) {
    if (std::isnan(d)) return ReadStatus::Bad;
    double t = std::trunc(d);
    if (t < static_cast<double>(lo)) out = lo;
    else if (t >= static_cast<double>(hi)) out = hi;
    else out = static_cast<int64_t>(t);
    return t == d && t >= static_cast<double>(lo) && t <= static_cast<double>(hi) ? ReadStatus::Ok : ReadStatus::Lossy;
}

ReadStatus ReadInt64(const Value& v, int64_t lo, int64_t hi, int64_t& out) {
    switch (v.type()) {
        case Value::value_t::null: return ReadStatus::Absent;
        case Value::value_t::number_integer: return ClampInt64(v.get<int64_t>(), lo, hi, out);
        case Value::value_t::number_unsigned: {
            uint64_t x = v.get<uint64_t>();
            // Compared as unsigned, since a value above the int64 range could turn negative if
            // cast first. This needs a hi that is not negative, which IntRange gives.
            if (x > static_cast<uint64_t>(hi)) { out = hi; return ReadStatus::Lossy; }
            out = static_cast<int64_t>(x);
            return ReadStatus::Ok;
        }
        case Value::value_t::number_float: return TruncDouble(v.get<double>(), lo, hi, out);
        default: return ReadStatus::Bad;
    }
}

// An integer beyond 2^53 may be rounded to a neighbouring double and still counts as Ok.
ReadStatus ReadDouble(const Value& v, double& out) {
    switch (v.type()) {
        case Value::value_t::null: return ReadStatus::Absent;
        case Value::value_t::number_integer: out = static_cast<double>(v.get<int64_t>()); return ReadStatus::Ok;
        case Value::value_t::number_unsigned: out = static_cast<double>(v.get<uint64_t>()); return ReadStatus::Ok;
        case Value::value_t::number_float: out = v.get<double>(); return ReadStatus::Ok;
        default: return ReadStatus::Bad;
    }
}

}  // namespace Detail

bool ParseText(std::string_view text, Value& out, std::string_view what) {
    if (!Engine::CheckJsonDepth(text, what)) {
        out = Value();
        return false;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value, which
    // is replaced by null below before the caller sees it.
    out = Value::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded()) {
        Engine::Log::Error(std::string(what) + ": text is not valid JSON");
        out = Value();
        return false;
    }
    return true;
}

bool ParseArrayText(std::string_view text, Value& out, std::string_view what) {
    if (!ParseText(text, out, what)) return false;
    if (!out.is_array()) {
        Engine::Log::Error(std::string(what) + ": expected a JSON array of rows, got " + TypeName(out));
        // Assigned after the log line, which still needs the old value's type. A wrong type leaves
        // an empty array, while text that fails to parse leaves null.
        out = Value::array();
        return false;
    }
    return true;
}

}  // namespace Velmora::Json

// ---- pull reader ------------------------------------------------------------------------------------

namespace Velmora::Json {

// The value is consumed in either case; left unread, it would still be waiting when the caller
// goes on to the next key or element.
ReadStatus PullMismatch(PullReader& in, PullReader::Kind k) {
    if (k == PullReader::Kind::Null) {
        in.ReadNull();
        return ReadStatus::Absent;
    }
    in.SkipValue();
    return ReadStatus::Bad;
}

void ReportArrayText(std::string_view what, const PullReader& in, std::string_view, bool notArray,
                     PullReader::Kind kind) {
    // This message is for a readable value of another kind, such as an object at the top.
    // Otherwise the fault lies in the text, and a reader that has not failed means something
    // followed the array.
    if (notArray && !in.Failed() && kind != PullReader::Kind::Error) {
        Engine::Log::Error(std::string(what) + ": expected a JSON array of rows, got " + PullReader::KindName(kind));
        return;
    }
    std::string why = in.Failed() ? in.ErrorText() : std::string("text after the array");
    Engine::Log::Error(std::string(what) + ": text is not valid JSON (" + why + " at offset " +
                       std::to_string(in.Offset()) + ")");
}

ReadStatus Codec<bool>::Pull(PullReader& in, bool& out) {
    PullReader::Kind k = in.Peek();
    if (k == PullReader::Kind::Bool) return in.ReadBool(out) ? ReadStatus::Ok : ReadStatus::Bad;
    if (k == PullReader::Kind::Number) {
        bool isInt;
        int64_t i;
        double d;
        if (!in.ReadNumber(isInt, i, d)) return ReadStatus::Bad;
        // The number is already consumed here, so Bad is returned without PullMismatch, which
        // would skip a further value. Thus 1 reads as true with Lossy, but 1.5 is Bad.
        if (!isInt) return ReadStatus::Bad;
        out = i != 0;
        return ReadStatus::Lossy;
    }
    return PullMismatch(in, k);
}

ReadStatus Codec<float>::Pull(PullReader& in, float& out) {
    double d = 0;
    ReadStatus s = Detail::PullNumberAsDouble(in, in.Peek(), d);
    // Stored only on Ok, so null or a wrong type keeps the old value. A number such as 1e39
    // saturates at the largest float.
    if (s == ReadStatus::Ok) out = Detail::NarrowToFloat(d);
    return s;
}

ReadStatus Codec<double>::Pull(PullReader& in, double& out) {
    return Detail::PullNumberAsDouble(in, in.Peek(), out);
}

ReadStatus Codec<std::string>::Pull(PullReader& in, std::string& out) {
    return Detail::PullString(in, in.Peek(), out);
}

ReadStatus Codec<Value>::Pull(PullReader& in, Value& out) {
    return in.ReadJson(out);
}

}  // namespace Velmora::Json
