#pragma once
// JSON records driven by one field table per record type.
//
// Usage (in a .cpp file; this header pulls in nlohmann/json, keep it out of widely-included headers):
//
//   struct JsonStoryModel { int Id = 0; std::string Name; float Rate = 1.0f; std::vector<int> Items;
//                           static const Velmora::Json::FieldTable<JsonStoryModel>& Fields(); };
//   const Velmora::Json::FieldTable<JsonStoryModel>& JsonStoryModel::Fields() {
//       using namespace Velmora::Json;
//       static const auto table = MakeFields<JsonStoryModel>("JsonStoryModel",
//           Col("Id", &JsonStoryModel::Id), Col("Name", &JsonStoryModel::Name),
//           Col("Rate", &JsonStoryModel::Rate), Col("Items", &JsonStoryModel::Items));
//       return table;
//   }
//   JsonStoryModel m; Velmora::Json::ReadRecord(value, m);  Value v = Velmora::Json::WriteRecord(m);
//
// Reading: property names match columns ignoring ASCII case; absent keys and JSON null keep the defaults;
// unknown keys are ignored. A value of the wrong type keeps the column's default and logs one error per
// column per process; an int column given a fractional number truncates toward zero and warns once.
// Supported column types: bool, integers, float (32-bit), double, std::string, enums (as numbers),
// std::vector<T> (so 2-D arrays are vector<vector<T>>), nested records (any type with static Fields()),
// std::shared_ptr<record> (null = none), std::optional<T>, std::map/unordered_map/PlatformDict with int keys
// written as decimal text (or string keys; a PlatformDict keeps the object's key order), and Value itself
// (kept raw).
// Writing: columns in declaration order; floats are written with their shortest 32-bit text (0.1f -> 0.1).
//
// A base class's columns are listed with Col() on the base members (e.g. Col("id", &TplHero::id)).
//
// Big arrays of records (template files) go through ReadRecordArray(text, ...), which maps straight from
// the text without building a document.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/PlatformDict.h"

namespace Velmora::Json {

using Value = nlohmann::ordered_json;

// An empty object with room for `keys` keys: adding a key never copies the values already in (an object
// regrows by copying its pairs, whose keys are const).
inline Value ObjectWithRoom(std::size_t keys) {
    Value v = Value::object();
    v.get_ref<Value::object_t&>().reserve(keys);
    return v;
}

// The reader's per-value steps are a few instructions each; they must not stay calls.
#if defined(__GNUC__)
#define VELMORA_HOT inline __attribute__((always_inline))
#define VELMORA_HOT_LAMBDA __attribute__((always_inline))
#else
#define VELMORA_HOT inline
#define VELMORA_HOT_LAMBDA
#endif

enum class ReadStatus {
    Ok,      // value taken
    Absent,  // null: keep the default, no log
    Lossy,   // value taken with a loss (fraction dropped, out of range clamped): warn once
    Bad      // wrong type: keep the default, log once
};

// How the PullReaders made on this thread read: Indexed (the default) walks simdjson's index of the
// text, and a reading it refuses is done again as a Stream; Stream reads every text as a stream. Both
// map a text alike; tests compare them.
enum class PullMode { Indexed, Stream };
void SetPullMode(PullMode mode);

// A forward-only reader over JSON text, used to map big arrays of records without building a document.
// It runs on simdjson (kept out of this header): the text is checked as JSON whole, skipped values
// included, and it nests at most Engine::kMaxJsonDepth deep. Most texts are indexed first (simdjson
// finds where every token starts and checks UTF-8 and the strings) and this reader then walks the tokens
// inline, checking and reading each value from the text as it goes; the others are read as a stream
// (see the source). An indexed reading that meets what it does not take (a fault, or a number it leaves
// to the stream) stops as refused: the caller reads the text again as a stream, which reads every JSON
// text and finds where a fault is.
class PullReader {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object, Error };

    // A leading UTF-8 byte-order mark is skipped. The mode is this thread's (see SetPullMode) unless given.
    explicit PullReader(std::string_view text);
    PullReader(std::string_view text, PullMode mode);
    ~PullReader();
    PullReader(const PullReader&) = delete;
    PullReader& operator=(const PullReader&) = delete;

    bool Failed() const { return failed_; }
    // Failed because the indexed reading stopped: read the text again with PullMode::Stream.
    bool Refused() const { return refused_; }
    const std::string& ErrorText() const { return error_; }
    void Fail(const char* what);
    // Byte offset in the text where reading failed, or where it stands (for error texts).
    size_t Offset() const;

    // The kind of the next value (whitespace skipped); Error at the end of the text.
    VELMORA_HOT Kind Peek() {
        if (indexed_) return !failed_ && have_ ? LeadKind(Lead()) : Kind::Error;
        return StreamPeek();
    }
    static const char* KindName(Kind k);

    bool ReadNull() {
        if (!Take(Kind::Null)) return SlowReadNull();
        return Literal();
    }
    bool ReadBool(bool& out) {
        if (!Take(Kind::Bool)) return SlowReadBool(out);
        out = Lead() == 't';
        return Literal();
    }
    // A number: isInt with asInt when it has no fraction or exponent and fits 64 bits, else asDouble.
    VELMORA_HOT bool ReadNumber(bool& isInt, int64_t& asInt, double& asDouble) {
        if (!Take(Kind::Number)) return SlowReadNumber(isInt, asInt, asDouble);
        if (!PlainNumber(pos_, isInt, asInt, asDouble)) return OtherNumber(text_ + idx_[pos_], isInt, asInt, asDouble);
        ++pos_;
        return true;
    }
    VELMORA_HOT bool ReadString(std::string& out) {
        if (!Take(Kind::String)) return SlowReadString(out);
        const std::string_view raw = RawString(pos_++);
        if (escapes_ && std::memchr(raw.data(), '\\', raw.size())) return Unescape(raw, out) || Refuse();
        out.assign(raw.data(), raw.size());
        return true;
    }

    // Indexed readings, straight after BeginObject: walks the object's members while they are plain (a
    // key without escapes, after the right punctuation), calling take(key, v) with v the token of the
    // member's value. take reads the value with the Plain* functions below and returns the token after
    // it, or 0 to leave the member unread; the walk then stops there, returning false, and NextKey goes
    // on from that member. True when the object closed.
    template <class Take>
    VELMORA_HOT bool PlainMembers(Take&& take) {
        if (!indexed_ || failed_ || have_ || depth_ == 0 || !(open_ & 1u)) return false;
        uint32_t pos = pos_;
        bool first = first_;
        for (;;) {
            const char c = text_[idx_[pos]];
            if (c == '}') {
                pos_ = pos;
                return !Close();
            }
            uint32_t k = pos;
            if (!first) {
                if (c != ',') break;
                ++k;
            }
            // idx_[k + 1] is read only when token k is a string, so not past the end marks.
            if (text_[idx_[k]] != '"' || text_[idx_[k + 1]] != ':') break;
            const std::string_view key = RawString(k);
            if (escapes_ && std::memchr(key.data(), '\\', key.size())) break;
            const uint32_t next = take(key, k + 2);
            if (next == 0) break;
            pos = next;
            first = false;
        }
        pos_ = pos;
        first_ = first;
        return false;
    }
    // The number at token v when it is an integer of 1 to 18 digits without a leading zero, or a decimal
    // of at most 15 digits without an exponent, ending with its token; false (nothing read) otherwise.
    VELMORA_HOT bool PlainNumber(uint32_t v, bool& isInt, int64_t& asInt, double& asDouble) const {
        const char* start = text_ + idx_[v];
        const char* digits = start + (*start == '-');
        const char* p = digits;
        uint64_t m = 0;
        while (static_cast<unsigned char>(*p - '0') < 10) m = m * 10 + static_cast<uint64_t>(*p++ - '0');
        const auto whole = static_cast<size_t>(p - digits);
        if (whole - 1 >= 18 || (*digits == '0' && whole > 1)) return false;
        if (*p != '.') {
            if (*p == 'e' || *p == 'E' || !Ends(p, v)) return false;
            isInt = true;
            asInt = *start == '-' ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
            return true;
        }
        // The digits as one integer m below 2^53, over 10^k (k <= 15, exact): the correctly rounded value
        // in one division.
        const char* fraction = ++p;
        while (static_cast<unsigned char>(*p - '0') < 10) m = m * 10 + static_cast<uint64_t>(*p++ - '0');
        const auto k = static_cast<size_t>(p - fraction);
        if (k == 0 || whole + k > 15 || *p == 'e' || *p == 'E' || !Ends(p, v)) return false;
        static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double d = static_cast<double>(m) / kPow10[k];
        isInt = false;
        asInt = 0;
        asDouble = *start == '-' ? -d : d;
        return true;
    }
    // The string at token v when it holds no escape; false (nothing read) otherwise.
    VELMORA_HOT bool PlainString(uint32_t v, std::string& out) const {
        if (text_[idx_[v]] != '"') return false;
        const std::string_view raw = RawString(v);
        if (escapes_ && std::memchr(raw.data(), '\\', raw.size())) return false;
        out.assign(raw.data(), raw.size());
        return true;
    }
    // The literal at token v when it ends with its token, as ReadBool and ReadNull check it: 1 true, 0 false,
    // -1 null; -2 (nothing read) otherwise. The padded copy holds zeros after the text, so the compare stays
    // inside it.
    VELMORA_HOT int PlainLiteral(uint32_t v) const {
        const char* p = text_ + idx_[v];
        if (*p == 't') return std::memcmp(p, "true", 4) == 0 && Ends(p + 4, v) ? 1 : -2;
        if (*p == 'f') return std::memcmp(p, "false", 5) == 0 && Ends(p + 5, v) ? 0 : -2;
        if (*p == 'n') return std::memcmp(p, "null", 4) == 0 && Ends(p + 4, v) ? -1 : -2;
        return -2;
    }
    // Skips one value of any kind.
    VELMORA_HOT bool SkipValue() {
        if (indexed_ && have_ && !failed_) return SkipChecked();
        return SlowSkipValue();
    }
    // The next value as a document value, as the document reader reads its text; Bad (the value
    // passed) when that text nests deeper than the shared limit.
    ReadStatus ReadJson(Value& out);

