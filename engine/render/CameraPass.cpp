// One camera's pass: culling, OnWillRenderObject, sorting into state order, instanced batches,
// skybox, transparent objects back to front, then the camera's screen effects.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPassCulling.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffects.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"

namespace engine {
namespace {

// Only the upper-left 3x3 part counts, so a translation has no effect. CollectItems uses just the
// sign: a scale of (-1, 1, 1) gives -1, a mirrored object whose triangles wind the other way,
// while (-1, -1, 1) gives +1 and needs no change.
float Determinant3(const Matrix4x4& m) {
    return m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1)) -
           m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0)) +
           m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
}

// Decides whether the camera draws into a temporary texture first or straight into its
// destination. One enabled effect is enough; a component that is present but disabled counts as
// absent.
bool HasEffects(const Camera& cam) {
    auto* b = cam.GetComponent<Bloom>();
    auto* s = cam.GetComponent<SunShafts>();
    return (b && b->enabled()) || (s && s->enabled());
}

// Opaque and alpha-tested queues: drawn near to far; the later queues far to near.
constexpr int kOpaqueQueueEnd = render_queue::kAlphaTest + 50;

}  // namespace

// Items in one instanced draw share a single set of uniforms and one cull mode, so whatever is
// bound per draw must match here, the packed light set and the mirrored winding included. Only the
// model matrix may differ.
bool RenderDevice::SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.queue == b.queue && a.shader == b.shader && a.material == b.material &&
           a.mesh == b.mesh && a.subMesh == b.subMesh && a.flipped == b.flipped &&
           a.lights == b.lights;
}

// Compares the same fields as SameBatch, one after the other. The two must stay in step: if a
// field were tested there but not ordered here, unlike items would count as equal in the sort and
// could interleave, breaking batches apart. The pointer order has no meaning beyond putting equal
// ones side by side.
bool RenderDevice::BatchBefore(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) {
        return a.queue < b.queue;
    }
    if (a.shader != b.shader) {
        return a.shader < b.shader;
    }
    if (a.material != b.material) {
        return a.material < b.material;
    }
    if (a.mesh != b.mesh) {
        return a.mesh < b.mesh;
    }
    if (a.subMesh != b.subMesh) {
        return a.subMesh < b.subMesh;
    }
    if (a.flipped != b.flipped) {
        return a.flipped < b.flipped;
    }
    return a.lights < b.lights;
}

void RenderDevice::SortOpaque(std::vector<DrawItem>& items, size_t end) {
    // First into batches (items that can share one instanced draw), each near to far; then the
    // batches near to far by their nearest item, so that the cockpit and the road under the car
    // are drawn before the scenery they hide and the hidden pixels are never shaded.
    std::sort(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(end),
              [](const DrawItem& a, const DrawItem& b) {
                  if (!SameBatch(a, b)) {
                      return BatchBefore(a, b);
                  }
                  return a.distance < b.distance;
              });
    // Each run of matching items gets the distance of its first item, which is the nearest because
    // the sort above put it there. With batch A at 2 and 30 and batch B at 5, A's items both get 2
    // and B's gets 5, so the final order is A2, A30, B5: A stays whole although B's item is nearer
    // than A's second.
    for (size_t i = 0; i < end;) {
        size_t j = i + 1;
        while (j < end && SameBatch(items[j], items[i])) {
            ++j;
        }
        for (size_t k = i; k < j; ++k) {
            items[k].batchDistance = items[i].distance;
        }
        i = j;
    }
    std::sort(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(end),
              [](const DrawItem& a, const DrawItem& b) {
                  if (a.queue != b.queue) {
                      return a.queue < b.queue;
                  }
                  if (a.batchDistance != b.batchDistance) {
                      return a.batchDistance < b.batchDistance;
                  }
                  // Two batches can have the same nearest distance. Without this tie-break their
                  // items would be mixed by their own distances and DrawItems, which joins
                  // neighbours only, would issue more draws.
                  if (!SameBatch(a, b)) {
                      return BatchBefore(a, b);
                  }
                  return a.distance < b.distance;
              });
}

