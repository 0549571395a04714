// The render benchmarks' scene: 200 lit objects on a road, a sun and four point lamps, a camera
// in the middle of the field, a rear-view mirror whose reflection camera renders into a
// 256x256 render texture every frame, and a HUD overlay of about a hundred 2D quads (buttons,
// gauges, read-outs) drawn through the renderer's overlay pass.
#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/IRenderObjectHandler.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace lrbench {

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

// A driving HUD drawn as the UI draws it: textured buttons, a gauge, glyph quads of read-outs
// whose digits change every frame, several textures (so several draw calls) and a scissor.
class BenchHud final : public IOverlayPass {
public:
    BenchHud() : buttons_(64, 64), glyphs_(128, 16) {
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                buttons_.SetPixel(x, y, {0.2f, 0.3f, 0.8f, (x + y) % 7 ? 0.8f : 1.0f});
            }
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 128; ++x) {
                glyphs_.SetPixel(x, y, {1, 1, 1, (x % 12 < 8 && y % 16 < 12) ? 1.0f : 0.0f});
            }
        }
        buttons_.Apply();
        glyphs_.Apply();
    }

    void DrawOverlay(Draw2D& draw, int width, int height) override {
        ++frame_;
        for (int i = 0; i < 12; ++i) {
            Rect r{20.0f + 90.0f * static_cast<float>(i % 6),
                   20.0f + 90.0f * static_cast<float>(i / 6), 80, 80};
            draw.DrawTexture(r, &buttons_, Color::white());
        }
        draw.DrawRect({static_cast<float>(width) - 220, 20, 200, 24}, {0, 0, 0, 0.5f});
        draw.DrawRect(
            {static_cast<float>(width) - 220, 20, 2.0f * static_cast<float>(frame_ % 100), 24},
            {1, 0.6f, 0.1f, 0.9f});
        draw.SetScissor(Rect{0, static_cast<float>(height) - 300, 400, 300});
        for (int line = 0; line < 9; ++line) {
            int value = (frame_ * (line + 3)) % 100000;
            for (int g = 0; g < 6; ++g) {
                int digit = value % 10;
                value /= 10;
                Rect r{300.0f - 14.0f * static_cast<float>(g),
                       static_cast<float>(height) - 40.0f - 30.0f * static_cast<float>(line), 12,
                       16};
                draw.DrawTexture(r, &glyphs_, Color::white(),
                                 {static_cast<float>(digit) / 10.0f, 0, 0.1f, 1});
            }
        }
        draw.SetScissor(std::nullopt);
    }

private:
    Texture2D buttons_;
    Texture2D glyphs_;
    int frame_ = 0;
};

/// LR_BENCH_WINDOW=1 (under a display, e.g. xvfb-run): the benchmarks draw into a 1280x720
/// window, presented with a buffer swap and no vsync, as the game does; else offscreen.
inline bool Windowed() {
    const char* v = std::getenv("LR_BENCH_WINDOW");
    return v != nullptr && v[0] == '1';
}

inline Window* SharedWindow() {
    static Window* w = [] {
        WindowOptions o;
        o.offscreen = !Windowed();
        o.vsync = false;
        o.resizable = false;
        std::string error;
        return Window::Create(o, error).release();
    }();
    return w;
}

struct SceneOptions {
    bool ownMaterials = false;             ///< every object its own material (no instanced batches)
    bool mirror = true;                    ///< the mirror and its reflection camera
    int warmFrames = 3;                    ///< frames drawn before the benchmark starts
    std::filesystem::path shaderCacheDir;  ///< empty: no shader cache
    int width = 1280;
    int height = 720;
};

/// The scene with its renderer and HUD; the world is current while it lives.
struct BenchScene {
    std::unique_ptr<World> world;
    std::unique_ptr<Renderer> renderer;
    BenchHud hud;
    std::vector<std::unique_ptr<Material>> materials;

    explicit BenchScene(SceneOptions options = {}) {
        RegisterRenderTypes();
        world = std::make_unique<World>();
        renderer = InstallRenderer(*world, {Windowed() ? SharedWindow() : nullptr, options.width,
                                            options.height, options.shaderCacheDir});
        Shader* lit = Shader::Find("Lanerunner/Lit");
        const Color palette[4] = {Color::red(), Color::white(), Color::gray(), Color::yellow()};
        auto material = [&](int i) {
            auto m = std::make_unique<Material>(lit);
            m->color(palette[i % 4]);
            materials.push_back(std::move(m));
            return materials.back().get();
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
            go->AddComponent<MeshRenderer>()->sharedMaterial(options.ownMaterials ? material(i)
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
        if (options.mirror) {
            AddMirror(material(0));
        }
        renderer->AddOverlay(&hud);
        world->RunFrames(options.warmFrames);  // uploads and shader compiles out of the way
    }
    ~BenchScene() {
        renderer->RemoveOverlay(&hud);
        renderer.reset();
        world.reset();
    }

    static void AddMirror(Material* material) {
        auto* mirror = GameObject::Create("Mirror");
        mirror->transform()->position({0, 4.6f, 31.5f});
        mirror->transform()->rotation(Quaternion::FromToRotation(Vector3::up(), Vector3::back()));
        mirror->transform()->localScale({0.1f, 1, 0.04f});
        mirror->AddComponent<MeshFilter>()->sharedMesh(Mesh::Builtin("Plane"));
        mirror->AddComponent<MeshRenderer>()->sharedMaterial(material);
        material->shader(Shader::Find("Lanerunner/Mirror"));
        mirror->AddComponent<BenchMirror>();
    }
};

/// This thread's processor time in milliseconds.
inline double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

/// The whole process's processor time in milliseconds (the driver's threads included).
inline double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

/// A "VmRSS"/"VmHWM" line of /proc/self/status in megabytes (0 when unreadable).
inline double StatusMegabytes(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
    }
    return 0.0;
}

}  // namespace lrbench
