// The client's envelope per message, in microseconds: sealing a request (compact print, AES-256-CBC, Base64) and
// opening a reply (Base64, decryption, bounded parse), for a ping-sized message, a sign-up and a large reply; and
// a whole round trip beside the same work done bare with OpenSSL and nlohmann::json, timed in the same loop
// ("ratio" is ours over bare).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <openssl/evp.h>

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

// The bare reference: what any program would write to seal and open the same message.
std::string BareSeal(const platform::Json& message) {
    const std::string plain = message.dump();
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::string cipher(plain.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    int written = 0, last = 0;
    EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey),
                       reinterpret_cast<const unsigned char*>(kIv));
    EVP_EncryptUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(context, out + written, &last);
    EVP_CIPHER_CTX_free(context);
    std::string text((written + last + 2) / 3 * 4 + 1, '\0');
    text.resize(
        static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), out, written + last)));
    return text;
}

platform::Json BareOpen(const std::string& text) {
    std::string bytes(text.size() / 4 * 3, '\0');
    auto* raw = reinterpret_cast<unsigned char*>(bytes.data());
    const int decoded =
        EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    const int padding = static_cast<int>(text.size() - text.find_last_not_of('=') - 1);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::string plain(bytes.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0, last = 0;
    EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey),
                       reinterpret_cast<const unsigned char*>(kIv));
    EVP_DecryptUpdate(context, out, &written, raw, decoded - padding);
    EVP_DecryptFinal_ex(context, out + written, &last);
    EVP_CIPHER_CTX_free(context);
    plain.resize(static_cast<std::size_t>(written + last));
    return platform::Json::parse(plain);
}

// Seal then open, ours and bare in the same loop; the reported time is ours.
void RoundTrip(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const platform::Json message = Message(state.range(0));
    if (BareOpen(BareSeal(message)) != message ||
        *Envelope::Open(*Envelope::Seal(message, kKey, kIv), kKey, kIv) != message) {
        state.SkipWithError("the round trip does not give the message back");
        return;
    }
    double ours = 0, bare = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto opened = Envelope::Open(*Envelope::Seal(message, kKey, kIv), kKey, kIv);
        benchmark::DoNotOptimize(opened);
        const auto middle = Clock::now();
        auto reference = BareOpen(BareSeal(message));
        benchmark::DoNotOptimize(reference);
        const auto end = Clock::now();
        const double mine = std::chrono::duration<double>(middle - start).count();
        ours += mine;
        bare += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(mine);
    }
    state.counters["bare_us"] = benchmark::Counter(bare * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(ours / bare);
}

BENCHMARK(RoundTrip)->Arg(300)->Arg(4096)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SealRequest)->Arg(64)->Arg(512)->Arg(16384)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenReply)->Arg(64)->Arg(512)->Arg(16384)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
