// RenderDevice::PrepareScene: before a scene's first frame, every program it will draw with is
// linked (or taken from the shader cache) and drawn once into a small target of the frame's
// formats, so that the driver also builds the draw-time variants (render state, winding,
// formats) it would otherwise build inside the first frame.
#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffects.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"

namespace engine {
namespace {

constexpr int kSide = 16;

}  // namespace

int RenderDevice::PrepareScene(int frameDepthBits) {
    auto& reg = RenderRegistry::Of(world_);
    RenderStats ignored;
    ResetState();
    boundMaterial_ = nullptr;
    ++passId_;
    pass_ = PassUniforms{};
    passLightCount_ = 0;
    pass_.screen = {kSide, kSide, 1.0f / kSide, 1.0f / kSide};
    // Every draw below uses the one identity matrix.
    Matrix4x4 identity;
    instanceBase_ = instances_.Write(&identity.m[0][0], sizeof identity.m);

    // The render targets the scene draws into: the frame, and the cameras' own textures.
    std::vector<int> depths{frameDepthBits};
    for (Camera* c : reg.cameras()) {
        if (RenderTexture* rt = c->targetTexture();
            rt && std::find(depths.begin(), depths.end(), rt->depth()) == depths.end()) {
            depths.push_back(rt->depth());
        }
    }
    using Key = std::tuple<Shader*, Material*, Mesh*, int, int>;
    const int variants = std::clamp(reg.pixelLightCount, 0, 8) + 1;
    const int fog = reg.settings.fog ? static_cast<int>(reg.settings.fogMode) : 0;
    std::vector<Key> done;
    std::vector<Shader*> programs;
    auto count = [&](Shader* s) {
        if (std::find(programs.begin(), programs.end(), s) == programs.end()) {
            programs.push_back(s);
        }
    };
    for (int depth : depths) {
        RenderTexture* target = TempTexture(kSide, kSide, depth);
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
        glViewport(0, 0, kSide, kSide);
        SetDepth(true, true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        done.clear();
        for (MeshRenderer* r : reg.renderers()) {
            Mesh* mesh = r->mesh();
            if (!mesh) {
                continue;
            }
            for (int k = 0; k < std::max(1, r->sharedMaterialCount()); ++k) {
                Material* m = r->GetSharedMaterial(k);

                // The programs made for each number of lights an object may get, with the
                // scene's fog; mirrored views (reflections) draw with the other winding.
                for (int v = 0; v < variants * 2; ++v) {
                    const int flipped = v % 2;
                    Shader* drawn = m ? ProgramFor(m->shader(), v / 2, fog) : nullptr;
                    Shader* s = UseShader(drawn);
                    if (!s) {
                        continue;
                    }
                    Key key{s, m, mesh, std::min(k, mesh->subMeshCount() - 1), flipped};
                    if (std::find(done.begin(), done.end(), key) != done.end()) {
                        continue;
                    }
                    done.push_back(key);
                    const ShaderRenderState& st = s->state();
                    SetBlend(st.blend);
                    SetDepth(st.zTest, st.zWrite);
                    SetCull(st.cull, flipped != 0);
                    BindCameraUniforms(*s);
                    BindMaterial(s == drawn ? m : nullptr, *s);
                    DrawMesh(*mesh, std::get<3>(key), 0, 1, ignored);
                    count(s);
                }
            }
        }
        // Skies: the scene's, the cameras' own and the built-in one.
        std::vector<Material*> skies{reg.settings.skybox.get(),
                                     builtins().material("Default-Skybox")};
        for (Camera* c : reg.cameras()) {
            if (auto* sky = c->GetComponent<Skybox>()) {
                skies.push_back(sky->material());
            }
        }
        Mesh* cube = builtins().mesh("Cube");
        for (Material* m : skies) {
            Shader* s = m ? UseShader(m->shader()) : nullptr;
            if (!s || !cube) {
                continue;
            }
            SetBlend(BlendMode::Off);
            SetDepth(true, false);
            SetCull(CullMode::Off, false);
            BindCameraUniforms(*s);
            BindMaterial(s == m->shader() ? m : nullptr, *s);
            DrawMesh(*cube, 0, 0, 1, ignored);
            count(s);
        }
        ReleaseTemp(target);
    }

    // Screen effects of the cameras that have them, at the frame's formats.
    bool bloom = false;
    bool shafts = false;
    for (Camera* c : reg.cameras()) {
        bloom = bloom || c->GetComponent<Bloom>() != nullptr;
        shafts = shafts || c->GetComponent<SunShafts>() != nullptr;
    }
    std::vector<const char*> effects;
    if (bloom) {
        effects.insert(effects.end(), {"Hidden/BloomBright", "Hidden/Blur", "Hidden/Combine"});
    }
    if (shafts) {
        effects.insert(effects.end(),
                       {"Hidden/SunShaftsMask", "Hidden/SunShaftsRadial", "Hidden/Combine"});
    }
    if (bloom || shafts) {
        effects.push_back("Hidden/Blit");
    }
    RenderTexture* target = TempTexture(kSide, kSide, 0);
    for (const char* name : effects) {
        Material& m = EffectMaterial(name);
        DrawFullscreen(m, target->framebuffer(), 0, 0, kSide, kSide);
        count(m.shader());
    }
    ReleaseTemp(target);
    ResetState();
    return static_cast<int>(programs.size());
}

}  // namespace engine
