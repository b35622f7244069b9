// The window's drawing of the match scene ("Cricket", as the game builds it) at 1280 x 720 in software
// OpenGL (Mesa llvmpipe): one frame drawn and finished, and one engine frame with its drawing (milliseconds of
// wall time per frame and frames per second: the rasteriser works on threads of its own). Starts a private
// Xvfb when DISPLAY is not set.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "core/Enumerations.h"
#include "core/GS.h"
#include "render/DesktopWindow.h"
#include "render/PrivateDisplay.h"
#include "support/GameWorld.h"

namespace {

class MatchView {
public:
    MatchView() {
        std::string why;
        window_ = render::DesktopWindow::Open({.width = 1280, .height = 720, .hidden = true}, why);
        if (!window_) {
            error = why;
            return;
        }
        window_->Attach(game_.world().engine());
        game_.Boot();
        game_.gs().StartNewMatch(Halvex::Cricket::Engine::GameMode::Practice, 1);
        if (!game_.GoTo("Cricket")) error = "the match scene did not load";
        // Long enough for the still shapes to settle into their batch.
        game_.world().Step(30);
    }
    ~MatchView() { window_.reset(); }

    std::string error;
    render::DesktopWindow& window() { return *window_; }
    testing_support::TestWorld& world() { return game_.world(); }

private:
    testing_support::GameWorld game_;
    std::unique_ptr<render::DesktopWindow> window_;
};

void Report(benchmark::State& state, MatchView& view) {
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cameras"] = view.window().sceneStats().cameras;
    state.counters["meshes"] = view.window().sceneStats().meshes;
    state.counters["figures"] = view.window().sceneStats().figures;
    state.counters["draw_calls"] = view.window().sceneStats().drawCalls;
    state.counters["still_shapes"] = view.window().sceneStats().stillShapes;
    state.counters["batched_triangles"] = view.window().sceneStats().triangles;
    state.SetLabel(view.window().glRenderer());
}

void BM_DrawMatchFrame(benchmark::State& state) {
    MatchView view;
    if (!view.error.empty()) {
        state.SkipWithError(view.error.c_str());
        return;
    }
    for (auto _ : state) {
        view.window().RenderFrame();
        glFinish();
    }
    Report(state, view);
}
BENCHMARK(BM_DrawMatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EngineFrameWithDrawing(benchmark::State& state) {
    MatchView view;
    if (!view.error.empty()) {
        state.SkipWithError(view.error.c_str());
        return;
    }
    for (auto _ : state) {
        view.world().Step();
        glFinish();
    }
    Report(state, view);
}
BENCHMARK(BM_EngineFrameWithDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    render::PrivateDisplay::UseSoftwareDrawingAndSilence();
    render::PrivateDisplay display;
    std::string why;
    if (!display.Start(why)) {
        std::fprintf(stderr, "bench_render_frame: %s\n", why.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
