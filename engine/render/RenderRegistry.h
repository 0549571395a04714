// RenderRegistry: per-world lists of the enabled cameras, mesh renderers and lights, the
// render settings and the render-time state (current camera, inverted culling). It exists
// without a GL context, so Camera::main and friends work in headless runs too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class World;
class Camera;
class MeshRenderer;
class Light;

class RenderRegistry final : public Object {
public:
    static RenderRegistry& Of(World& world);
    static RenderRegistry& Current();

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }

    void Add(Camera* c) { AddTo(cameras_, c); }
    void Remove(Camera* c) { std::erase(cameras_, c); }
    void Add(MeshRenderer* r) { AddTo(renderers_, r); }
    void Remove(MeshRenderer* r) { std::erase(renderers_, r); }
    void Add(Light* l) { AddTo(lights_, l); }
    void Remove(Light* l) { std::erase(lights_, l); }

    RenderSettingsData settings;
    Camera* currentCamera = nullptr;
    /// Counts rendered frames (MeshRenderer::isVisible compares against it).
    std::uint64_t frame = 0;
    bool invertCulling = false;
    int qualityLevel = 3;     ///< "Good"
    int pixelLightCount = 2;  ///< what level 3 sets

private:
    RenderRegistry() = default;
    template <typename T>
    static void AddTo(std::vector<T*>& v, T* x) {
        if (std::find(v.begin(), v.end(), x) == v.end()) {
            v.push_back(x);
        }
    }

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
};

}  // namespace engine