// Turns each visible renderer into one item per material slot. Three sub-meshes with two slots
// give two items; two sub-meshes with three slots give three, the last sub-mesh being drawn again
// with the third material. With no slots at all, each sub-mesh is drawn with the error material.
void RenderDevice::CollectItems(Camera&, const std::vector<Ref<MeshRenderer>>& visible, Vector3 eye,
                                std::vector<DrawItem>& items) {
    BuiltinAssets& b = builtins();
    const RenderSettingsData& rs = RenderRegistry::Of(world_).settings;
    const int fog = rs.fog ? static_cast<int>(rs.fogMode) : 0;
    for (const auto& ref : visible) {
        MeshRenderer* r = ref.get();
        // Tested again because the OnWillRenderObject handlers ran after the list was made and may
        // have destroyed or disabled a renderer on it.
        if (!r || !r->isActiveAndEnabled()) {
            continue;
        }
        Mesh* mesh = r->mesh();
        if (!mesh) {
            continue;
        }
        int slots = r->sharedMaterialCount();
        int subs = mesh->subMeshCount();
        int n = std::max(subs, slots);
        const Matrix4x4& model = r->transform()->localToWorldMatrix();
        bool flipped = Determinant3(model) < 0.0f;
        const Bounds bounds = r->bounds(*mesh);
        const float centre = Vector3::Distance(bounds.center, eye);
        // Clamping the eye to the box gives the box's nearest point, and the eye itself when it is
        // inside, so the distance becomes 0. A long road under the camera thus sorts as near even
        // if its centre is far away.
        const Vector3 nearest = Vector3::Min(Vector3::Max(eye, bounds.center - bounds.extents),
                                             bounds.center + bounds.extents);
        const float near = Vector3::Distance(nearest, eye);
        const std::uint64_t lights =
            passLightCount_ > 0 ? LightsFor(bounds, r->gameObject()->layer()) : 0;
        for (int k = 0; k < n; ++k) {
            if (k >= slots && slots > 0) {
                break;  // sub-meshes without a material slot are not drawn
            }
            Material* m = k < slots ? r->GetSharedMaterial(k) : nullptr;
            // The top byte of the light set holds the number of lights, so the program is picked
            // for that count and the pass's fog mode. A missing material or program falls through
            // to the error pair, which keeps the object visible.
            Shader* s = m ? ProgramFor(m->shader(), static_cast<int>(lights >> 56), fog) : nullptr;
            if (!s) {
                m = b.errorMaterial();
                s = b.errorShader();
            }
            // Read after the fallback above, so that an object drawn with the error material is
            // also sorted by that material's queue.
            const int queue = m->renderQueue();
            const float dist = queue < kOpaqueQueueEnd ? near : centre;
            items.push_back(
                {r, mesh, m, s, std::min(k, subs - 1), queue, flipped, dist, dist, lights, model});
        }
    }
}