    // Objects: BeginObject, then NextKey until it returns false (the closing brace is consumed).
    bool BeginObject() { return indexed_ ? Begin(Kind::Object) : StreamBeginObject(); }
    VELMORA_HOT bool NextKey(std::string_view& key, std::string& scratch) {
        if (!indexed_) return StreamNextKey(key, scratch);
        if (failed_ || depth_ == 0 || !(open_ & 1u)) return NotIn(true);
        if (have_ && !SkipChecked()) return false;  // a value left unread is passed
        char c = Lead();
        if (c == '}') return Close();
        if (!first_) {
            if (c != ',') return Refuse();
            c = text_[idx_[++pos_]];
        }
        first_ = false;
        if (c != '"' || text_[idx_[pos_ + 1]] != ':') return Refuse();
        key = RawString(pos_);
        if (escapes_ && std::memchr(key.data(), '\\', key.size())) {
            if (!Unescape(key, scratch)) return Refuse();
            key = scratch;
        }
        pos_ += 2;  // the key and its colon
        have_ = true;
        return true;
    }
    // Arrays: BeginArray, then NextElement until it returns false.
    bool BeginArray() { return indexed_ ? Begin(Kind::Array) : StreamBeginArray(); }
    VELMORA_HOT bool NextElement() {
        if (!indexed_) return StreamNextElement();
        if (failed_ || depth_ == 0 || (open_ & 1u)) return NotIn(false);
        if (have_ && !SkipChecked()) return false;
        const char c = Lead();
        if (c == ']') return Close();
        if (!first_) {
            if (c != ',') return Refuse();
            ++pos_;
        }
        first_ = false;
        have_ = true;  // checked when it is read
        return true;
    }
    // The number of elements of the array just begun, when known (0 otherwise).
    size_t ElementsHint() const { return indexed_ && depth_ > 1 && !(open_ & 1u) && first_ ? CountElements() : 0; }
    // True when the array just begun is known to be empty, without walking it.
    bool EmptyArrayAhead() const { return indexed_ && !failed_ && depth_ > 0 && !(open_ & 1u) && first_ && Lead() == ']'; }
    // Indexed, for a text known to be JSON (one this client's writer made): passes all that is left of
    // the document by its brackets alone, as the walk would pass it had it checked every value; refused
    // where it nests deeper than the walk goes. False (nothing passed) in a stream.
    bool PassRest();
    // True when only whitespace is left.
    bool AtEnd() {
        if (!indexed_) return StreamAtEnd();
        if (failed_ || depth_ != 0 || have_) return false;
        return pos_ == tokens_ || Refuse();  // the stream tells where the text after the value is
    }

private:
    // Indexed: idx_ holds the offset in text_ of every token (the start of each value, key and
    // punctuation mark), then two marks at the end of the text, where the padded copy holds zeros; pos_
    // is the token read next. open_ holds one bit per open array (0) or object (1), the innermost lowest;
    // they nest at most 64 deep. first_: the innermost container was just begun.
    VELMORA_HOT char Lead() const { return text_[idx_[pos_]]; }
    static VELMORA_HOT Kind LeadKind(char c) {
        switch (c) {
            case '"': return Kind::String;
            case '{': return Kind::Object;
            case '[': return Kind::Array;
            case 't':
            case 'f': return Kind::Bool;
            case 'n': return Kind::Null;
            default: return Kind::Number;  // anything else is checked as a number, and refused
        }
    }
    VELMORA_HOT bool Take(Kind k) {
        if (!indexed_ || !have_ || failed_ || LeadKind(Lead()) != k) return false;
        have_ = false;
        return true;
    }
    // A scalar's text ends with its token: the next token follows at once, or whitespace does.
    VELMORA_HOT bool Ends(const char* p, uint32_t token) const {
        return p == text_ + idx_[token + 1] || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t';
    }
    // The bytes between the quotes of the string at token i: simdjson's index closes every string, and
    // its closing quote is the last byte before the next token that is not whitespace.
    VELMORA_HOT std::string_view RawString(uint32_t i) const {
        const char* s = text_ + idx_[i] + 1;
        const char* e = text_ + idx_[i + 1] - 1;
        while (*e != '"') --e;
        return {s, static_cast<size_t>(e - s)};
    }
    bool Begin(Kind k) {
        if (!Take(k)) return Mismatch();
        if (depth_ == 64) return Refuse();
        open_ = (open_ << 1) | (k == Kind::Object ? 1u : 0u);
        ++depth_;
        ++pos_;
        first_ = true;
        return true;
    }
    VELMORA_HOT bool Close() {
        open_ >>= 1;
        --depth_;
        ++pos_;
        first_ = false;
        return false;
    }
    bool Literal();
    bool OtherNumber(const char* start, bool& isInt, int64_t& asInt, double& asDouble);
    bool SkipChecked();
    bool EscapesRead(uint32_t i);
    size_t CountElements() const;
    bool Unescape(std::string_view raw, std::string& out);
    bool Refuse();
    Kind StreamPeek();
    bool SlowReadNull();
    bool SlowReadBool(bool& out);
    bool SlowReadNumber(bool& isInt, int64_t& asInt, double& asDouble);
    bool SlowReadString(std::string& out);
    bool SlowSkipValue();
    bool StreamBeginObject();
    bool StreamNextKey(std::string_view& key, std::string& scratch);
    bool StreamBeginArray();
    bool StreamNextElement();
    bool StreamAtEnd();
    bool TooDeep();
    bool Mismatch();
    bool NotIn(bool object);
    bool ValueText(std::string_view& out);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool indexed_ = false;  // walking simdjson's index
    bool have_ = false;     // indexed: a value waits to be read at pos_
    bool first_ = false;
    bool failed_ = false;
    bool refused_ = false;
    bool escapes_ = false;  // indexed: the text holds a backslash somewhere
    const char* text_ = nullptr;
    const uint32_t* idx_ = nullptr;
    uint32_t pos_ = 0;
    uint32_t tokens_ = 0;
    uint32_t depth_ = 0;
    uint64_t open_ = 0;
    std::string error_;
};


