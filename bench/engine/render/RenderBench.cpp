// Frame cost under the machine's GL driver (llvmpipe on servers) at 1280x720: 200 lit objects,
// a few point lights, and a mirror whose 256x256 reflection camera renders every frame.
// Arg 0: objects share 4 materials (instanced batches); arg 1: every object has its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GlUtil.h"
#include "engine/render/IRenderObjectHandler.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

// The game's mirror in miniature: a reflection camera rendered on demand with an oblique plane.
class BenchMirror final : public Behaviour, public IRenderObjectHandler {
public:
    void OnWillRenderObject() override {
        Camera* cam = Camera::current();
        if (!cam || inside_) {
            return;
        }
        inside_ = true;
        if (!rt_) {
            rt_ = std::make_unique<RenderTexture>(256, 256, 16);
            reflection_ = GameObject::Create("Reflection")->AddComponent<Camera>();
            reflection_->enabled(false);
        }
        Vector3 n = transform()->up();
        Vector3 p = transform()->position();
        float d = -Vector3::Dot(n, p);
        Matrix4x4 r;
        r.SetRow(0, {1 - 2 * n.x * n.x, -2 * n.x * n.y, -2 * n.x * n.z, -2 * d * n.x});
        r.SetRow(1, {-2 * n.y * n.x, 1 - 2 * n.y * n.y, -2 * n.y * n.z, -2 * d * n.y});
        r.SetRow(2, {-2 * n.z * n.x, -2 * n.z * n.y, 1 - 2 * n.z * n.z, -2 * d * n.z});
        r.SetRow(3, {0, 0, 0, 1});
        reflection_->worldToCameraMatrix(cam->worldToCameraMatrix() * r);
        reflection_->aspect(cam->aspect());
        Matrix4x4 v = reflection_->worldToCameraMatrix();
        Vector3 cp = v.MultiplyPoint(p);
        Vector3 cn = v.MultiplyVector(n).normalized();
        reflection_->projectionMatrix(
            cam->CalculateObliqueMatrix({cn.x, cn.y, cn.z, -Vector3::Dot(cp, cn)}));
        reflection_->targetTexture(rt_.get());
        GL::invertCulling(true);
        reflection_->Render();
        GL::invertCulling(false);
        GetComponent<MeshRenderer>()->sharedMaterial()->SetTexture("_ReflectionTex", rt_.get());
        inside_ = false;
    }

private:
    bool inside_ = false;
    std::unique_ptr<RenderTexture> rt_;
    Ref<Camera> reflection_;
};

Window* SharedWindow() {
    static Window* w = [] {
        WindowOptions o;
        o.offscreen = true;
        std::string error;
        return Window::Create(o, error).release();
    }();
    return w;
}

void BM_LitSceneWithMirror(benchmark::State& state) {
    if (!SharedWindow()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    RegisterRenderTypes();
    World world;
    auto renderer = InstallRenderer(world, {nullptr, 1280, 720});
    std::vector<std::unique_ptr<Material>> mats;
    Shader* lit = Shader::Find("Lanerunner/Lit");
    const Color palette[4] = {Color::red(), Color::white(), Color::gray(), Color::yellow()};
    auto material = [&](int i) {
        auto m = std::make_unique<Material>(lit);
        m->color(palette[i % 4]);
        mats.push_back(std::move(m));
        return mats.back().get();
    };
    std::vector<Material*> shared;
    for (int i = 0; i < 4; ++i) {
        shared.push_back(material(i));
    }
    const char* meshes[2] = {"Cube", "Sphere"};
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("Car");
        go->transform()->position({static_cast<float>(i % 10) * 3.0f - 13.5f, 0.5f,
                                   static_cast<float>(i / 10) * 6.0f + 4.0f});
        go->transform()->rotation(Quaternion::Euler(0, static_cast<float>(i * 17), 0));
        go->AddComponent<MeshFilter>()->sharedMesh(Mesh::Builtin(meshes[i % 2]));
        go->AddComponent<MeshRenderer>()->sharedMaterial(state.range(0) ? material(i)
                                                                        : shared[i % 4]);
    }
    auto* road = GameObject::Create("Road");
    road->transform()->localScale({4, 1, 14});
    road->transform()->position({0, 0, 60});
    road->AddComponent<MeshFilter>()->sharedMesh(Mesh::Builtin("Plane"));
    road->AddComponent<MeshRenderer>()->sharedMaterial(shared[2]);
    auto* sun = GameObject::Create("Sun");
    sun->transform()->rotation(Quaternion::Euler(50, 30, 0));
    sun->AddComponent<Light>()->type(LightType::Directional);
    for (int i = 0; i < 4; ++i) {
        auto* lamp = GameObject::Create("Lamp");
        lamp->transform()->position({i % 2 ? 6.0f : -6.0f, 3, 10.0f + 20.0f * i});
        lamp->AddComponent<Light>()->range(15);
    }
    auto* camGo = GameObject::Create("Main Camera");
    camGo->transform()->position({0, 4, 30});  // in the middle of the field
    camGo->transform()->rotation(Quaternion::Euler(15, 0, 0));
    camGo->AddComponent<Camera>();
    // The rear-view mirror hangs in front of the camera, facing it.
    auto* mirror = GameObject::Create("Mirror");
    mirror->transform()->position({0, 4.6f, 31.5f});
    mirror->transform()->rotation(Quaternion::FromToRotation(Vector3::up(), Vector3::back()));
    mirror->transform()->localScale({0.1f, 1, 0.04f});
    mirror->AddComponent<MeshFilter>()->sharedMesh(Mesh::Builtin("Plane"));
    mirror->AddComponent<MeshRenderer>()->sharedMaterial(material(0));
    mirror->GetComponent<MeshRenderer>()->sharedMaterial()->shader(
        Shader::Find("Lanerunner/Mirror"));
    mirror->AddComponent<BenchMirror>();
    world.RunFrames(3);  // uploads and shader compiles out of the way

    // CPU: this thread's processor time for the whole frame (llvmpipe rasterises on threads of
    // its own); render: wall time inside Renderer::Render; frame: wall time until the GPU is done.
    auto threadMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
    };
    double cpu = 0;
    double render = 0;
    double frame = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = threadMs();
        world.Frame();
        glFinish();
        cpu += threadMs() - c0;
        frame += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        render += renderer->stats().cpuMs;
    }
    const auto& s = renderer->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["cameras"] = s.cameras;
    state.counters["objects"] = s.objects;
    state.counters["cpuMsPerFrame"] = cpu / static_cast<double>(state.iterations());
    state.counters["renderMsPerFrame"] = render / static_cast<double>(state.iterations());
    state.counters["frameMs"] = frame / static_cast<double>(state.iterations());
    renderer.reset();
}
BENCHMARK(BM_LitSceneWithMirror)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