// Fills the pass's directional light and its table of local lights. It must run before
// CollectItems, whose LightsFor calls store indices into that table, and after nested camera
// passes, which overwrite it.
void RenderDevice::ChooseLights(Camera& cam, PassUniforms& u) {
    auto& reg = RenderRegistry::Of(world_);
    Vector3 eye = cam.transform()->position();
    Light* sun = nullptr;
    std::vector<std::pair<float, Light*>>& local = lightScratch_;
    local.clear();
    for (Light* l : reg.lights()) {
        if (l->intensity() <= 0.0f) {
            continue;
        }
        if (l->type() == LightType::Directional) {
            // The strongest directional light wins; on equal intensity the one registered first
            // stays.
            if (!sun || l->intensity() > sun->intensity()) {
                sun = l;
            }
        } else {
            float d = Vector3::Distance(eye, l->transform()->position());
            // Inside its range a light scores its full intensity; beyond it the score falls with
            // the extra distance. Intensity 2 with range 10 seen from 14 units away scores 2 / (1
            // + 4) = 0.4.
            float score = l->intensity() / (1.0f + std::max(0.0f, d - l->range()));
            local.emplace_back(score, l);
        }
    }
    u.dirDir = sun ? sun->transform()->forward() : Vector3::down();
    Color dc = sun ? sun->color() * sun->intensity() : Color::black();
    u.dirColor = sun ? Vector3{dc.r, dc.g, dc.b} : Vector3::zero();
    // The candidates: the strongest near the camera; each object then takes those that reach it.
    std::sort(local.begin(), local.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // Eight is the size of the arrays in LightsFor and the number of index slots in its key, so a
    // larger setting must not get through. At 0 the local lights are switched off for the whole
    // pass.
    lightsPerObject_ = std::clamp(reg.pixelLightCount, 0, 8);
    passLightCount_ =
        lightsPerObject_ > 0 ? std::min<int>(kMaxPassLights, static_cast<int>(local.size())) : 0;
    for (int i = 0; i < passLightCount_; ++i) {
        Light* l = local[static_cast<size_t>(i)].second;
        PassLight& pl = passLights_[i];
        Vector3 p = l->transform()->position();
        Color c = l->color() * l->intensity();
        Vector3 f = l->transform()->forward();
        pl.position = p;
        pl.range = l->range();
        pl.intensity = l->intensity();
        pl.cullingMask = l->cullingMask();
        // The cosine of half the cone angle: 60 degrees gives cos 30, about 0.866. The -2 for
        // other lights lies below every possible cosine, so it cannot be mistaken for a cone.
        const float spotCos = l->type() == LightType::Spot
                                  ? std::cos(l->spotAngle() * 0.5f * 3.14159265f / 180.0f)
                                  : -2.0f;
        const float data[12] = {p.x, p.y,  p.z, l->range(), c.r, c.g,
                                c.b, 1.0f, f.x, f.y,        f.z, spotCos};
        std::copy(data, data + 12, pl.data);
    }
}

// Picks the strongest lights that reach the box and packs them into one integer, which makes
// comparing light sets in the batch tests a single comparison. The result is 0 when no light
// reaches the object.
std::uint64_t RenderDevice::LightsFor(const Bounds& b, int layer) const {
    // Up to 8 (score, index) pairs, the strongest first.
    float score[8];
    int index[8];
    int n = 0;
    const Vector3 lo = b.center - b.extents;
    const Vector3 hi = b.center + b.extents;
    for (int i = 0; i < passLightCount_; ++i) {
        const PassLight& l = passLights_[i];
        if (!(l.cullingMask & (1 << layer))) {
            continue;  // not meant for the object's layer
        }
        // Distance from the light to the nearest point of the box.
        const Vector3 nearest = Vector3::Min(Vector3::Max(l.position, lo), hi);
        const float d2 = (nearest - l.position).sqrMagnitude();
        // A light with range 0 leaves here too, since no squared distance is below 0; the division
        // by the range further down relies on that.
        if (d2 >= l.range * l.range) {
            continue;  // does not reach the object
        }
        // The strength fades linearly to 0 at the edge of the range: intensity 2, range 10 and a
        // box 4 units away give 2 * 0.6 = 1.2.
        const float s = l.intensity * (1.0f - std::sqrt(d2) / l.range);
        int at = 0;
        // While there is room the light is appended, afterwards it must beat the last and weakest
        // entry. Reading score[n - 1] is valid because the limit is at least 1 whenever the pass
        // has lights, so n is above 0 by then.
        if (n < lightsPerObject_) {
            at = n++;
        } else if (s > score[n - 1]) {
            at = n - 1;  // replaces the weakest so far
        } else {
            continue;
        }
        // Moves weaker entries down one place until the new one fits, which keeps the list
        // strongest first and the weakest at the end for the next comparison.
        while (at > 0 && score[at - 1] < s) {
            score[at] = score[at - 1];
            index[at] = index[at - 1];
            --at;
        }
        score[at] = s;
        index[at] = i;
    }
    // In index order, so that objects lit by the same lights share one set (and one batch).
    for (int i = 1; i < n; ++i) {
        for (int k = i; k > 0 && index[k - 1] > index[k]; --k) {
            std::swap(index[k - 1], index[k]);
        }
    }
    // The count goes into the top byte and each index takes five bits from the bottom, so indices
    // must stay below 32. Lights 2 and 5 give a count of 2 and low bits 2 + (5 << 5) = 162. Eight
    // indices end at bit 39, well clear of the count.
    std::uint64_t key = static_cast<std::uint64_t>(n) << 56;
    for (int k = 0; k < n; ++k) {
        key |= static_cast<std::uint64_t>(index[k]) << (5 * k);
    }
    return key;
}

// Draws one sub-mesh for a run of matrices that RenderCamera has already written to the instance
// buffer. firstInstance counts matrices, not bytes.
void RenderDevice::DrawMesh(Mesh& mesh, int subMesh, size_t firstInstance, int instances,
                            RenderStats& stats) {
    if (!mesh.Bind()) {
        return;
    }
    int first = 0;
    int count = 0;
    mesh.SubMeshRange(subMesh, first, count);
    if (count <= 0) {
        return;
    }
    // A matrix takes four attributes, 4 to 7, of four floats each. The start of the run goes into
    // the attribute pointers because this draw call counts its instances from 0: run start 3
    // begins 192 bytes after instanceBase_. The divisor of 1 advances the matrix once per instance
    // instead of once per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.buffer());
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<const void*>(
                                  instanceBase_ + (firstInstance * 16 + i * 4) * sizeof(float)));
        glVertexAttribDivisor(4 + i, 1);
    }
    // The offset is in bytes and the indices are 32-bit, hence the factor 4.
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(first) * 4),
                            instances);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(count / 3) * instances;
}

