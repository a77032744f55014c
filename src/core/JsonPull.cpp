// The pull reader on simdjson. A text is first parsed whole by simdjson's tree parser, whose every stage
// runs on the best instruction set of the machine, and the reader walks its tape (in the header). A
// text the tree parser refuses (not JSON, nested deeper than the tree takes, integers past 64 bits) is
// read again as a stream with the on-demand parser, which finds the offset of a fault and reads what the
// tree does not take; this file keeps that stream's cursor (the open arrays and objects, and the value
// read next).
#include <simdjson.h>

#include <algorithm>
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
namespace dom = simdjson::dom;

namespace {

thread_local PullMode tMode = PullMode::Tree;

// Texts nested deeper than this are read as a stream, which applies the shared depth limit; this is
// far below that limit, so the tree never meets it.
constexpr size_t kTreeDepth = static_cast<size_t>(Engine::kMaxJsonDepth) / 2;

// The tree parser's buffers take about 14 bytes per byte of text: texts up to this size share one per
// thread, bigger ones get a parser of their own, freed with the reader.
constexpr size_t kSharedTreeBytes = size_t{1} << 20;

struct SharedTree {
    dom::parser parser;
    bool busy = false;
};

SharedTree& Tree() {
    thread_local SharedTree shared;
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
    // The tree, when the tree parser took the text.
    bool treeShared = false;
    std::unique_ptr<dom::parser> ownTree;

    ~Impl() {
        if (shared) Shared().busy = false;
        if (treeShared) Tree().busy = false;
    }

    const dom::document* TryTree(std::string_view text);

    size_t Here() {
        if (!started) return failedAt;
        auto loc = doc.current_location();
        if (loc.error()) return source.size();
        return skipped + static_cast<size_t>(loc.value_unsafe() - text.data());
    }
};

void SetPullMode(PullMode mode) { tMode = mode; }

const dom::document* PullReader::Impl::TryTree(std::string_view text) {
    if (text.empty()) return nullptr;
    dom::parser* p;
    SharedTree& sharedTree = Tree();
    if (!sharedTree.busy && text.size() <= kSharedTreeBytes) {
        sharedTree.busy = true;
        treeShared = true;
        p = &sharedTree.parser;
    } else {
        ownTree = std::make_unique<dom::parser>();
        p = ownTree.get();
    }
    simdjson::error_code e = simdjson::SUCCESS;
    if (p->max_depth() != kTreeDepth || p->capacity() < text.size())
        e = p->allocate(std::max(text.size(), p->capacity()), kTreeDepth);
    if (!e) e = p->parse(text.data(), text.size(), true).error();
    if (!e) return &p->doc;
    // Read as a stream instead; the tree's buffers go now if they are the reader's own.
    ownTree.reset();
    if (treeShared) {
        treeShared = false;
        sharedTree.busy = false;
    }
    return nullptr;
}

PullReader::PullReader(std::string_view text) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.source = text;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        m.skipped = 3;
        text.remove_prefix(3);
    }
    if (tMode == PullMode::Tree) {
        if (const dom::document* doc = m.TryTree(text)) {
            tree_ = true;
            tape_ = doc->tape.get();
            strings_ = doc->string_buf.get();
            frames_.reserve(16);
            Decode(1);  // the root's value follows the root word
            return;
        }
    }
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
    if (impl_) impl_->failedAt = impl_->Here();
}

size_t PullReader::Offset() const { return failed_ ? impl_->failedAt : impl_->Here(); }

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

// The on-demand parser refuses an exponent too long for its counter (1e-4000000000) where the tree parser
// reads the underflow as 0: such a number is read here, as a signed 0 when its magnitude is far below the
// smallest double; anything else stays refused.
std::optional<double> UnderflowOfLongExponent(std::string_view t) {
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
    return std::nullopt;
}

