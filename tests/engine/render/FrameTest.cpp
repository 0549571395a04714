// Whole frames: scenes from JSON, broken shaders, overlays, screen effects, screenshots.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempDir.h"

namespace lrtest {
namespace {

using engine::Color;
using engine::Color32;

// Draws whole frames through the fixture and judges them by what comes out: pixels read back,
// messages counted in the captured log, and the renderer's statistics. A drawing test builds a
// scene, calls Draw and then reads Pixel or Centre, which show the latest frame, so a test that
// compares two frames copies the first colour before it draws again. The two shader tests at the
// end draw nothing. One asks the engine whether its built-in shaders are supported, and the other
// compiles and links their sources through GL directly.
class FrameTest : public RenderFixture {};

TEST_F(FrameTest, SceneFilesPlaceCamerasLightsAndBuiltInShapes) {
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5], "components": [
            {"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor",
             "backgroundColor": [0, 0, 1], "farClipPlane": 50}]},
        {"name": "Sun", "rotation": [50, 0, 0], "components": [
            {"type": "Light", "lightType": "Directional", "intensity": 1.2}]},
        {"name": "Box", "components": [
            {"type": "MeshFilter", "mesh": {"asset": "Cube"}},
            {"type": "MeshRenderer", "materials": ["Default-Material", {"asset": "Nope"}]}]}
    ]})");
    // The scene goes through the loader rather than being built by hand, so the checks below cover
    // how the JSON names map to engine values. The box asks for one asset that exists and one that
    // does not.
    engine::SceneLoader::BuildScene(world(), doc, "fixture", world().ActiveSceneHandle());
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40.0f);
    EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::SolidColor);
    auto* sun = engine::GameObject::Find("Sun")->GetComponent<engine::Light>();
    EXPECT_EQ(sun->type(), engine::LightType::Directional);
    auto* box = engine::GameObject::Find("Box");
    EXPECT_EQ(box->GetComponent<engine::MeshFilter>()->sharedMesh(), engine::Mesh::Builtin("Cube"));
    auto mats = box->GetComponent<engine::MeshRenderer>()->sharedMaterials();
    ASSERT_EQ(mats.size(), 2u);
    // An unknown material name keeps its slot and gets the error material, so later slots would
    // not shift. The name must show up in the log exactly once.
    EXPECT_EQ(mats[1], engine::BuiltinAssets::Of(world()).errorMaterial());
    EXPECT_EQ(log_.Count("Nope"), 1);
    Draw();
    Keep("scene-file");
    // The background has no red at all, so red above 60 can come only from the cube and its light.
    Color32 c = Centre();
    EXPECT_GT(c.r, 60) << Describe(c);  // lit grey-white, not the blue background
    EXPECT_TRUE(Near(Pixel(2, 2), Color32{0, 0, 255, 255}));
    EXPECT_TRUE(box->GetComponent<engine::MeshRenderer>()->isVisible());
}

TEST_F(FrameTest, BrokenShadersAndMissingMaterialsDrawMagentaAndLogOnce) {
    MakeCamera();
    // The undeclared name in the vertex stage makes compilation fail. The path given last is what
    // the log check at the end looks for.
    auto bad = engine::Shader::FromSource("Broken",
                                          "// @vertex\nvoid main() { nonsense; }\n"
                                          "// @fragment\nvoid main() {}\n",
                                          "Shaders/Broken.shader");
    auto* shape = MakeShape("Cube", Color::green(), {0, 0, 5});
    // The material gets a plain pointer, so `bad` has to stay in scope until both frames are
    // drawn.
    shape->GetComponent<engine::MeshRenderer>()->sharedMaterial()->shader(bad.get());
    // An empty material list is the second case: the renderer has a mesh but nothing to draw it
    // with, and must still show up in magenta.
    MakeShape("Cube", Color::green(), {2, 0, 5})
        ->GetComponent<engine::MeshRenderer>()
        ->sharedMaterials({});
    // Two frames, because an error logged on every draw would look right after a single one.
    Draw();
    Draw();
    EXPECT_TRUE(Near(Centre(), Color32{255, 0, 255, 255})) << Describe(Centre());
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 32, kHeight / 2), Color32{255, 0, 255, 255}));
    EXPECT_EQ(log_.Count("Shaders/Broken.shader"), 1);
}

