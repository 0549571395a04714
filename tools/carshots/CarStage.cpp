/*
 * Builds the stage around one car and takes its picture. ShootCar places the car, collects its
 * world-space vertices, and uses them both to size the ground shadow and to find the camera
 * position. It then draws two frames that differ only in background colour and hands them to
 * Matte, which works out the transparency. Stage objects are created in the world and not removed
 * here, so each picture wants a world of its own.
 */
#include "tools/carshots/CarStage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace carshots {

using engine::Color;
using engine::Vector3;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

/// Every vertex the car draws, in world space: what the camera has to keep in the picture.
std::vector<Vector3> DrawnPoints(const engine::GameObject& car) {
    // Vertices are not merged, so one shared by several renderers appears several times. Renderers
    // without a mesh add nothing, and an empty result is how ShootCar learns that the car draws
    // nothing.
    std::vector<Vector3> points;
    for (engine::MeshRenderer* r : car.GetComponentsInChildren<engine::MeshRenderer>()) {
        auto* filter = r->gameObject()->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) {
            continue;
        }
        const engine::Matrix4x4& m = r->transform()->localToWorldMatrix();
        for (const Vector3& v : filter->sharedMesh()->vertices()) {
            points.push_back(m.MultiplyPoint3x4(v));
        }
    }
    return points;
}

// The camera ends up at target + back * distance, where `back` points from the target towards the
// camera.
struct Frame {
    Vector3 target;
    float distance = 0.0f;
};

/// The camera looks along -`back` at `target`; finds the distance at which every point is
/// inside `fill` of the view, and moves the target so that the points sit in its middle.
Frame FrameThePoints(const std::vector<Vector3>& points, Vector3 back, Vector3 right, Vector3 up,
                     float tanHalfH, float tanHalfV, float fill, Vector3 target) {
    // Distance and target depend on each other: moving the target changes the offsets from which
    // the distance is worked out, and perspective shifts the middle as the distance changes. Four
    // passes let the two settle.
    Frame f{target, 1.0f};
    for (int pass = 0; pass < 4; ++pass) {
        float distance = 0.0f;
        for (const Vector3& p : points) {
            const Vector3 rel = p - f.target;
            const float ahead = -Vector3::Dot(rel, back);  // nearer the camera when negative
            // A point's depth is distance + ahead, and its sideways offset may be at most depth *
            // tanHalfH * fill, which gives this lower bound; the largest bound over all points
            // wins. Example: 1 m sideways, 2 m towards the camera, tanHalfH * fill = 0.5: 1 / 0.5
            // - (-2) = 4, leaving a depth of 2.
            distance =
                std::max(distance, std::fabs(Vector3::Dot(rel, right)) / (tanHalfH * fill) - ahead);
            distance =
                std::max(distance, std::fabs(Vector3::Dot(rel, up)) / (tanHalfV * fill) - ahead);
        }
        f.distance = distance;
        // Where the points land on the view, as shares of its half sides.
        float loX = 1e9f, hiX = -1e9f, loY = 1e9f, hiY = -1e9f;
        for (const Vector3& p : points) {
            const Vector3 rel = p - f.target;
            const float depth = f.distance - Vector3::Dot(rel, back);
            const float x = Vector3::Dot(rel, right) / (depth * tanHalfH);
            const float y = Vector3::Dot(rel, up) / (depth * tanHalfV);
            loX = std::min(loX, x), hiX = std::max(hiX, x);
            loY = std::min(loY, y), hiY = std::max(hiY, y);
        }
        // The mean of the extremes is how far off centre the points sit, and distance * tanHalf
        // turns that share into world units at the target. With loX -0.5, hiX 0.9, distance 10 and
        // tanHalfH 0.4 the target moves 0.2 * 10 * 0.4 = 0.8 to the right.
        f.target = f.target + right * ((loX + hiX) * 0.5f * f.distance * tanHalfH) +
                   up * ((loY + hiY) * 0.5f * f.distance * tanHalfV);
    }
    return f;
}

/// A round shadow's alpha: dark in the middle, fading out to nothing at the rim.
std::unique_ptr<engine::Texture2D> ShadowTexture() {
    constexpr int kSize = 128;
    auto t = std::make_unique<engine::Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres mapped to -1..1, so the radius is 1 at the middle of each side and
            // larger in the corners, where the clamp below gives zero alpha.
            const float u = (x + 0.5f) / kSize * 2.0f - 1.0f;
            const float v = (y + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            // Full strength out to r = 0.45, then a smoothstep down to zero at r = 1. At r =
            // 0.725, k is 0.5 and the alpha 0.25 * 2 = 0.5.
            const float k = std::clamp((1.0f - r) / 0.55f, 0.0f, 1.0f);
            t->SetPixel(x, y, Color(0, 0, 0, k * k * (3.0f - 2.0f * k)));
        }
    }
    t->Apply();
    return t;
}

// Owns what the shadow object refers to by raw pointer, so it has to outlive the frames ShootCar
// draws. Members are destroyed in reverse order, the material before the texture it points to.
struct Studio {
    std::unique_ptr<engine::Texture2D> shadowTexture;
    std::unique_ptr<engine::Material> shadowMaterial;
};