// Reads one value of a bad type past the reader, reporting Bad (or Absent for null).
ReadStatus PullMismatch(PullReader& in, PullReader::Kind k);

// Lower-case ASCII copy; property names are compared this way.
std::string LowerAscii(std::string_view s);

// Shortest decimal text of a float, as a JSON number value.
Value FloatValue(float f);

const char* TypeName(const Value& v);

// Error line for a record value that is not an object.
void ReportNotObject(std::string_view record, std::string_view type);

// Error line for an array element that is not an object.
void ReportElement(std::string_view what, size_t index, std::string_view type);

// One-time log of a bad column.
void ReportColumn(std::string_view record, std::string_view column, ReadStatus status, std::string_view what,
                  std::atomic<bool>& once);

// While one lives, the three reports above log nothing on this thread and a column's one-time log stays
// unspent: for a trial reading whose text, when it is refused, is read again by a reader that reports.
class QuietReports {
public:
    QuietReports();
    ~QuietReports();
    QuietReports(const QuietReports&) = delete;
    QuietReports& operator=(const QuietReports&) = delete;
    // Whether one lives on this thread (a codec's own log lines keep quiet then too).
    static bool Active();

private:
    bool was_;
};

template <class T, class Enable = void>
struct Codec;

// The room a list read from text reserves: the count of its elements, which walks them once ahead. An
// element type read in long lists may name a usual size instead.
template <class E>
struct PullReserve {
    static size_t For(const PullReader& in) { return in.ElementsHint(); }
};

// Writing straight to text: each codec's Emit appends what Write(x).dump() would give, byte for byte.
namespace Detail {
void EmitFloat(float f, std::string& out);
void EmitDouble(double d, std::string& out);
// A quoted JSON string; texts beyond plain printable ASCII go through the document writer.
void EmitString(std::string_view s, std::string& out);
void EmitDump(const Value& v, std::string& out);
template <class I>
inline void EmitInt(I x, std::string& out) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    // With a length: the iterator-pair append takes the string's general replace path.
    out.append(buf, static_cast<size_t>(r.ptr - buf));
}
// Through the codec's Emit where it has one, else through its document value.
template <class M>
inline void EmitAny(const M& x, std::string& out) {
    if constexpr (requires { Codec<M>::Emit(x, out); }) Codec<M>::Emit(x, out);
    else EmitDump(Codec<M>::Write(x), out);
}
}  // namespace Detail

namespace Detail {
// A real number into a float column: beyond the float range it saturates (a plain cast is undefined
// there, and an infinity would be written as null).
inline float NarrowToFloat(double d) {
    constexpr double m = static_cast<double>(std::numeric_limits<float>::max());
    if (d > m) return std::numeric_limits<float>::max();
    if (d < -m) return -std::numeric_limits<float>::max();
    return static_cast<float>(d);
}
}  // namespace Detail

namespace Detail {
// How the field table reads a column: the common member types inline, straight into the member at its
// offset (integers and enums by width, clamped to their range); the others through their codec.
enum class ColumnKind : uint8_t { Codec, Int, Float, Double, String };

// How the field table writes a column: through its emit function, or inline as a signed or unsigned
// integer of emitWidth bytes, or a flag.
enum class EmitKind : uint8_t { Call, Signed, Unsigned, Bool };

// An integer of `width` bytes at `from` (of the four types, by width) as text at `to`; the count written.
// Most saved numbers are single digits, written in a few instructions: inline, as the call cost more.
template <class I8, class I16, class I32, class I64>
VELMORA_HOT size_t EmitInteger(uint8_t width, const char* from, char* to) {
    auto load = [from]<class I>(I v) {
        std::memcpy(&v, from, sizeof v);
        return static_cast<I64>(v);
    };
    const I64 x = width == 1 ? load(I8{}) : width == 2 ? load(I16{}) : width == 4 ? load(I32{}) : load(I64{});
    if (static_cast<uint64_t>(x) < 10) {  // a negative one turns large
        *to = static_cast<char>('0' + x);
        return 1;
    }
    return static_cast<size_t>(std::to_chars(to, to + 24, x).ptr - to);
}

// The member's text at `to` (room for 24 characters), as its codec's Emit writes it; the count written.
VELMORA_HOT size_t EmitPlain(EmitKind kind, uint8_t width, const char* from, char* to) {
    if (kind == EmitKind::Bool) {
        bool b;
        std::memcpy(&b, from, sizeof b);
        if (b) {
            std::memcpy(to, "true", 4);
            return 4;
        }
        std::memcpy(to, "false", 5);
        return 5;
    }
    return kind == EmitKind::Signed ? EmitInteger<int8_t, int16_t, int32_t, int64_t>(width, from, to)
                                    : EmitInteger<uint8_t, uint16_t, uint32_t, uint64_t>(width, from, to);
}

VELMORA_HOT ReadStatus PullNumberAsDouble(PullReader& in, PullReader::Kind k, double& out);
VELMORA_HOT ReadStatus PullInt(PullReader& in, PullReader::Kind k, int64_t lo, int64_t hi, int64_t& out);
VELMORA_HOT ReadStatus PullString(PullReader& in, PullReader::Kind k, std::string& out);
}  // namespace Detail

template <class T>
concept Record = requires { T::Fields(); };

// ---- Field table ---------------------------------------------------------------------------------

template <class R>
class FieldTable {
public:
    using ReadFn = ReadStatus (*)(const void* member, R& record, const Value& v);
    using PullFn = ReadStatus (*)(const void* member, R& record, PullReader& in);
    using WriteFn = void (*)(const void* member, const R& record, Value& out);
    using ResetFn = void (*)(const void* member, R& record);
    using EmitFn = void (*)(const void* member, const R& record, std::string& out);

    static constexpr size_t kMemberBytes = 2 * sizeof(void*);
    static constexpr size_t kShortKey = 32;

    struct Field {
        std::string name;
        std::string lower;
        ReadFn read = nullptr;
        PullFn pull = nullptr;
        WriteFn write = nullptr;
        ResetFn reset = nullptr;  // back to the value of a default-made record
        EmitFn emit = nullptr;    // none: through write and the document writer
        std::string key;          // ,"name": as written after an earlier column
        // The typed member pointer's bytes, kept in the field so a read needs no further load.
        alignas(void*) unsigned char member[kMemberBytes] = {};
        Detail::ColumnKind kind = Detail::ColumnKind::Codec;
        uint8_t width = 0;    // Int: the member's size in bytes
        uint32_t offset = 0;  // not Codec: the member's byte offset in R
        int64_t lo = 0, hi = 0;  // Int: the member's range
        std::shared_ptr<std::atomic<bool>> reported;
        // Written inline from the member at emitOffset instead of through emit (a plain own member).
        Detail::EmitKind emitKind = Detail::EmitKind::Call;
        uint8_t emitWidth = 0;
        uint32_t emitOffset = 0;
        // The key again in fixed room (zero after it), copied whole: a short key takes no sized copy.
        char shortKey[kShortKey] = {};
    };

    explicit FieldTable(std::string name = {}) : name_(std::move(name)) {}
    // The index holds views into the column names, so copies and moves rebuild it.
    FieldTable(const FieldTable& o) : name_(o.name_), fields_(o.fields_) { Reindex(); }
    FieldTable(FieldTable&& o) noexcept : name_(std::move(o.name_)), fields_(std::move(o.fields_)) { Reindex(); }
    FieldTable& operator=(const FieldTable& o) {
        if (this != &o) {
            name_ = o.name_;
            fields_ = o.fields_;
            Reindex();
        }
        return *this;
    }
    FieldTable& operator=(FieldTable&& o) noexcept {
        name_ = std::move(o.name_);
        fields_ = std::move(o.fields_);
        Reindex();
        return *this;
    }

    const std::string& Name() const { return name_; }
    const std::vector<Field>& Columns() const { return fields_; }

    // True when the column's name is `key` ignoring ASCII case.
    static bool NameIs(const Field& f, std::string_view key) {
        if (f.lower.size() != key.size()) return false;
        for (size_t i = 0; i < key.size(); ++i)
            if (AsciiLower(key[i]) != f.lower[i]) return false;
        return true;
    }