// Draws items[begin, end) in their given order, joining equal neighbours when instancing is on.
// The index of an item is also the index of its matrix in the instance buffer, so the list must
// not be reordered after the matrices are written.
void RenderDevice::DrawItems(std::vector<DrawItem>& items, size_t begin, size_t end,
                             bool instancing, RenderStats& stats) {
    auto& reg = RenderRegistry::Of(world_);
    size_t i = begin;
    while (i < end) {
        const DrawItem& a = items[i];
        size_t j = i + 1;
        // With instancing off the run stays one item long, which keeps transparent objects
        // strictly in their far-to-near order.
        while (instancing && j < end && items[j].mesh == a.mesh &&
               items[j].material == a.material && items[j].subMesh == a.subMesh &&
               items[j].flipped == a.flipped && items[j].lights == a.lights) {
            ++j;
        }
        Shader* s = UseShader(a.shader);
        if (s) {
            const ShaderRenderState& st = s->state();
            SetBlend(st.blend);
            SetDepth(st.zTest, st.zWrite);
            // Mirrored winding and a mirrored view cancel out: a flipped object seen with
            // invertCulling on is culled like an ordinary one, and only one of the two alone swaps
            // the faces.
            SetCull(st.cull, a.flipped != reg.invertCulling);
            BindCameraUniforms(*s);
            BindLights(*s, a.lights);
            // UseShader may return a shader other than the item's own; the material is then
            // withheld, as its values belong to a different shader.
            BindMaterial(s == a.shader ? a.material : nullptr, *s);
            DrawMesh(*a.mesh, a.subMesh, i, static_cast<int>(j - i), stats);
            for (size_t k = i; k < j; ++k) {
                items[k].renderer->MarkVisible(reg.frame);
            }
            stats.objects += static_cast<int>(j - i);
        }
        i = j;
    }
}

// The material comes from the camera's enabled Skybox, else from the world's settings, else from
// the built-in default.
void RenderDevice::DrawSkybox(Camera& cam, RenderStats& stats) {
    Material* m = nullptr;
    if (auto* sky = cam.GetComponent<Skybox>(); sky && sky->enabled()) {
        m = sky->material();
    }
    if (!m) {
        m = RenderRegistry::Of(world_).settings.skybox.get();
    }
    if (!m) {
        m = builtins().material("Default-Skybox");
    }
    Shader* s = UseShader(m->shader());
    Mesh* cube = builtins().mesh("Cube");
    if (!s || !cube) {
        return;
    }
    SetBlend(BlendMode::Off);
    // Tests depth without writing it. Drawn after the opaque objects, the sky is shaded only where
    // nothing covers it, and it hides nothing drawn later. Culling is off because the camera looks
    // at the cube from inside.
    SetDepth(true, false);
    SetCull(CullMode::Off, false);
    BindCameraUniforms(*s);
    BindMaterial(s == m->shader() ? m : nullptr, *s);
    // The identity matrix after the objects' matrices in the instance buffer.
    DrawMesh(*cube, 0, instanceData_.size() / 16 - 1, 1, stats);
}

// Hands out the buffers of the current nesting level and goes one level deeper; the caller must
// lower depth_ again. The sets are held by pointer, so a nested pass that adds one does not move
// the set an outer pass is still using. Clearing keeps their memory for the next frame.
RenderDevice::PassScratch& RenderDevice::EnterPass() {
    if (static_cast<size_t>(depth_) == scratch_.size()) {
        scratch_.push_back(std::make_unique<PassScratch>());
    }
    PassScratch& p = *scratch_[static_cast<size_t>(depth_++)];
    p.visible.clear();
    p.items.clear();
    return p;
}

