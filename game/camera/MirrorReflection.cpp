/*
 * Draws the scene again from a mirrored eye and puts the picture on the glass. A viewer's draw
 * enters through OnWillRenderObject, which makes sure the texture and hidden camera exist, calls
 * Draw if this frame's picture is not already in the texture, and then hands it to the materials.
 * LateUpdate can call Draw earlier in the frame, so that the later draw finds the work done. All
 * viewers of one mirror share its single texture, so textureViewer_ records whose picture it
 * holds, while each map entry keeps its own frame numbers and covered area.
 */
#include "game/camera/MirrorReflection.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/GL.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Skybox.h"
#include "game/camera/MirrorMath.h"

using engine::Camera;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

namespace {

constexpr const char* kReflectionTex = "_ReflectionTex";
constexpr const char* kReflectionRect = "_ReflectionRect";
/// Never drawn into a reflection (water, by the common convention).
constexpr int kUnreflectedLayer = 4;

/// Restores what a reflection pass changes, however it leaves.
struct PassGuard {
    // Negative means the light count was not changed; 0 is a real count and is restored.
    int pixelLights = -1;
    ~PassGuard() {
        engine::GL::invertCulling(false);
        if (pixelLights >= 0) {
            engine::QualitySettings::pixelLightCount(pixelLights);
        }
        MirrorReflection::s_InsideRendering = false;
    }
};

}  // namespace

// The sign of the distance along the normal decides: with the glass at the origin and up (0,1,0),
// an eye at height 2 gives 2 and passes, while one exactly in the plane gives 0 and does not. An
// orthographic viewer passes wherever it stands.
bool MirrorReflection::FacesViewer(const Camera& viewer) const {
    return viewer.orthographic() ||
           Vector3::Dot(viewer.transform()->position() - transform()->position(),
                        transform()->up()) > 0.0f;
}

void MirrorReflection::OnWillRenderObject() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    Camera* viewer = Camera::current();
    // Material 0 must exist because RenderReflection dereferences it unchecked. s_InsideRendering
    // stops the pass's own camera from starting another reflection here.
    if (!enabled() || !renderer || !renderer->enabled() || !renderer->GetSharedMaterial(0) ||
        !viewer || s_InsideRendering || !FacesViewer(*viewer)) {
        return;
    }
    // Must come before the map lookup below: it creates the viewer's entry, and a rebuilt texture
    // clears textureViewer_, which forces a draw.
    Camera* reflection = CreateMirrorObjects(*viewer);
    if (!reflection) {
        return;
    }
    const std::int64_t frame = engine::Time::frameCount();
    ReflectionCamera& entry = m_ReflectionCameras[viewer->GetInstanceID()];
    entry.seenFrame = frame;
    // The frame number alone is not enough. If A draws, then B, and A asks again in the same
    // frame, A's drawnFrame is current but the texture holds B's picture.
    if (entry.drawnFrame != frame || textureViewer_ != viewer->GetInstanceID()) {
        Draw(entry, *viewer, *renderer);
    }
    HandOver(*renderer, entry.covered);
}

void MirrorReflection::LateUpdate() {
    const std::int64_t frame = engine::Time::frameCount();
    ReflectionCamera* only = nullptr;
    for (auto& [id, entry] : m_ReflectionCameras) {
        // This frame's drawing has not begun yet, so the newest seenFrame to expect is the
        // previous frame's.
        if (entry.seenFrame == frame - 1) {
            if (only) {
                return;  // several viewers share the texture: each draws its own in its pass
            }
            only = &entry;
        }
    }
    auto* renderer = GetComponent<engine::MeshRenderer>();
    Camera* viewer = only ? only->viewer.get() : nullptr;
    // The state is checked afresh because viewer, camera or renderer may have gone, been switched
    // off or moved behind the glass since last frame.
    if (!viewer || !viewer->isActiveAndEnabled() || !only->camera || !renderer ||
        !renderer->isActiveAndEnabled() || !renderer->GetSharedMaterial(0) || s_InsideRendering ||
        !FacesViewer(*viewer)) {
        return;
    }
    Draw(*only, *viewer, *renderer);
}