    // The column named `key` (ignoring ASCII case), or nullptr.
    const Field* FindField(std::string_view key) const {
        char buf[64];
        if (key.size() <= sizeof buf) {
            for (size_t i = 0; i < key.size(); ++i) buf[i] = AsciiLower(key[i]);
            auto it = index_.find(std::string_view(buf, key.size()));
            return it == index_.end() ? nullptr : &fields_[it->second];
        }
        auto it = index_.find(LowerAscii(key));
        return it == index_.end() ? nullptr : &fields_[it->second];
    }

    // A later column of the same name (ignoring case) replaces the earlier one in place.
    void Add(Field f) {
        f.lower = LowerAscii(f.name);
        f.key.assign(1, ',');
        Detail::EmitString(f.name, f.key);
        f.key += ':';
        std::memset(f.shortKey, 0, sizeof f.shortKey);
        if (f.key.size() <= sizeof f.shortKey) std::memcpy(f.shortKey, f.key.data(), f.key.size());
        if (!f.reported) f.reported = std::make_shared<std::atomic<bool>>(false);
        auto it = index_.find(std::string_view(f.lower));
        if (it != index_.end()) {
            // The index views the column's own name: a longer name than a string holds in place moves
            // with the new column, so its entry is made again on the new one.
            const size_t i = it->second;
            index_.erase(it);
            fields_[i] = std::move(f);
            index_.emplace(std::string_view(fields_[i].lower), i);
            return;
        }
        fields_.push_back(std::move(f));
        Reindex();
    }

    void ReadField(const Field& f, R& record, const Value& v) const {
        ReadStatus s = f.read(f.member, record, v);
        if (s == ReadStatus::Bad || s == ReadStatus::Lossy) ReportColumn(name_, f.name, s, TypeName(v), *f.reported);
    }

    // Every known key of a JSON object into the record; false (record untouched) when not an object.
    bool Read(const Value& obj, R& record) const {
        if (!obj.is_object()) return false;
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (const Field* f = FindField(it.key())) ReadField(*f, record, it.value());
        return true;
    }

    // Reads an object from the reader into a default-made record; false when the next value is not an
    // object. A key given twice reads as the document reader does: the later value alone counts, so a
    // later null or value of a bad type leaves the column at its default.
    // kWrittenText: the text is one this client's writer made (JSON whole, each column named once), so once
    // every column is read nothing after can change the record, and the rest of the document is passed by
    // its brackets alone (PassRest). Only for a table of fewer than 64 columns.
    template <bool kWrittenText = false>
    bool Pull(PullReader& in, R& record) const {
        if (in.Peek() != PullReader::Kind::Object) return false;
        if (!in.BeginObject()) return false;
        [[maybe_unused]] const bool passes = kWrittenText && fields_.size() < 64;
        [[maybe_unused]] const uint64_t all = passes ? (uint64_t{1} << fields_.size()) - 1 : 0;
        std::string_view key;
        std::string scratch;
        uint64_t seenSmall = 0;
        std::vector<bool> seenMore;
        // Rows of one file mostly list their keys in the same order: the column that the n-th key of the
        // previous object named is tried first.
        static thread_local std::vector<uint32_t> lastOrder;
        size_t n = 0;
        auto find = [&](std::string_view k) VELMORA_HOT_LAMBDA -> const Field* {
            if (n < lastOrder.size() && lastOrder[n] < fields_.size() &&
                (SameText(fields_[lastOrder[n]].name, k) || NameIs(fields_[lastOrder[n]], k)))
                return &fields_[lastOrder[n]];
            const Field* found = FindField(k);
            if (found) {
                if (n >= lastOrder.size()) lastOrder.resize(n + 1, UINT32_MAX);
                lastOrder[n] = static_cast<uint32_t>(found - fields_.data());
            }
            return found;
        };
        // Members of a column read inline, given once, whose value reads without a loss, are taken in one
        // walk; the first other member, and all after it, go the general way below. The walk goes to the
        // object's end, so a written text's reading, which stops early, takes the general way only.
        const bool closed = !kWrittenText && in.PlainMembers([&](std::string_view k, uint32_t v) VELMORA_HOT_LAMBDA -> uint32_t {
            const Field* f = find(k);
            if (!f) return 0;
            const size_t index = static_cast<size_t>(f - fields_.data());
            if (index >= 64 || ((seenSmall >> index) & 1u)) return 0;
            if (!PullPlain(*f, v, in, record)) return 0;
            seenSmall |= uint64_t{1} << index;
            ++n;
            return v + 1;
        });
        if (closed) return true;
        while (in.NextKey(key, scratch)) {
            // A written text's partial reading leaves the key-order hint to the whole readings.
            const Field* f = kWrittenText ? FindField(key) : find(key);
            ++n;
            if (!f) {
                if (!in.SkipValue()) return false;
                continue;
            }
            const size_t index = static_cast<size_t>(f - fields_.data());
            bool again;
            if (index < 64) {
                again = (seenSmall >> index) & 1u;
                seenSmall |= uint64_t{1} << index;
            } else {
                if (seenMore.empty()) seenMore.resize(fields_.size());
                again = seenMore[index];
                seenMore[index] = true;
            }
            const PullReader::Kind k = in.Peek();
            const ReadStatus s = PullColumn(*f, k, in, record);
            if (s != ReadStatus::Ok) {
                if (in.Failed()) return false;
                if (again && (s == ReadStatus::Bad || s == ReadStatus::Absent)) f->reset(f->member, record);
                if (s == ReadStatus::Bad || s == ReadStatus::Lossy)
                    ReportColumn(name_, f->name, s, PullReader::KindName(k), *f->reported);
            }
            if constexpr (kWrittenText)
                if (passes && seenSmall == all) return in.PassRest();
        }
        return !in.Failed();
    }

    // The plain value at token v into an inline column when it reads as its codec reads it, without a
    // loss; false (nothing read or written) otherwise.
    static VELMORA_HOT bool PullPlain(const Field& f, uint32_t v, const PullReader& in, R& record) {
        using Detail::ColumnKind;
        unsigned char* at = reinterpret_cast<unsigned char*>(&record) + f.offset;
        bool isInt = false;
        int64_t i = 0;
        double d = 0;
        switch (f.kind) {
            case ColumnKind::Int: {
                if (!in.PlainNumber(v, isInt, i, d) || !isInt || i < f.lo || i > f.hi) return false;
                StoreInt(at, f.width, i);
                return true;
            }
            case ColumnKind::Float:
            case ColumnKind::Double: {
                if (!in.PlainNumber(v, isInt, i, d)) return false;
                StoreReal(at, f.kind, isInt ? static_cast<double>(i) : d);
                return true;
            }
            case ColumnKind::String: return in.PlainString(v, *std::launder(reinterpret_cast<std::string*>(at)));
            case ColumnKind::Codec: break;
        }
        return false;
    }

    // One value of kind k (peeked, not read) into the column, as its codec reads it.
    static VELMORA_HOT ReadStatus PullColumn(const Field& f, PullReader::Kind k, PullReader& in, R& record) {
        using Detail::ColumnKind;
        unsigned char* at = reinterpret_cast<unsigned char*>(&record) + f.offset;
        switch (f.kind) {
            case ColumnKind::Int: {
                int64_t x = 0;
                const ReadStatus s = Detail::PullInt(in, k, f.lo, f.hi, x);
                if (s == ReadStatus::Ok || s == ReadStatus::Lossy) StoreInt(at, f.width, x);
                return s;
            }
            case ColumnKind::Float:
            case ColumnKind::Double: {
                double d = 0;
                const ReadStatus s = Detail::PullNumberAsDouble(in, k, d);
                if (s == ReadStatus::Ok) StoreReal(at, f.kind, d);
                return s;
            }
            case ColumnKind::String: return Detail::PullString(in, k, *std::launder(reinterpret_cast<std::string*>(at)));
            case ColumnKind::Codec: break;
        }
        return f.pull(f.member, record, in);
    }

