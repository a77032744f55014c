// The pull reader on simdjson. Most texts are indexed by simdjson's first stage (which finds where every
// token starts, checks UTF-8 and that strings are closed and hold no raw control bytes, on the best
// instruction set of the machine). The reader then walks the tokens (inline, in the header), checking
// the grammar and every number, literal and escape as it reads or skips them, and reading each value
// from the text. A reading that meets what it does not take (not JSON, nesting deeper than 64, a number
// whose reading needs more than the short forms below) stops as refused, and the text is read again as a
// stream with the on-demand parser, which finds the offset of a fault and reads every JSON text; this
// file keeps that stream's cursor too.
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/JsonRecord.h"
#include "engine/InputLimits.h"

namespace Velmora::Json {

namespace od = simdjson::ondemand;

namespace {

thread_local PullMode tMode = PullMode::Indexed;

// The first stage's buffers take about 5 bytes per byte of text: texts up to this size share one set
// per thread, bigger ones get their own, freed with the reader.
constexpr size_t kSharedIndexBytes = size_t{1} << 20;

// The index and a padded copy of the text (the first stage reads whole blocks past the end).
struct IndexBuffers {
    std::unique_ptr<simdjson::internal::dom_parser_implementation> stage;
    std::unique_ptr<char[]> text;
    size_t textCapacity = 0;
    bool busy = false;

    bool Fit(size_t size) {
        // Grown in steps, so a set of files of similar sizes allocates once.
        const size_t want = (size + 0xFFFF) & ~size_t{0xFFFF};
        if (!stage) {
            if (simdjson::get_active_implementation()->create_dom_parser_implementation(want, 64, stage)) {
                stage.reset();
                return false;
            }
        } else if (stage->capacity() < size && stage->allocate(want, 64)) {
            stage.reset();
            return false;
        }
        if (textCapacity < size) {
            text.reset(new (std::nothrow) char[want + simdjson::SIMDJSON_PADDING]);
            textCapacity = text ? want : 0;
            if (!text) return false;
        }
        return true;
    }
};

IndexBuffers& SharedIndex() {
    thread_local IndexBuffers shared;
    return shared;
}

// Texts up to this size share one parser per thread (its buffers are kept for the next file);
// bigger ones get a parser of their own, freed with the reader.
constexpr size_t kSharedParserBytes = size_t{8} << 20;

struct SharedParser {
    od::parser parser;
    bool busy = false;
};

SharedParser& Shared() {
    thread_local SharedParser shared;
    return shared;
}

// Offset of the first byte that breaks UTF-8 (the text's size when none does).
size_t FirstBadUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n;
        uint32_t min;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 2;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 3;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 4;
            min = 0x10000;
        } else {
            return i;
        }
        if (i + n > s.size()) return i;
        uint32_t cp = c & (0x7Fu >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += n;
    }
    return s.size();
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

enum class Scalar { Bad, Taken, Left };

// A number at p, whose token ends where the next one starts (or at whitespace before it). Taken: the
// reader reads it exactly as simdjson does (integers of at most 18 digits; decimals whose magnitude stays
// far inside the range of a double, read correctly rounded); Left: JSON the stream reads instead.
Scalar CheckNumber(const char* p, const char* next) {
    const char* q = p + (*p == '-');
    const char* digits = q;
    if (*q == '0') ++q;
    else if (*q >= '1' && *q <= '9')
        while (IsDigit(*q)) ++q;
    else
        return Scalar::Bad;
    size_t mantissa = static_cast<size_t>(q - digits);
    bool plain = true;
    if (*q == '.') {
        plain = false;
        const char* f = ++q;
        while (IsDigit(*q)) ++q;
        if (q == f) return Scalar::Bad;
        mantissa += static_cast<size_t>(q - f);
    }
    int exponent = 0;
    if (*q == 'e' || *q == 'E') {
        plain = false;
        ++q;
        if (*q == '+' || *q == '-') ++q;
        const char* e = q;
        while (IsDigit(*q)) {
            if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
            ++q;
        }
        if (q == e) return Scalar::Bad;
    }
    if (q != next && !IsSpace(*q)) return Scalar::Bad;
    if (plain) return mantissa <= 18 ? Scalar::Taken : Scalar::Left;
    return mantissa <= 100 && exponent <= 200 ? Scalar::Taken : Scalar::Left;
}

// true, false or null at p, ending where its token ends.
bool CheckLiteral(const char* p, const char* next) {
    size_t n;
    switch (*p) {
        case 't': n = std::memcmp(p, "true", 4) == 0 ? 4 : 0; break;
        case 'f': n = std::memcmp(p, "false", 5) == 0 ? 5 : 0; break;
        default: n = std::memcmp(p, "null", 4) == 0 ? 4 : 0; break;
    }
    return n != 0 && (p + n == next || IsSpace(p[n]));
}

}  // namespace

