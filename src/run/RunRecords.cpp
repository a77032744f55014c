// JSON of the saved run halves. The server and the other screens read these texts, so key order, the
// {"fakeValue": n} stat form, enum-name and decimal dictionary keys and null members are kept exactly.
#include "run/RunRecords.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/JsonRecord.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "map/MapItemData.h"
#include "player/PlayerJson.h"

namespace Velmora {

namespace {

struct EffectName {
    eMapEventEffectType value;
    const char* name;
};
constexpr EffectName kEffectNames[] = {
#define VELMORA_RUN_EFFECT_NAME(n, v) {eMapEventEffectType::n, #n},
    VELMORA_MAP_EVENT_EFFECTS(VELMORA_RUN_EFFECT_NAME)
#undef VELMORA_RUN_EFFECT_NAME
};

}  // namespace

// Dictionary keys: integers in decimal, effect kinds by member name.
template <class K>
struct RunDictKey;
template <>
struct RunDictKey<int> {
    static std::string Text(int k) { return std::to_string(k); }
    static bool Parse(std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
};
template <>
struct RunDictKey<eMapEventEffectType> {
    static std::string Text(eMapEventEffectType k) { return MapEventEffectName(k); }
    static bool Parse(std::string_view s, eMapEventEffectType& out) {
        for (const auto& e : kEffectNames)
            if (s == e.name) {
                out = e.value;
                return true;
            }
        int n = 0;
        if (!RunDictKey<int>::Parse(s, n)) return false;
        out = static_cast<eMapEventEffectType>(n);
        return true;
    }
};

namespace Json {

// A literal appended without measuring it.
template <size_t N>
void Lit(std::string& out, const char (&text)[N]) {
    out.append(text, N - 1);
}

template <>
struct Codec<RunStat> {
    static ReadStatus Read(const Value& v, RunStat& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (!v.is_object()) return ReadStatus::Bad;
        out = 0;
        auto it = v.find("fakeValue");
        if (it == v.end()) return ReadStatus::Ok;
        std::int32_t x = 0;
        ReadStatus s = Codec<std::int32_t>::Read(*it, x);
        if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = x;
        return s == ReadStatus::Absent ? ReadStatus::Ok : s;
    }
    // As Read, from the text: the last "fakeValue" given counts, as in the document.
    static ReadStatus Pull(PullReader& in, RunStat& out) {
        const PullReader::Kind k = in.Peek();
        if (k != PullReader::Kind::Object) return PullMismatch(in, k);
        in.BeginObject();
        std::string_view key;
        std::string scratch;
        ReadStatus last = ReadStatus::Absent;
        std::int32_t x = 0;
        while (in.NextKey(key, scratch)) {
            if (key != "fakeValue") {
                if (!in.SkipValue()) return ReadStatus::Bad;
                continue;
            }
            x = 0;
            last = Codec<std::int32_t>::Pull(in, x);
            if (in.Failed()) return ReadStatus::Bad;
        }
        if (in.Failed()) return ReadStatus::Bad;
        out = 0;
        if (last == ReadStatus::Ok || last == ReadStatus::Lossy) out = x;
        return last == ReadStatus::Absent ? ReadStatus::Ok : last;
    }
    static Value Write(const RunStat& s) {
        Value o = Value::object();
        o["fakeValue"] = s.value;
        return o;
    }
    // The stat's text set out at p, which has room for kMaxText; returns its end.
    static constexpr size_t kMaxText = 13 + 11 + 1;
    static char* Put(const RunStat& s, char* p) {
        std::memcpy(p, "{\"fakeValue\":", 13);
        p = std::to_chars(p + 13, p + 13 + 11, s.value).ptr;
        *p++ = '}';
        return p;
    }
    // The whole text in one append: a player half holds fourteen and is written after most steps.
    static void Emit(const RunStat& s, std::string& out) {
        char buf[kMaxText];
        out.append(buf, static_cast<size_t>(Put(s, buf) - buf));
    }
};

// Enum keys by member name; int and text keys take the shared map codec.
template <class K, class V, class H, class E>
    requires std::is_enum_v<K>
struct Codec<PlatformDict<K, V, H, E>> {
    using T = PlatformDict<K, V, H, E>;
    static ReadStatus Read(const Value& v, T& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (!v.is_object()) return ReadStatus::Bad;
        T tmp;
        ReadStatus worst = ReadStatus::Ok;
        for (auto it = v.begin(); it != v.end(); ++it) {
            K key{};
            if (!RunDictKey<K>::Parse(it.key(), key)) {
                // Unknown to this client: the rest of the half stays readable, the entry is not kept.
                if (!QuietReports::Active())
                    Engine::Log::Warning("run save: dictionary key skipped: " + Engine::QuoteInput(it.key()));
                worst = ReadStatus::Lossy;
                continue;
            }
            V x{};
            ReadStatus s = Codec<V>::Read(it.value(), x);
            if (s == ReadStatus::Bad) return ReadStatus::Bad;
            if (s == ReadStatus::Lossy) worst = s;
            tmp.Set(key, std::move(x));
        }
        out = std::move(tmp);
        return worst;
    }
    // As Read, from the text. A key given twice is not the writer's, and a half holding one is read by
    // the document reader (see ReadWrittenText).
    static ReadStatus Pull(PullReader& in, T& out) {
        const PullReader::Kind kind = in.Peek();
        if (kind != PullReader::Kind::Object) return PullMismatch(in, kind);
        in.BeginObject();
        T tmp;
        ReadStatus worst = ReadStatus::Ok;
        bool bad = false;
        std::string_view name;
        std::string scratch;
        while (in.NextKey(name, scratch)) {
            K key{};
            if (bad) {
                if (!in.SkipValue()) return ReadStatus::Bad;
                continue;
            }
            if (!RunDictKey<K>::Parse(name, key)) {
                if (!QuietReports::Active())
                    Engine::Log::Warning("run save: dictionary key skipped: " + Engine::QuoteInput(name));
                worst = ReadStatus::Lossy;
                if (!in.SkipValue()) return ReadStatus::Bad;
                continue;
            }
            V x{};
            const ReadStatus s = Codec<V>::Pull(in, x);
            if (in.Failed()) return ReadStatus::Bad;
            if (s == ReadStatus::Bad) {
                bad = true;
                continue;
            }
            if (s == ReadStatus::Lossy) worst = s;
            tmp.Set(key, std::move(x));
        }
        if (in.Failed() || bad) return ReadStatus::Bad;
        out = std::move(tmp);
        return worst;
    }
    static Value Write(const T& m) {
        Value o = Value::object();
        for (const auto& [k, x] : m) o[RunDictKey<K>::Text(k)] = Codec<V>::Write(x);
        return o;
    }
    // Member names and decimal texts never coincide, so every key is new to the document.
    static void Emit(const T& m, std::string& out) {
        out += '{';
        bool first = true;
        for (const auto& [k, x] : m) {
            if (!first) out += ',';
            first = false;
            Detail::EmitString(RunDictKey<K>::Text(k), out);
            out += ':';
            Detail::EmitAny<V>(x, out);
        }
        out += '}';
    }
};

template <>
struct Codec<RunZero> {
    static ReadStatus Read(const Value&, RunZero&) { return ReadStatus::Ok; }
    static ReadStatus Pull(PullReader& in, RunZero&) { return in.SkipValue() ? ReadStatus::Ok : ReadStatus::Bad; }
    static Value Write(const RunZero&) { return Value(0); }
    static void Emit(const RunZero&, std::string& out) { out += '0'; }
};

template <>
struct Codec<dreamShopHelp> {
    static ReadStatus Read(const Value& v, dreamShopHelp& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (!v.is_object()) return ReadStatus::Bad;
        if (auto it = v.find("leftCount"); it != v.end()) Codec<int>::Read(*it, out.leftCount);
        if (auto it = v.find("seeds"); it != v.end()) Codec<std::vector<std::int64_t>>::Read(*it, out.seeds);
        return ReadStatus::Ok;
    }
    // As Read, from the text: the last of a key given twice counts.
    static ReadStatus Pull(PullReader& in, dreamShopHelp& out) {
        const PullReader::Kind k = in.Peek();
        if (k != PullReader::Kind::Object) return PullMismatch(in, k);
        in.BeginObject();
        std::string_view key;
        std::string scratch;
        int left = 0;
        std::vector<std::int64_t> seeds;
        ReadStatus leftRead = ReadStatus::Absent, seedsRead = ReadStatus::Absent;
        while (in.NextKey(key, scratch)) {
            if (key == "leftCount") {
                left = 0;
                leftRead = Codec<int>::Pull(in, left);
            } else if (key == "seeds") {
                seeds.clear();
                seedsRead = Codec<std::vector<std::int64_t>>::Pull(in, seeds);
            } else if (!in.SkipValue()) {
                return ReadStatus::Bad;
            }
            if (in.Failed()) return ReadStatus::Bad;
        }
        if (in.Failed()) return ReadStatus::Bad;
        if (leftRead == ReadStatus::Ok || leftRead == ReadStatus::Lossy) out.leftCount = left;
        if (seedsRead == ReadStatus::Ok || seedsRead == ReadStatus::Lossy) out.seeds = std::move(seeds);
        return ReadStatus::Ok;
    }
    static Value Write(const dreamShopHelp& h) {
        Value o = Value::object();
        o["leftCount"] = h.leftCount;
        o["seeds"] = Codec<std::vector<std::int64_t>>::Write(h.seeds);
        return o;
    }
    static void Emit(const dreamShopHelp& h, std::string& out) {
        out += "{\"leftCount\":";
        Detail::EmitInt(h.leftCount, out);
        out += ",\"seeds\":";
        Detail::EmitAny(h.seeds, out);
        out += '}';
    }
};

// The values a fight record's text is made of, in its columns' order; told complete by the count of its
// columns (a column added to the record and not here leaves every fight written in full).
inline std::array<std::int32_t, 12> FightColumns(const MapBattteInfo& b) {
    return {b.npcId,   b.level,  b.dropGold, b.exp,  b.heroEventId, static_cast<std::int32_t>(b.eventType),
            b.hpInfo,  b.goldMin, b.goldMax,  b.npc1, b.npc2,        b.npc3};
}
inline bool FightKeyed() {
    static const bool keyed = MapBattteInfo::Fields().Columns().size() == 12;
    return keyed;
}

template <>
struct Codec<CacheOpInfo> {
    template <class T>
    static void Take(const Value& v, const char* key, T& out) {
        auto it = v.find(key);
        if (it == v.end()) return;
        T x{};
        ReadStatus s = Codec<T>::Read(*it, x);
        if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = std::move(x);
        else if (s == ReadStatus::Bad && !QuietReports::Active())
            Engine::Log::Warning(std::string("run save: bad node key ") + key);
    }
    static ReadStatus Read(const Value& v, CacheOpInfo& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (!v.is_object()) return ReadStatus::Bad;
        if (auto it = v.find("pos"); it != v.end() && it->is_object()) {
            Take(*it, "X", out.pos.X);
            Take(*it, "Y", out.pos.Y);
        }
        Take(v, "type", out.type);
        Take(v, "state", out.state);
        Take(v, "finshCount", out.finshCount);
        Take(v, "battleInfo", out.battleInfo);
        Take(v, "valid", out.valid);
        Take(v, "isDouble", out.isDouble);
        Take(v, "isHidden", out.isHidden);
        Take(v, "dicIds", out.dicIds);
        Take(v, "dicLeftCount", out.dicLeftCount);
        return ReadStatus::Ok;
    }
    // As Read, straight from the text: a floor's node list is most of a map half.
    template <class T>
    static bool PullTake(PullReader& in, const char* key, T& out) {
        T x{};
        ReadStatus s = Codec<T>::Pull(in, x);
        if (in.Failed()) return false;
        if (s == ReadStatus::Ok || s == ReadStatus::Lossy) out = std::move(x);
        else if (s == ReadStatus::Bad && !QuietReports::Active())
            Engine::Log::Warning(std::string("run save: bad node key ") + key);
        return true;
    }
    // A key compared with a name, size first, the bytes in one inline compare.
    template <size_t N>
    static bool Is(std::string_view key, const char (&name)[N]) {
        return key.size() == N - 1 && std::memcmp(key.data(), name, N - 1) == 0;
    }
    // Indexed, a plain member's value read where it lies (see PlainMembers), when it reads as PullTake
    // reads it without a loss: an integer in range, a flag, a null fight or shop list (which PullTake
    // takes as none). Any other value, key or spelling is left to PullTake. PullTake keeps the last value
    // of a key given twice that reads, and so does this, so the two may take turns within one node.
    static VELMORA_HOT bool PlainInt(const PullReader& in, uint32_t v, std::int32_t& out) {
        bool isInt = false;
        std::int64_t i = 0;
        double d = 0;
        if (!in.PlainNumber(v, isInt, i, d) || !isInt || i < INT32_MIN || i > INT32_MAX) return false;
        out = static_cast<std::int32_t>(i);
        return true;
    }
    static VELMORA_HOT bool PlainFlag(const PullReader& in, uint32_t v, bool& out) {
        const int lit = in.PlainLiteral(v);
        if (lit < 0) return false;
        out = lit == 1;
        return true;
    }
    template <class T>
    static VELMORA_HOT bool PlainNone(const PullReader& in, uint32_t v, std::shared_ptr<T>& out) {
        if (in.PlainLiteral(v) != -1) return false;
        out.reset();
        return true;
    }
    static VELMORA_HOT bool PlainNodeMember(const PullReader& in, std::string_view key, uint32_t v, CacheOpInfo& out) {
        switch (key.size()) {
            case 4: return Is(key, "type") && PlainInt(in, v, out.type);
            case 5:
                if (Is(key, "state")) return PlainInt(in, v, out.state);
                return Is(key, "valid") && PlainFlag(in, v, out.valid);
            case 6: return Is(key, "dicIds") && PlainNone(in, v, out.dicIds);
            case 8:
                if (Is(key, "isDouble")) return PlainFlag(in, v, out.isDouble);
                return Is(key, "isHidden") && PlainFlag(in, v, out.isHidden);
            case 10:
                if (Is(key, "finshCount")) return PlainInt(in, v, out.finshCount);
                return Is(key, "battleInfo") && PlainNone(in, v, out.battleInfo);
            case 12: return Is(key, "dicLeftCount") && PlainNone(in, v, out.dicLeftCount);
            default: return false;
        }
    }
    static ReadStatus Pull(PullReader& in, CacheOpInfo& out) {
        const PullReader::Kind k = in.Peek();
        if (k != PullReader::Kind::Object) return PullMismatch(in, k);
        in.BeginObject();
        std::string_view key;
        std::string scratch;
        auto plain = [&in, &out](std::string_view name, uint32_t v) VELMORA_HOT_LAMBDA -> uint32_t {
            return PlainNodeMember(in, name, v, out) ? v + 1 : 0;
        };
        // The plain members in one walk, each other member the general way, then the walk again.
        for (;;) {
            if (in.PlainMembers(plain)) break;
            if (!in.NextKey(key, scratch)) break;
            bool ok = true;
            if (Is(key, "pos")) {
                if (in.Peek() != PullReader::Kind::Object) {
                    ok = in.SkipValue();
                } else {
                    in.BeginObject();
                    std::string_view inner;
                    std::string innerScratch;
                    const bool closed = in.PlainMembers([&in, &out](std::string_view name, uint32_t v) VELMORA_HOT_LAMBDA -> uint32_t {
                        if (name.size() != 1) return 0;
                        std::int32_t* at = name[0] == 'X' ? &out.pos.X : name[0] == 'Y' ? &out.pos.Y : nullptr;
                        return at && PlainInt(in, v, *at) ? v + 1 : 0;
                    });
                    while (!closed && ok && in.NextKey(inner, innerScratch)) {
                        if (Is(inner, "X")) ok = PullTake(in, "X", out.pos.X);
                        else if (Is(inner, "Y")) ok = PullTake(in, "Y", out.pos.Y);
                        else ok = in.SkipValue();
                    }
                }
            } else if (Is(key, "type")) ok = PullTake(in, "type", out.type);
            else if (Is(key, "state")) ok = PullTake(in, "state", out.state);
            else if (Is(key, "finshCount")) ok = PullTake(in, "finshCount", out.finshCount);
            else if (Is(key, "battleInfo")) ok = PullTake(in, "battleInfo", out.battleInfo);
            else if (Is(key, "valid")) ok = PullTake(in, "valid", out.valid);
            else if (Is(key, "isDouble")) ok = PullTake(in, "isDouble", out.isDouble);
            else if (Is(key, "isHidden")) ok = PullTake(in, "isHidden", out.isHidden);
            else if (Is(key, "dicIds")) ok = PullTake(in, "dicIds", out.dicIds);
            else if (Is(key, "dicLeftCount")) ok = PullTake(in, "dicLeftCount", out.dicLeftCount);
            else ok = in.SkipValue();
            if (!ok || in.Failed()) return ReadStatus::Bad;
        }
        return in.Failed() ? ReadStatus::Bad : ReadStatus::Ok;
    }
    static Value Write(const CacheOpInfo& r) {
        Value o = Value::object();
        Value pos = Value::object();
        pos["X"] = r.pos.X;
        pos["Y"] = r.pos.Y;
        o["pos"] = std::move(pos);
        o["type"] = r.type;
        o["state"] = r.state;
        o["finshCount"] = r.finshCount;
        o["battleInfo"] = Codec<std::shared_ptr<MapBattteInfo>>::Write(r.battleInfo);
        o["valid"] = r.valid;
        o["isDouble"] = r.isDouble;
        o["isHidden"] = r.isHidden;
        o["dicIds"] = Codec<std::shared_ptr<MapShopIds>>::Write(r.dicIds);
        o["dicLeftCount"] = Codec<std::shared_ptr<MapShopLeftCount>>::Write(r.dicLeftCount);
        return o;
    }
    // A node's numbers, flags and nulls are set out in a local buffer and appended in a few pieces: a
    // floor's node list is most of a map half, written after every node change.
    template <size_t N>
    static char* Put(char* p, const char (&text)[N]) {
        std::memcpy(p, text, N - 1);
        return p + N - 1;
    }
    static char* Put(char* p, std::int32_t x) { return std::to_chars(p, p + 11, x).ptr; }
    static char* Put(char* p, bool b) { return b ? Put(p, "true") : Put(p, "false"); }
    // What a node's text is made of, besides its shop lists: its own columns and its fight's twelve.
    struct NodeKey {
        MapItemPos pos;
        bool valid = false, isDouble = false, isHidden = false, fight = false;
        int type = 0, state = 0, finshCount = 0;
        std::array<std::int32_t, 12> fightColumns{};
        bool operator==(const NodeKey&) const = default;
    };
    static NodeKey KeyOf(const CacheOpInfo& r) {
        NodeKey k;
        k.pos = r.pos;
        k.valid = r.valid, k.isDouble = r.isDouble, k.isHidden = r.isHidden;
        k.type = r.type, k.state = r.state, k.finshCount = r.finshCount;
        if (const MapBattteInfo* b = r.battleInfo.get()) {
            k.fight = true;
            k.fightColumns = FightColumns(*b);
        }
        return k;
    }
    // The last text of a node by its place. A floor's list is written again after every node change and
    // most nodes are as they were; a node is told unchanged by every value its text is made of. Nodes with
    // shop lists are always written (few nodes have them), and so is every node should the fight's record
    // gain a column that the key does not hold.
    struct NodeText {
        bool set = false;
        NodeKey key;
        std::string text;
    };
    static NodeText* Remembered(const CacheOpInfo& r) {
        if (r.dicIds || r.dicLeftCount || !FightKeyed()) return nullptr;
        thread_local std::array<NodeText, 64> texts;
        const auto slot = (static_cast<std::uint32_t>(r.pos.X) * 8u + static_cast<std::uint32_t>(r.pos.Y)) % 64u;
        return &texts[slot];
    }
    // k == KeyOf(r), told from r's values where they lie. A key without a fight holds zero fight columns,
    // as KeyOf makes them, so two keys without one are equal in their columns.
    static bool SameKey(const NodeKey& k, const CacheOpInfo& r) {
        if (!(k.pos == r.pos) || k.valid != r.valid || k.isDouble != r.isDouble || k.isHidden != r.isHidden ||
            k.type != r.type || k.state != r.state || k.finshCount != r.finshCount)
            return false;
        const MapBattteInfo* b = r.battleInfo.get();
        if (k.fight != (b != nullptr)) return false;
        if (!b) return true;
        const std::array<std::int32_t, 12> columns = FightColumns(*b);
        for (size_t i = 0; i < columns.size(); ++i)
            if (k.fightColumns[i] != columns[i]) return false;
        return true;
    }
    static void Emit(const CacheOpInfo& r, std::string& out) {
        NodeText* kept = Remembered(r);
        if (!kept) return EmitNode(r, out);
        if (kept->set && SameKey(kept->key, r)) {
            out += kept->text;
            return;
        }
        const size_t start = out.size();
        EmitNode(r, out);
        kept->text.assign(out, start, std::string::npos);
        kept->key = KeyOf(r);
        kept->set = true;
    }
    // A member that is none is written as null in the buffer; one that is written by its codec first
    // appends what the buffer holds. A node without a fight or shop lists is one append.
    template <class T>
    static char* PutOrEmit(char* buf, char* p, const std::shared_ptr<T>& x, std::string& out) {
        if (!x) return Put(p, "null");
        out.append(buf, static_cast<size_t>(p - buf));
        Detail::EmitAny<T>(*x, out);
        return buf;
    }
    static void EmitNode(const CacheOpInfo& r, std::string& out) {
        char buf[256];
        char* p = Put(buf, "{\"pos\":{\"X\":");
        p = Put(p, r.pos.X);
        p = Put(p, ",\"Y\":");
        p = Put(p, r.pos.Y);
        p = Put(p, "},\"type\":");
        p = Put(p, static_cast<std::int32_t>(r.type));
        p = Put(p, ",\"state\":");
        p = Put(p, static_cast<std::int32_t>(r.state));
        p = Put(p, ",\"finshCount\":");
        p = Put(p, static_cast<std::int32_t>(r.finshCount));
        p = Put(p, ",\"battleInfo\":");
        p = PutOrEmit(buf, p, r.battleInfo, out);
        p = Put(p, ",\"valid\":");
        p = Put(p, r.valid);
        p = Put(p, ",\"isDouble\":");
        p = Put(p, r.isDouble);
        p = Put(p, ",\"isHidden\":");
        p = Put(p, r.isHidden);
        p = Put(p, ",\"dicIds\":");
        p = PutOrEmit(buf, p, r.dicIds, out);
        p = Put(p, ",\"dicLeftCount\":");
        p = PutOrEmit(buf, p, r.dicLeftCount, out);
        p = Put(p, "}");
        out.append(buf, static_cast<size_t>(p - buf));
    }
};

// A floor's node list is most of a map half: room for a usual floor, without counting its nodes first.
template <>
struct PullReserve<CacheOpInfo> {
    static size_t For(const PullReader&) { return 32; }
};
// A deck and a party likewise, and an empty list (a half holds a few) takes no room.
template <>
struct PullReserve<CacheMapCard> {
    static size_t For(const PullReader& in) { return in.EmptyArrayAhead() ? 0 : 32; }
};
template <>
struct PullReserve<CacheMapHeroInfo> {
    static size_t For(const PullReader& in) { return in.EmptyArrayAhead() ? 0 : 4; }
};

// A run card reads and writes by its columns, as any record does. Its text is kept by the card as well:
// the player half is written after most steps of a run, and most of its cards are as they were. A card
// is told unchanged by all of its values.
template <>
struct Codec<CacheMapCard> : RecordCodec<CacheMapCard> {
    struct CardText {
        bool set = false;
        CacheMapCard card;
        std::string text;
    };
    static void Emit(const CacheMapCard& r, std::string& out) {
        thread_local std::array<CardText, 128> texts;
        const auto slot = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.id)) * 31u +
                           static_cast<std::uint64_t>(r.Seed)) % texts.size();
        CardText& kept = texts[slot];
        if (kept.set && kept.card == r) {
            out += kept.text;
            return;
        }
        const size_t start = out.size();
        CacheMapCard::Fields().Emit(r, out);
        kept.text.assign(out, start, std::string::npos);
        kept.card = r;
        kept.set = true;
    }
};

