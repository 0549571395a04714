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
//
// When the mirror was drawn by one camera alone in the frame before, its reflection for that
// camera is drawn early, in LateUpdate, before the frame's drawing begins; the camera's draw
// then only hands the texture over. The picture is the same; but a software rasteriser (the
// desktop's llvmpipe) would otherwise have to cut the frame's work in two around the
// reflection, which costs more than the reflection itself.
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
    /// Objects farther than this from the mirrored eye are left out of the reflection (0: as
    /// far as the viewer sees). A rear-view glass shows what lies past it a few pixels high,
    /// deep in the fog, at the cost of a second pass over every car and tree.
    float m_CullDistance = 150.0f;

    /// A viewing camera and the hidden camera that draws its reflections.
    struct ReflectionCamera {
        engine::Ref<engine::Camera> viewer;
        engine::Ref<engine::Camera> camera;
        /// The last frame the viewer drew the mirror, and the last its reflection was drawn.
        std::int64_t seenFrame = -1;
        std::int64_t drawnFrame = -1;
        /// The part of the viewer's screen that reflection covers.
        engine::Vector4 covered{0, 0, 1, 1};
    };
    /// Viewing camera (by instance id) to its reflection camera.
    std::map<std::int64_t, ReflectionCamera> m_ReflectionCameras;
    std::unique_ptr<engine::RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    /// Set while a reflection is being drawn: mirrors seen in a mirror are not drawn again.
    static inline bool s_InsideRendering = false;

    void OnWillRenderObject() override;
    /// Draws the reflection early for the one camera that drew the mirror last frame.
    void LateUpdate() override;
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
    /// Whether `viewer` sees the glass's front (its back is culled).
    bool FacesViewer(const engine::Camera& viewer) const;
    /// Draws the viewer's reflection now (with the pass's light and culling state) and keeps
    /// what it covers.
    void Draw(ReflectionCamera& entry, engine::Camera& viewer, engine::MeshRenderer& renderer);
    /// Hands the texture and the covered part to the mirror's materials.
    void HandOver(engine::MeshRenderer& renderer, engine::Vector4 covered);
    /// Renders `reflection` for `viewer` into the texture; returns the part of the viewer's
    /// screen it covers (0..1: x, y, width, height).
    engine::Vector4 RenderReflection(engine::Camera& viewer, engine::Camera& reflection,
                                     engine::MeshRenderer& renderer);

    engine::Ref<engine::MeshRenderer> ownedFor_;
    /// Instance id of the viewer whose reflection the texture holds now.
    std::int64_t textureViewer_ = 0;
    static inline std::int64_t passes_ = 0;
};
