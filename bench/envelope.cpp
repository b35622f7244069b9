// The client's envelope per message, in microseconds: sealing a request (compact print, AES-256-CBC, Base64) and
// opening a reply (Base64, decryption, bounded parse), for a ping-sized message, a sign-up and a large reply.
#include <benchmark/benchmark.h>

#include <string>

#include "net/Envelope.h"
#include "platform/json/Json.h"

namespace {

// Test values only: the envelope's key and IV come from a settings file in a real run.
constexpr const char* kKey = "k3yForTh3Env3lop3Test0nly0123456";
constexpr const char* kIv = "iv0123456789ABCD";

// A message of about `bytes` characters once printed.
platform::Json Message(std::int64_t bytes) {
    platform::Json data = platform::Json::object();
    data["UserId"] = "5f1c2a9e0b7d4c3a2e1f0a9b";
    data["det"] = "android";
    data["speed"] = 1;
    std::string filler;
    for (std::int64_t i = 0; static_cast<std::int64_t>(filler.size()) + 80 < bytes; ++i) {
        filler += "run " + std::to_string(i) + ", ";
    }
    data["ball"] = filler;
    return platform::Json{{"en", "RLR"}, {"data", data}};
}

void SealRequest(benchmark::State& state) {
    const platform::Json message = Message(state.range(0));
    for (auto _ : state) {
        auto payload = Envelope::Seal(message, kKey, kIv);
        benchmark::DoNotOptimize(payload);
    }
    state.SetLabel("per message");
}

void OpenReply(benchmark::State& state) {
    const platform::Json payload = Envelope::Seal(Message(state.range(0)), kKey, kIv).value();
    for (auto _ : state) {
        auto message = Envelope::Open(payload, kKey, kIv);
        benchmark::DoNotOptimize(message);
    }
    state.SetLabel("per message");
}

BENCHMARK(SealRequest)->Arg(64)->Arg(512)->Arg(16384)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenReply)->Arg(64)->Arg(512)->Arg(16384)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