// A list of run cards as its column writes it, the whole list's text kept by its cards: the player half is
// written after most steps of a run and its deck changes at few of them. A card's text is made of its values
// alone (as the card's own kept text is), so an equal list gives the same text.
template <class R, std::vector<CacheMapCard> R::*kMember>
struct CardListText {
    struct Kept {
        bool set = false;
        std::vector<CacheMapCard> cards;
        std::string text;
    };
    static void Emit(const void*, const R& r, std::string& out) {
        thread_local Kept kept;
        const auto& cards = r.*kMember;
        if (kept.set && kept.cards == cards) {
            out += kept.text;
            return;
        }
        const size_t start = out.size();
        Detail::EmitAny<std::vector<CacheMapCard>>(cards, out);
        kept.text.assign(out, start, std::string::npos);
        kept.cards = cards;
        kept.set = true;
    }
};

// The party as its column writes it, its text kept by the heroes' values: written with every player half,
// it changes at few steps of a run. A hero's text is made of its columns' values alone; its card is kept by
// value, as the live card may change in place behind the shared pointer.
struct HeroListText {
    struct Hero {
        int id = 0;
        std::vector<CacheMapEquip> listEquip;
        std::optional<CacheMapCard> card;
        int skillCd = 0;
    };
    struct Kept {
        bool set = false;
        std::vector<Hero> heros;
        std::string text;
    };
    static bool SameEquip(const CacheMapEquip& a, const CacheMapEquip& b) {
        return a.id == b.id && a.suit == b.suit && a.pos == b.pos && a.level == b.level && a.seed == b.seed;
    }
    static bool Same(const Hero& k, const CacheMapHeroInfo& h) {
        if (k.id != h.id || k.skillCd != h.skillCd || k.card.has_value() != static_cast<bool>(h.card)) return false;
        if (k.card && !(*k.card == *h.card)) return false;
        return std::ranges::equal(k.listEquip, h.listEquip, SameEquip);
    }
    // The values kept are all the columns a hero and its equipment have; should either table have others,
    // the party is written in full each time.
    static bool Whole() {
        static const bool whole = [] {
            auto names = [](const auto& columns) {
                std::vector<std::string_view> n;
                for (const auto& f : columns) n.push_back(f.name);
                return n;
            };
            using V = std::vector<std::string_view>;
            return names(CacheMapHeroInfo::Fields().Columns()) == V{"id", "listEquip", "card", "skillCd"} &&
                   names(CacheMapEquip::Fields().Columns()) == V{"id", "suit", "pos", "level", "seed"};
        }();
        return whole;
    }
    static void Emit(const void*, const CacheDreamlandPlayerData& r, std::string& out) {
        if (!Whole()) return Detail::EmitAny<std::vector<CacheMapHeroInfo>>(r.heros, out);
        thread_local Kept kept;
        if (kept.set && std::ranges::equal(kept.heros, r.heros, Same)) {
            out += kept.text;
            return;
        }
        const size_t start = out.size();
        Detail::EmitAny<std::vector<CacheMapHeroInfo>>(r.heros, out);
        kept.text.assign(out, start, std::string::npos);
        kept.heros.resize(r.heros.size());
        for (size_t i = 0; i < r.heros.size(); ++i) {
            const CacheMapHeroInfo& h = r.heros[i];
            Hero& k = kept.heros[i];
            k.id = h.id;
            k.listEquip = h.listEquip;
            if (h.card) k.card = *h.card;
            else k.card.reset();
            k.skillCd = h.skillCd;
        }
        kept.set = true;
    }
};

