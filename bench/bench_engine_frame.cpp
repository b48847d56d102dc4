// One frame of the loop over a busy world: 5,000 objects, 2,000 running routines waiting on
// time, 1,000 pending invokes. The frame should stay well under a millisecond.

#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/GameObject.h"
#include "engine/routines/Routine.h"

namespace {

using namespace engine;

class Spinner : public Component {
  public:
    void Update() override { angle += 1; }
    float angle = 0;
};

Routine Pulse() {
    for (;;) co_await WaitForSeconds{0.5};
}

void BuildWorld() {
    ResetEngineState();
    // 50 roots of 99 descendants in chains of depth 3.
    int made = 0;
    std::vector<Component*> hosts;
    while (made < 5000) {
        auto* root = GameObject::Create("root");
        ++made;
        for (int i = 0; i < 33 && made < 5000; ++i) {
            auto* a = GameObject::Create("a", root);
            auto* b = GameObject::Create("b", a);
            auto* c = GameObject::Create("c", b);
            made += 3;
            hosts.push_back(a->AddComponent<Spinner>());
            b->AddComponent<Spinner>();
            c->AddComponent<Spinner>();
        }
    }
    for (int i = 0; i < 2000; ++i) hosts[i % hosts.size()]->StartRoutine(Pulse());
    for (int i = 0; i < 1000; ++i) hosts[i % hosts.size()]->Invoke("Never", 1e9);
    Application::Main().RunFrame(1.0 / 60);  // starts every component
}

void BM_Frame(benchmark::State& state) {
    BuildWorld();
    for (auto _ : state) Application::Main().RunFrame(1.0 / 60);
    state.counters["objects"] = 5000;
    ResetEngineState();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