template <class V>
simdjson::error_code GetDouble(V& v, double& out) {
    simdjson::error_code e = v.get_double().get(out);
    if (e == simdjson::NUMBER_ERROR)
        if (auto zero = UnderflowOfLongExponent(TrimRight(v.raw_json_token()))) {
            out = *zero;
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

// A tree value as the document reader makes it from the same text: integers that are not negative are
// unsigned, a later value of a key given twice replaces the earlier one in its place. The tree nests at
// most kTreeDepth deep, so this recursion is bounded.
class TapeToValue {
public:
    TapeToValue(const uint64_t* tape, const uint8_t* strings) : tape_(tape), strings_(strings) {}

    // The value at tape index i into out; the index past it.
    uint32_t Read(uint32_t i, Value& out) const {
        const uint64_t w = tape_[i];
        switch (static_cast<char>(w >> 56)) {
            case '[': {
                out = Value::array();
                const uint32_t end = static_cast<uint32_t>(w) - 1;
                for (uint32_t j = i + 1; j < end;) {
                    out.push_back(Value());
                    j = Read(j, out.back());
                }
                return end + 1;
            }
            case '{': {
                out = Value::object();
                const uint32_t end = static_cast<uint32_t>(w) - 1;
                for (uint32_t j = i + 1; j < end;) j = Read(j + 1, out[std::string(String(j))]);
                return end + 1;
            }
            case '"': out = std::string(String(i)); return i + 1;
            case 'l': {
                const auto x = static_cast<int64_t>(tape_[i + 1]);
                if (x >= 0) out = static_cast<uint64_t>(x);
                else out = x;
                return i + 2;
            }
            case 'u': out = tape_[i + 1]; return i + 2;
            case 'd': {
                double d;
                std::memcpy(&d, &tape_[i + 1], sizeof d);
                out = d;
                return i + 2;
            }
            case 't': out = true; return i + 1;
            case 'f': out = false; return i + 1;
            default: out = nullptr; return i + 1;
        }
    }

private:
    std::string_view String(uint32_t i) const {
        const uint8_t* p = strings_ + (tape_[i] & ((uint64_t{1} << 56) - 1));
        uint32_t n;
        std::memcpy(&n, p, sizeof n);
        return {reinterpret_cast<const char*>(p + sizeof n), n};
    }
    const uint64_t* tape_;
    const uint8_t* strings_;
};

}  // namespace

bool PullReader::TreeMismatch() {
    if (failed_) return false;
    if (!have_) Fail("expected a value");
    else Fail(simdjson::error_message(simdjson::INCORRECT_TYPE));
    return false;
}

bool PullReader::TreeNotIn(bool object) {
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
    if (tree_) return TreeMismatch();
    VELMORA_PULL_VALUE({
        bool isNull = false;
        e = v.is_null().get(isNull);
        if (!e && !isNull) e = simdjson::N_ATOM_ERROR;
    })
}

bool PullReader::SlowReadBool(bool& out) {
    if (tree_) return TreeMismatch();
    VELMORA_PULL_VALUE({ e = v.get_bool().get(out); })
}

bool PullReader::SlowReadNumber(bool& isInt, int64_t& asInt, double& asDouble) {
    if (tree_) return TreeMismatch();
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
    if (tree_) return TreeMismatch();
    VELMORA_PULL_VALUE({
        std::string_view s;
        e = v.get_string().get(s);
        if (!e) out.assign(s.data(), s.size());
    })
}

bool PullReader::SlowSkipValue() {
    if (tree_) return TreeMismatch();
    VELMORA_PULL_VALUE({ e = SkipOne(v, static_cast<int>(m.stack.size())); })
}

bool PullReader::ValueText(std::string_view& out) {
    VELMORA_PULL_VALUE({ e = TextOf(v, out); })
}

ReadStatus PullReader::ReadJson(Value& out) {
    if (tree_) {
        if (failed_ || !have_) {
            TreeMismatch();
            return ReadStatus::Bad;
        }
        have_ = false;
        TapeToValue(tape_, strings_).Read(cur_, out);
        return ReadStatus::Ok;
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