    // d into a float or double member, as the codecs convert it.
    static VELMORA_HOT void StoreReal(unsigned char* at, Detail::ColumnKind kind, double d) {
        if (kind == Detail::ColumnKind::Double) {
            std::memcpy(at, &d, sizeof d);
        } else {
            const float x = Detail::NarrowToFloat(d);
            std::memcpy(at, &x, sizeof x);
        }
    }

    // The integer x (in the member's range) into a member of `width` bytes, as static_cast would.
    static VELMORA_HOT void StoreInt(unsigned char* at, uint8_t width, int64_t x) {
        const auto u = static_cast<uint64_t>(x);
        switch (width) {
            case 1: { const auto v = static_cast<uint8_t>(u); std::memcpy(at, &v, 1); break; }
            case 2: { const auto v = static_cast<uint16_t>(u); std::memcpy(at, &v, 2); break; }
            case 4: { const auto v = static_cast<uint32_t>(u); std::memcpy(at, &v, 4); break; }
            default: std::memcpy(at, &u, 8); break;
        }
    }

    void Write(const R& record, Value& out) const {
        if (!out.is_object()) out = Value::object();
        // An object regrows by copying the values already in (its pairs' keys are const): room first.
        if (out.empty()) out.get_ref<Value::object_t&>().reserve(fields_.size());
        for (const Field& f : fields_) f.write(f.member, record, out[f.name]);
    }

    // The record as Write(record).dump() gives it (column names are unique, so in column order).
    // Plain integer and flag columns are set out in a local buffer with their keys and appended in runs;
    // every key starts with its comma, and the first one's becomes the opening brace.
    void Emit(const R& record, std::string& out) const {
        if (fields_.empty()) {
            out += "{}";
            return;
        }
        const size_t open = out.size();
        constexpr size_t kRoom = 384, kValue = 24;
        char buf[kRoom];
        size_t n = 0;
        const char* base = reinterpret_cast<const char*>(&record);
        for (const Field& f : fields_) {
            const size_t k = f.key.size();
            if (f.emitKind != Detail::EmitKind::Call && k <= kShortKey) {
                if (n + kShortKey + kValue > kRoom) {
                    out.append(buf, n);
                    n = 0;
                }
                std::memcpy(buf + n, f.shortKey, kShortKey);
                n += k;
                n += Detail::EmitPlain(f.emitKind, f.emitWidth, base + f.emitOffset, buf + n);
                continue;
            }
            if (n) {
                out.append(buf, n);
                n = 0;
            }
            out += f.key;
            if (f.emit) {
                f.emit(f.member, record, out);
            } else {
                Value v;
                f.write(f.member, record, v);
                Detail::EmitDump(v, out);
            }
        }
        if (n) out.append(buf, n);
        out += '}';
        out[open] = '{';
    }

    static char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

    // Byte-equal texts, in a few word compares (names are short).
    static bool SameText(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        const char* p = a.data();
        const char* q = b.data();
        auto eq = [](const char* x, const char* y, auto word) {
            decltype(word) u, v;
            std::memcpy(&u, x, sizeof u);
            std::memcpy(&v, y, sizeof v);
            return u == v;
        };
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                if (!eq(p + i, q + i, uint64_t{})) return false;
            return eq(p + n - 8, q + n - 8, uint64_t{});
        }
        if (n >= 4) return eq(p, q, uint32_t{}) && eq(p + n - 4, q + n - 4, uint32_t{});
        if (n >= 2) return eq(p, q, uint16_t{}) && eq(p + n - 2, q + n - 2, uint16_t{});
        return n == 0 || *p == *q;
    }

private:
    void Reindex() {
        index_.clear();
        for (size_t i = 0; i < fields_.size(); ++i) index_.emplace(std::string_view(fields_[i].lower), i);
    }
    std::string name_;
    std::vector<Field> fields_;
    std::unordered_map<std::string_view, size_t> index_;  // views into fields_[i].lower
};

template <class Owner, class M>
struct ColumnDef {
    const char* name;
    M Owner::*ptr;
};

// One column: its JSON name and the member it maps to (a member of the record or of one of its bases).
template <class Owner, class M>
constexpr ColumnDef<Owner, M> Col(const char* name, M Owner::*ptr) {
    return {name, ptr};
}

template <class Owner, class M, class From, class F>
struct ColumnFromDef {
    const char* name;
    M Owner::*ptr;
    F From::*from;
};

// A column read into one member and written from another: a property whose getter answers another member
// than the one its setter stores.
template <class Owner, class M, class From, class F>
constexpr ColumnFromDef<Owner, M, From, F> ColWrittenFrom(const char* name, M Owner::*ptr, F From::*from) {
    return {name, ptr, from};
}

template <class R>
struct ColumnByDef {
    const char* name;
    Value (*get)(const R&);
};

// A column only written, from what the function answers; reading skips its value (a copy kept for peers that
// the record itself never needs back).
template <class R>
constexpr ColumnByDef<R> ColWrittenBy(const char* name, Value (*get)(const R&)) {
    return {name, get};
}

// ---- Codecs --------------------------------------------------------------------------------------
// Codec<T>::Read(const Value&, T&) -> ReadStatus, Codec<T>::Pull(PullReader&, T&) -> ReadStatus,
// Codec<T>::Write(const T&) -> Value.

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
// Keeps the object's key order. Enum keys are written by member name, by the records that use them.
template <class K, class V, class H, class E>
struct IsMap<PlatformDict<K, V, H, E>> : std::bool_constant<!std::is_enum_v<K>> {};

namespace Detail {
// An integer into [lo, hi], clamped (Lossy); a double truncated toward zero, then clamped.
// The range an integer member reads into (a 64-bit unsigned one up to the largest int64).
template <class T>
struct IntRange {
    static constexpr int64_t lo = static_cast<int64_t>(std::numeric_limits<T>::min());
    static constexpr int64_t hi = std::is_unsigned_v<T> && sizeof(T) >= 8 ? std::numeric_limits<int64_t>::max()
                                                                            : static_cast<int64_t>(std::numeric_limits<T>::max());
};

inline ReadStatus ClampInt64(int64_t x, int64_t lo, int64_t hi, int64_t& out) {
    if (x < lo) { out = lo; return ReadStatus::Lossy; }
    if (x > hi) { out = hi; return ReadStatus::Lossy; }
    out = x;
    return ReadStatus::Ok;
}
ReadStatus TruncDouble(double d, int64_t lo, int64_t hi, int64_t& out);

// The next value (of kind k, as Peek gave it) as an integer in [lo, hi]: clamped, a fraction truncated.
VELMORA_HOT ReadStatus PullInt(PullReader& in, PullReader::Kind k, int64_t lo, int64_t hi, int64_t& out) {
    if (k != PullReader::Kind::Number) return PullMismatch(in, k);
    bool isInt = false;
    int64_t i = 0;
    double d = 0;
    if (!in.ReadNumber(isInt, i, d)) return ReadStatus::Bad;
    return isInt ? ClampInt64(i, lo, hi, out) : TruncDouble(d, lo, hi, out);
}

VELMORA_HOT ReadStatus PullNumberAsDouble(PullReader& in, PullReader::Kind k, double& out) {
    if (k != PullReader::Kind::Number) return PullMismatch(in, k);
    bool isInt = false;
    int64_t i = 0;
    double d = 0;
    if (!in.ReadNumber(isInt, i, d)) return ReadStatus::Bad;
    out = isInt ? static_cast<double>(i) : d;
    return ReadStatus::Ok;
}

// The string is assigned only when one is read.
VELMORA_HOT ReadStatus PullString(PullReader& in, PullReader::Kind k, std::string& out) {
    if (k != PullReader::Kind::String) return PullMismatch(in, k);
    return in.ReadString(out) ? ReadStatus::Ok : ReadStatus::Bad;
}
ReadStatus ReadInt64(const Value& v, int64_t lo, int64_t hi, int64_t& out);
ReadStatus ReadDouble(const Value& v, double& out);
}  // namespace Detail

