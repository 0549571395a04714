/*
 * Gives each render test a world with its own renderer, while the GL window is made once and
 * shared by the whole run. Tests fill the world with cameras and shapes, call Draw to run a frame
 * and copy its pixels back, then compare single pixels. Changes to the scene therefore show in
 * Pixel only after another Draw.
 */
#include "RenderFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Window.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"

namespace lrtest {
namespace {

// Never closed: closing unloads the GL driver, whose few leaked bytes could then no longer be
// told apart from ours by the leak checker's suppressions.
struct SharedWindow {
    engine::Window* window = nullptr;
    std::string error;
    bool tried = false;
};

SharedWindow& Shared() {
    static SharedWindow s;
    if (!s.tried) {
        // Marked before the attempt, so a failed creation is not repeated: later tests find the
        // null window and the same error text.
        s.tried = true;
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        s.window = engine::Window::Create(o, s.error).release();
    }
    return s;
}

}  // namespace

void RenderFixture::SetUp() {
    WorldFixture::SetUp();
    engine::RegisterRenderTypes();
    SharedWindow& s = Shared();
    if (!s.window) {
        // Returns from SetUp with renderer_ still null; TearDown runs even so, and resetting a
        // null pointer does nothing.
        GTEST_SKIP() << "No OpenGL context for render tests: " << s.error;
    }
    renderer_ = engine::InstallRenderer(world(), {nullptr, kWidth, kHeight});
    ASSERT_TRUE(renderer_);
}

void RenderFixture::TearDown() {
    // The renderer goes before the world it was installed in. Materials last until the fixture
    // itself is destroyed.
    renderer_.reset();
    WorldFixture::TearDown();
}

void RenderFixture::Draw() {
    world().Frame();
    pixels_ = renderer_->ReadFramePixels();
}

engine::Color32 RenderFixture::Pixel(int x, int y) const {
    if (pixels_.empty()) {
        return {};
    }
    // Rows run from the bottom, so (80, 60) is index 60 * 160 + 80 = 9680. Coordinates must lie
    // inside the frame.
    return pixels_[static_cast<size_t>(y) * kWidth + x];
}

void RenderFixture::Keep(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(LR_SOURCE_DIR) / "build" / "test-shots";
    renderer_->Screenshot((dir / (name + ".png")).string());
}

engine::Camera* RenderFixture::MakeCamera(engine::Vector3 pos) {
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->position(pos);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->clearFlags(engine::CameraClearFlags::SolidColor);
    cam->backgroundColor(engine::Color::black());
    return cam;
}

engine::Material* RenderFixture::MakeMaterial(engine::Color c, const char* shader) {
    auto m = std::make_unique<engine::Material>(engine::Shader::Find(shader));
    m->color(c);
    materials_.push_back(std::move(m));
    // The vector owns pointers, so its growth leaves materials handed out earlier where they are.
    return materials_.back().get();
}

engine::GameObject* RenderFixture::MakeShape(const char* mesh, engine::Color c, engine::Vector3 pos,
                                             float scale, const char* shader) {
    auto* go = engine::GameObject::Create(mesh);
    go->transform()->position(pos);
    go->transform()->localScale(engine::Vector3::one() * scale);
    go->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Mesh::Builtin(mesh));
    go->AddComponent<engine::MeshRenderer>()->sharedMaterial(MakeMaterial(c, shader));
    return go;
}

bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    // Alpha is not compared. The limit is inclusive: with tolerance 12, 243 matches 255 and 242
    // does not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

}  // namespace lrtest