void MirrorReflection::Draw(ReflectionCamera& entry, Camera& viewer,
                            engine::MeshRenderer& renderer) {
    // The flag is static, so it holds back every mirror, not just this one. The guard clears it on
    // each way out of Draw.
    s_InsideRendering = true;
    PassGuard guard;
    if (m_DisablePixelLights) {
        guard.pixelLights = engine::QualitySettings::pixelLightCount();
        engine::QualitySettings::pixelLightCount(0);
    }
    // Comes before the first hand-over, so that the texture is written to this renderer's copies
    // and not to a material other mirrors share.
    OwnMaterials(renderer);
    entry.covered = RenderReflection(viewer, *entry.camera, renderer);
    // Recorded only once rendering has returned, so a pass left by an exception does not count as
    // drawn.
    entry.drawnFrame = engine::Time::frameCount();
    textureViewer_ = viewer.GetInstanceID();
}

void MirrorReflection::HandOver(engine::MeshRenderer& renderer, Vector4 covered) {
    for (int i = 0; i < renderer.sharedMaterialCount(); ++i) {
        engine::Material* m = renderer.GetSharedMaterial(i);
        if (m && m->HasProperty(kReflectionTex)) {
            m->SetTexture(kReflectionTex, m_ReflectionTexture.get());
            if (m->HasProperty(kReflectionRect)) {
                m->SetVector(kReflectionRect, covered);
            }
        }
    }
}

Vector4 MirrorReflection::RenderReflection(Camera& viewer, Camera& reflection,
                                           engine::MeshRenderer& renderer) {
    const Vector3 pos = transform()->position();
    const Vector3 normal = transform()->up();
    CopySettings(viewer, reflection);
    // The smaller positive distance wins. With a limit of 150, a viewer at 0 (no limit) or 400
    // gets 150, and one at 100 keeps 100. CopySettings has to run first because it overwrites this
    // value.
    if (m_CullDistance > 0.0f &&
        (reflection.cullDistance() <= 0.0f || m_CullDistance < reflection.cullDistance())) {
        reflection.cullDistance(m_CullDistance);
    }

    const Matrix4x4 mirror = mirrormath::CalculateReflectionMatrix(
        mirrormath::MirrorPlane(pos, normal, m_ClipPlaneOffset));
    const Matrix4x4 viewerView = viewer.worldToCameraMatrix();
    // The rightmost matrix acts first: a world point is mirrored, then seen through the viewer's
    // own view. The clip plane below is expressed in this camera's space, so it needs this matrix
    // already set.
    reflection.worldToCameraMatrix(viewerView * mirror);
    const Vector4 clip = mirrormath::CameraSpacePlane(reflection.worldToCameraMatrix(), pos, normal,
                                                      1.0f, m_ClipPlaneOffset);
    // Drops the matrix set by the previous pass, so the oblique projection starts from the copied
    // lens settings and not from an already cropped one.
    reflection.ResetProjectionMatrix();
    Matrix4x4 projection = reflection.CalculateObliqueMatrix(clip);

    // Only the part of the screen the glass covers: the whole texture for the glass, and a
    // frustum that culls most of the scene.
    engine::Rect ndc(-1, -1, 2, 2);
    Vector4 covered{0, 0, 1, 1};
    if (engine::Mesh* mesh = renderer.mesh();
        mesh && renderer.GetSharedMaterial(0)->HasProperty(kReflectionRect)) {
        ndc = mirrormath::CoveredRect(viewer.projectionMatrix() * viewerView,
                                      transform()->localToWorldMatrix(), mesh->bounds());
        // Multiplied from the left, the crop works on the projected result and leaves the oblique
        // near plane's derivation alone.
        projection = mirrormath::CropToRect(ndc) * projection;
        // Turns -1..1 screen coordinates into 0..1: x -0.5 with width 1 becomes 0.25 with width
        // 0.5, and the full rectangle (-1, -1, 2, 2) becomes (0, 0, 1, 1).
        covered = {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, ndc.width * 0.5f, ndc.height * 0.5f};
    }
    reflection.projectionMatrix(projection);
    // Clears bit 4 whatever the mask says; the default -1 leaves all the other layers on.
    reflection.cullingMask(m_ReflectLayers & ~(1 << kUnreflectedLayer));
    reflection.targetTexture(m_ReflectionTexture.get());

    engine::Transform* t = reflection.transform();
    const Vector3 eye = viewer.transform()->position();
    const Vector3 angles = viewer.transform()->eulerAngles();
    // Mirroring reverses the winding of triangles; without this the front faces would be culled
    // and the back faces drawn.
    engine::GL::invertCulling(true);
    t->position(mirror.MultiplyPoint(eye));
    t->eulerAngles({0, angles.y, angles.z});
    reflection.Render();
    ++passes_;
    t->position(eye);
    engine::GL::invertCulling(false);
    return covered;
}