/// A flat soft shadow just above the ground under the car's footprint.
void LayShadow(Studio& studio, const std::vector<Vector3>& points) {
    // Needs at least one point, since front() of an empty vector is undefined; ShootCar returns
    // before this when there are none.
    Vector3 lo = points.front(), hi = points.front();
    for (const Vector3& p : points) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    studio.shadowTexture = ShadowTexture();
    studio.shadowMaterial =
        std::make_unique<engine::Material>(engine::Shader::Find("Lanerunner/UnlitTransparent"));
    studio.shadowMaterial->color(Color(1, 1, 1, 0.7f));
    studio.shadowMaterial->mainTexture(studio.shadowTexture.get());
    auto* ground = engine::GameObject::Create("Shadow");
    // The lowest vertex counts as ground level. The plane is made 1.5 times the footprint's width
    // and 1.28 times its length, leaving room for the fade: a car 2 m wide gets a scale of 0.3,
    // which is 3 m.
    ground->transform()->position({(lo.x + hi.x) * 0.5f, lo.y + 0.01f, (lo.z + hi.z) * 0.5f});
    // The built-in plane is 10 m square and faces up.
    ground->transform()->localScale({(hi.x - lo.x) * 0.15f, 1.0f, (hi.z - lo.z) * 0.128f});
    ground->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Mesh::Builtin("Plane"));
    ground->AddComponent<engine::MeshRenderer>()->sharedMaterial(studio.shadowMaterial.get());
}

void LightTheStage(float yaw) {
    // A reference, so fog and ambient light change in the current render settings themselves, not
    // in a copy.
    engine::RenderSettingsData& settings = engine::RenderSettings::Current();
    settings.fog = false;
    settings.ambientLight = Color(0.30f, 0.32f, 0.36f, 1);
    // The key light comes from high on the camera's side, a little further round.
    auto* key = engine::GameObject::Create("Key");
    // 180 + yaw is the heading the camera looks along, so the light follows the camera when the
    // yaw option changes. At the default yaw of 38 the heading is 248 degrees.
    key->transform()->rotation(engine::Quaternion::Euler(48.0f, 180.0f + yaw + 30.0f, 0.0f));
    auto* sun = key->AddComponent<engine::Light>();
    sun->type(engine::LightType::Directional);
    sun->intensity(0.85f);
    sun->color(Color(1.0f, 0.97f, 0.92f, 1));
    // A cool fill from the other side lifts the shaded flank.
    auto* fillObject = engine::GameObject::Create("Fill");
    const float away = (yaw - 90.0f) * kDegToRad;
    // Placed relative to the world origin, not to the car's points, so it relies on the car
    // standing near the origin.
    fillObject->transform()->position({std::sin(away) * 5.0f, 3.5f, std::cos(away) * 5.0f});
    auto* fill = fillObject->AddComponent<engine::Light>();
    fill->type(engine::LightType::Point);
    fill->range(14.0f);
    fill->intensity(0.35f);
    fill->color(Color(0.8f, 0.88f, 1.0f, 1));
}

}  // namespace

bool ShootCar(engine::World& world, engine::Renderer& renderer, const CarLook& look,
              const ShotOptions& options, Picture& picture, std::string& error) {
    engine::GameObject* car = PlaceCar(world, look, error);
    if (!car) {
        return false;
    }
    const std::vector<Vector3> points = DrawnPoints(*car);
    if (points.empty()) {
        error = look.model + " draws nothing";
        return false;
    }
    // Declared at this level so that the shadow's texture and material live until both frames have
    // been read back.
    Studio studio;
    LayShadow(studio, points);
    LightTheStage(options.yawDegrees);

    const float yaw = options.yawDegrees * kDegToRad;
    const float pitch = options.pitchDegrees * kDegToRad;
    // The car's nose points along +Z: the camera stands ahead of it and round to one side.
    const Vector3 back{std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                       std::cos(yaw) * std::cos(pitch)};
    // Right and up are taken from the camera's own rotation, so FrameThePoints measures along the
    // same axes the camera draws with.
    const engine::Quaternion facing = engine::Quaternion::LookRotation(back * -1.0f);
    const Vector3 right = facing * Vector3::right();
    const Vector3 up = facing * Vector3::up();
    const float tanHalfV = std::tan(options.fieldOfView * 0.5f * kDegToRad);
    // The field of view is vertical; the horizontal one follows from the aspect ratio. At 24
    // degrees and 512 x 288 the half tangents are about 0.213 and 0.378. Supersampling scales both
    // sides alike and does not matter here.
    const float tanHalfH = tanHalfV * static_cast<float>(options.width) / options.height;
    Vector3 middle;
    for (const Vector3& p : points) {
        middle = middle + p;
    }
    // The mean vertex is only a starting target, pulled towards densely modelled parts;
    // FrameThePoints moves it to the middle of the view.
    middle = middle * (1.0f / static_cast<float>(points.size()));
    const Frame frame =
        FrameThePoints(points, back, right, up, tanHalfH, tanHalfV, options.fill, middle);

    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform()->position(frame.target + back * frame.distance);
    cameraObject->transform()->rotation(facing);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView(options.fieldOfView);
    camera->nearClipPlane(0.1f);
    camera->farClipPlane(100.0f);
    camera->clearFlags(engine::CameraClearFlags::SolidColor);

    // Black first, then white, the order in which Matte takes them. Nothing else on the stage may
    // change between the two frames, or Matte would read the difference as transparency.
    std::vector<engine::Color32> views[2];
    const Color backgrounds[2] = {Color(0, 0, 0, 1), Color(1, 1, 1, 1)};
    for (int i = 0; i < 2; ++i) {
        camera->backgroundColor(backgrounds[i]);
        world.Frame();
        views[i] = renderer.ReadFramePixels();
    }
    picture = Matte(views[0], views[1], renderer.frameWidth(), renderer.frameHeight(),
                    options.supersample);
    // Matte returns no pixels when a view's pixel count differs from the frame size, which
    // includes a view that came back empty.
    if (picture.pixels.empty()) {
        error = "the view of " + look.model + " could not be read back";
        return false;
    }
    return true;
}

}  // namespace carshots