// Fills the lower half with opaque red, then the upper half with half-transparent green that the
// scissor cuts to the left side. Rectangles are in pixels with y growing upwards, as in Pixel, so
// one pass gives the test an opaque, a blended and a clipped area to sample.
class BoxOverlay final : public engine::IOverlayPass {
public:
    void DrawOverlay(engine::Draw2D& d, int w, int h) override {
        d.DrawRect({0, 0, static_cast<float>(w), static_cast<float>(h) / 2}, Color::red());
        // Set after the red rectangle, so it limits the green one alone; red still spans the full
        // width.
        d.SetScissor(engine::Rect{0, 0, static_cast<float>(w) / 2, static_cast<float>(h)});
        d.DrawRect({0, static_cast<float>(h) / 2, static_cast<float>(w), static_cast<float>(h) / 2},
                   Color{0, 1, 0, 0.5f});
        // Lifts the limit again, so that it does not carry over to whatever is drawn next with the
        // same Draw2D.
        d.SetScissor(std::nullopt);
    }
};

TEST_F(FrameTest, OverlaysDrawInScreenPixelsOnTopWithScissorAndBlending) {
    auto* cam = MakeCamera();
    cam->backgroundColor(Color::blue());
    BoxOverlay overlay;
    renderer().AddOverlay(&overlay);
    Draw();
    // The renderer was handed the address of a local object, so the overlay is taken out before
    // that object goes out of scope.
    renderer().RemoveOverlay(&overlay);
    EXPECT_TRUE(Near(Pixel(80, 10), Color32{255, 0, 0, 255}));     // bottom half red
    // Alpha 0.5 takes half of each colour: green 255 * 0.5 and blue 255 * 0.5 both round to 128.
    EXPECT_TRUE(Near(Pixel(20, 100), Color32{0, 128, 128, 255}));  // half green over blue
    EXPECT_TRUE(Near(Pixel(140, 100), Color32{0, 0, 255, 255}));   // scissored away
    EXPECT_GE(renderer().stats().drawCalls, 2);
}

TEST_F(FrameTest, BloomSpreadsLightAroundBrightObjects) {
    auto* cam = MakeCamera();
    MakeShape("Cube", Color::white(), {0, 0, 5}, 0.6f);
    Draw();
    // Ten pixels right of the centre lies just outside the small cube. The assertion below makes
    // sure it is black without the effect, since otherwise a brighter reading would prove nothing
    // about bloom.
    int x = kWidth / 2 + 10;
    Color32 plain = Pixel(x, kHeight / 2);
    ASSERT_TRUE(Near(plain, Color32{0, 0, 0, 255})) << Describe(plain);
    cam->gameObject()->AddComponent<engine::Bloom>()->intensity = 1.5f;
    Draw();
    Keep("bloom");
    EXPECT_GT(Pixel(x, kHeight / 2).r, plain.r + 15) << Describe(Pixel(x, kHeight / 2));
    EXPECT_TRUE(Near(Centre(), Color32{255, 255, 255, 255}));
    // Switching the effect off must bring back the earlier pixel, so nothing of the glow may
    // linger from the previous frame.
    cam->GetComponent<engine::Bloom>()->enabled(false);
    Draw();
    EXPECT_TRUE(Near(Pixel(x, kHeight / 2), plain));
}

// The first frame matters too: the effects' temporary textures are made then, and that must
// not leave the cube sampling one of them.
TEST_F(FrameTest, EffectsOfACameraDrawingOverAnotherKeepWhatIsUnderneath) {
    auto* below = MakeCamera();
    below->backgroundColor(Color::blue());
    auto* over = MakeCamera();
    // The higher depth makes this camera draw second, on top of the blue one.
    over->depth(1);
    over->gameObject()->AddComponent<engine::Bloom>();
    MakeShape("Cube", Color::white(), {0, 0, 5}, 0.6f);
    // Neither mode clears colour, so the blue must survive the second camera's bloom. Depth runs
    // first and is therefore the mode tested on the very first frame.
    for (auto flags : {engine::CameraClearFlags::Depth, engine::CameraClearFlags::Nothing}) {
        over->clearFlags(flags);
        Draw();
        Keep("effects-over-another");
        int f = static_cast<int>(flags);
        EXPECT_TRUE(Near(Pixel(3, 3), Color32{0, 0, 255, 255})) << f << Describe(Pixel(3, 3));
        EXPECT_TRUE(Near(Centre(), Color32{255, 255, 255, 255})) << f << Describe(Centre());
    }
}

TEST_F(FrameTest, SunShaftsBrightenTheSkyAroundTheSun) {
    auto* cam = MakeCamera();
    cam->clearFlags(engine::CameraClearFlags::Skybox);
    auto* sun = engine::GameObject::Create("Sun");
    sun->AddComponent<engine::Light>()->type(engine::LightType::Directional);
    // The light travels along its forward direction, so the sun appears the opposite way, at
    // (-0.1, 0.1, 1): ahead, slightly left and up. The sampled pixel is right of the centre, away
    // from the sun itself.
    sun->transform()->forward(engine::Vector3{0.1f, -0.1f, -1}.normalized());  // towards the camera
    Draw();
    Color32 before = Pixel(kWidth / 2 + 25, kHeight / 2 + 5);
    cam->gameObject()->AddComponent<engine::SunShafts>()->intensity = 1.5f;
    Draw();
    Keep("sun-shafts");
    Color32 after = Pixel(kWidth / 2 + 25, kHeight / 2 + 5);
    EXPECT_GT(after.r + after.g, before.r + before.g + 10) << Describe(before) << Describe(after);
}