// Culls first, then lets handlers run, and only then fills the members shared by all passes:
// lights, instance matrices and pass uniforms. A nested pass overwrites those, so filling them any
// earlier would draw this camera with another one's data.
void RenderDevice::RenderCamera(Camera& cam, unsigned int screen, RenderStats& stats) {
    auto& reg = RenderRegistry::Of(world_);
    Ref<Camera> self(&cam);
    Camera* previous = reg.currentCamera;
    reg.currentCamera = &cam;
    // Buffers kept from frame to frame, one set per nesting level (a mirror's camera renders
    // inside this pass's OnWillRenderObject calls).
    PassScratch& scratch = EnterPass();
    // Undoes the nesting level and the current camera on each way out, the early returns below
    // included.
    struct Leave {
        RenderDevice& device;
        Camera* previous;
        ~Leave() {
            --device.depth_;
            RenderRegistry::Of(device.world_).currentCamera = previous;
        }
    } leave{*this, previous};

    Matrix4x4 view = cam.worldToCameraMatrix();
    Matrix4x4 proj = cam.projectionMatrix();
    Frustum frustum(proj * view);
    // Past the fog's full depth a surface shows only the fog's colour, which the sky at the
    // horizon nearly matches: such objects are left out, as is what lies past the camera's own
    // cull distance.
    float cullDistance = FogCullDistance(reg.settings);
    // Zero means no limit on either side, so a plain minimum would not do: fog 0 and camera 200
    // must give 200, not 0. When both are set the smaller wins.
    if (cam.cullDistance() > 0.0f) {
        cullDistance =
            cullDistance > 0.0f ? std::min(cullDistance, cam.cullDistance()) : cam.cullDistance();
    }
    const Vector3 cullEye = cam.transform()->position();
    std::vector<Ref<MeshRenderer>>& visible = scratch.visible;
    for (MeshRenderer* r : reg.renderers()) {
        int layer = r->gameObject()->layer();
        if (!(cam.cullingMask() & (1 << layer))) {
            continue;
        }
        const Mesh* mesh = r->mesh();
        if (!mesh) {
            continue;
        }
        const Bounds bounds = r->bounds(*mesh);
        if (frustum.Intersects(bounds) && !BeyondDistance(bounds, cullEye, cullDistance)) {
            visible.emplace_back(r);
        }
    }
    // May render other cameras (mirrors): everything below is computed after.
    for (const auto& ref : visible) {
        // The loop runs over this pass's own list of Refs, so handlers may add, remove or destroy
        // renderers without upsetting it.
        if (MeshRenderer* r = ref.get(); r && r->isActiveAndEnabled()) {
            r->NotifyWillRender();
        }
    }
    // A handler may have destroyed the camera itself; nothing below may touch it then.
    if (!self) {
        return;
    }
    const Vector3 eye = cam.transform()->position();
    ++passId_;
    ChooseLights(cam, pass_);
    std::vector<DrawItem>& items = scratch.items;
    CollectItems(cam, visible, eye, items);
    // Both halves are sorted below, so the split need not keep the order.
    auto split = std::partition(items.begin(), items.end(),
                                [](const DrawItem& d) { return d.queue < kOpaqueQueueEnd; });
    SortOpaque(items, static_cast<size_t>(split - items.begin()));
    // Transparent objects blend over what lies behind them, so within a queue the farthest goes
    // first. The queue still comes before the distance.
    std::sort(split, items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    });
    size_t opaqueEnd = static_cast<size_t>(split - items.begin());

    // Written after both sorts, so that matrix i belongs to item i. The identity that follows has
    // index items.size(), which is where DrawSkybox looks for it.
    instanceData_.clear();
    for (const auto& it : items) {
        const float* f = &it.model.m[0][0];
        instanceData_.insert(instanceData_.end(), f, f + 16);
    }
    Matrix4x4 identity;
    instanceData_.insert(instanceData_.end(), &identity.m[0][0], &identity.m[0][0] + 16);
    instanceBase_ = instances_.Write(instanceData_.data(), instanceData_.size() * sizeof(float));

    pass_.view = view;
    pass_.proj = proj;
    pass_.viewProj = proj * view;
    pass_.cameraPos = Vector4(eye, 1.0f);

    // The screen is the frame texture or the window's own framebuffer (0).
    unsigned int dest = screen;
    if (RenderTexture* target = cam.targetTexture()) {
        dest = target->framebuffer();
        // A target without a framebuffer ends the pass, because going on with 0 would draw into
        // the window instead.
        if (!dest) {
            return;
        }
    }
    Rect pr = cam.pixelRect();
    int vx = static_cast<int>(pr.x);
    int vy = static_cast<int>(pr.y);
    // At least one pixel each way, which keeps the 1 / size values handed to the shaders finite.
    int vw = std::max(1, static_cast<int>(pr.width));
    int vh = std::max(1, static_cast<int>(pr.height));
    bool effects = HasEffects(cam);
    RenderTexture* drawInto = effects ? TempTexture(vw, vh, 24) : nullptr;
    // The temporary texture is only as large as the camera's rectangle, so drawing starts at its
    // corner. vx and vy are kept for placing the result in the destination.
    int dx = effects ? 0 : vx;
    int dy = effects ? 0 : vy;
    unsigned int fbo = drawInto ? drawInto->framebuffer() : dest;
    if (drawInto && !fbo) {
        return;
    }
    // Making a texture (the target above, a temporary, a mirror's texture in a handler) binds
    // it on the active unit behind the bound-material cache: each pass binds its first
    // material afresh.
    boundMaterial_ = nullptr;
    pass_.screen = {static_cast<float>(vw), static_cast<float>(vh), 1.0f / vw, 1.0f / vh};
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(dx, dy, vw, vh);
    // glClear ignores the viewport but obeys the scissor. Without it, a camera covering part of
    // the screen would wipe what other cameras drew around it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(dx, dy, vw, vh);
    // Needed before the clear: glClear leaves the depth buffer alone while depth writes are off,
    // as an earlier sky draw leaves them.
    SetDepth(true, true);
    Color bg = cam.backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    switch (cam.clearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
        case CameraClearFlags::Nothing:
            if (effects) {
                // The effects work on a copy: it starts from the colours earlier cameras drew
                // (their depth is not carried over, so the copy's depth is cleared).
                glBindFramebuffer(GL_READ_FRAMEBUFFER, dest);
                glBlitFramebuffer(vx, vy, vx + vw, vy + vh, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT,
                                  GL_NEAREST);
                glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            }
            // With Nothing and no effects the earlier depth stays as well, so this camera's
            // objects can be hidden by those of the camera before it.
            if (effects || cam.clearFlags() == CameraClearFlags::Depth) {
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            break;
    }
    DrawItems(items, 0, opaqueEnd, true, stats);
    if (cam.clearFlags() == CameraClearFlags::Skybox) {
        DrawSkybox(cam, stats);
    }
    DrawItems(items, opaqueEnd, items.size(), false, stats);
    // Switched off before the effects, whose drawing into the destination would otherwise be
    // clipped to the rectangle set for the temporary texture.
    glDisable(GL_SCISSOR_TEST);
    if (effects) {
        ApplyEffects(cam, *drawInto, dest, vx, vy, vw, vh, stats);
        ReleaseTemp(drawInto);
    }
    ++stats.cameras;
}

void RenderDevice::RenderCameras(unsigned int screen, RenderStats& stats) {
    // Refs: a camera's pass may destroy or disable another camera. Insertion sort: stable, a
    // handful of cameras, and no temporary buffer.
    cameraOrder_.clear();
    for (Camera* c : RenderRegistry::Of(world_).cameras()) {
        cameraOrder_.emplace_back(c);
        // Lower depth draws first. The strict comparison leaves cameras of equal depth in registry
        // order: depths 1, 0, 0 become the second, the third, then the first.
        for (size_t i = cameraOrder_.size() - 1;
             i > 0 && cameraOrder_[i]->depth() < cameraOrder_[i - 1]->depth(); --i) {
            std::swap(cameraOrder_[i], cameraOrder_[i - 1]);
        }
    }
    for (size_t i = 0; i < cameraOrder_.size(); ++i) {
        if (Camera* c = cameraOrder_[i].get(); c && c->isActiveAndEnabled()) {
            RenderCamera(*c, screen, stats);
        }
    }
}

}  // namespace engine
