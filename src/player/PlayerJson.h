#pragma once
// JSON reading and writing of the player records (pulls in nlohmann/json: include only in .cpp files).
#include "core/JsonRecord.h"
#include "player/PlayerRecords.h"

namespace Velmora::Json {

// Fills what a kept-whole record also reads out of its JSON.
template <class T>
void RawLoaded(T&) {}
void RawLoaded(EventsModel& m);

// Records kept whole: the JSON value exactly as it came, written back unchanged.
template <class T>
struct Codec<T, std::enable_if_t<std::is_base_of_v<RawRecord, T>>> {
    static ReadStatus Read(const Value& v, T& out) {
        if (v.is_null()) return ReadStatus::Absent;
        if (!v.is_object()) return ReadStatus::Bad;
        out.data = std::make_shared<Value>(v);
        RawLoaded(out);
        return ReadStatus::Ok;
    }
    static ReadStatus Pull(PullReader& in, T& out) {
        Value v;
        ReadStatus s = Codec<Value>::Pull(in, v);
        if (s != ReadStatus::Ok) return s;
        return Read(v, out);
    }
    static Value Write(const T& r) { return r.data ? *r.data : Value::object(); }
};

}  // namespace Velmora::Json