struct PullReader::Impl {
    struct Frame {
        bool object = false;
        bool first = true;
        od::array_iterator ai, ae;
        od::object_iterator oi, oe;
    };

    std::unique_ptr<od::parser> own;
    od::parser* parser = nullptr;
    bool shared = false;
    std::string_view source;  // the caller's text, for offsets
    size_t skipped = 0;       // byte-order mark
    simdjson::padded_string text;
    od::document doc;
    bool top = true;   // the next value is the document itself
    bool have = false; // a value (cur) waits to be read
    od::value cur;
    std::vector<Frame> stack;
    bool started = false;  // the parser took the text
    size_t failedAt = 0;
    // The index, when the text is walked indexed.
    IndexBuffers* index = nullptr;
    std::unique_ptr<IndexBuffers> ownIndex;
    std::string scratch;  // escapes read while skipping

    ~Impl() {
        if (shared) Shared().busy = false;
        if (index && !ownIndex) index->busy = false;
    }

    bool TryIndex(std::string_view text, PullReader& r);

    size_t Here() {
        if (!started) return failedAt;
        auto loc = doc.current_location();
        if (loc.error()) return source.size();
        return skipped + static_cast<size_t>(loc.value_unsafe() - text.data());
    }
};

void SetPullMode(PullMode mode) { tMode = mode; }

// Indexes the text; false (the reader untouched) when the stream must read it.
bool PullReader::Impl::TryIndex(std::string_view text, PullReader& r) {
    if (text.empty() || text.size() > 0xFFFFFFF0u) return false;
    IndexBuffers& sharedIndex = SharedIndex();
    if (!sharedIndex.busy && text.size() <= kSharedIndexBytes) {
        index = &sharedIndex;
    } else {
        ownIndex = std::make_unique<IndexBuffers>();
        index = ownIndex.get();
    }
    auto release = [&] {
        ownIndex.reset();
        index = nullptr;
        return false;
    };
    if (!index->Fit(text.size())) return release();
    char* copy = index->text.get();
    std::memcpy(copy, text.data(), text.size());
    std::memset(copy + text.size(), 0, simdjson::SIMDJSON_PADDING);
    auto* stage = index->stage.get();
    if (stage->stage1(reinterpret_cast<const uint8_t*>(copy), text.size(), simdjson::stage1_mode::regular))
        return release();
    const uint32_t n = stage->n_structural_indexes;
    const uint32_t* idx = stage->structural_indexes.get();
    // A root that is not an array or object is the stream's (the walk relies on tokens after each value).
    if (n == 0 || (copy[idx[0]] != '[' && copy[idx[0]] != '{')) return release();
    r.indexed_ = true;
    r.have_ = true;  // the root
    r.escapes_ = std::memchr(copy, '\\', text.size()) != nullptr;
    r.text_ = copy;
    r.idx_ = idx;
    r.pos_ = 0;
    r.tokens_ = n;
    index->busy = !ownIndex;
    return true;
}

PullReader::PullReader(std::string_view text) : PullReader(text, tMode) {}

PullReader::PullReader(std::string_view text, PullMode mode) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.source = text;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        m.skipped = 3;
        text.remove_prefix(3);
    }
    if (mode == PullMode::Indexed && m.TryIndex(text, *this)) return;
    SharedParser& shared = Shared();
    if (!shared.busy && text.size() <= kSharedParserBytes) {
        shared.busy = true;
        m.shared = true;
        m.parser = &shared.parser;
    } else {
        m.own = std::make_unique<od::parser>();
        m.parser = m.own.get();
    }
    m.text = simdjson::padded_string(text);
    auto result = m.parser->iterate(m.text);
    if (result.error()) {
        m.failedAt = result.error() == simdjson::UTF8_ERROR ? m.skipped + FirstBadUtf8(text) : m.skipped;
        Fail(simdjson::error_message(result.error()));
        return;
    }
    m.doc = std::move(result).value_unsafe();
    m.started = true;
}

