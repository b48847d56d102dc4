// The Base64 variant against plain Base64 on the same texts: encode and decode of 1 KiB,
// 64 KiB and 1 MiB. Bytes processed are the text's bytes, so the rates compare directly.
#include <benchmark/benchmark.h>

#include <string>

#include "proto/TwistBase64.h"

namespace {

// Repeats a JSON-like pattern of ASCII and Korean text up to the wanted size. The Korean letters
// take three bytes each in UTF-8, so the cut gives up at most two bytes.
std::string MakeText(std::size_t bytes) {
    static const std::string pattern =
        "{\"Stage\":12,\"Name\":\"별빛 세계\",\"Score\":123456,\"Units\":[101,102,103]} ";
    std::string text;
    // The last append overshoots by less than one pattern, so this room is enough to avoid growing
    // the string again.
    text.reserve(bytes + pattern.size());
    while (text.size() < bytes) text += pattern;
    // Cut at a character boundary near the size.
    std::size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

// The rate counts the bytes of the text, not of the longer encoded form, which keeps it comparable
// with Decode.
void Encode(benchmark::State& state, bool twist) {
    const std::string text = MakeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(proto::TwistBase64::Encode(text, twist));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void Decode(benchmark::State& state, bool twist) {
    const std::string text = MakeText(static_cast<std::size_t>(state.range(0)));
    const std::string wire = proto::TwistBase64::Encode(text, twist);
    // Checked once before timing. After SkipWithError the loop below does not run, so a broken
    // round trip is reported as an error and not as a speed.
    if (proto::TwistBase64::Decode(wire, twist) != text) state.SkipWithError("round trip failed");
    for (auto _ : state) benchmark::DoNotOptimize(proto::TwistBase64::Decode(wire, twist));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_TwistEncode(benchmark::State& state) {
    Encode(state, true);
}
void BM_PlainEncode(benchmark::State& state) {
    Encode(state, false);
}
void BM_TwistDecode(benchmark::State& state) {
    Decode(state, true);
}
void BM_PlainDecode(benchmark::State& state) {
    Decode(state, false);
}

// 1024, 65536 and 1048576 bytes.
constexpr int64_t kSizes[] = {1 << 10, 64 << 10, 1 << 20};

// Shared by all four benchmarks through Apply, so the variant and plain Base64 are measured at the
// same sizes and in the same unit.
void Sizes(benchmark::internal::Benchmark* b) {
    for (const int64_t size : kSizes) b->Arg(size);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_TwistEncode)->Apply(Sizes);
BENCHMARK(BM_PlainEncode)->Apply(Sizes);
BENCHMARK(BM_TwistDecode)->Apply(Sizes);
BENCHMARK(BM_PlainDecode)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