// A weapon slot as its table writes it, set out in one buffer: a player half holds three and is written
// after most steps of a run. Should the table not be these two columns, it writes the slot itself.
template <>
struct Codec<CacheMapWeapon> : RecordCodec<CacheMapWeapon> {
    static bool Plain() {
        static const bool plain = [] {
            const auto& columns = CacheMapWeapon::Fields().Columns();
            return columns.size() == 2 && columns[0].name == "id" && columns[1].name == "cd";
        }();
        return plain;
    }
    static void Emit(const CacheMapWeapon& r, std::string& out) {
        if (!Plain()) return CacheMapWeapon::Fields().Emit(r, out);
        char buf[6 + 11 + 6 + 11 + 1];
        char* p = buf;
        std::memcpy(p, "{\"id\":", 6);
        p = std::to_chars(p + 6, buf + sizeof buf, r.id).ptr;
        std::memcpy(p, ",\"cd\":", 6);
        p = std::to_chars(p + 6, buf + sizeof buf, r.cd).ptr;
        *p++ = '}';
        out.append(buf, static_cast<size_t>(p - buf));
    }
};

// The player half's won fights as their column writes them, each fight's text kept by its values: the half
// is written after most steps of a run and its list of won fights only grows.
struct WonFights {
    struct FightText {
        bool set = false;
        std::array<std::int32_t, 12> key{};
        std::string text;
    };
    static void EmitFight(const MapBattteInfo& b, std::string& out) {
        if (!FightKeyed()) return Detail::EmitAny<MapBattteInfo>(b, out);
        thread_local std::array<FightText, 128> texts;
        const auto key = FightColumns(b);
        // Fights of one npc differ in their other columns: all of them choose the place.
        std::uint32_t h = 0;
        for (const std::int32_t v : key) h = h * 31u + static_cast<std::uint32_t>(v);
        const auto slot = (h ^ (h >> 11)) % texts.size();
        FightText& kept = texts[slot];
        if (kept.set && kept.key == key) {
            out += kept.text;
            return;
        }
        const size_t start = out.size();
        Detail::EmitAny<MapBattteInfo>(b, out);
        kept.text.assign(out, start, std::string::npos);
        kept.key = key;
        kept.set = true;
    }
    // As the list's own codec writes it.
    static void Emit(const void*, const CacheDreamlandPlayerData& r, std::string& out) {
        out += '[';
        bool first = true;
        for (const auto& fight : r.listWin) {
            if (!first) out += ',';
            first = false;
            if (fight) EmitFight(*fight, out);
            else Lit(out, "null");
        }
        out += ']';
    }
};