PullReader::~PullReader() = default;

void PullReader::Fail(const char* what) {
    if (failed_) return;
    failed_ = true;
    error_ = what;
    if (impl_) impl_->failedAt = indexed_ ? impl_->skipped + idx_[pos_] : impl_->Here();
}

size_t PullReader::Offset() const {
    if (failed_) return impl_->failedAt;
    return indexed_ ? impl_->skipped + idx_[pos_] : impl_->Here();
}

bool PullReader::Refuse() {
    if (failed_) return false;
    refused_ = true;
    Fail("left to the stream reader");
    return false;
}

bool PullReader::Literal() {
    // Take() passed the value already.
    const char* p = text_ + idx_[pos_];
    const bool ok = CheckLiteral(p, text_ + idx_[pos_ + 1]);
    ++pos_;
    return ok || Refuse();
}

bool PullReader::OtherNumber(const char* start, bool& isInt, int64_t& asInt, double& asDouble) {
    // PlainNumber took the common numbers already.
    const char* next = text_ + idx_[pos_ + 1];
    if (CheckNumber(start, next) != Scalar::Taken) return Refuse();
    // A decimal (integers of other lengths are left to the stream): correctly rounded, as simdjson
    // reads it; the check took only magnitudes far inside the range of a double.
    const char* end = start;
    while (end < next && !IsSpace(*end)) ++end;
    double d = 0;
    if (std::from_chars(start, end, d).ec != std::errc()) return Refuse();
    ++pos_;
    isInt = false;
    asInt = 0;
    asDouble = d;
    return true;
}

bool PullReader::Unescape(std::string_view raw, std::string& out) {
    // simdjson reads the escapes as its parser does; the result is never longer than the text.
    std::string& buf = out;
    buf.resize(raw.size() + simdjson::SIMDJSON_PADDING);
    auto* dst = reinterpret_cast<uint8_t*>(buf.data());
    const uint8_t* end = impl_->index->stage->parse_string(reinterpret_cast<const uint8_t*>(raw.data()), dst);
    if (!end) {
        buf.clear();
        return false;
    }
    buf.resize(static_cast<size_t>(end - dst));
    return true;
}

// The escapes of the string at token i read (its text is not kept); true when it has none.
bool PullReader::EscapesRead(uint32_t i) {
    if (!escapes_) return true;
    const std::string_view raw = RawString(i);
    return !std::memchr(raw.data(), '\\', raw.size()) || Unescape(raw, impl_->scratch);
}

// Passes the value at pos_, checking it as JSON: a scalar alone, an array or object with all it holds.
bool PullReader::SkipChecked() {
    have_ = false;
    uint32_t i = pos_;
    const uint32_t base = depth_;
    uint32_t depth = 0;
    uint64_t open = 0;  // innermost lowest, as open_
    enum class Want { Value, FirstValue, FirstKey, Key, After } want = Want::Value;
    for (;;) {
        if (i >= tokens_) return Refuse();
        const char* p = text_ + idx_[i];
        const char c = *p;
        switch (want) {
            case Want::FirstValue:
                if (c == ']') {
                    open >>= 1;
                    --depth;
                    want = Want::After;
                    break;
                }
                [[fallthrough]];
            case Want::Value:
                switch (c) {
                    case '[':
                    case '{':
                        if (base + depth == 64) return Refuse();
                        open = (open << 1) | (c == '{' ? 1u : 0u);
                        ++depth;
                        want = c == '{' ? Want::FirstKey : Want::FirstValue;
                        break;
                    case '"':
                        if (!EscapesRead(i)) return Refuse();
                        want = Want::After;
                        break;
                    case 't':
                    case 'f':
                    case 'n':
                        if (!CheckLiteral(p, text_ + idx_[i + 1])) return Refuse();
                        want = Want::After;
                        break;
                    default:
                        if (CheckNumber(p, text_ + idx_[i + 1]) != Scalar::Taken) return Refuse();
                        want = Want::After;
                        break;
                }
                break;
            case Want::FirstKey:
                if (c == '}') {
                    open >>= 1;
                    --depth;
                    want = Want::After;
                    break;
                }
                [[fallthrough]];
            case Want::Key: {
                if (c != '"' || text_[idx_[i + 1]] != ':' || !EscapesRead(i)) return Refuse();
                ++i;  // the colon
                want = Want::Value;
                break;
            }
            case Want::After:
                if (c == ',') {
                    want = open & 1u ? Want::Key : Want::Value;
                } else if (c == (open & 1u ? '}' : ']')) {
                    open >>= 1;
                    --depth;
                } else {
                    return Refuse();
                }
                break;
        }
        ++i;
        if (depth == 0 && want == Want::After) break;
    }
    pos_ = i;
    return true;
}

