#include "core/JsonRecord.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Utf8.h"
#include "engine/Log.h"

namespace Velmora::Json {

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

Value FloatValue(float f) {
    if (!std::isfinite(f)) return Value(nullptr);
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return Value(static_cast<double>(f));
    // The shortest text that reads back as f, widened to the double it names.
    return Value(std::strtod(std::string(buf, p).c_str(), nullptr));
}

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

void ReportColumn(std::string_view record, std::string_view column, ReadStatus status, std::string_view what,
                  std::atomic<bool>& once) {
    if (once.exchange(true)) return;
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
    Engine::Log::Error(std::string(record) + ": expected a JSON object, got " + std::string(type));
}

void ReportElement(std::string_view what, size_t index, std::string_view type) {
    Engine::Log::Error(std::string(what) + ": row " + std::to_string(index) + " is a JSON " + std::string(type) +
                       ", not an object; skipped");
}

namespace Detail {

ReadStatus ReadInt64(const Value& v, int64_t lo, int64_t hi, int64_t& out) {
    switch (v.type()) {
        case Value::value_t::null: return ReadStatus::Absent;
        case Value::value_t::number_integer: {
            int64_t x = v.get<int64_t>();
            if (x < lo) { out = lo; return ReadStatus::Lossy; }
            if (x > hi) { out = hi; return ReadStatus::Lossy; }
            out = x;
            return ReadStatus::Ok;
        }
        case Value::value_t::number_unsigned: {
            uint64_t x = v.get<uint64_t>();
            if (x > static_cast<uint64_t>(hi)) { out = hi; return ReadStatus::Lossy; }
            out = static_cast<int64_t>(x);
            return ReadStatus::Ok;
        }
        case Value::value_t::number_float: {
            double d = v.get<double>();
            if (std::isnan(d)) return ReadStatus::Bad;
            double t = std::trunc(d);
            if (t < static_cast<double>(lo)) out = lo;
            else if (t >= static_cast<double>(hi)) out = hi;
            else out = static_cast<int64_t>(t);
            return t == d && t >= static_cast<double>(lo) && t <= static_cast<double>(hi) ? ReadStatus::Ok
                                                                                          : ReadStatus::Lossy;
        }
        default: return ReadStatus::Bad;
    }
}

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
        out = Value::array();
        return false;
    }
    return true;
}

}  // namespace Velmora::Json

// ---- pull reader ------------------------------------------------------------------------------------

