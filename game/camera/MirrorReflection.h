// MirrorReflection: makes a flat surface a live mirror. Whenever a camera is about to draw the
// mirror, it draws the scene once more, from that camera mirrored in the mirror's plane, into a
// square texture (everything on the far side of the glass clipped by an oblique near plane) and
// hands it to the mirror's material as "_ReflectionTex". Each viewing camera gets its own hidden
// reflection camera. The mirror's normal is its object's up axis; a camera behind the glass sees
// no glass (its back is culled) and draws no reflection.
//
// The reflection only covers the part of the viewer's screen the mirror takes, so all of the
// texture goes to the glass and little beyond it is drawn; materials whose shader has
// "_ReflectionRect" are told which part that is (shaders without it get the whole screen).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderObjectHandler.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

class MirrorReflection : public engine::Behaviour, public engine::IRenderObjectHandler {
public:
    /// Draw the reflection without per-pixel point and spot lights.
    bool m_DisablePixelLights = true;
    /// Width and height of the reflection texture in pixels.
    int m_TextureSize = 256;
    /// How far in front of the glass (along its normal) the clipping plane lies.
    float m_ClipPlaneOffset = 0.07f;
    /// Layers drawn into the reflection (layer 4 never is).
    int m_ReflectLayers = -1;

    /// A viewing camera and the hidden camera that draws its reflections.
    struct ReflectionCamera {
        engine::Ref<engine::Camera> viewer;
        engine::Ref<engine::Camera> camera;
    };
    /// Viewing camera (by instance id) to its reflection camera.
    std::map<std::int64_t, ReflectionCamera> m_ReflectionCameras;
    std::unique_ptr<engine::RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    /// Set while a reflection is being drawn: mirrors seen in a mirror are not drawn again.
    static inline bool s_InsideRendering = false;

    void OnWillRenderObject() override;
    void OnDisable() override;

    /// Reflection passes drawn since the process started (for tests and benchmarks).
    static std::int64_t passesDrawn() { return passes_; }

private:
    /// Makes the texture (again, after a size change) and the viewer's reflection camera.
    engine::Camera* CreateMirrorObjects(engine::Camera& viewer);
    /// Gives the renderer copies of its materials, so that mirrors sharing one material each
    /// show their own reflection.
    void OwnMaterials(engine::MeshRenderer& renderer);
    static void CopySettings(const engine::Camera& src, engine::Camera& dest);
    /// Renders `reflection` for `viewer` into the texture; returns the part of the viewer's
    /// screen it covers (0..1: x, y, width, height).
    engine::Vector4 RenderReflection(engine::Camera& viewer, engine::Camera& reflection,
                                     engine::MeshRenderer& renderer);

    engine::Ref<engine::MeshRenderer> ownedFor_;
    static inline std::int64_t passes_ = 0;
};
