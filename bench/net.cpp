// Encode and decode of a request: sign, gzip, base64 and frame, then cut, unbase64, gunzip, verify
// and parse. The baselines are zlib's own compress and uncompress of the same bytes, and (timed in the
// same iterations, reported as ratio_to_zlib_reused) zlib's deflate and inflate on streams kept and reset
// between messages. Compare medians of repeated runs:
//   bench_net --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <chrono>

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
// zlib on streams kept between messages: gzip deflate at the default level, then inflate.
struct ReusedZlib {
    z_stream def{}, inf{};
    std::vector<Bytef> packed, unpacked;
    explicit ReusedZlib(size_t size) : packed(size + size / 2 + 1024), unpacked(size) {
        deflateInit2(&def, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        inflateInit2(&inf, 15 + 16);
    }
    ~ReusedZlib() {
        deflateEnd(&def);
        inflateEnd(&inf);
    }
    // The packed size.
    size_t Deflate(const std::string& text) {
        deflateReset(&def);
        def.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        def.avail_in = static_cast<uInt>(text.size());
        def.next_out = packed.data();
        def.avail_out = static_cast<uInt>(packed.size());
        deflate(&def, Z_FINISH);
        return def.total_out;
    }
    void RoundTrip(const std::string& text) {
        const size_t size = Deflate(text);
        inflateReset(&inf);
        inf.next_in = packed.data();
        inf.avail_in = static_cast<uInt>(size);
        inf.next_out = unpacked.data();
        inf.avail_out = static_cast<uInt>(unpacked.size());
        inflate(&inf, Z_FINISH);
        benchmark::DoNotOptimize(unpacked.data());
    }
};

void RoundTripImpl(benchmark::State& state, bool parse) {
    using Clock = std::chrono::steady_clock;
    const std::string text = MakeRequest(static_cast<size_t>(state.range(0)));
    ReusedZlib zlib(text.size());
    double ownSeconds = 0.0, zlibSeconds = 0.0;
    for (auto _ : state) {
        const auto z0 = Clock::now();
        zlib.RoundTrip(text);
        const auto t0 = Clock::now();
        auto frame = Velmora::QNetMng::BuildRequestFrame(text, kSalt);
        if (frame.size() < 2) {
            state.SkipWithError("request does not fit one frame");
            break;
        }
        size_t length = frame[0] | (size_t(frame[1]) << 8);
        std::string_view wire(reinterpret_cast<const char*>(frame.data()) + 2, length);
        std::string payload = Velmora::GZipHelper::DecodeGZipString(wire);
        bool ok = Velmora::MsgHepler::IsUtf8(payload);
        std::string_view sig(payload.data(), 32);
        std::string_view body = std::string_view(payload).substr(32);
        ok = ok && Velmora::QMD5Help::verifyMd5Hash(body, kSalt, sig);
        benchmark::DoNotOptimize(ok);
        if (parse) {
            auto jo = Velmora::MsgHepler::TranStrToJO(body);
            benchmark::DoNotOptimize(jo);
        }
        const auto t1 = Clock::now();
        zlibSeconds += std::chrono::duration<double>(t0 - z0).count();
        ownSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["ratio_to_zlib_reused"] = benchmark::Counter(zlibSeconds > 0.0 ? ownSeconds / zlibSeconds : 0.0);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["json_bytes"] = static_cast<double>(text.size());
}

void RoundTrip(benchmark::State& state) { RoundTripImpl(state, false); }
void RoundTripWithParse(benchmark::State& state) { RoundTripImpl(state, true); }

// The round trip's steps one by one, on the same request, each as a share of zlib's reused deflate and
// inflate timed in the same iterations: md5_share is the signature made and checked (two digests of the
// text), pack_share and unpack_share the gzip steps alone, base64_share both base64 steps. Whatever the
// gzip steps gain on zlib, the round trip must also carry the other steps.
void RoundTripSteps(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string text = MakeRequest(static_cast<size_t>(state.range(0)));
    ReusedZlib zlib(text.size());
    std::string payload(Velmora::QMD5Help::kHexDigits, '\0');
    std::vector<uint8_t> packed;
    std::string wire;
    double zlibSeconds = 0.0, md5Seconds = 0.0, packSeconds = 0.0, unpackSeconds = 0.0, base64Seconds = 0.0;
    const auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
    for (auto _ : state) {
        auto t = Clock::now();
        zlib.RoundTrip(text);
        zlibSeconds += since(t);
        t = Clock::now();
        bool ok = Velmora::QMD5Help::writeMd5Hash(text, kSalt, payload.data());
        ok = ok && Velmora::QMD5Help::verifyMd5Hash(text, kSalt, std::string_view(payload.data(), 32));
        md5Seconds += since(t);
        benchmark::DoNotOptimize(ok);
        payload.resize(Velmora::QMD5Help::kHexDigits);
        payload.append(text);
        t = Clock::now();
        Velmora::GZipHelper::CompressInto(payload, packed);
        packSeconds += since(t);
        t = Clock::now();
        wire = Velmora::GZipHelper::Base64Encode(packed.data(), packed.size());
        std::vector<uint8_t> again = Velmora::GZipHelper::Base64Decode(wire);
        base64Seconds += since(t);
        t = Clock::now();
        std::vector<uint8_t> unpacked = Velmora::GZipHelper::DeCompress(again);
        unpackSeconds += since(t);
        benchmark::DoNotOptimize(unpacked.data());
    }
    const auto share = [&](double s) { return benchmark::Counter(zlibSeconds > 0.0 ? s / zlibSeconds : 0.0); };
    state.counters["md5_share"] = share(md5Seconds);
    state.counters["pack_share"] = share(packSeconds);
    state.counters["unpack_share"] = share(unpackSeconds);
    state.counters["base64_share"] = share(base64Seconds);
    state.counters["json_bytes"] = static_cast<double>(text.size());
}

// The pack step at each of libdeflate's levels against zlib's deflate at its default level on a stream
// kept and reset between messages, the same request, timed in the same iterations: size_to_zlib is the
// packed size over zlib's, time_to_zlib the time over zlib's deflate alone. What a level other than the
// default would save in the round trip's pack step, and what it would cost on the wire.
void PackLevels(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string text = MakeRequest(static_cast<size_t>(state.range(0)));
    libdeflate_compressor* c = libdeflate_alloc_compressor(static_cast<int>(state.range(1)));
    if (!c) {
        state.SkipWithError("no compressor");
        return;
    }
    ReusedZlib zlib(text.size());
    std::vector<uint8_t> own(libdeflate_gzip_compress_bound(c, text.size()));
    double ownSeconds = 0.0, zlibSeconds = 0.0;
    size_t ownSize = 0, zlibSize = 0;
    for (auto _ : state) {
        const auto z0 = Clock::now();
        zlibSize = zlib.Deflate(text);
        const auto t0 = Clock::now();
        ownSize = libdeflate_gzip_compress(c, text.data(), text.size(), own.data(), own.size());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(own.data());
        benchmark::DoNotOptimize(zlib.packed.data());
        zlibSeconds += std::chrono::duration<double>(t0 - z0).count();
        ownSeconds += std::chrono::duration<double>(t1 - t0).count();
    }
    state.counters["time_to_zlib"] = benchmark::Counter(zlibSeconds > 0.0 ? ownSeconds / zlibSeconds : 0.0);
    state.counters["size_to_zlib"] =
        benchmark::Counter(zlibSize > 0 ? static_cast<double>(ownSize) / static_cast<double>(zlibSize) : 0.0);
    state.counters["json_bytes"] = static_cast<double>(text.size());
    libdeflate_free_compressor(c);
}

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

BENCHMARK(RoundTrip)->Arg(2 * 1024)->Arg(4 * 1024)->Arg(60 * 1024)->UseManualTime();
BENCHMARK(RoundTripWithParse)->Arg(2 * 1024)->Arg(4 * 1024)->Arg(60 * 1024)->UseManualTime();
BENCHMARK(RoundTripSteps)->Arg(2 * 1024)->Arg(4 * 1024)->Arg(60 * 1024);
BENCHMARK(PackLevels)->ArgsProduct({{2 * 1024, 4 * 1024, 60 * 1024}, {1, 2, 3, 4, 5, 6, 7, 8, 9}});
BENCHMARK(ZlibBaseline)->Arg(2 * 1024)->Arg(4 * 1024)->Arg(60 * 1024);
BENCHMARK_MAIN();