// A decimal dictionary column as the shared map codec writes it, its pairs set out in a local buffer and
// appended in runs: a decimal key needs no escape, and both numbers come from to_chars, as EmitInt writes
// them, in the dictionary's order.
template <class R, RunDecimalDict R::*kMember>
struct DecimalDictText {
    static void Emit(const void*, const R& r, std::string& out) {
        constexpr size_t kPair = 2 + 11 + 2 + 11;  // ,"k":v with both at their longest
        char buf[256];
        size_t n = 0;
        buf[n++] = '{';
        bool first = true;
        for (const auto& [k, x] : r.*kMember) {
            if (n + kPair + 1 > sizeof buf) {
                out.append(buf, n);
                n = 0;
            }
            if (!first) buf[n++] = ',';
            first = false;
            buf[n++] = '"';
            n = static_cast<size_t>(std::to_chars(buf + n, buf + sizeof buf, k).ptr - buf);
            buf[n++] = '"';
            buf[n++] = ':';
            n = static_cast<size_t>(std::to_chars(buf + n, buf + sizeof buf, x).ptr - buf);
        }
        buf[n++] = '}';
        out.append(buf, n);
    }
};

// The base as its own table writes it, with its twelve stats set out in one buffer: the player half is
// written after most steps of a run. The columns after the stats are written by a table of them alone, and
// its opening brace becomes the comma after the last stat. Should the base's table not begin with these
// stats, it writes the base itself.
struct BaseText {
    using C = CachePlayerBase;
    static constexpr std::array<RunStat C::*, 12> kStats = {&C::Level,   &C::CurExp, &C::Food,    &C::Gold,
                                                            &C::UserHp,  &C::UserMp, &C::UserAp,  &C::UserAtk,
                                                            &C::UserDef, &C::CutHp,  &C::CurHp,   &C::StartHp};
    static constexpr size_t kKey = 24;
    struct Parts {
        bool ok = false;
        std::array<std::string, 12> keys;  // as the table writes them, the first with its opening brace
        FieldTable<C> rest;
    };
    static const Parts& Made() {
        static const Parts parts = [] {
            static constexpr const char* kNames[] = {"Level",  "CurExp", "Food",    "Gold",  "UserHp", "UserMp",
                                                     "UserAp", "UserAtk", "UserDef", "CutHp", "CurHp",  "StartHp"};
            Parts m;
            const auto& columns = C::Fields().Columns();
            if (columns.size() <= kStats.size()) return m;
            for (size_t i = 0; i < kStats.size(); ++i) {
                if (columns[i].name != kNames[i] || columns[i].key.size() > kKey) return m;
                m.keys[i] = columns[i].key;
            }
            m.keys[0][0] = '{';
            m.rest = FieldTable<C>(C::Fields().Name());
            for (size_t i = kStats.size(); i < columns.size(); ++i) m.rest.Add(columns[i]);
            m.ok = m.rest.Columns().size() == columns.size() - kStats.size();
            return m;
        }();
        return parts;
    }
    static void Emit(const void*, const CacheDreamlandPlayerData& r, std::string& out) {
        const C& b = r.baseInfo;
        const Parts& parts = Made();
        if (!parts.ok) return C::Fields().Emit(b, out);
        char buf[kStats.size() * (kKey + Codec<RunStat>::kMaxText)];
        char* p = buf;
        for (size_t i = 0; i < kStats.size(); ++i) {
            std::memcpy(p, parts.keys[i].data(), parts.keys[i].size());
            p = Codec<RunStat>::Put(b.*kStats[i], p + parts.keys[i].size());
        }
        out.append(buf, static_cast<size_t>(p - buf));
        const size_t open = out.size();
        parts.rest.Emit(b, out);
        out[open] = ',';
    }
};

// The columns of these names write through the given functions (each replaced in place by its copy).
template <class R>
void EmitColumnsWith(FieldTable<R>& t,
                     std::initializer_list<std::pair<std::string_view, typename FieldTable<R>::EmitFn>> emits) {
    for (const auto& [name, emit] : emits) {
        const auto* column = t.FindField(name);
        if (!column) continue;
        auto f = *column;
        f.emit = emit;
        t.Add(std::move(f));
    }
}

}  // namespace Json

using Json::Col;
using Json::MakeFields;

namespace {

// The last few texts the writer made of a half, and the last text read and found to be the writer's: texts
// of the writer's own form (every column once, in its spelling, numbers as it writes them).
// A text taken that the writer made stays in its slot, not copied: the slot is marked, and its text moves
// to `taken` only when the slot is written over, so the text taken reads the same at every moment.
template <class R>
struct WriterTexts {
    static constexpr size_t kKept = 4;
    static constexpr size_t kNone = kKept;
    std::array<std::string, kKept> written;
    size_t next = 0;
    size_t takenSlot = kNone;  // the slot holding the text taken; kNone: it is in `taken`
    std::string taken;