namespace Velmora::Json {

void PullReader::Fail(const char* what) {
    if (!failed_) {
        failed_ = true;
        error_ = what;
    }
}

const char* PullReader::KindName(Kind k) {
    switch (k) {
        case Kind::Null: return "null";
        case Kind::Bool: return "boolean";
        case Kind::Number: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
        default: return "end of text";
    }
}

PullReader::Kind PullReader::Peek() {
    if (failed_) return Kind::Error;
    SkipWs();
    if (p_ >= end_) return Kind::Error;
    switch (*p_) {
        case 'n': return Kind::Null;
        case 't':
        case 'f': return Kind::Bool;
        case '"': return Kind::String;
        case '[': return Kind::Array;
        case '{': return Kind::Object;
        default:
            if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return Kind::Number;
            return Kind::Error;
    }
}

namespace {
bool Literal(const char*& p, const char* end, std::string_view word) {
    if (static_cast<size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word) return false;
    p += word.size();
    return true;
}
}  // namespace

bool PullReader::ReadNull() {
    SkipWs();
    if (!Literal(p_, end_, "null")) {
        Fail("bad literal");
        return false;
    }
    return true;
}

bool PullReader::ReadBool(bool& out) {
    SkipWs();
    if (Literal(p_, end_, "true")) out = true;
    else if (Literal(p_, end_, "false")) out = false;
    else {
        Fail("bad literal");
        return false;
    }
    return true;
}

bool PullReader::ReadNumber(bool& isInt, int64_t& asInt, double& asDouble) {
    SkipWs();
    const char* start = p_;
    bool frac = false;
    if (p_ < end_ && *p_ == '-') ++p_;
    const char* digits = p_;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    if (p_ == digits) {
        Fail("bad number");
        return false;
    }
    if (p_ < end_ && *p_ == '.') {
        frac = true;
        ++p_;
        const char* f = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        if (p_ == f) {
            Fail("bad number");
            return false;
        }
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        frac = true;
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        const char* e = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        if (p_ == e) {
            Fail("bad number");
            return false;
        }
    }
    if (!frac) {
        auto [q, ec] = std::from_chars(start, p_, asInt);
        if (ec == std::errc() && q == p_) {
            isInt = true;
            return true;
        }
    }
    isInt = false;
    auto [q, ec] = std::from_chars(start, p_, asDouble);
    if (ec == std::errc::result_out_of_range) {
        asDouble = *start == '-' ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (ec != std::errc() || q != p_) {
        Fail("bad number");
        return false;
    }
    return true;
}

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool PullReader::ReadStringRaw(std::string_view& out, std::string& scratch) {
    SkipWs();
    if (p_ >= end_ || *p_ != '"') {
        Fail("expected a string");
        return false;
    }
    ++p_;
    const char* start = p_;
    while (p_ < end_ && *p_ != '"' && *p_ != '\\') {
        if (static_cast<unsigned char>(*p_) < 0x20) {
            Fail("control character in string");
            return false;
        }
        ++p_;
    }
    if (p_ < end_ && *p_ == '"') {  // no escapes: a view into the text
        out = std::string_view(start, static_cast<size_t>(p_ - start));
        ++p_;
        return true;
    }
    scratch.assign(start, p_);
    while (p_ < end_) {
        char c = *p_++;
        if (c == '"') {
            out = scratch;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20) break;
        if (c != '\\') {
            scratch += c;
            continue;
        }
        if (p_ >= end_) break;
        char e = *p_++;
        switch (e) {
            case '"': scratch += '"'; break;
            case '\\': scratch += '\\'; break;
            case '/': scratch += '/'; break;
            case 'b': scratch += '\b'; break;
            case 'f': scratch += '\f'; break;
            case 'n': scratch += '\n'; break;
            case 'r': scratch += '\r'; break;
            case 't': scratch += '\t'; break;
            case 'u': {
                auto hex4 = [&](uint32_t& v) {
                    if (end_ - p_ < 4) return false;
                    v = 0;
                    for (int i = 0; i < 4; ++i) {
                        int h = Hex(p_[i]);
                        if (h < 0) return false;
                        v = v * 16 + static_cast<uint32_t>(h);
                    }
                    p_ += 4;
                    return true;
                };
                uint32_t cp = 0;
                if (!hex4(cp)) {
                    Fail("bad escape");
                    return false;
                }
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t lo = 0;
                    if (end_ - p_ >= 2 && p_[0] == '\\' && p_[1] == 'u') {
                        p_ += 2;
                        if (!hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) {
                            Fail("bad surrogate pair");
                            return false;
                        }
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else {
                        Fail("bad surrogate pair");
                        return false;
                    }
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    Fail("bad surrogate pair");
                    return false;
                }
                Utf8::Append(scratch, cp);  // never a surrogate here: pairs are joined above
                break;
            }
            default: Fail("bad escape"); return false;
        }
    }
    Fail("unterminated string");
    return false;
}

bool PullReader::ReadString(std::string& out) {
    std::string_view v;
    std::string scratch;
    if (!ReadStringRaw(v, scratch)) return false;
    if (v.data() == scratch.data()) out = std::move(scratch);
    else out.assign(v.data(), v.size());
    return true;
}

bool PullReader::BeginObject() {
    SkipWs();
    if (p_ >= end_ || *p_ != '{') {
        Fail("expected an object");
        return false;
    }
    ++p_;
    first_.push_back(true);
    return true;
}

bool PullReader::NextKey(std::string_view& key, std::string& scratch) {
    if (failed_) return false;
    SkipWs();
    if (first_.empty()) {
        Fail("not in an object");
        return false;
    }
    if (p_ < end_ && *p_ == '}') {
        ++p_;
        first_.pop_back();
        return false;
    }
    if (!first_.back()) {
        if (p_ >= end_ || *p_ != ',') {
            Fail("expected ',' or '}'");
            return false;
        }
        ++p_;
        SkipWs();
    }
    first_.back() = false;
    if (!ReadStringRaw(key, scratch)) return false;
    SkipWs();
    if (p_ >= end_ || *p_ != ':') {
        Fail("expected ':'");
        return false;
    }
    ++p_;
    return true;
}

bool PullReader::BeginArray() {
    SkipWs();
    if (p_ >= end_ || *p_ != '[') {
        Fail("expected an array");
        return false;
    }
    ++p_;
    first_.push_back(true);
    return true;
}

bool PullReader::NextElement() {
    if (failed_) return false;
    SkipWs();
    if (first_.empty()) {
        Fail("not in an array");
        return false;
    }
    if (p_ < end_ && *p_ == ']') {
        ++p_;
        first_.pop_back();
        return false;
    }
    if (!first_.back()) {
        if (p_ >= end_ || *p_ != ',') {
            Fail("expected ',' or ']'");
            return false;
        }
        ++p_;
    }
    first_.back() = false;
    return true;
}

bool PullReader::SkipValue() {
    switch (Peek()) {
        case Kind::Null: return ReadNull();
        case Kind::Bool: {
            bool b;
            return ReadBool(b);
        }
        case Kind::Number: {
            bool i;
            int64_t n;
            double d;
            return ReadNumber(i, n, d);
        }
        case Kind::String: {
            std::string_view v;
            std::string scratch;
            return ReadStringRaw(v, scratch);
        }
        case Kind::Array: {
            BeginArray();
            while (NextElement())
                if (!SkipValue()) return false;
            return !failed_;
        }
        case Kind::Object: {
            BeginObject();
            std::string_view k;
            std::string scratch;
            while (NextKey(k, scratch))
                if (!SkipValue()) return false;
            return !failed_;
        }
        default: Fail("expected a value"); return false;
    }
}

bool PullReader::ValueText(std::string_view& out) {
    SkipWs();
    const char* start = p_;
    if (!SkipValue()) return false;
    out = std::string_view(start, static_cast<size_t>(p_ - start));
    return true;
}

bool PullReader::AtEnd() {
    SkipWs();
    return !failed_ && p_ == end_;
}

ReadStatus PullMismatch(PullReader& in, PullReader::Kind k) {
    if (k == PullReader::Kind::Null) {
        in.ReadNull();
        return ReadStatus::Absent;
    }
    in.SkipValue();
    return ReadStatus::Bad;
}

void ReportArrayText(std::string_view what, const PullReader& in, std::string_view text, bool notArray,
                     PullReader::Kind kind) {
    if (notArray && !in.Failed() && kind != PullReader::Kind::Error) {
        Engine::Log::Error(std::string(what) + ": expected a JSON array of rows, got " + PullReader::KindName(kind));
        return;
    }
    std::string why = in.Failed() ? in.ErrorText() : std::string("text after the array");
    Engine::Log::Error(std::string(what) + ": text is not valid JSON (" + why + " at " +
                       std::to_string(in.Offset(text)) + ")");
}

ReadStatus Codec<bool>::Pull(PullReader& in, bool& out) {
    PullReader::Kind k = in.Peek();
    if (k == PullReader::Kind::Bool) return in.ReadBool(out) ? ReadStatus::Ok : ReadStatus::Bad;
    if (k == PullReader::Kind::Number) {
        bool isInt;
        int64_t i;
        double d;
        if (!in.ReadNumber(isInt, i, d)) return ReadStatus::Bad;
        if (!isInt) return ReadStatus::Bad;
        out = i != 0;
        return ReadStatus::Lossy;
    }
    return PullMismatch(in, k);
}

namespace {
ReadStatus PullDouble(PullReader& in, double& out) {
    PullReader::Kind k = in.Peek();
    if (k != PullReader::Kind::Number) return PullMismatch(in, k);
    bool isInt;
    int64_t i;
    double d;
    if (!in.ReadNumber(isInt, i, d)) return ReadStatus::Bad;
    out = isInt ? static_cast<double>(i) : d;
    return ReadStatus::Ok;
}
}  // namespace

ReadStatus Codec<float>::Pull(PullReader& in, float& out) {
    double d = 0;
    ReadStatus s = PullDouble(in, d);
    if (s == ReadStatus::Ok) out = static_cast<float>(d);
    return s;
}

ReadStatus Codec<double>::Pull(PullReader& in, double& out) {
    return PullDouble(in, out);
}

ReadStatus Codec<std::string>::Pull(PullReader& in, std::string& out) {
    PullReader::Kind k = in.Peek();
    if (k != PullReader::Kind::String) return PullMismatch(in, k);
    return in.ReadString(out) ? ReadStatus::Ok : ReadStatus::Bad;
}

ReadStatus Codec<Value>::Pull(PullReader& in, Value& out) {
    std::string_view text;
    if (!in.ValueText(text)) return ReadStatus::Bad;
    out = Value::parse(text.begin(), text.end(), nullptr, false);
    return out.is_discarded() ? ReadStatus::Bad : ReadStatus::Ok;
}

}  // namespace Velmora::Json