template <>
struct Codec<bool> {
    static ReadStatus Read(const Value& v, bool& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (v.is_boolean()) { out = v.get<bool>(); return ReadStatus::Ok; }
        if (v.is_number_integer()) { out = v.get<int64_t>() != 0; return ReadStatus::Lossy; }
        return ReadStatus::Bad;
    }
    static ReadStatus Pull(PullReader& in, bool& out);
    static Value Write(bool b) { return Value(b); }
    static void Emit(bool b, std::string& out) { out += b ? "true" : "false"; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static ReadStatus Read(const Value& v, T& out) {
        int64_t x = 0;
        ReadStatus s = Detail::ReadInt64(v, Detail::IntRange<T>::lo, Detail::IntRange<T>::hi, x);
        if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = static_cast<T>(x);
        return s;
    }
    static ReadStatus Pull(PullReader& in, T& out);
    static Value Write(T x) { return Value(x); }
    static void Emit(T x, std::string& out) { Detail::EmitInt(x, out); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static ReadStatus Read(const Value& v, T& out) {
        U x{};
        ReadStatus s = Codec<U>::Read(v, x);
        if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = static_cast<T>(x);
        return s;
    }
    static ReadStatus Pull(PullReader& in, T& out) {
        U x{};
        ReadStatus s = Codec<U>::Pull(in, x);
        if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = static_cast<T>(x);
        return s;
    }
    static Value Write(T x) { return Value(static_cast<U>(x)); }
    static void Emit(T x, std::string& out) { Codec<U>::Emit(static_cast<U>(x), out); }
};

template <>
struct Codec<float> {
    static ReadStatus Read(const Value& v, float& out) {
        double d = 0;
        ReadStatus s = Detail::ReadDouble(v, d);
        if (s == ReadStatus::Ok) out = Detail::NarrowToFloat(d);
        return s;
    }
    static ReadStatus Pull(PullReader& in, float& out);
    static Value Write(float f) { return FloatValue(f); }
    static void Emit(float f, std::string& out) { Detail::EmitFloat(f, out); }
};

template <>
struct Codec<double> {
    static ReadStatus Read(const Value& v, double& out) { return Detail::ReadDouble(v, out); }
    static ReadStatus Pull(PullReader& in, double& out);
    static Value Write(double d) { return Value(d); }
    static void Emit(double d, std::string& out) { Detail::EmitDouble(d, out); }
};

template <>
struct Codec<std::string> {
    static ReadStatus Read(const Value& v, std::string& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (!v.is_string()) return ReadStatus::Bad;
        out = v.get_ref<const std::string&>();
        return ReadStatus::Ok;
    }
    static ReadStatus Pull(PullReader& in, std::string& out);
    static Value Write(const std::string& s) { return Value(s); }
    static void Emit(const std::string& s, std::string& out) { Detail::EmitString(s, out); }
};

template <>
struct Codec<Value> {
    static ReadStatus Read(const Value& v, Value& out) {
        out = v;
        return ReadStatus::Ok;
    }
    static ReadStatus Pull(PullReader& in, Value& out);
    static Value Write(const Value& v) { return v; }
    static void Emit(const Value& v, std::string& out) { Detail::EmitDump(v, out); }
};

template <class T>
struct Codec<T, std::enable_if_t<IsVector<T>::value>> {
    using E = typename T::value_type;
    static ReadStatus Read(const Value& v, T& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (!v.is_array()) return ReadStatus::Bad;
        T tmp;
        tmp.reserve(v.size());
        ReadStatus worst = ReadStatus::Ok;
        for (const auto& e : v) {
            E x{};
            ReadStatus s = Codec<E>::Read(e, x);
            if (s == ReadStatus::Bad) return ReadStatus::Bad;
            if (s == ReadStatus::Lossy) worst = s;
            tmp.push_back(std::move(x));
        }
        out = std::move(tmp);
        return worst;
    }
    static ReadStatus Pull(PullReader& in, T& out);
    static Value Write(const T& xs) {
        Value a = Value::array();
        a.get_ref<Value::array_t&>().reserve(xs.size());
        for (const auto& x : xs) a.push_back(Codec<E>::Write(x));
        return a;
    }
    static void Emit(const T& xs, std::string& out) {
        out += '[';
        bool first = true;
        for (const auto& x : xs) {
            if (!first) out += ',';
            first = false;
            Detail::EmitAny<E>(static_cast<const E&>(x), out);
        }
        out += ']';
    }
};

template <class T>
struct Codec<T, std::enable_if_t<IsOptional<T>::value>> {
    using E = typename T::value_type;
    static ReadStatus Read(const Value& v, T& out) {
        if (v.is_null()) { out.reset(); return ReadStatus::Ok; }
        E x{};
        ReadStatus s = Codec<E>::Read(v, x);
        if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = std::move(x);
        return s;
    }
    static ReadStatus Pull(PullReader& in, T& out);
    static Value Write(const T& x) { return x ? Codec<E>::Write(*x) : Value(nullptr); }
    static void Emit(const T& x, std::string& out) {
        if (x) Detail::EmitAny<E>(*x, out);
        else out += "null";
    }
};

// A record reads and writes by its columns. A record that writes its text its own way derives its codec
// from this one and hides Emit.
template <class R>
struct RecordCodec {
    static ReadStatus Read(const Value& v, R& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (!v.is_object()) return ReadStatus::Bad;
        R::Fields().Read(v, out);
        return ReadStatus::Ok;
    }
    static ReadStatus Pull(PullReader& in, R& out);
    static Value Write(const R& r) {
        Value o = Value::object();
        R::Fields().Write(r, o);
        return o;
    }
    static void Emit(const R& r, std::string& out) { R::Fields().Emit(r, out); }
};

template <Record R>
struct Codec<R> : RecordCodec<R> {};

template <class T>
struct Codec<T, std::enable_if_t<IsSharedPtr<T>::value>> {
    using E = std::remove_const_t<typename T::element_type>;
    static ReadStatus Read(const Value& v, T& out) {
        if (v.is_null()) { out.reset(); return ReadStatus::Ok; }
        auto p = std::make_shared<E>();
        ReadStatus s = Codec<E>::Read(v, *p);
        if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = std::move(p);
        return s;
    }
    static ReadStatus Pull(PullReader& in, T& out);
    static Value Write(const T& p) { return p ? Codec<E>::Write(*p) : Value(nullptr); }
    static void Emit(const T& p, std::string& out) {
        if (p) Detail::EmitAny<E>(*p, out);
        else out += "null";
    }
};

template <class T>
struct Codec<T, std::enable_if_t<IsMap<T>::value>> {
    using K = typename T::key_type;
    using V = typename T::mapped_type;
    static_assert(std::is_integral_v<K> || std::is_same_v<K, std::string>, "map keys are ints or strings");
    static bool ParseKey(std::string_view text, K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            key = std::string(text);
            return true;
        } else {
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
            return ec == std::errc() && p == text.data() + text.size();
        }
    }
    static std::string KeyText(const K& k) {
        if constexpr (std::is_same_v<K, std::string>) return k;
        else return std::to_string(k);
    }
    static ReadStatus Read(const Value& v, T& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (!v.is_object()) return ReadStatus::Bad;
        T tmp;
        ReadStatus worst = ReadStatus::Ok;
        for (auto it = v.begin(); it != v.end(); ++it) {
            K key{};
            if (!ParseKey(it.key(), key)) { worst = ReadStatus::Lossy; continue; }  // entry skipped
            V x{};
            ReadStatus s = Codec<V>::Read(it.value(), x);
            if (s == ReadStatus::Bad) return ReadStatus::Bad;
            if (s == ReadStatus::Lossy) worst = s;
            tmp.insert_or_assign(std::move(key), std::move(x));
        }
        out = std::move(tmp);
        return worst;
    }
    static ReadStatus Pull(PullReader& in, T& out);
    static Value Write(const T& m) {
        Value o = Value::object();
        for (const auto& [k, x] : m) o[KeyText(k)] = Codec<V>::Write(x);
        return o;
    }
    // Keys are unique, so the document keeps them in iteration order.
    static void Emit(const T& m, std::string& out) {
        out += '{';
        bool first = true;
        for (const auto& [k, x] : m) {
            if (!first) out += ',';
            first = false;
            if constexpr (std::is_same_v<K, std::string>) {
                Detail::EmitString(k, out);
            } else {
                out += '"';
                Detail::EmitInt(k, out);
                out += '"';
            }
            out += ':';
            Detail::EmitAny<V>(x, out);
        }
        out += '}';
    }
};

// ---- Building tables -----------------------------------------------------------------------------

namespace Detail {

template <class R, class M>
M R::*MemberOf(const void* member) {
    M R::*ptr;
    std::memcpy(&ptr, member, sizeof ptr);
    return ptr;
}

template <class R, class M>
ReadStatus ReadMember(const void* member, R& record, const Value& v) {
    M R::*ptr = MemberOf<R, M>(member);
    M tmp{};
    ReadStatus s = Codec<M>::Read(v, tmp);
    if (s == ReadStatus::Ok || s == ReadStatus::Lossy) record.*ptr = std::move(tmp);
    return s;
}

// Codecs of these types write their output only when they return Ok or Lossy, and then whole, so they
// read straight into the member; the others (records merge into what they are given, custom codecs)
// read into a default-made value first.
template <class M>
constexpr bool kPullsInPlace =
    std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string> || IsVector<M>::value;

template <class R, class M>
ReadStatus PullMember(const void* member, R& record, PullReader& in) {
    M R::*ptr = MemberOf<R, M>(member);
    if constexpr (kPullsInPlace<M>) {
        return Codec<M>::Pull(in, record.*ptr);
    } else {
        M tmp{};
        ReadStatus s = Codec<M>::Pull(in, tmp);
        if (s == ReadStatus::Ok || s == ReadStatus::Lossy) record.*ptr = std::move(tmp);
        return s;
    }
}

// A default-made record: what a column resets to, and where the members lie.
template <class R>
const R& Made() {
    static const R made{};
    return made;
}

template <class R, class M>
void ResetMember(const void* member, R& record) {
    M R::*ptr = MemberOf<R, M>(member);
    record.*ptr = Made<R>().*ptr;
}

// How a column of member type M is read (see ColumnKind).
template <class M>
constexpr ColumnKind KindOf() {
    if constexpr (std::is_enum_v<M>) return KindOf<std::underlying_type_t<M>>();
    else if constexpr (std::is_same_v<M, bool>) return ColumnKind::Codec;
    else if constexpr (std::is_integral_v<M>) return ColumnKind::Int;
    else if constexpr (std::is_same_v<M, float>) return ColumnKind::Float;
    else if constexpr (std::is_same_v<M, double>) return ColumnKind::Double;
    else if constexpr (std::is_same_v<M, std::string>) return ColumnKind::String;
    else return ColumnKind::Codec;
}

template <class R, class M>
void WriteMember(const void* member, const R& record, Value& out) {
    M R::*ptr = MemberOf<R, M>(member);
    out = Codec<M>::Write(record.*ptr);
}

template <class R, class M>
void EmitMember(const void* member, const R& record, std::string& out) {
    M R::*ptr = MemberOf<R, M>(member);
    EmitAny<M>(record.*ptr, out);
}

template <class R, class Owner, class M>
typename FieldTable<R>::Field MakeField(const ColumnDef<Owner, M>& c) {
    static_assert(std::is_base_of_v<Owner, R>, "column member must belong to the record or a base");
    M R::*ptr = c.ptr;  // base member pointer converts to a derived one
    static_assert(sizeof ptr <= FieldTable<R>::kMemberBytes, "member pointer too wide");
    typename FieldTable<R>::Field f;
    f.name = c.name;
    f.read = &ReadMember<R, M>;
    f.pull = &PullMember<R, M>;
    f.write = &WriteMember<R, M>;
    f.emit = &EmitMember<R, M>;
    f.reset = &ResetMember<R, M>;
    std::memcpy(f.member, &ptr, sizeof ptr);
    // A plain own member is read at its offset, and an integer or flag is also written inline from there.
    if constexpr (std::is_same_v<M, bool> || KindOf<M>() != ColumnKind::Codec) {
        const R& made = Made<R>();
        const std::ptrdiff_t off = reinterpret_cast<const char*>(&(made.*ptr)) - reinterpret_cast<const char*>(&made);
        if (off >= 0 && static_cast<size_t>(off) + sizeof(M) <= sizeof(R)) {
            if constexpr (std::is_same_v<M, bool>) {
                f.emitKind = EmitKind::Bool;
                f.emitOffset = static_cast<uint32_t>(off);
            }
            if constexpr (KindOf<M>() != ColumnKind::Codec) {
                f.kind = KindOf<M>();
                f.offset = static_cast<uint32_t>(off);
            }
            if constexpr (KindOf<M>() == ColumnKind::Int) {
                using I = typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>::type;
                f.width = sizeof(I);
                f.lo = IntRange<I>::lo;
                f.hi = IntRange<I>::hi;
                // Only the widths the inline writer reads; a wider integer keeps its codec.
                if constexpr (sizeof(I) == 1 || sizeof(I) == 2 || sizeof(I) == 4 || sizeof(I) == 8) {
                    f.emitKind = std::is_signed_v<I> ? EmitKind::Signed : EmitKind::Unsigned;
                    f.emitWidth = sizeof(I);
                    f.emitOffset = static_cast<uint32_t>(off);
                }
            }
        }
    }
    return f;
}

template <class R, class Owner, class M>
void AddOne(FieldTable<R>& t, const ColumnDef<Owner, M>& c) {
    t.Add(MakeField<R>(c));
}

// The second member pointer lies in the field's member bytes after the first.
template <class R, class M, class F>
void WriteOtherMember(const void* member, const R& record, Value& out) {
    F R::*from;
    std::memcpy(&from, static_cast<const unsigned char*>(member) + sizeof(M R::*), sizeof from);
    out = Codec<F>::Write(record.*from);
}

template <class R, class M, class F>
void EmitOtherMember(const void* member, const R& record, std::string& out) {
    F R::*from;
    std::memcpy(&from, static_cast<const unsigned char*>(member) + sizeof(M R::*), sizeof from);
    EmitAny<F>(record.*from, out);
}

template <class R, class Owner, class M, class From, class F>
void AddOne(FieldTable<R>& t, const ColumnFromDef<Owner, M, From, F>& c) {
    static_assert(std::is_base_of_v<From, R>, "column member must belong to the record or a base");
    static_assert(sizeof(M R::*) + sizeof(F R::*) <= FieldTable<R>::kMemberBytes, "member pointers too wide");
    auto f = MakeField<R>(ColumnDef<Owner, M>{c.name, c.ptr});
    F R::*from = c.from;
    std::memcpy(f.member + sizeof(M R::*), &from, sizeof from);
    f.write = &WriteOtherMember<R, M, F>;
    f.emit = &EmitOtherMember<R, M, F>;
    f.emitKind = EmitKind::Call;  // written from the other member
    t.Add(std::move(f));
}

template <class R>
void AddOne(FieldTable<R>& t, const ColumnByDef<R>& c) {
    using Get = Value (*)(const R&);
    static_assert(sizeof(Get) <= FieldTable<R>::kMemberBytes, "function pointer too wide");
    typename FieldTable<R>::Field f;
    f.name = c.name;
    f.read = [](const void*, R&, const Value&) { return ReadStatus::Ok; };
    f.pull = [](const void*, R&, PullReader& in) { return in.SkipValue() ? ReadStatus::Ok : ReadStatus::Bad; };
    f.write = [](const void* member, const R& record, Value& out) {
        Get get;
        std::memcpy(&get, member, sizeof get);
        out = get(record);
    };
    f.reset = [](const void*, R&) {};
    Get get = c.get;
    std::memcpy(f.member, &get, sizeof get);
    t.Add(std::move(f));
}

}  // namespace Detail

// Builds a record's table from its Col(...) entries in declaration order.
template <class R, class... Cols>
FieldTable<R> MakeFields(std::string name, const Cols&... cols) {
    FieldTable<R> t(std::move(name));
    (Detail::AddOne(t, cols), ...);
    return t;
}

// ---- Whole records -------------------------------------------------------------------------------

// Reads the JSON object into the record (absent keys keep what the record holds). Returns false and
// logs an error when the value is not an object.
template <Record R>
bool ReadRecord(const Value& v, R& out) {
    if (R::Fields().Read(v, out)) return true;
    ReportNotObject(R::Fields().Name(), TypeName(v));
    return false;
}

template <Record R>
Value WriteRecord(const R& r) {
    return Codec<R>::Write(r);
}

// WriteRecord(r).dump() appended straight to `out`, without the document.
template <Record R>
void EmitRecord(const R& r, std::string& out) {
    Codec<R>::Emit(r, out);
}
template <Record R>
std::string RecordText(const R& r) {
    // Room for as much as the last text of this record kind took, so a large half grows its buffer once.
    thread_local size_t lastSize = 256;
    std::string out;
    out.reserve(lastSize);
    Codec<R>::Emit(r, out);
    lastSize = std::clamp<size_t>(out.size(), 256, size_t{1} << 20);
    return out;
}

// Parses text holding one JSON object into the record; false with an error line on bad text.
bool ParseText(std::string_view text, Value& out, std::string_view what);

template <Record R>
bool ReadRecordText(std::string_view text, R& out) {
    Value v;
    if (!ParseText(text, v, R::Fields().Name())) return false;
    return ReadRecord(v, out);
}

// Parses text that must hold a JSON array into a document; false with an error line otherwise.
bool ParseArrayText(std::string_view text, Value& out, std::string_view what);

// Reads a JSON array of records straight from text, calling sink(std::shared_ptr<R>) once per element
// in file order (each element starts from a default-constructed R). Elements that are not objects are
// skipped with an error line. Returns false, after an error line naming `what`, when the text is not a
// JSON array; then no row is delivered.

// Logs the error line of a text that is not a JSON array of rows.
void ReportArrayText(std::string_view what, const PullReader& in, std::string_view text, bool notArray,
                     PullReader::Kind kind);

namespace Detail {
enum class RowsRead { Taken, Refused, NotRows };

// One reading of a text of rows into `rows`. Elements below `reported` were reported by an earlier,
// refused reading and are not reported again; a refused reading sets it to where it stopped.
template <Record R>
RowsRead PullRows(PullReader& in, std::string_view text, std::string_view what, size_t& reported,
                  std::vector<std::shared_ptr<R>>& rows) {
    PullReader::Kind top = in.Peek();
    if (top != PullReader::Kind::Array) {
        if (top != PullReader::Kind::Error) in.SkipValue();
        if (in.Refused()) return RowsRead::Refused;
        ReportArrayText(what, in, text, true, top);
        return RowsRead::NotRows;
    }
    in.BeginArray();
    rows.reserve(in.ElementsHint());
    size_t index = 0;
    while (!in.Failed() && in.NextElement()) {
        PullReader::Kind k = in.Peek();
        if (k != PullReader::Kind::Object) {
            if (!in.SkipValue()) break;
            if (index >= reported) ReportElement(what, index, PullReader::KindName(k));
            ++index;
            continue;
        }
        auto row = std::make_shared<R>();
        if (!R::Fields().Pull(in, *row)) break;
        rows.push_back(std::move(row));
        ++index;
    }
    const bool atEnd = !in.Failed() && in.AtEnd();
    if (in.Refused()) {
        reported = index;
        return RowsRead::Refused;
    }
    if (!atEnd) {
        ReportArrayText(what, in, text, false, top);
        return RowsRead::NotRows;
    }
    return RowsRead::Taken;
}
}  // namespace Detail

template <Record R, class Sink>
bool ReadRecordArray(std::string_view text, std::string_view what, Sink&& sink) {
    std::vector<std::shared_ptr<R>> rows;
    size_t reported = 0;
    Detail::RowsRead got;
    {
        PullReader in(text);
        got = Detail::PullRows<R>(in, text, what, reported, rows);
    }
    if (got == Detail::RowsRead::Refused) {
        // Read again as a stream; bad columns are reported once anyway, so the log reads as one reading's.
        rows.clear();
        PullReader in(text, PullMode::Stream);
        got = Detail::PullRows<R>(in, text, what, reported, rows);
    }
    if (got != Detail::RowsRead::Taken) return false;
    for (auto& r : rows) sink(std::move(r));
    return true;
}

// ---- pulling codec values ---------------------------------------------------------------------------

template <class T>
VELMORA_HOT ReadStatus Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::Pull(PullReader& in, T& out) {
    int64_t x = 0;
    const ReadStatus s = Detail::PullInt(in, in.Peek(), Detail::IntRange<T>::lo, Detail::IntRange<T>::hi, x);
    if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = static_cast<T>(x);
    return s;
}

template <class T>
ReadStatus Codec<T, std::enable_if_t<IsVector<T>::value>>::Pull(PullReader& in, T& out) {
    PullReader::Kind k = in.Peek();
    if (k != PullReader::Kind::Array) return PullMismatch(in, k);
    in.BeginArray();
    T tmp;
    tmp.reserve(PullReserve<E>::For(in));
    ReadStatus worst = ReadStatus::Ok;
    bool bad = false;
    while (in.NextElement()) {
        if (bad) {
            if (!in.SkipValue()) return ReadStatus::Bad;
            continue;
        }
        E x{};
        ReadStatus s = Codec<E>::Pull(in, x);
        if (in.Failed()) return ReadStatus::Bad;
        if (s == ReadStatus::Bad) bad = true;
        else {
            if (s == ReadStatus::Lossy) worst = s;
            tmp.push_back(std::move(x));
        }
    }
    if (in.Failed() || bad) return ReadStatus::Bad;
    out = std::move(tmp);
    return worst;
}

template <class T>
ReadStatus Codec<T, std::enable_if_t<IsOptional<T>::value>>::Pull(PullReader& in, T& out) {
    if (in.Peek() == PullReader::Kind::Null) {
        in.ReadNull();
        out.reset();
        return ReadStatus::Ok;
    }
    E x{};
    ReadStatus s = Codec<E>::Pull(in, x);
    if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = std::move(x);
    return s;
}

template <class R>
ReadStatus RecordCodec<R>::Pull(PullReader& in, R& out) {
    PullReader::Kind k = in.Peek();
    if (k != PullReader::Kind::Object) return PullMismatch(in, k);
    R::Fields().Pull(in, out);
    return in.Failed() ? ReadStatus::Bad : ReadStatus::Ok;
}

template <class T>
ReadStatus Codec<T, std::enable_if_t<IsSharedPtr<T>::value>>::Pull(PullReader& in, T& out) {
    if (in.Peek() == PullReader::Kind::Null) {
        in.ReadNull();
        out.reset();
        return ReadStatus::Ok;
    }
    auto p = std::make_shared<E>();
    ReadStatus s = Codec<E>::Pull(in, *p);
    if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = std::move(p);
    return s;
}

template <class T>
ReadStatus Codec<T, std::enable_if_t<IsMap<T>::value>>::Pull(PullReader& in, T& out) {
    PullReader::Kind k = in.Peek();
    if (k != PullReader::Kind::Object) return PullMismatch(in, k);
    in.BeginObject();
    T tmp;
    ReadStatus worst = ReadStatus::Ok;
    std::map<std::string, bool> badKeys;  // by key text: a later value of the same key replaces a bad one
    std::string_view key;
    std::string scratch;
    while (in.NextKey(key, scratch)) {
        K parsed{};
        if (!ParseKey(key, parsed)) {
            worst = ReadStatus::Lossy;
            if (!in.SkipValue()) return ReadStatus::Bad;
            continue;
        }
        std::string keyText(key);
        V x{};
        ReadStatus s = Codec<V>::Pull(in, x);
        if (in.Failed()) return ReadStatus::Bad;
        if (s == ReadStatus::Bad) {
            badKeys[keyText] = true;
        } else {
            badKeys.erase(keyText);
            if (s == ReadStatus::Lossy) worst = s;
            tmp.insert_or_assign(std::move(parsed), std::move(x));
        }
    }
    if (in.Failed() || !badKeys.empty()) return ReadStatus::Bad;
    out = std::move(tmp);
    return worst;
}

}  // namespace Velmora::Json