    // The slot of a text the writer made, kNone for any other.
    size_t SlotOf(std::string_view text) const {
        for (size_t i = 0; i < kKept; ++i)
            if (written[i].size() == text.size() && written[i] == text) return i;
        return kNone;
    }
    bool Wrote(std::string_view text) const { return SlotOf(text) != kNone; }
    const std::string& Taken() const { return takenSlot == kNone ? taken : written[takenSlot]; }
    // The text read, `slot` its slot when the writer made it (kNone otherwise).
    void Take(std::string_view text, size_t slot) {
        if (slot != kNone) {
            takenSlot = slot;
            return;
        }
        taken.assign(text);
        takenSlot = kNone;
    }
    void Remember(const std::string& text) {
        if (takenSlot == next) {
            taken.swap(written[next]);
            takenSlot = kNone;
        }
        written[next].assign(text);
        next = (next + 1) % kKept;
    }
    // As Remember, the text's bytes taken instead of copied: `text` is left with the room of a text let go.
    void RememberTaking(std::string& text) {
        if (takenSlot == next) {
            taken.swap(written[next]);
            takenSlot = kNone;
        }
        written[next].swap(text);
        next = (next + 1) % kKept;
    }
};
template <class R>
WriterTexts<R>& Known() {
    thread_local WriterTexts<R> texts;
    return texts;
}

// A half read straight from its text by the template reader's index walk (as a stream where the walk
// refuses the text), taken only for a text of the writer's own form: one it made, or one the writer makes
// of the record read exactly again. Such a text names every column once in the writer's spelling and holds
// only numbers as the writer writes them, so the document reader reads it the same; any other text (a
// column in two spellings of case, a leading zero, white space, a dropped key) is left to the document
// reader. Nothing is logged here: the document reader reports what is wrong with a text this refuses.
// The last text taken is kept: read again unchanged, it needs no second writing to compare.
// The indexed walk nests at most 64 deep and refuses deeper texts, so only a text it leaves to the stream
// needs the shared depth check first.
template <class R>
std::shared_ptr<R> ReadWrittenText(std::string_view text) {
    WriterTexts<R>& known = Known<R>();
    if (text.empty()) return nullptr;
    const bool again = text == known.Taken();
    const size_t slot = again ? WriterTexts<R>::kNone : known.SlotOf(text);
    const bool own = again || slot != WriterTexts<R>::kNone;
    Json::QuietReports quiet;
    for (const Json::PullMode mode : {Json::PullMode::Indexed, Json::PullMode::Stream}) {
        if (mode == Json::PullMode::Stream && !again && !Engine::JsonDepthWithin(text)) return nullptr;
        auto out = std::make_shared<R>();
        Json::PullReader in(text, mode);
        using K = Json::PullReader::Kind;
        const bool read = in.Peek() == K::Object && R::Fields().Pull(in, *out) && !in.Failed() &&
                          in.Peek() == K::Error && !in.Failed();
        if (read) {
            if (again) return out;
            if (!own && Json::RecordText(*out) != text) return nullptr;
            known.Take(text, slot);
            return out;
        }
        if (!in.Refused()) return nullptr;
    }
    return nullptr;
}

// Only some columns of a half from its text, the template reader skipping the other members unread. Taken
// only for a text of the writer's own form (one it made, or one read and found to be such), where each
// column reads as the whole reading gives it; none for any other text, which the caller reads whole.
template <class R>
std::shared_ptr<R> ReadColumnsText(std::string_view text, const Json::FieldTable<R>& columns) {
    if (text.empty()) return nullptr;
    const WriterTexts<R>& known = Known<R>();
    const bool taken = text == known.Taken();
    if (!taken && !known.Wrote(text)) return nullptr;
    Json::QuietReports quiet;
    for (const Json::PullMode mode : {Json::PullMode::Indexed, Json::PullMode::Stream}) {
        // A text taken before was within the nesting limit; one the writer made is checked as its reading is.
        if (mode == Json::PullMode::Stream && !taken && !Engine::JsonDepthWithin(text)) return nullptr;
        auto out = std::make_shared<R>();
        Json::PullReader in(text, mode);
        using K = Json::PullReader::Kind;
        // Indexed, the reading stops once every column is read: the writer's text is JSON whole and names
        // each column once. The rest is refused where the walk would refuse it for its nesting (read again
        // as a stream then); a number the walk would leave to the stream is passed over, and the stream
        // would read the same columns from the same text.
        const bool read = in.Peek() == K::Object &&
                          (mode == Json::PullMode::Indexed ? columns.template Pull<true>(in, *out)
                                                           : columns.Pull(in, *out)) &&
                          !in.Failed() && in.Peek() == K::Error && !in.Failed();
        if (read) return out;
        if (!in.Refused()) return nullptr;
    }
    return nullptr;
}

// The named columns of R's own, in its order; a name it does not have is left out.
template <class R>
Json::FieldTable<R> ColumnsNamed(std::initializer_list<std::string_view> names) {
    Json::FieldTable<R> t(R::Fields().Name());
    for (const auto& f : R::Fields().Columns())
        for (std::string_view n : names)
            if (f.name == n) t.Add(f);
    return t;
}

// A half read by the document reader, which logs what is wrong with a text it refuses, unless the text is
// one the writer wrote (above).
template <class R>
bool ReadHalfText(const std::string& text, R& out) {
    if (auto written = ReadWrittenText<R>(text)) {
        out = std::move(*written);
        return true;
    }
    return Json::ReadRecordText(text, out);
}

// ---- a half as reading its writer's text gives it back ------------------------------------------------
// Reading a text the writer made of a record gives back every column as the record holds it:
// - integers and enums are written whole (to_chars) and read within their type's range; flags; a stat as
//   {"fakeValue": n}; the zero key is read as nothing;
// - a string in plain ASCII as it is, any other through the document writer's escapes, which the reader
//   undoes byte for byte (the writer throws on bad UTF-8: then there is no text to compare, below);
// - an optional or a pointer that is none is written null and read as none;
// - lists in their order; dictionaries in their order, by decimal keys or effect names, both read back as
//   the same key (an effect outside the names is written as its number), each key once;
// - a float as the shortest text of the double its own shortest text names, which reads back as that
//   double, then narrowed: the float itself where FloatReadsBack says so;
// - a kept document is read by the document reader from its own text (none when that text is null), so it
//   is made here the same way.
// What the reading makes afresh is made afresh here: a new object behind every pointer (a half read shares
// nothing with the live one), dictionaries built again in their order (a copy keeps the free slots of
// removed entries, where the next insertions go), a fight's and an item's columns alone on a new object
// (a fight's template link and an item's cached texts start empty). Left to the reading: a half holding
// map items (their quality is written from the star and their template only written), a float that reads
// back as another, a kept document nested deeply, and any table with columns other than those below.
template <class R>
bool ColumnsAre(std::initializer_list<std::string_view> names) {
    const auto& columns = R::Fields().Columns();
    if (columns.size() != names.size()) return false;
    size_t i = 0;
    for (std::string_view n : names)
        if (columns[i++].name != n) return false;
    return true;
}

bool FightColumnsKnown() {
    static const bool known = ColumnsAre<MapBattteInfo>({"npcId", "level", "dropGold", "exp", "heroEventId",
                                                         "eventType", "hpInfo", "goldMin", "goldMax", "npc1",
                                                         "npc2", "npc3"});
    return known;
}

bool PlayerColumnsKnown() {
    static const bool known =
        FightColumnsKnown() &&
        ColumnsAre<CacheDreamlandPlayerData>(
            {"dreamlandAchieve", "charInfo1", "charInfo2", "star", "seeBonfire", "lookAds", "lookAdsCount",
             "buyRuChangJuan", "foodType", "foodState", "cutFoodNum", "autoChangeEquip", "extraBuffStack",
             "baseInfo", "heros", "cards", "peakCards", "equips", "weapons", "dicItem", "maps", "hetongInfo",
             "extraCards", "listWin", "nexCardId", "counts", "changeHeroCount", "factionMapAffix",
             "disableHeroList", "disableWeaponList", "RuneEffectCount", "dicRuneLeftCount", "peakBattleId"}) &&
        ColumnsAre<CachePlayerBase>({"Level", "CurExp", "Food", "Gold", "UserHp", "UserMp", "UserAp", "UserAtk",
                                     "UserDef", "CutHp", "CurHp", "StartHp", "Name", "Area", "DicSpecialEffects",
                                     "GetGold", "UseGold", "GetFood", "UseFood", "UseCards", "dicEventCount",
                                     "haveHeTong", "dreamState", "extraGold"}) &&
        ColumnsAre<CacheMapHeroInfo>({"id", "listEquip", "card", "skillCd"}) &&
        ColumnsAre<CacheMapEquip>({"id", "suit", "pos", "level", "seed"}) &&
        ColumnsAre<CacheMapWeapon>({"id", "cd"}) &&
        ColumnsAre<CacheMapCard>({"id", "star", "haveLevel", "awakenLevel", "addEffects", "addBuffs",
                                  "wuxingEffects", "status", "yinyang", "Seed", "extraBaseValue",
                                  "extraEffectType", "dicEffectTypeTo", "belongToHero", "isStartCard"}) &&
        ColumnsAre<CardExtraBuff>({"buffId", "stack", "type"}) &&
        ColumnsAre<CacheHeTongInfo>({"cardId", "equipId", "isFinsh"}) && ColumnsAre<JsonItemModel>({"Tid", "Num"});
    return known;
}

bool MapColumnsKnown() {
    static const bool known =
        FightColumnsKnown() && ColumnsAre<CacheDreamlandMapData>({"dreamlandId", "dreamlandType", "teamIndex",
                                                                  "floor", "star", "diff", "seed", "apRatio",
                                                                  "progress", "Map", "daily", "Faction",
                                                                  "Conquest", "opInfo"});
    return known;
}

// As EmitFloat writes the float and the reader narrows the double it reads (see above). Of the finite floats
// only ±0x15ae43fd (about 7.0e-26) do not read back so: narrowed, their text's double rounds to a neighbour.
bool FloatReadsBack(float f) {
    if (!std::isfinite(f)) return false;  // written as null
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) return false;
    *p = '\0';
    const float back = Json::Detail::NarrowToFloat(std::strtod(buf, nullptr));
    return std::memcmp(&back, &f, sizeof f) == 0;
}