bool PullReader::PassRest() {
    if (!indexed_ || failed_) return false;
    // Every token of a JSON text starts with its own first byte, so a bracket token is a bracket; the
    // walk refuses a container opened with 64 open, and so does this.
    static constexpr auto kStep = [] {
        std::array<int8_t, 256> step{};
        step['['] = step['{'] = 1;
        step[']'] = step['}'] = -1;
        return step;
    }();
    auto step = [this](uint32_t i) { return kStep[static_cast<unsigned char>(text_[idx_[i]])]; };
    int32_t depth = static_cast<int32_t>(depth_);
    uint32_t i = pos_;
    while (i < tokens_) {
        // Four tokens from at most 60 open cannot pass 64 open: they are taken together.
        if (depth <= 60 && tokens_ - i >= 4) {
            depth += step(i) + step(i + 1) + step(i + 2) + step(i + 3);
            i += 4;
            continue;
        }
        depth += step(i);
        if (depth > 64) {
            pos_ = i;
            return Refuse();
        }
        ++i;
    }
    pos_ = tokens_;
    depth_ = 0;
    open_ = 0;
    have_ = false;
    first_ = false;
    return true;
}

size_t PullReader::CountElements() const {
    // A hint: the array is checked when it is read, so this only counts up to where it plainly ends.
    if (Lead() == ']') return 0;
    size_t count = 1;
    uint32_t depth = 0;
    for (uint32_t i = pos_; i < tokens_; ++i) {
        const char c = text_[idx_[i]];
        if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) return count;
            --depth;
        } else if (c == ',' && depth == 0) {
            ++count;
        }
    }
    return 0;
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

