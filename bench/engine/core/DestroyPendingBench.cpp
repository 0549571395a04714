// World::IsDestroyPending as the physics contact tracker asks it (twice per contact pair per
// step): a component three levels down, while `range(0)` other objects wait in the
// end-of-frame destroy list (a crash scattering debris, a pool being emptied).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

struct Marker : Behaviour {};

void BM_IsDestroyPendingWhileManyWait(benchmark::State& state) {
    Log::EchoToStderr(false);
    World world;
    GameObject* root = GameObject::Create("car");
    GameObject* body = GameObject::Create("body");
    body->transform()->SetParent(root->transform(), false);
    GameObject* wheel = GameObject::Create("wheel");
    wheel->transform()->SetParent(body->transform(), false);
    const Component& asked = *wheel->AddComponent<Marker>();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* debris = GameObject::Create("debris");
        GameObject::Create("part")->transform()->SetParent(debris->transform(), false);
        Object::Destroy(debris);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.IsDestroyPending(asked));
    }
}
BENCHMARK(BM_IsDestroyPendingWhileManyWait)->Arg(0)->Arg(10)->Arg(1000);

}  // namespace
