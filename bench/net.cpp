// Encode and decode of a request: sign, gzip, base64 and frame, then cut, unbase64, gunzip, verify
// and parse. The baseline is zlib's own compress and uncompress of the same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "net/GZipHelper.h"
#include "net/MsgHepler.h"
#include "net/QMD5Help.h"
#include "net/QNetMng.h"

namespace {

using json = nlohmann::ordered_json;
constexpr const char* kSalt = "bEnch1";

// A request JSON of about the given size, shaped like a holdings list.
std::string MakeRequest(size_t bytes) {
    json items = json::array();
    uint32_t x = 17;
    json outer = json::object();
    while (true) {
        x = x * 1664525u + 1013904223u;
        json item = json::object();
        item["Tid"] = 10000 + (x >> 20);
        item["Num"] = (x >> 8) % 999;
        item["Star"] = (x >> 4) % 6;
        item["Name"] = "item-" + std::to_string(x % 4096);
        items.push_back(item);
        outer["SetDreamlandPlayerInfoReq"] = json{{"Items", items}};
        if (outer.dump().size() >= bytes) break;
    }
    return outer.dump();
}

// One request there and back: sign, gzip, base64, frame; cut, unbase64, gunzip, check UTF-8, verify.
// With parse, the receiving side's JSON parse is added (it runs on the worker thread too).
void RoundTripImpl(benchmark::State& state, bool parse) {
    const std::string text = MakeRequest(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto frame = Velmora::QNetMng::BuildRequestFrame(text, kSalt);
        if (frame.size() < 2) {
            state.SkipWithError("request does not fit one frame");
            break;
        }
        size_t length = frame[0] | (size_t(frame[1]) << 8);
        std::string wire(frame.begin() + 2, frame.begin() + 2 + static_cast<long>(length));
        std::string payload = Velmora::GZipHelper::DecodeGZipString(wire);
        bool ok = Velmora::MsgHepler::IsUtf8(payload);
        std::string_view sig(payload.data(), 32);
        std::string body = payload.substr(32);
        ok = ok && Velmora::QMD5Help::verifyMd5Hash(body + kSalt, sig);
        benchmark::DoNotOptimize(ok);
        if (parse) {
            auto jo = Velmora::MsgHepler::TranStrToJO(body);
            benchmark::DoNotOptimize(jo);
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["json_bytes"] = static_cast<double>(text.size());
}

void RoundTrip(benchmark::State& state) { RoundTripImpl(state, false); }
void RoundTripWithParse(benchmark::State& state) { RoundTripImpl(state, true); }

void ZlibBaseline(benchmark::State& state) {
    const std::string text = MakeRequest(static_cast<size_t>(state.range(0)));
    std::vector<Bytef> packed(compressBound(text.size()));
    std::vector<Bytef> unpacked(text.size());
    for (auto _ : state) {
        uLongf packedSize = packed.size();
        compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size(),
                  Z_DEFAULT_COMPRESSION);
        uLongf outSize = unpacked.size();
        uncompress(unpacked.data(), &outSize, packed.data(), packedSize);
        benchmark::DoNotOptimize(unpacked.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(RoundTrip)->Arg(4 * 1024)->Arg(60 * 1024);
BENCHMARK(RoundTripWithParse)->Arg(4 * 1024)->Arg(60 * 1024);
BENCHMARK(ZlibBaseline)->Arg(4 * 1024)->Arg(60 * 1024);
BENCHMARK_MAIN();
