// Screen effects of a camera: sun shafts (radial blur of bright sky around the sun) and bloom
// (blurred bright parts added back). Both work at a quarter of the viewport's resolution.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostEffects.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

/// Lets a material sample a render texture's depth buffer.
class DepthView final : public Texture {
public:
    DepthView() : Texture("Depth view") {}
    // Set again before each use, since the source and its depth texture can differ between calls.
    // The id is borrowed and not deleted here.
    void id(unsigned int id) { id_ = id; }
    unsigned int GetNativeTexture() override { return id_; }

private:
    unsigned int id_ = 0;
};

}  // namespace

// Makes a material the first time a shader name is asked for and keeps it for later calls. Its
// values stay from one use to the next, so each pass must set whatever it depends on.
Material& RenderDevice::EffectMaterial(std::string_view shaderName) {
    auto it = effectMaterials_.find(shaderName);
    if (it == effectMaterials_.end()) {
        auto m = std::make_unique<Material>(builtins().shader(shaderName));
        it = effectMaterials_.emplace(std::string(shaderName), std::move(m)).first;
    }
    return *it->second;
}

// Passes the image along a chain: current starts at the source, moves to composed if shafts are
// drawn, then to bloomed if bloom is drawn, and is finally copied into the target rectangle. With
// both effects off only that copy happens.
void RenderDevice::ApplyEffects(Camera& cam, RenderTexture& source, unsigned int targetFbo, int x,
                                int y, int w, int h, RenderStats& stats) {
    auto* bloom = cam.GetComponent<Bloom>();
    auto* shafts = cam.GetComponent<SunShafts>();
    // A 1920 x 1080 viewport gives 480 x 270. The lower bound matters for tiny viewports: a width
    // of 3 would divide to 0.
    int qw = std::max(1, w / 4);
    int qh = std::max(1, h / 4);
    RenderTexture* current = &source;
    RenderTexture* composed = nullptr;

    if (shafts && shafts->enabled()) {
        Vector3 sunPos;
        if (Transform* t = shafts->sunTransform.get()) {
            sunPos = t->position();
        } else {
            Vector3 dir = pass_.dirDir;
            // Without a transform the sun is a point against the light's direction, half the far
            // distance from the camera: 500 units away when the far plane is at 1000.
            sunPos = cam.transform()->position() - dir * (cam.farClipPlane() * 0.5f);
        }
        Vector3 vp = cam.WorldToViewportPoint(sunPos);
        // A point that is not in front of the camera has no usable place on screen, so the shafts
        // are left out and current stays the source.
        if (vp.z > 0.0f) {
            if (!depthView_) {
                depthView_ = std::make_unique<DepthView>();
            }
            auto& depth = static_cast<DepthView&>(*depthView_);
            depth.id(source.depthTexture());
            RenderTexture* a = TempTexture(qw, qh, 0);
            RenderTexture* b = TempTexture(qw, qh, 0);
            Material& mask = EffectMaterial("Hidden/SunShaftsMask");
            mask.SetTexture("_MainTex", &source);
            mask.SetTexture("_DepthTex", &depth);
            mask.SetVector("_SunPos", {vp.x, vp.y, 0, 0});
            mask.SetFloat("_Threshold", shafts->threshold);
            DrawFullscreen(mask, a->framebuffer(), 0, 0, qw, qh);
            Material& radial = EffectMaterial("Hidden/SunShaftsRadial");
            radial.SetVector("_SunPos", {vp.x, vp.y, 0, 0});
            // Two passes, the second with half the radius: 0.6, then 0.3. The swap after each pass
            // puts the newest result in a, which the combine step reads.
            for (int i = 0; i < 2; ++i) {
                radial.SetFloat("_BlurRadius", shafts->blurRadius * (i == 0 ? 1.0f : 0.5f));
                radial.SetTexture("_MainTex", a);
                DrawFullscreen(radial, b->framebuffer(), 0, 0, qw, qh);
                std::swap(a, b);
            }
            composed = TempTexture(w, h, 0);
            Material& combine = EffectMaterial("Hidden/Combine");
            combine.SetTexture("_MainTex", current);
            combine.SetTexture("_AddTex", a);
            combine.SetColor("_Tint", shafts->sunColor);
            combine.SetFloat("_Intensity", shafts->intensity);
            DrawFullscreen(combine, composed->framebuffer(), 0, 0, w, h);
            // The mask material is kept beyond this call, so its reference to the depth view is
            // dropped once the drawing is done.
            mask.SetTexture("_DepthTex", nullptr);
            // One mask, two radial passes and one combine.
            stats.drawCalls += 4;
            ReleaseTemp(a);
            ReleaseTemp(b);
            current = composed;
        }
    }

    RenderTexture* bloomed = nullptr;
    if (bloom && bloom->enabled()) {
        RenderTexture* a = TempTexture(qw, qh, 0);
        RenderTexture* b = TempTexture(qw, qh, 0);
        Material& bright = EffectMaterial("Hidden/BloomBright");
        // Reads current rather than the source, so shafts drawn above can glow as well.
        bright.SetTexture("_MainTex", current);
        bright.SetFloat("_Threshold", bloom->threshold);
        DrawFullscreen(bright, a->framebuffer(), 0, 0, qw, qh);
        Material& blur = EffectMaterial("Hidden/Blur");
        // Zero or a negative setting still gives one round, and large ones stop at 4.
        int iterations = std::clamp(bloom->blurIterations, 1, 4);
        // Each round blurs sideways from a into b, then vertically from b back into a, stepping
        // one texel of the small texture. The result therefore ends in a whatever the number of
        // rounds.
        for (int i = 0; i < iterations; ++i) {
            blur.SetTexture("_MainTex", a);
            blur.SetVector("_Step", {1.0f / qw, 0, 0, 0});
            DrawFullscreen(blur, b->framebuffer(), 0, 0, qw, qh);
            blur.SetTexture("_MainTex", b);
            blur.SetVector("_Step", {0, 1.0f / qh, 0, 0});
            DrawFullscreen(blur, a->framebuffer(), 0, 0, qw, qh);
        }
        bloomed = TempTexture(w, h, 0);
        Material& combine = EffectMaterial("Hidden/Combine");
        combine.SetTexture("_MainTex", current);
        combine.SetTexture("_AddTex", a);
        combine.SetColor("_Tint", Color::white());
        combine.SetFloat("_Intensity", bloom->intensity);
        DrawFullscreen(combine, bloomed->framebuffer(), 0, 0, w, h);
        // The bright pass and the combine, plus two draws a round: 2 rounds make 6.
        stats.drawCalls += 2 + iterations * 2;
        ReleaseTemp(a);
        ReleaseTemp(b);
        current = bloomed;
    }

    Material& blit = EffectMaterial("Hidden/Blit");
    blit.SetTexture("_MainTex", current);
    DrawFullscreen(blit, targetFbo, x, y, w, h);
    ++stats.drawCalls;
    // The full-size textures are given back only now, because the bloom passes or the final copy
    // read from them.
    if (composed) {
        ReleaseTemp(composed);
    }
    if (bloomed) {
        ReleaseTemp(bloomed);
    }
}

}  // namespace engine