namespace {

PullReader::Kind KindOf(od::json_type t) {
    switch (t) {
        case od::json_type::array: return PullReader::Kind::Array;
        case od::json_type::object: return PullReader::Kind::Object;
        case od::json_type::number: return PullReader::Kind::Number;
        case od::json_type::string: return PullReader::Kind::String;
        case od::json_type::boolean: return PullReader::Kind::Bool;
        case od::json_type::null: return PullReader::Kind::Null;
    }
    return PullReader::Kind::Error;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The on-demand parser refuses an exponent of many digits (1e-4000000000, 1e-000000000000000000001) that
// the document reader reads: such a number is read here, as a signed 0 when its magnitude is below the
// smallest double, and correctly rounded when it lies in the range of a double; an overflow stays refused.
std::optional<double> NumberOfLongExponent(std::string_view t) {
    auto digit = [&](size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    size_t i = 0;
    const bool negative = i < t.size() && t[i] == '-';
    if (negative) ++i;
    const size_t intStart = i;
    bool nonZero = false;
    int64_t intDigits = 0, fracZeros = 0;
    for (; digit(i); ++i) {
        nonZero = nonZero || t[i] != '0';
        if (nonZero) ++intDigits;
    }
    if (i == intStart) return std::nullopt;
    if (i < t.size() && t[i] == '.') {
        const size_t fracStart = ++i;
        for (; digit(i); ++i) {
            if (nonZero) continue;
            if (t[i] == '0') ++fracZeros;
            else nonZero = true;
        }
        if (i == fracStart) return std::nullopt;
    }
    if (i >= t.size() || (t[i] != 'e' && t[i] != 'E')) return std::nullopt;
    ++i;
    bool negativeExp = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativeExp = t[i++] == '-';
    const size_t expStart = i;
    int64_t exp = 0;
    for (; digit(i); ++i)
        if (exp < 1'000'000'000) exp = exp * 10 + (t[i] - '0');
    if (i == expStart || i != t.size()) return std::nullopt;
    const double zero = negative ? -0.0 : 0.0;
    if (!nonZero) return zero;
    // The power of ten of the first non-zero digit.
    const int64_t magnitude = (intDigits > 0 ? intDigits - 1 : -(fracZeros + 1)) + (negativeExp ? -exp : exp);
    if (magnitude < -400) return zero;
    if (magnitude > 400) return std::nullopt;
    double d = 0;
    const std::from_chars_result r = std::from_chars(t.data(), t.data() + t.size(), d);
    if (r.ptr != t.data() + t.size()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) return magnitude < 0 ? std::optional<double>(zero) : std::nullopt;
    if (r.ec != std::errc()) return std::nullopt;
    return d;
}

template <class V>
simdjson::error_code GetDouble(V& v, double& out) {
    simdjson::error_code e = v.get_double().get(out);
    if (e == simdjson::NUMBER_ERROR)
        if (auto read = NumberOfLongExponent(TrimRight(v.raw_json_token()))) {
            out = *read;
            e = simdjson::SUCCESS;
        }
    return e;
}

// Reads a scalar (a value or a whole document) to check it as JSON.
template <class V>
simdjson::error_code ValidateScalar(V& v, od::json_type t) {
    switch (t) {
        case od::json_type::null: {
            bool isNull = false;
            if (auto e = v.is_null().get(isNull)) return e;
            return isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
        }
        case od::json_type::boolean: return v.get_bool().error();
        case od::json_type::number: {
            double ignored = 0;
            return GetDouble(v, ignored);
        }
        case od::json_type::string: return v.get_string().error();
        default: return simdjson::INCORRECT_TYPE;
    }
}

// Reads one value whole, so that a skipped value is checked as JSON like a read one.
simdjson::error_code Validate(od::value& v, int depth) {
    od::json_type t;
    if (auto e = v.type().get(t)) return e;
    switch (t) {
        case od::json_type::null:
        case od::json_type::boolean:
        case od::json_type::number:
        case od::json_type::string: return ValidateScalar(v, t);
        case od::json_type::array: {
            if (depth >= Engine::kMaxJsonDepth) return simdjson::DEPTH_ERROR;
            od::array a;
            if (auto e = v.get_array().get(a)) return e;
            for (auto child : a) {
                od::value c;
                if (auto e = child.get(c)) return e;
                if (auto e = Validate(c, depth + 1)) return e;
            }
            return simdjson::SUCCESS;
        }
        case od::json_type::object: {
            if (depth >= Engine::kMaxJsonDepth) return simdjson::DEPTH_ERROR;
            od::object o;
            if (auto e = v.get_object().get(o)) return e;
            for (auto field : o) {
                od::field f;
                if (auto e = std::move(field).get(f)) return e;
                if (auto e = f.unescaped_key().error()) return e;
                if (auto e = Validate(f.value(), depth + 1)) return e;
            }
            return simdjson::SUCCESS;
        }
    }
    return simdjson::INCORRECT_TYPE;
}

// Skips one value (a value, or a whole document that is not an array of rows), checking it as JSON.
template <class V>
simdjson::error_code SkipOne(V& v, int depth) {
    if constexpr (std::is_same_v<V, od::document>) {
        od::json_type t;
        if (auto e = v.type().get(t)) return e;
        if (t != od::json_type::array && t != od::json_type::object) return ValidateScalar(v, t);
        od::value whole;
        if (auto e = v.get_value().get(whole)) return e;
        return Validate(whole, 0);
    } else {
        return Validate(v, depth);
    }
}

// The text of one value, consumed.
template <class V>
simdjson::error_code TextOf(V& v, std::string_view& out) {
    if constexpr (std::is_same_v<V, od::document>) {
        return v.raw_json().get(out);
    } else {
        od::json_type t;
        if (auto e = v.type().get(t)) return e;
        if (t == od::json_type::array) {
            od::array a;
            if (auto e = v.get_array().get(a)) return e;
            return a.raw_json().get(out);
        }
        if (t == od::json_type::object) {
            od::object o;
            if (auto e = v.get_object().get(o)) return e;
            return o.raw_json().get(out);
        }
        out = TrimRight(v.raw_json_token());
        return ValidateScalar(v, t);
    }
}

}  // namespace

bool PullReader::Mismatch() {
    if (failed_) return false;
    if (!have_) Fail("expected a value");
    else Fail(simdjson::error_message(simdjson::INCORRECT_TYPE));
    return false;
}

bool PullReader::NotIn(bool object) {
    if (failed_) return false;
    Fail(object ? "not in an object" : "not in an array");
    return false;
}

bool PullReader::TooDeep() {
    static const std::string text = "JSON nested deeper than " + std::to_string(Engine::kMaxJsonDepth) + " levels";
    Fail(text.c_str());
    return false;
}

PullReader::Kind PullReader::StreamPeek() {
    if (failed_) return Kind::Error;
    Impl& m = *impl_;
    od::json_type t;
    simdjson::error_code e;
    if (m.top) e = m.doc.type().get(t);
    else if (m.have) e = m.cur.type().get(t);
    else return Kind::Error;
    if (e) {
        Fail(simdjson::error_message(e));
        return Kind::Error;
    }
    return KindOf(t);
}

// The value to read next (the document itself at the top), or null after a failure.
#define VELMORA_PULL_VALUE(...)                   \
    if (failed_) return false;                     \
    Impl& m = *impl_;                              \
    simdjson::error_code e = simdjson::SUCCESS;    \
    if (m.top) {                                   \
        auto& v = m.doc;                           \
        m.top = false;                             \
        __VA_ARGS__                                \
    } else if (m.have) {                           \
        auto& v = m.cur;                           \
        m.have = false;                            \
        __VA_ARGS__                                \
    } else {                                       \
        Fail("expected a value");                  \
        return false;                              \
    }                                              \
    if (e == simdjson::DEPTH_ERROR) return TooDeep(); \
    if (e) {                                       \
        Fail(simdjson::error_message(e));          \
        return false;                              \
    }                                              \
    return true;

bool PullReader::SlowReadNull() {
    if (indexed_) return Mismatch();
    VELMORA_PULL_VALUE({
        bool isNull = false;
        e = v.is_null().get(isNull);
        if (!e && !isNull) e = simdjson::N_ATOM_ERROR;
    })
}

bool PullReader::SlowReadBool(bool& out) {
    if (indexed_) return Mismatch();
    VELMORA_PULL_VALUE({ e = v.get_bool().get(out); })
}

bool PullReader::SlowReadNumber(bool& isInt, int64_t& asInt, double& asDouble) {
    if (indexed_) return Mismatch();
    VELMORA_PULL_VALUE({
        od::number_type nt{};
        e = v.get_number_type().get(nt);
        if (e == simdjson::NUMBER_ERROR) {
            isInt = false;
            e = GetDouble(v, asDouble);
        } else if (!e && nt == od::number_type::signed_integer) {
            isInt = true;
            e = v.get_int64().get(asInt);
        } else if (!e) {
            isInt = false;
            const std::string_view token = TrimRight(v.raw_json_token());
            e = GetDouble(v, asDouble);
            // The on-demand parser of this simdjson misreads numbers with more digits than its fast path
            // takes (0.1444444444444444444444 read as 5.6e-4): those are read again, correctly rounded.
            if (!e && token.size() > 19) {
                double exact = 0;
                auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), exact);
                if (ec == std::errc() && p == token.data() + token.size()) asDouble = exact;
            }
        }
    })
}

bool PullReader::SlowReadString(std::string& out) {
    if (indexed_) return Mismatch();
    VELMORA_PULL_VALUE({
        std::string_view s;
        e = v.get_string().get(s);
        if (!e) out.assign(s.data(), s.size());
    })
}

bool PullReader::SlowSkipValue() {
    if (indexed_) return Mismatch();
    VELMORA_PULL_VALUE({ e = SkipOne(v, static_cast<int>(m.stack.size())); })
}

bool PullReader::ValueText(std::string_view& out) {
    VELMORA_PULL_VALUE({ e = TextOf(v, out); })
}

ReadStatus PullReader::ReadJson(Value& out) {
    if (indexed_) {
        if (failed_ || !have_) {
            Mismatch();
            return ReadStatus::Bad;
        }
        // The value's own text, as the stream hands it to the document reader.
        const uint32_t first = pos_;
        if (!SkipChecked()) return ReadStatus::Bad;
        const char* begin = text_ + idx_[first];
        const char* end;
        if (*begin == '[' || *begin == '{') {
            end = text_ + idx_[pos_ - 1] + 1;  // the closing bracket
        } else if (*begin == '"') {
            end = begin + RawString(first).size() + 2;
        } else {
            end = text_ + idx_[pos_];
            while (end > begin && IsSpace(end[-1])) --end;
        }
        out = Value::parse(begin, end, nullptr, false);
        return out.is_discarded() ? ReadStatus::Bad : ReadStatus::Ok;
    }
    std::string_view text;
    if (!ValueText(text)) return ReadStatus::Bad;
    if (!Engine::JsonDepthWithin(text)) return ReadStatus::Bad;
    out = Value::parse(text.begin(), text.end(), nullptr, false);
    return out.is_discarded() ? ReadStatus::Bad : ReadStatus::Ok;
}

bool PullReader::StreamBeginObject() {
    if (impl_->stack.size() >= static_cast<size_t>(Engine::kMaxJsonDepth)) return TooDeep();
    VELMORA_PULL_VALUE({
        {
            od::object o;
            e = v.get_object().get(o);
            Impl::Frame f;
            f.object = true;
            if (!e) e = o.begin().get(f.oi);
            if (!e) e = o.end().get(f.oe);
            if (!e) m.stack.push_back(std::move(f));
        }
    })
}

bool PullReader::StreamBeginArray() {
    if (impl_->stack.size() >= static_cast<size_t>(Engine::kMaxJsonDepth)) return TooDeep();
    VELMORA_PULL_VALUE({
        {
            od::array a;
            e = v.get_array().get(a);
            Impl::Frame f;
            if (!e) e = a.begin().get(f.ai);
            if (!e) e = a.end().get(f.ae);
            if (!e) m.stack.push_back(std::move(f));
        }
    })
}

#undef VELMORA_PULL_VALUE

bool PullReader::StreamNextKey(std::string_view& key, std::string&) {
    if (failed_) return false;
    Impl& m = *impl_;
    if (m.stack.empty() || !m.stack.back().object) {
        Fail("not in an object");
        return false;
    }
    Impl::Frame& f = m.stack.back();
    m.have = false;
    if (!f.first) ++f.oi;
    f.first = false;
    if (!(f.oi != f.oe)) {
        m.stack.pop_back();
        return false;
    }
    od::field field;
    simdjson::error_code e = (*f.oi).get(field);
    if (!e) {
        // Most keys have no escapes: a view into the text then, no copy.
        const char* raw = field.key().raw();
        const char* q = raw;
        while (*q != '"' && *q != '\\') ++q;  // the parser found the closing quote already
        if (*q == '"') key = std::string_view(raw, static_cast<size_t>(q - raw));
        else e = field.unescaped_key().get(key);
    }
    if (e) {
        Fail(simdjson::error_message(e));
        return false;
    }
    m.cur = field.value();
    m.have = true;
    return true;
}

bool PullReader::StreamNextElement() {
    if (failed_) return false;
    Impl& m = *impl_;
    if (m.stack.empty() || m.stack.back().object) {
        Fail("not in an array");
        return false;
    }
    Impl::Frame& f = m.stack.back();
    m.have = false;
    if (!f.first) ++f.ai;
    f.first = false;
    if (!(f.ai != f.ae)) {
        m.stack.pop_back();
        return false;
    }
    simdjson::error_code e = (*f.ai).get(m.cur);
    if (e) {
        Fail(simdjson::error_message(e));
        return false;
    }
    m.have = true;
    return true;
}

bool PullReader::StreamAtEnd() {
    if (failed_) return false;
    Impl& m = *impl_;
    if (!m.stack.empty() || m.top) return false;
    // Past the last value the document has no location left; anything else is text after it.
    return m.doc.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

}  // namespace Velmora::Json