TEST_F(FrameTest, ScreenshotWritesThePngOfTheLastFrame) {
    auto* cam = MakeCamera();
    cam->backgroundColor(Color::green());
    TempDir dir("lr-render-shot");
    std::filesystem::path file = dir / "shots" / "frame.png";  // folders are made as needed
    // This must come before the first Draw, as it checks that a screenshot without a frame reports
    // failure.
    EXPECT_FALSE(renderer().Screenshot(file.string()));        // nothing drawn yet
    Draw();
    ASSERT_TRUE(renderer().Screenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Starts at 1x1, so the size checks below pass only if LoadImage takes over the size stored in
    // the file.
    engine::Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(ss.str()));
    EXPECT_EQ(t.width(), kWidth);
    EXPECT_EQ(t.height(), kHeight);
    // An exact comparison works here: PNG is lossless, and channel values of 0 and 1 survive the
    // trip through bytes unchanged.
    EXPECT_EQ(t.GetPixel(3, 3), Color::green());
}

TEST_F(FrameTest, EveryBuiltInShaderCompiles) {
    for (const std::string& name : engine::BuiltinAssets::ShaderNames()) {
        engine::Shader* s = engine::BuiltinAssets::Of(world()).shader(name);
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(s->isSupported()) << name;
    }
    EXPECT_FALSE(log_.Contains("compile"));
}

// Phones run GLES 3.0: the same sources must compile as GLSL ES 3.00, which a desktop
// context with ES3 compatibility (Mesa's has it) compiles too.
TEST_F(FrameTest, EveryBuiltInShaderAlsoCompilesAsGlslEs300) {
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) {
        GTEST_SKIP() << "This GL context does not compile GLSL ES 3.00";
    }
    // Returns the shader object, or 0 after deleting it when compilation fails, so callers can
    // test the result as a flag. The info log is handed back either way, cut to fit the 512-byte
    // buffer.
    auto compile = [](GLenum kind, const std::string& text, std::string& log) {
        GLuint s = glCreateShader(kind);
        const char* src = text.c_str();
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        char buf[512] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log = buf;
        return ok ? s : (glDeleteShader(s), 0u);
    };
    // The general program, and ones made for a number of lights and a fog mode.
    const char* const kDefines[] = {"", "#define LR_LIGHTS 0\n#define LR_FOG 0\n",
                                    "#define LR_LIGHTS 3\n#define LR_FOG 1\n",
                                    "#define LR_LIGHTS 8\n#define LR_FOG 3\n"};
    for (const std::string& name : engine::BuiltinAssets::ShaderNames()) {
        for (const char* defines : kDefines) {
            std::string text(engine::BuiltinAssets::ShaderSource(name));
            size_t v = text.find("// @vertex");
            size_t f = text.find("// @fragment");
            // The marks must be in this order because the vertex stage is the text from the first
            // up to the second, and the fragment stage is the rest. Leaving the test here leaks
            // nothing, as no shader of this round exists yet.
            ASSERT_TRUE(v != std::string::npos && f != std::string::npos && v < f) << name;
            std::string log;
            // The prelude goes in front so that the defines are in force when the stage's own code
            // is preprocessed. Its first argument tells the vertex stage from the fragment stage.
            GLuint vs = compile(
                GL_VERTEX_SHADER,
                engine::Shader::StagePrelude(true, true, defines) + text.substr(v, f - v), log);
            EXPECT_NE(vs, 0u) << name << " " << defines << ": " << log;
            GLuint fs =
                compile(GL_FRAGMENT_SHADER,
                        engine::Shader::StagePrelude(false, true, defines) + text.substr(f), log);
            EXPECT_NE(fs, 0u) << name << " " << defines << ": " << log;
            // Linking finds mismatches between the stages that compiling them separately cannot.
            // It is skipped if either failed, which has already been reported above.
            if (vs && fs) {
                GLuint p = glCreateProgram();
                glAttachShader(p, vs);
                glAttachShader(p, fs);
                glLinkProgram(p);
                GLint ok = 0;
                glGetProgramiv(p, GL_LINK_STATUS, &ok);
                EXPECT_TRUE(ok) << name;
                glDeleteProgram(p);
            }
            // GL ignores a delete of 0, so a stage that failed to compile needs no check here.
            glDeleteShader(vs);
            glDeleteShader(fs);
        }
    }
}

}  // namespace
}  // namespace lrtest