// A kept document no deeper than this leaves the half well within the reader's nesting limits.
bool ShallowDocument(const Json::Value& v, int room = 32) {
    if (!v.is_structured()) return true;
    if (room == 0) return false;
    for (const auto& e : v)
        if (!ShallowDocument(e, room - 1)) return false;
    return true;
}

template <class K, class V, class H, class E, class F>
PlatformDict<K, V, H, E> DictAsRead(const PlatformDict<K, V, H, E>& d, F value) {
    PlatformDict<K, V, H, E> out;
    for (const auto& [k, x] : d) out.Set(k, value(x));
    return out;
}
constexpr auto kSame = [](const auto& x) { return x; };

std::shared_ptr<MapBattteInfo> FightAsRead(const std::shared_ptr<MapBattteInfo>& b) {
    if (!b) return nullptr;
    auto out = std::make_shared<MapBattteInfo>();
    out->npcId = b->npcId;
    out->level = b->level;
    out->dropGold = b->dropGold;
    out->exp = b->exp;
    out->heroEventId = b->heroEventId;
    out->eventType = b->eventType;
    out->hpInfo = b->hpInfo;
    out->goldMin = b->goldMin;
    out->goldMax = b->goldMax;
    out->npc1 = b->npc1;
    out->npc2 = b->npc2;
    out->npc3 = b->npc3;
    return out;
}

std::shared_ptr<Json::Value> DocumentAsRead(const std::shared_ptr<Json::Value>& v) {
    if (!v) return nullptr;
    const std::string text = v->dump();
    if (text == "null") return nullptr;
    return std::make_shared<Json::Value>(Json::Value::parse(text, nullptr, false));
}

bool ReadsBack(const CacheDreamlandPlayerData& r) { return PlayerColumnsKnown() && r.maps.empty(); }

bool ReadsBack(const CacheDreamlandMapData& r) {
    auto shallow = [](const std::shared_ptr<Json::Value>& v) { return !v || ShallowDocument(*v); };
    return MapColumnsKnown() && !r.Map && FloatReadsBack(r.diff) && shallow(r.daily) && shallow(r.Faction) &&
           shallow(r.Conquest);
}

std::shared_ptr<std::vector<std::vector<int>>> AchieveAsRead(const std::shared_ptr<std::vector<std::vector<int>>>& a) {
    return a ? std::make_shared<std::vector<std::vector<int>>>(*a) : nullptr;
}

std::vector<CacheMapHeroInfo> HerosAsRead(const std::vector<CacheMapHeroInfo>& heros) {
    std::vector<CacheMapHeroInfo> out;
    out.reserve(heros.size());
    for (const CacheMapHeroInfo& h : heros) {
        CacheMapHeroInfo& k = out.emplace_back();
        k.id = h.id;
        k.listEquip = h.listEquip;
        if (h.card) k.card = std::make_shared<CacheMapCard>(*h.card);
        k.skillCd = h.skillCd;
    }
    return out;
}

// The writer's text as `emit` makes it, in room kept from one call to the next; none where the writer
// throws (a text beyond UTF-8 is not written).
template <class F>
const std::string* WrittenInKeptRoom(F&& emit) {
    thread_local std::string mine;
    mine.clear();
    try {
        emit(mine);
    } catch (const Json::Value::exception&) {
        return nullptr;
    }
    return &mine;
}

// Every column's members are plain values but the pointers and dictionaries, which are made afresh.
std::shared_ptr<CacheDreamlandPlayerData> AsRead(const CacheDreamlandPlayerData& r) {
    auto out = std::make_shared<CacheDreamlandPlayerData>();
    CacheDreamlandPlayerData& o = *out;
    o.dreamlandAchieve = AchieveAsRead(r.dreamlandAchieve);
    o.charInfo1 = r.charInfo1;
    o.charInfo2 = r.charInfo2;
    o.star = r.star;
    o.seeBonfire = r.seeBonfire;
    o.lookAds = r.lookAds;
    o.lookAdsCount = r.lookAdsCount;
    o.buyRuChangJuan = r.buyRuChangJuan;
    o.foodType = r.foodType;
    o.foodState = r.foodState;
    o.cutFoodNum = r.cutFoodNum;
    o.autoChangeEquip = r.autoChangeEquip;
    o.extraBuffStack = r.extraBuffStack;
    o.baseInfo = r.baseInfo;
    o.baseInfo.DicSpecialEffects = DictAsRead(r.baseInfo.DicSpecialEffects, kSame);
    o.baseInfo.UseCards = DictAsRead(r.baseInfo.UseCards, kSame);
    o.baseInfo.dicEventCount = DictAsRead(r.baseInfo.dicEventCount, kSame);
    o.heros = HerosAsRead(r.heros);
    o.cards = r.cards;
    o.peakCards = r.peakCards;
    o.equips = r.equips;
    o.weapons = r.weapons;
    o.dicItem = DictAsRead(r.dicItem, [](const std::shared_ptr<JsonItemModel>& item) {
        return item ? std::make_shared<JsonItemModel>(item->Tid, item->Num) : nullptr;
    });
    if (r.hetongInfo) o.hetongInfo = std::make_shared<CacheHeTongInfo>(*r.hetongInfo);
    o.extraCards = r.extraCards;
    o.listWin.reserve(r.listWin.size());
    for (const auto& fight : r.listWin) o.listWin.push_back(FightAsRead(fight));
    o.nexCardId = r.nexCardId;
    o.counts = r.counts;
    o.changeHeroCount = r.changeHeroCount;
    o.factionMapAffix = r.factionMapAffix;
    o.disableHeroList = r.disableHeroList;
    o.disableWeaponList = r.disableWeaponList;
    o.RuneEffectCount = DictAsRead(r.RuneEffectCount, kSame);
    o.dicRuneLeftCount = DictAsRead(r.dicRuneLeftCount, kSame);
    o.peakBattleId = r.peakBattleId;
    return out;
}

std::shared_ptr<CacheDreamlandMapData> AsRead(const CacheDreamlandMapData& r) {
    auto out = std::make_shared<CacheDreamlandMapData>();
    CacheDreamlandMapData& o = *out;
    o.dreamlandId = r.dreamlandId;
    o.dreamlandType = r.dreamlandType;
    o.teamIndex = r.teamIndex;
    o.floor = r.floor;
    o.star = r.star;
    o.diff = r.diff;
    o.seed = r.seed;
    o.apRatio = r.apRatio;
    o.progress = r.progress;
    o.daily = DocumentAsRead(r.daily);
    o.Faction = DocumentAsRead(r.Faction);
    o.Conquest = DocumentAsRead(r.Conquest);
    if (!r.opInfo) return out;
    std::vector<CacheOpInfo> ops;
    ops.reserve(r.opInfo->size());
    for (const CacheOpInfo& n : *r.opInfo) {
        CacheOpInfo& k = ops.emplace_back();
        k.pos = n.pos;
        k.valid = n.valid;
        k.isDouble = n.isDouble;
        k.isHidden = n.isHidden;
        k.type = n.type;
        k.state = n.state;
        k.finshCount = n.finshCount;
        k.battleInfo = FightAsRead(n.battleInfo);
        if (n.dicIds) k.dicIds = std::make_shared<MapShopIds>(DictAsRead(*n.dicIds, kSame));
        if (n.dicLeftCount)
            k.dicLeftCount = std::make_shared<MapShopLeftCount>(
                DictAsRead(*n.dicLeftCount, [](const std::shared_ptr<dreamShopHelp>& h) {
                    return h ? std::make_shared<dreamShopHelp>(*h) : nullptr;
                }));
    }
    o.opInfo = std::move(ops);
    return out;
}

// Reading a text equal to the writer's text of r would read it without a log and take it as the writer's
// (see ReadWrittenText): the same is marked here.
template <class R>
std::shared_ptr<R> ReadBack(const R& r, std::string_view text) {
    if (text.empty() || !ReadsBack(r)) return nullptr;
    // The writer's text of r, as RecordText makes it.
    const std::string* mine = WrittenInKeptRoom([&r](std::string& out) { Json::EmitRecord(r, out); });
    if (!mine || *mine != text) return nullptr;
    auto out = AsRead(r);
    WriterTexts<R>& known = Known<R>();
    if (text != known.Taken()) known.Take(text, known.SlotOf(text));
    return out;
}

