// SPDX-License-Identifier: MIT
// Wall-time benchmarks of one idle tick in a 400 x 400 window: the program's own scene against
// the bare-call baseline, and the two pieces the program adds on top: the turn repair and the
// shell's virtual dispatch; then the gallery's tick, with its caption, in each way of looking at
// the frame. Needs an X display; scripts/bench.sh provides a virtual one.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "BareFrame.h"
#include "BlendScene.h"
#include "Crossing.h"
#include "GalleryLooks.h"
#include "GalleryScene.h"
#include "RigidRotation.h"

namespace {

void letTheWindowAppear() {
    for (int i = 0; i < 50; ++i) glutMainLoopEvent();
}

void closeWindow() {
    glutDestroyWindow(glutGetWindow());
    glutMainLoopEvent();
}

void perFrame(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void SceneTick(benchmark::State& state) {
    BlendScene scene;
    scene.openWindow("scene benchmark", true, 400, 400);
    letTheWindowAppear();
    for (auto _ : state) scene.idle();
    perFrame(state);
    closeWindow();
}
BENCHMARK(SceneTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BareTick(benchmark::State& state) {
    bareOpenWindow("bare benchmark", 400, 400);
    letTheWindowAppear();
    for (auto _ : state) bareTick();
    perFrame(state);
    closeWindow();
}
BENCHMARK(BareTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The gallery's right frame, turning, with its caption, in each way of looking at it.
void GalleryTick(benchmark::State& state, Look look) {
    GalleryScene gallery;
    gallery.open();
    letTheWindowAppear();
    startLooking(gallery, look);
    for (auto _ : state) gallery.idle();
    perFrame(state);
    closeWindow();
}

void registerGalleryTicks() {
    for (Look look : looks)
        benchmark::RegisterBenchmark((std::string("GalleryTick/") + nameOf(look)).c_str(),
                                     GalleryTick, look)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
}

// What the sorted-by-triangle exhibit adds on the CPU each frame: both spheres' triangles placed
// through a turned view and sorted far to near.
void SortTriangles(benchmark::State& state) {
    const float view[16] = {0.8f,  0.2f,  -0.5f, 0, -0.1f, 0.96f, 0.2f, 0,
                            0.55f, -0.1f, 0.8f,  0, 0,     0,     -4,   1};
    std::size_t sorted = 0;
    for (auto _ : state) sorted = sortTriangles(view, {0.0f, 0.8f, -0.35f});
    state.counters["triangles"] = static_cast<double>(sorted);
}
BENCHMARK(SortTriangles)->Unit(benchmark::kMicrosecond);

void TurnRepair(benchmark::State& state) {
    bareOpenWindow("repair benchmark", 64, 64);
    glRotatef(33, 0.1f, 1, 0.2f);
    for (auto _ : state) makeModelviewRigid();
    closeWindow();
}
BENCHMARK(TurnRepair);

// What a forwarder does: one call through GlutApp::instance to a hook.
class EmptyApp : public GlutApp {
public:
    void display() override {}
    void reshape(int, int) override {}
};

void ShellDispatch(benchmark::State& state) {
    EmptyApp app;
    for (auto _ : state) {
        benchmark::ClobberMemory();  // read the pointer afresh each time, as a forwarder does
        GlutApp::instance->idle();
    }
}
BENCHMARK(ShellDispatch);

}  // namespace

int main(int argc, char** argv) {
    registerGalleryTicks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // GLUT is initialised once a process. The shell keeps its own note of having done it, and the
    // bare baseline initialises GLUT only if nothing has; so the shell goes first, whatever order
    // the benchmarks run in (--benchmark_enable_random_interleaving shuffles them).
    {
        EmptyApp first;
        first.openWindow("benchmarks", true, 400, 400);
        letTheWindowAppear();
        closeWindow();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
