// Cost of framing the game's envelope events on the socket link: encoding a "req" frame and decoding a "res"
// frame (packet, bounded JSON parse, event extraction), for envelope sizes from a ping to a large reply.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/socketio/SocketIoPacket.h"

namespace {

// Base64 text of the size an encrypted message of that many bytes would have.
std::string EnvelopeText(std::size_t plainBytes) {
    const std::size_t cipher = (plainBytes / 16 + 1) * 16;
    std::string text((cipher + 2) / 3 * 4, 'A');
    for (std::size_t i = 0; i < text.size(); i += 7) text[i] = '/';
    return text;
}

void EncodeRequestFrame(benchmark::State& state) {
    const nlohmann::ordered_json payload = {{"data", EnvelopeText(static_cast<std::size_t>(state.range(0)))}};
    for (auto _ : state) {
        std::string frame = platform::EncodeEventFrame("req", payload);
        benchmark::DoNotOptimize(frame);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void DecodeResponseFrame(benchmark::State& state) {
    const nlohmann::ordered_json payload = {{"data", EnvelopeText(static_cast<std::size_t>(state.range(0)))}};
    // The Engine.IO message type is stripped before the socket.io packet is read.
    const std::string packet = platform::EncodeEventFrame("res", payload).substr(1);
    for (auto _ : state) {
        std::string reason;
        auto decoded = platform::DecodeSocketPacket(packet, 1'000'000, &reason);
        auto event = platform::EventFromPacket(*decoded, &reason);
        benchmark::DoNotOptimize(event);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(EncodeRequestFrame)->Arg(16)->Arg(256)->Arg(4096)->Arg(65536);
BENCHMARK(DecodeResponseFrame)->Arg(16)->Arg(256)->Arg(4096)->Arg(65536);

}  // namespace

BENCHMARK_MAIN();