// The asked columns of a stored player half as the column reading gives them, made from the live record r.
// A text ColumnsFromText takes is the writer's whole text of some record s: its columns' pieces
// (,"name":value) one after another in the table's order. When that text begins with the pieces of r's
// columns up to the last asked one, followed by the next column's comma, each of those values is byte for
// byte r's (a JSON value's end is fixed by its start, and a number's by the comma after it): the column
// reading reads each asked column from those bytes alone, so it gives what reading r's own text gives,
// AsRead(r)'s column, where r reads back. Such a text is JSON whole and, the player half holding no kept
// documents, nested only as deep as its types, so the column reading never refuses it; it logs nothing and
// leaves the taken text as it is, and so does this.
std::shared_ptr<CacheDreamlandPlayerData> PlayerColumnsBack(const CacheDreamlandPlayerData& r, std::string_view text,
                                                            const Json::FieldTable<CacheDreamlandPlayerData>& columns) {
    using C = CacheDreamlandPlayerData;
    if (text.empty() || columns.Columns().empty() || !ReadsBack(r)) return nullptr;
    const WriterTexts<C>& known = Known<C>();
    if (text != known.Taken() && !known.Wrote(text)) return nullptr;
    // The columns made here, as AsRead makes them; any other asked column is left to the reading.
    enum Col : unsigned { Achieve = 1, Heros = 2, Cards = 4, Equips = 8, Weapons = 16 };
    static const std::pair<std::string_view, unsigned> kMade[] = {
        {"dreamlandAchieve", Achieve}, {"heros", Heros}, {"cards", Cards}, {"equips", Equips}, {"weapons", Weapons}};
    const auto& all = C::Fields().Columns();
    unsigned asked = 0;
    size_t last = 0;
    for (const auto& c : columns.Columns()) {
        unsigned bit = 0;
        for (const auto& [name, b] : kMade)
            if (c.name == name) bit = b;
        if (!bit) return nullptr;
        asked |= bit;
        size_t i = 0;
        while (i < all.size() && all[i].name != c.name) ++i;
        if (i == all.size()) return nullptr;
        last = std::max(last, i);
    }
    if (last + 1 >= all.size()) return nullptr;
    // The writer's table cut after the last asked column, made once for each cut.
    thread_local std::vector<std::unique_ptr<Json::FieldTable<C>>> cuts;
    if (cuts.size() < all.size()) cuts.resize(all.size());
    if (!cuts[last]) {
        auto t = std::make_unique<Json::FieldTable<C>>(C::Fields().Name());
        for (size_t i = 0; i <= last; ++i) t->Add(all[i]);
        cuts[last] = std::move(t);
    }
    const Json::FieldTable<C>& cut = *cuts[last];
    const std::string* mine = WrittenInKeptRoom([&cut, &r](std::string& out) { cut.Emit(r, out); });
    if (!mine) return nullptr;
    // `mine` ends with the closing brace where the text goes on with the next column's comma.
    const size_t lead = mine->size() - 1;
    if (text.size() <= lead || text[lead] != ',' || text.compare(0, lead, *mine, 0, lead) != 0) return nullptr;
    auto out = std::make_shared<C>();
    C& o = *out;
    if (asked & Achieve) o.dreamlandAchieve = AchieveAsRead(r.dreamlandAchieve);
    if (asked & Heros) o.heros = HerosAsRead(r.heros);
    if (asked & Cards) o.cards = r.cards;
    if (asked & Equips) o.equips = r.equips;
    if (asked & Weapons) o.weapons = r.weapons;
    return out;
}

}  // namespace

// ---- records ---------------------------------------------------------------------------------------

CacheMapCard::CacheMapCard(const CardModel& card)
    : id(card.GetTid()),
      star(card.GetStar()),
      haveLevel(card.GetHaveLevel()),
      awakenLevel(card.GetAwakenLv()),
      status(card.Status),
      yinyang(card.YinYang),
      Seed(card.GetSeed()),
      extraBaseValue(card.extraBaseValue),
      belongToHero(card.belongHero),
      isStartCard(card.isStartCard) {
    addEffects.emplace();
    for (auto e : card.GetSpecialPower()) addEffects->push_back(static_cast<int>(e));
    addBuffs = card.GetSpecialBuffPower();
    wuxingEffects = card.GetWuXing();
    if (!card.dicEffectTypeTo.empty()) dicEffectTypeTo = card.dicEffectTypeTo;
}

std::vector<eCardSpecialPower> CacheMapCard::SpecialPowers() const {
    std::vector<eCardSpecialPower> powers;
    if (addEffects)
        for (int e : *addEffects) powers.push_back(static_cast<eCardSpecialPower>(e));
    return powers;
}

const Json::FieldTable<CacheMapCard>& CacheMapCard::Fields() {
    using C = CacheMapCard;
    static const auto t = MakeFields<C>(
        "CacheMapCard", Col("id", &C::id), Col("star", &C::star), Col("haveLevel", &C::haveLevel),
        Col("awakenLevel", &C::awakenLevel), Col("addEffects", &C::addEffects), Col("addBuffs", &C::addBuffs),
        Col("wuxingEffects", &C::wuxingEffects), Col("status", &C::status), Col("yinyang", &C::yinyang),
        Col("Seed", &C::Seed), Col("extraBaseValue", &C::extraBaseValue), Col("extraEffectType", &C::extraEffectType),
        Col("dicEffectTypeTo", &C::dicEffectTypeTo), Col("belongToHero", &C::belongToHero),
        Col("isStartCard", &C::isStartCard));
    return t;
}

const Json::FieldTable<CacheMapEquip>& CacheMapEquip::Fields() {
    using C = CacheMapEquip;
    static const auto t = MakeFields<C>("CacheMapEquip", Col("id", &C::id), Col("suit", &C::suit), Col("pos", &C::pos),
                                        Col("level", &C::level), Col("seed", &C::seed));
    return t;
}

const Json::FieldTable<CacheMapWeapon>& CacheMapWeapon::Fields() {
    using C = CacheMapWeapon;
    static const auto t = MakeFields<C>("CacheMapWeapon", Col("id", &C::id), Col("cd", &C::cd));
    return t;
}

const Json::FieldTable<CacheMapHeroInfo>& CacheMapHeroInfo::Fields() {
    using C = CacheMapHeroInfo;
    static const auto t = MakeFields<C>("CacheMapHeroInfo", Col("id", &C::id), Col("listEquip", &C::listEquip),
                                        Col("card", &C::card), Col("skillCd", &C::skillCd));
    return t;
}

const Json::FieldTable<CacheHeTongInfo>& CacheHeTongInfo::Fields() {
    using C = CacheHeTongInfo;
    static const auto t = MakeFields<C>("CacheHeTongInfo", Col("cardId", &C::cardId), Col("equipId", &C::equipId),
                                        Col("isFinsh", &C::isFinsh));
    return t;
}

const Json::FieldTable<CachePlayerBase>& CachePlayerBase::Fields() {
    using C = CachePlayerBase;
    static const auto t = [] {
        auto t = MakeFields<C>(
            "CachePlayerBase", Col("Level", &C::Level), Col("CurExp", &C::CurExp), Col("Food", &C::Food),
            Col("Gold", &C::Gold), Col("UserHp", &C::UserHp), Col("UserMp", &C::UserMp), Col("UserAp", &C::UserAp),
            Col("UserAtk", &C::UserAtk), Col("UserDef", &C::UserDef), Col("CutHp", &C::CutHp), Col("CurHp", &C::CurHp),
            Col("StartHp", &C::StartHp), Col("Name", &C::Name), Col("Area", &C::Area),
            Col("DicSpecialEffects", &C::DicSpecialEffects), Col("GetGold", &C::GetGold), Col("UseGold", &C::UseGold),
            Col("GetFood", &C::GetFood), Col("UseFood", &C::UseFood), Col("UseCards", &C::UseCards),
            Col("dicEventCount", &C::dicEventCount), Col("haveHeTong", &C::haveHeTong),
            Col("dreamState", &C::dreamState), Col("extraGold", &C::extraGold));
        // The player half is written after most steps of a run, and its base holds two decimal dictionaries.
        Json::EmitColumnsWith(t, {{"UseCards", &Json::DecimalDictText<C, &C::UseCards>::Emit},
                                  {"dicEventCount", &Json::DecimalDictText<C, &C::dicEventCount>::Emit}});
        return t;
    }();
    return t;
}