void MirrorReflection::CopySettings(const Camera& src, Camera& dest) {
    dest.clearFlags(src.clearFlags());
    dest.backgroundColor(src.backgroundColor());
    if (src.clearFlags() == engine::CameraClearFlags::Skybox) {
        auto* own = src.GetComponent<engine::Skybox>();
        auto* copy = dest.GetComponent<engine::Skybox>();
        // A viewer without its own sky material disables the copy, otherwise a material from an
        // earlier pass would stay in use.
        if (copy) {
            if (!own || !own->material()) {
                copy->enabled(false);
            } else {
                copy->enabled(true);
                copy->material(own->material());
            }
        }
    }
    dest.farClipPlane(src.farClipPlane());
    dest.cullDistance(src.cullDistance());
    dest.nearClipPlane(src.nearClipPlane());
    dest.orthographic(src.orthographic());
    dest.fieldOfView(src.fieldOfView());
    dest.aspect(src.aspect());
    dest.orthographicSize(src.orthographicSize());
}

Camera* MirrorReflection::CreateMirrorObjects(Camera& viewer) {
    // Compares the requested size, not the corrected one: a request of 0 makes a 1 x 1 texture and
    // remembers 0, so it is not rebuilt on each call.
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
        m_ReflectionTexture.reset();
        const int side = m_TextureSize > 0 ? m_TextureSize : 1;
        m_ReflectionTexture = std::make_unique<engine::RenderTexture>(side, side, 16);
        m_ReflectionTexture->name("__MirrorReflection" + std::to_string(GetInstanceID()));
        m_ReflectionTexture->isPowerOfTwo(true);
        m_ReflectionTexture->hideFlags(engine::HideFlags::DontSave);
        m_OldReflectionTextureSize = m_TextureSize;
        // The new texture holds nobody's picture yet, so even a viewer already drawn this frame
        // has to draw again.
        textureViewer_ = 0;
    }
    auto found = m_ReflectionCameras.find(viewer.GetInstanceID());
    if (found != m_ReflectionCameras.end() && found->second.camera) {
        return found->second.camera.get();
    }
    // A new viewer: first let go of the cameras of viewers that are gone.
    std::erase_if(m_ReflectionCameras, [](const auto& entry) {
        const ReflectionCamera& r = entry.second;
        if (r.viewer && r.camera) {
            return false;
        }
        // The hidden camera can outlive its viewer, and removing the map entry would not destroy
        // its object.
        if (Camera* c = r.camera.get()) {
            engine::Object::Destroy(c->gameObject());
        }
        return true;
    });
    auto* go =
        engine::GameObject::Create("Mirror Refl Camera id" + std::to_string(GetInstanceID()) +
                                   " for " + std::to_string(viewer.GetInstanceID()));
    go->hideFlags(engine::HideFlags::HideAndDontSave);
    auto* cam = go->AddComponent<Camera>();
    // Kept disabled so that it draws only when RenderReflection calls Render.
    cam->enabled(false);
    go->AddComponent<engine::Skybox>();
    go->transform()->position(transform()->position());
    go->transform()->rotation(transform()->rotation());
    go->AddComponent<engine::FlareLayer>();
    // Any stale entry for this id was erased above, so this one is new, and its drawnFrame of -1
    // makes the first request draw.
    ReflectionCamera& entry = m_ReflectionCameras[viewer.GetInstanceID()];
    entry.viewer = &viewer;
    entry.camera = cam;
    return cam;
}

void MirrorReflection::OwnMaterials(engine::MeshRenderer& renderer) {
    // The copies are made once per renderer; another renderer on the object triggers it again.
    if (ownedFor_.get() == &renderer) {
        return;
    }
    renderer.materials();
    ownedFor_ = &renderer;
}

// Releases everything CreateMirrorObjects made. The next draw after re-enabling finds no texture
// and no entries and builds both again.
void MirrorReflection::OnDisable() {
    m_ReflectionTexture.reset();
    m_OldReflectionTextureSize = 0;
    for (auto& [id, entry] : m_ReflectionCameras) {
        if (Camera* c = entry.camera.get()) {
            engine::Object::Destroy(c->gameObject());
        }
    }
    m_ReflectionCameras.clear();
    textureViewer_ = 0;
}