const Json::FieldTable<CacheDreamlandPlayerData>& CacheDreamlandPlayerData::Fields() {
    using C = CacheDreamlandPlayerData;
    static const auto t = [] {
        auto t = MakeFields<C>(
            "CacheDreamlandPlayerData", Col("dreamlandAchieve", &C::dreamlandAchieve), Col("charInfo1", &C::charInfo1),
            Col("charInfo2", &C::charInfo2), Col("star", &C::star), Col("seeBonfire", &C::seeBonfire),
            Col("lookAds", &C::lookAds), Col("lookAdsCount", &C::lookAdsCount),
            Col("buyRuChangJuan", &C::buyRuChangJuan), Col("foodType", &C::foodType), Col("foodState", &C::foodState),
            Col("cutFoodNum", &C::cutFoodNum), Col("autoChangeEquip", &C::autoChangeEquip),
            Col("extraBuffStack", &C::extraBuffStack), Col("baseInfo", &C::baseInfo), Col("heros", &C::heros),
            Col("cards", &C::cards), Col("peakCards", &C::peakCards), Col("equips", &C::equips),
            Col("weapons", &C::weapons), Col("dicItem", &C::dicItem), Col("maps", &C::maps),
            Col("hetongInfo", &C::hetongInfo), Col("extraCards", &C::extraCards), Col("listWin", &C::listWin),
            Col("nexCardId", &C::nexCardId), Col("counts", &C::counts), Col("changeHeroCount", &C::changeHeroCount),
            Col("factionMapAffix", &C::factionMapAffix), Col("disableHeroList", &C::disableHeroList),
            Col("disableWeaponList", &C::disableWeaponList), Col("RuneEffectCount", &C::RuneEffectCount),
            Col("dicRuneLeftCount", &C::dicRuneLeftCount), Col("peakBattleId", &C::peakBattleId));
        // The party, the deck and the won fights are written with their kept texts.
        Json::EmitColumnsWith(t, {{"baseInfo", &Json::BaseText::Emit},
                                  {"heros", &Json::HeroListText::Emit},
                                  {"cards", &Json::CardListText<C, &C::cards>::Emit},
                                  {"RuneEffectCount", &Json::DecimalDictText<C, &C::RuneEffectCount>::Emit},
                                  {"dicRuneLeftCount", &Json::DecimalDictText<C, &C::dicRuneLeftCount>::Emit},
                                  {"listWin", &Json::WonFights::Emit}});
        return t;
    }();
    return t;
}

std::string CacheDreamlandPlayerData::ToJsonText() const {
    std::string text = Json::RecordText(*this);
    Known<CacheDreamlandPlayerData>().Remember(text);
    return text;
}

void CacheDreamlandPlayerData::WriteJsonText(std::string& out) const {
    WriteJsonTextUnmarked(out);
    Known<CacheDreamlandPlayerData>().Remember(out);
}

void CacheDreamlandPlayerData::WriteJsonTextUnmarked(std::string& out) const {
    out.clear();
    Json::Codec<CacheDreamlandPlayerData>::Emit(*this, out);
}

void CacheDreamlandPlayerData::MarkWritten(std::string& text) { Known<CacheDreamlandPlayerData>().RememberTaking(text); }

std::shared_ptr<CacheDreamlandPlayerData> CacheDreamlandPlayerData::FromJsonText(const std::string& text) {
    if (text.empty()) return nullptr;
    auto out = std::make_shared<CacheDreamlandPlayerData>();
    if (!ReadHalfText(text, *out)) {
        Engine::Log::Error("run save: unreadable player half, no stored run: " + Engine::QuoteInput(text));
        return nullptr;
    }
    return out;
}

std::shared_ptr<CacheDreamlandPlayerData> CacheDreamlandPlayerData::FromWrittenText(std::string_view text) {
    return ReadWrittenText<CacheDreamlandPlayerData>(text);
}

std::shared_ptr<CacheDreamlandPlayerData> CacheDreamlandPlayerData::ReadBackOf(const CacheDreamlandPlayerData& r,
                                                                               std::string_view text) {
    return ReadBack(r, text);
}

std::shared_ptr<CacheDreamlandPlayerData> CacheDreamlandPlayerData::ColumnsBackOf(
    const CacheDreamlandPlayerData& r, std::string_view text, const Json::FieldTable<CacheDreamlandPlayerData>& columns) {
    return PlayerColumnsBack(r, text, columns);
}

Json::FieldTable<CacheDreamlandPlayerData> CacheDreamlandPlayerData::Columns(
    std::initializer_list<std::string_view> names) {
    return ColumnsNamed<CacheDreamlandPlayerData>(names);
}

std::shared_ptr<CacheDreamlandPlayerData> CacheDreamlandPlayerData::ColumnsFromText(
    std::string_view text, const Json::FieldTable<CacheDreamlandPlayerData>& columns) {
    return ReadColumnsText(text, columns);
}

std::shared_ptr<CacheDreamlandPlayerData> CacheDreamlandPlayerData::FromJson(const Json::Value& v) {
    auto out = std::make_shared<CacheDreamlandPlayerData>();
    if (!Json::ReadRecord(v, *out)) {
        Engine::Log::Error("run save: unreadable player half, no stored run: " + Engine::QuoteInput(v.dump()));
        return nullptr;
    }
    return out;
}

const Json::FieldTable<CacheDreamlandMapData>& CacheDreamlandMapData::Fields() {
    using C = CacheDreamlandMapData;
    static const auto t = MakeFields<C>(
        "CacheDreamlandMapData", Col("dreamlandId", &C::dreamlandId), Col("dreamlandType", &C::dreamlandType),
        Col("teamIndex", &C::teamIndex), Col("floor", &C::floor), Col("star", &C::star), Col("diff", &C::diff),
        Col("seed", &C::seed), Col("apRatio", &C::apRatio), Col("progress", &C::progress), Col("Map", &C::Map),
        Col("daily", &C::daily), Col("Faction", &C::Faction), Col("Conquest", &C::Conquest),
        Col("opInfo", &C::opInfo));
    return t;
}

const std::vector<CacheOpInfo>& CacheDreamlandMapData::Ops() const {
    static const std::vector<CacheOpInfo> none;
    return opInfo ? *opInfo : none;
}

std::string CacheDreamlandMapData::ToJsonText() const {
    std::string text = Json::RecordText(*this);
    Known<CacheDreamlandMapData>().Remember(text);
    return text;
}

void CacheDreamlandMapData::WriteJsonText(std::string& out) const {
    out.clear();
    Json::Codec<CacheDreamlandMapData>::Emit(*this, out);
    Known<CacheDreamlandMapData>().Remember(out);
}

std::shared_ptr<CacheDreamlandMapData> CacheDreamlandMapData::FromJsonText(const std::string& text) {
    if (text.empty()) return nullptr;
    auto out = std::make_shared<CacheDreamlandMapData>();
    if (!ReadHalfText(text, *out)) {
        Engine::Log::Error("run save: unreadable map half, no stored run: " + Engine::QuoteInput(text));
        return nullptr;
    }
    return out;
}

std::shared_ptr<CacheDreamlandMapData> CacheDreamlandMapData::FromWrittenText(std::string_view text) {
    return ReadWrittenText<CacheDreamlandMapData>(text);
}

std::shared_ptr<CacheDreamlandMapData> CacheDreamlandMapData::ReadBackOf(const CacheDreamlandMapData& r,
                                                                         std::string_view text) {
    return ReadBack(r, text);
}

Json::FieldTable<CacheDreamlandMapData> CacheDreamlandMapData::Columns(std::initializer_list<std::string_view> names) {
    return ColumnsNamed<CacheDreamlandMapData>(names);
}

std::shared_ptr<CacheDreamlandMapData> CacheDreamlandMapData::ColumnsFromText(
    std::string_view text, const Json::FieldTable<CacheDreamlandMapData>& columns) {
    return ReadColumnsText(text, columns);
}

std::shared_ptr<CacheDreamlandMapData> CacheDreamlandMapData::FromJson(const Json::Value& v) {
    auto out = std::make_shared<CacheDreamlandMapData>();
    if (!Json::ReadRecord(v, *out)) {
        Engine::Log::Error("run save: unreadable map half, no stored run: " + Engine::QuoteInput(v.dump()));
        return nullptr;
    }
    return out;
}

CacheOpInfo MakeCacheOpInfo(const MapItemData& node) {
    CacheOpInfo r;
    r.pos = node.Pos;
    r.valid = node.Valid;
    r.isDouble = node.isDouble;
    r.isHidden = node.isHidden;
    if (const auto& ev = node.EventData) {
        r.type = static_cast<int>(ev->Type);
        r.state = static_cast<int>(ev->State);
        r.finshCount = ev->FinshCount;
        r.battleInfo = ev->BattleInfo;
        r.dicIds = ev->dicIds;
        r.dicLeftCount = ev->dicLeftCount;
    }
    return r;
}

std::string OpInfoListText(const std::vector<CacheOpInfo>& list) {
    std::string out;
    WriteOpInfoListText(list, out);
    return out;
}

void WriteOpInfoListText(const std::vector<CacheOpInfo>& list, std::string& out) {
    out.clear();
    Json::Detail::EmitAny(list, out);
}

}  // namespace Velmora
