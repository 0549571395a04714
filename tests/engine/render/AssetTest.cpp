// Asset loading without a GPU: images, sprites, materials, glTF models, and what bad files
// turn into (one log line naming the file, a magenta stand-in).
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Texture2D;

// Standard Base64 with '=' padding. The 44 bytes of TriangleBin() give 14 whole groups (56
// characters) and two bytes left over (four more), so 60 characters ending in one '='.
std::string Base64(const std::string& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size rather than i < size - 2, because size() is unsigned and the
    // subtraction would wrap for inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise widen to a
        // negative number and set bits belonging to its neighbours.
        unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                     (static_cast<unsigned char>(in[i + 1]) << 8) |
                     static_cast<unsigned char>(in[i + 2]);
        for (int s = 18; s >= 0; s -= 6) {
            out += k[(v >> s) & 63];
        }
    }
    // One or two bytes remain. They sit at the top of the 24-bit group with zeros below: one byte
    // yields two characters and "==", two bytes yield three characters and "=".
    if (i < in.size()) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) {
            v |= static_cast<unsigned char>(in[i + 1]) << 8;
        }
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The 44-byte buffer of the triangle below: three positions, then three 16-bit indices (padded).
std::string TriangleBin() {
    // 36 bytes of positions and 8 of indices. The JSON in TriangleGltf() hard-codes this layout
    // (offset 36, index length 6, total 44), so a change here must be made there too. Bytes are
    // copied in host order, and glTF requires little-endian.
    float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::uint16_t idx[4] = {0, 1, 2, 0};
    std::string bin(reinterpret_cast<const char*>(pos), sizeof pos);
    bin.append(reinterpret_cast<const char*>(idx), sizeof idx);
    return bin;
}

// One red triangle in glTF's frame: (0,0,0), (1,0,0), (0,1,0), under a node moved +2 on X; its
// buffer embedded, or the file `bufferUri` names.
std::string TriangleGltf(const std::string& bufferUri = {}) {
    // Only the uri varies. The declared byteLength stays 44 whatever the named file holds, which
    // is what lets a test hand the loader a buffer shorter than promised.
    std::string uri = bufferUri.empty()
                          ? "data:application/octet-stream;base64," + Base64(TriangleBin())
                          : bufferUri;
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Body", "translation": [2, 0, 0], "children": [1]},
                {"name": "Tri", "mesh": 0}],
      "meshes": [{"name": "TriMesh", "primitives": [{"attributes": {"POSITION": 0},
                  "indices": 1, "material": 0}]}],
      "materials": [{"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                     "min": [0, 0, 0], "max": [1, 1, 0]},
                    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "buffers": [{"byteLength": 44, "uri": ")" +
           uri + R"("}]})";
}

// Gives a test its own temporary asset directory, a log capture to count messages in, and a World
// that is built only if the test asks for one.
class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderTypes();
        // mkdtemp overwrites the XXXXXX in place, so the path has to live in a writable string,
        // and dir_ is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "lr-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "Resources");
    }
    void TearDown() override {
        // The world goes first, so nothing it owns is still alive when its asset directory is
        // deleted. The error_code overload keeps a failed cleanup from throwing out of TearDown.
        world_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // `rel` is relative to Resources and keeps its extension, while the loads in the tests leave
    // the extension off. The stream is a temporary, so the file is flushed and closed before Write
    // returns and can be loaded at once.
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = dir_ / "Resources" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    engine::World& world() {
        // Built on first use, so tests that touch only Texture2D never pay for a world. assetsDir
        // is the parent of Resources, not Resources itself.
        if (!world_) {
            engine::WorldOptions o;
            o.assetsDir = dir_.string();
            world_ = std::make_unique<engine::World>(o);
        }
        return *world_;
    }

    fs::path dir_;
    engine::LogCapture log_;
    // Null until world() is first called.
    std::unique_ptr<engine::World> world_;
};

TEST_F(AssetTest, ImagesRoundTripThroughPngWithRowsCountedFromTheBottom) {
    Texture2D t(3, 2);
    // Opposite corners of a non-square image: if only one of encode and decode flipped the rows,
    // red would come back at (0, 1) and this test would catch it.
    t.SetPixel(0, 0, Color::red());   // bottom-left
    t.SetPixel(2, 1, Color::blue());  // top-right
    std::string png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // Starts at a different size, so the 3 x 2 checked below can only have come from the PNG.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixel(0, 0), Color::red());
    EXPECT_EQ(back.GetPixel(2, 1), Color::blue());
    // A pixel that was never set is transparent black, and its zero alpha survives the PNG.
    EXPECT_EQ(back.GetPixel(1, 0), Color(0, 0, 0, 0));
}

TEST_F(AssetTest, ResizeIsBilinearAndBadBytesLeaveTheTextureAlone) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color::black());
    t.SetPixel(1, 0, Color::white());
    ASSERT_TRUE(t.Resize(8, 1));
    EXPECT_EQ(t.width(), 8);
    // Stretching two pixels to eight puts pixel 4 at 4.5 / 8 * 2 - 0.5 = 0.625 of the way from
    // black to white, counting from pixel centres. Nearest-neighbour sampling would give exactly 0
    // or 1, outside the bounds below.
    float mid = t.GetPixel(4, 0).r;
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);
    EXPECT_LT(t.GetPixel(0, 0).r, t.GetPixel(7, 0).r);
    EXPECT_FALSE(t.LoadImage("not an image"));
    // A failed load must keep the earlier contents, so the width is still the 8 from the resize.
    EXPECT_EQ(t.width(), 8);
    EXPECT_FALSE(t.Resize(0, 4));
    EXPECT_FALSE(t.Resize(8192, 8192));  // over the pixel cap
    // Sizes down to one pixel, either way (the library resizer once asserted on these).
    for (auto [w, h] : {std::pair{1, 1}, {1, 3}, {3, 1}, {2, 2}, {1, 1}, {5, 7}}) {
        // Each step resizes the result of the one before, so the list covers shrinking and growing
        // on both axes, including 1 x 1 back up to 5 x 7.
        ASSERT_TRUE(t.Resize(w, h)) << w << "x" << h;
        EXPECT_EQ(t.width(), w);
        EXPECT_EQ(t.height(), h);
    }
}

// JPEG bytes of a 16 x 8 image, left half red, right half blue, made with libjpeg.
std::string TwoColourJpeg() {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which can already report
    // errors through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // A null pointer and zero size tell jpeg_mem_dest to allocate the buffer itself. The caller
    // then owns it and must release it with free().
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = 16;
    c.image_height = 8;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults are derived from in_color_space, so that field must be set first, and the
    // quality afterwards, since this call would reset it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    // Zero-filled, so the green channel, which the loop below never writes, stays 0.
    std::vector<unsigned char> row(16 * 3);
    for (int x = 0; x < 16; ++x) {
        row[x * 3 + 0] = x < 8 ? 255 : 0;
        row[x * 3 + 2] = x < 8 ? 0 : 255;
    }
    // libjpeg advances next_scanline itself as rows are accepted. The same row is written eight
    // times.
    while (c.next_scanline < c.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&c, &line, 1);
    }
    // Finishing flushes the last bytes and settles `out` and `size`, so both are read only after
    // this. Destroying the compressor does not free the output buffer.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

TEST_F(AssetTest, JpegDecodesAndHostileImagesAreRefusedBeforeDecoding) {
    Texture2D jpeg(1, 1);
    ASSERT_TRUE(jpeg.LoadImage(TwoColourJpeg()));
    EXPECT_EQ(jpeg.width(), 16);
    EXPECT_EQ(jpeg.height(), 8);
    // Both samples sit well away from the colour edge at x = 8. JPEG is lossy and by default
    // stores colour at half resolution, so pixels beside the edge may blend.
    EXPECT_GT(jpeg.GetPixel(2, 4).r, 0.9f);
    EXPECT_GT(jpeg.GetPixel(13, 4).b, 0.9f);

    // Files that once wrote past an array in the old decoder or asked it for 256 MB.
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"jpeg-bad-huffman-counts.jpg", "JPEG: Bogus Huffman table definition"},
        {"jpeg-forged-size.jpg", "8000x8000 pixels is more than the 4096x4096 allowed"},
        {"png-forged-size.png", "8000x8000 pixels is more than the 4096x4096 allowed"},
    };
    const fs::path fixtures = fs::path(LR_SOURCE_DIR) / "tests/engine/render/fixtures/images";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(fixtures / c.file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // Without this, a fixture that could not be opened would also be refused, and the failure
        // would seem to be about the decoder.
        ASSERT_FALSE(bytes.empty());
        std::string reason;
        // Decode is called directly because it reports why it refused. LoadImage returns only a
        // bool, so below it is checked just for failing and leaving the 2 x 2 texture as it was.
        EXPECT_FALSE(engine::image::Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &reason));
        EXPECT_EQ(reason, c.reason);
        Texture2D t(2, 2);
        EXPECT_FALSE(t.LoadImage(bytes));
        EXPECT_EQ(t.width(), 2);
    }
}

TEST_F(AssetTest, TexturesAndSpritesLoadAndACorruptImageShowsMagenta) {
    Texture2D img(4, 2);
    img.SetPixel(0, 0, Color::green());
    Write("Textures/ok.png", img.EncodeToPNG());
    Write("Textures/bad.png", "garbage, not a png");
    auto* ok = world().resources().Load<Texture2D>("Textures/ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->GetPixel(0, 0), Color::green());
    EXPECT_FALSE(ok->isPlaceholder());
    // The same path is requested as another type. The sprite must wrap the very texture loaded
    // above, hence the pointer comparison, and cover it whole.
    auto* sprite = world().resources().Load<engine::Sprite>("Textures/ok");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), ok);
    EXPECT_EQ(sprite->rect(), engine::Rect(0, 0, 4, 2));

    auto* bad = world().resources().Load<Texture2D>("Textures/bad");
    // A file that exists but cannot be decoded still yields a usable object, so callers see
    // magenta rather than a null pointer.
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->isPlaceholder());
    EXPECT_EQ(bad->GetPixel(0, 0), Color::magenta());
    EXPECT_EQ(log_.Count("Textures/bad"), 1);
}

TEST_F(AssetTest, ImageFilesAreDecodedWhenTheirPixelsAreFirstNeeded) {
    Texture2D img(6, 3);
    img.SetPixel(5, 2, Color::blue());
    const std::string png = img.EncodeToPNG();
    Write("Textures/later.png", png);
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Forty
    // bytes therefore hold the size but only the first 7 bytes of what follows.
    Write("Textures/cut.png", png.substr(0, 40));  // a whole header, then nothing

    // The size (and so a sprite's rect) comes from the header; nothing is decoded yet.
    auto* later = world().resources().Load<Texture2D>("Textures/later");
    auto* sprite = world().resources().Load<engine::Sprite>("Textures/later");
    ASSERT_TRUE(later && sprite);
    EXPECT_TRUE(later->decodePending());
    EXPECT_EQ(later->width(), 6);
    EXPECT_EQ(sprite->rect(), engine::Rect(0, 0, 6, 3));
    // Reading a pixel is what forces the decode, so decodePending() has to be checked before this
    // line and again after it.
    EXPECT_EQ(later->GetPixel(5, 2), Color::blue());
    EXPECT_FALSE(later->decodePending());

    // A body that fails at its first use turns into the placeholder, logged once however often
    // it is read afterwards.
    auto* cut = world().resources().Load<Texture2D>("Textures/cut");
    ASSERT_TRUE(cut);
    // The header was valid, so the load itself logs nothing. The failure surfaces with the
    // isPlaceholder() query below, which therefore has to settle the pending decode before it can
    // answer.
    EXPECT_EQ(log_.Count("Textures/cut"), 0);
    EXPECT_TRUE(cut->isPlaceholder());
    EXPECT_EQ(cut->GetPixel(0, 0), Color::magenta());
    // The placeholder brings its own size: 16 pixels, not the 6 * 3 = 18 the header promised.
    EXPECT_EQ(cut->GetPixels32().size(), 16u);
    EXPECT_EQ(log_.Count("Textures/cut"), 1);
}

TEST_F(AssetTest, ADecodeInTheBackgroundGivesTheSamePixelsAndNeverOutlivesItsTexture) {
    // Large enough that the decode is still running when the texture is used, replaced or gone.
    Texture2D img(512, 512);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            // Red varies with x and green with y, so swapped or shifted rows would change the
            // result. Pixel (511, 511) has red 3577 % 256 = 249 and green 6643 % 256 = 243, both
            // over 255.
            img.SetPixel(x, y, Color((x * 7 % 256) / 255.0f, (y * 13 % 256) / 255.0f, 0.5f, 1));
        }
    }
    const std::string png = img.EncodeToPNG();
    struct Case {
        const char* what;
        std::string bytes;
        Color corner;  ///< pixel (511, 511), or the placeholder's
        int logs;
    };
    // The expected corner is read back from img instead of being computed, so rounding in the
    // texture's storage affects both sides alike. The cut at 60 bytes again lies past the 33-byte
    // signature and header.
    const Case cases[] = {
        {"whole", png, img.GetPixel(511, 511), 0},
        {"cut short after the header", png.substr(0, 60), Color::magenta(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        Texture2D t(2, 2);
        // The texture has no file, so this name is what the log line is found by below.
        t.name("background");
        ASSERT_TRUE(t.LoadImageOnFirstUse(c.bytes));
        t.DecodeInBackground();
        // The cut image may fail almost at once, so this holds reliably only if the flag stays up
        // until the texture collects the result, not merely until the work ends.
        EXPECT_TRUE(t.decodingInBackground());
        // The read must deliver the finished result even if the decode is still running, and both
        // flags must be down afterwards.
        EXPECT_EQ(t.GetPixel(511, 511), c.corner);
        EXPECT_FALSE(t.decodePending());
        EXPECT_FALSE(t.decodingInBackground());
        EXPECT_EQ(log_.Count("background"), c.logs);
    }

    // Replaced while its decode runs: the new image wins. Destroyed while it runs: nothing left.
    Texture2D replaced(2, 2);
    ASSERT_TRUE(replaced.LoadImageOnFirstUse(png));
    replaced.DecodeInBackground();
    Texture2D small(1, 1);
    small.SetPixel(0, 0, Color::green());
    // The 1 x 1 image arrives while a 512 x 512 result may still be on its way. That late result
    // must not overwrite the new size or pixels.
    ASSERT_TRUE(replaced.LoadImage(small.EncodeToPNG()));
    EXPECT_EQ(replaced.width(), 1);
    EXPECT_EQ(replaced.GetPixel(0, 0), Color::green());
    auto gone = std::make_unique<Texture2D>(2, 2);
    ASSERT_TRUE(gone->LoadImageOnFirstUse(png));
    gone->DecodeInBackground();
    // There is nothing to check after this. The test passes if destroying the texture mid-decode
    // neither crashes nor leaves work writing to freed memory.
    gone.reset();
}

TEST_F(AssetTest, MaterialFilesSetShaderValuesAndFallBackVisibly) {
    Write("Materials/paint.mat", R"({"shader": "Standard", "colors": {"_Color": "#FF0000"},
        "floats": {"_Shininess": 12}, "textures": {"_MainTex": {"path": "Textures/none",
        "scale": [4, 2]}}})");
    Write("Materials/broken.mat", "{ nope");
    Write("Materials/noshader.mat", R"({"shader": "Shaders/Missing"})");
    auto* m = world().resources().Load<engine::Material>("Materials/paint");
    ASSERT_TRUE(m);
    // "Standard" in the file is accepted as another name for this built-in shader, so the two
    // lookups must give the same object.
    EXPECT_EQ(m->shader(), engine::Shader::Find("Lanerunner/Lit"));
    EXPECT_EQ(m->color(), Color::red());
    EXPECT_FLOAT_EQ(m->GetFloat("_Shininess"), 12.0f);
    EXPECT_EQ(m->mainTextureScale(), engine::Vector2(4, 2));
    // A missing texture file leaves the placeholder in the slot, not null, and the scale given
    // beside it still applies.
    ASSERT_TRUE(m->mainTexture());
    EXPECT_TRUE(m->mainTexture()->isPlaceholder());
    EXPECT_EQ(log_.Count("Textures/none"), 1);
    // The file sets only _Color, so this answer comes from what the shader offers and not from the
    // values the file lists.
    EXPECT_TRUE(m->HasProperty("_DiffuseColor"));
    EXPECT_FALSE(m->HasProperty("_ReflectionTex"));

    auto* broken = world().resources().Load<engine::Material>("Materials/broken");
    ASSERT_TRUE(broken);
    // Unparsable JSON and an unknown shader name end the same way, on the error shader. They
    // differ in the log: the first line names the material, the second the shader it asked for.
    EXPECT_EQ(broken->shader(), engine::BuiltinAssets::Of(world()).errorShader());
    EXPECT_EQ(log_.Count("Materials/broken"), 1);
    auto* noShader = world().resources().Load<engine::Material>("Materials/noshader");
    ASSERT_TRUE(noShader);
    EXPECT_EQ(noShader->shader(), engine::BuiltinAssets::Of(world()).errorShader());
    EXPECT_EQ(log_.Count("Shaders/Missing"), 1);
}

TEST_F(AssetTest, GltfModelsLoadAsPrefabTreesInTheEngineFrame) {
    Write("Models/tri.gltf", TriangleGltf());
    auto* prefab = world().resources().Load<engine::GameObject>("Models/tri");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(prefab->isAsset());
    // The path starts below the prefab's root: Body, the file's top node, is a child of that root
    // and not the root itself.
    engine::Transform* tri = prefab->transform()->Find("Body/Tri");
    ASSERT_TRUE(tri);
    EXPECT_EQ(tri->parent()->localPosition(), engine::Vector3(-2, 0, 0));  // X mirrored
    auto* filter = tri->gameObject()->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh());
    const auto& v = filter->sharedMesh()->vertices();
    ASSERT_EQ(v.size(), 3u);
    // Mirroring X applies to vertices as well as node offsets: (1, 0, 0) in the file becomes (-1,
    // 0, 0).
    EXPECT_EQ(v[1], engine::Vector3(-1, 0, 0));
    // Rewound clockwise: the face still fronts +Z, as it did in the file.
    EXPECT_EQ(filter->sharedMesh()->triangles(), (std::vector<std::uint32_t>{0, 2, 1}));
    // The file carries no normals, so these were computed on load. With order 0, 2, 1 the edges
    // are (0, 1, 0) and (-1, 0, 0), whose cross product is (0, 0, 1).
    EXPECT_NEAR(filter->sharedMesh()->normals()[0].z, 1.0f, 1e-5f);
    auto* renderer = tri->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color::red());

    engine::GameObject* copy = world().Instantiate(*prefab);
    // Instantiating yields an ordinary scene object with the same tree. Only the prefab counts as
    // an asset.
    EXPECT_FALSE(copy->isAsset());
    EXPECT_TRUE(copy->transform()->Find("Body/Tri"));
}

TEST_F(AssetTest, BadModelsGiveOneLogLineAndAMagentaCube) {
    Write("Models/corrupt.gltf", "{\"asset\": ");
    Write("secret.bin", std::string(44, '\0'));
    Write("Models/escape.gltf", TriangleGltf("../../secret.bin"));
    for (const char* path : {"Models/corrupt", "Models/escape"}) {
        auto* model = world().resources().Load<engine::Model>(path);
        ASSERT_TRUE(model) << path;
        EXPECT_TRUE(model->isPlaceholder()) << path;
        auto* r = model->root()->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->sharedMaterial()->color(), Color::magenta());
        EXPECT_EQ(log_.Count(path), 1) << path;
    }
    EXPECT_TRUE(log_.Contains("secret.bin"));
    EXPECT_EQ(world().resources().Load<engine::GameObject>("Models/missing"), nullptr);
}

// The shipped models keep their buffer in a .bin beside the .gltf. A file that is there and whole
// gives the same triangle as the embedded buffer; a missing, short or empty one gives one log line
// naming it and the magenta cube, and the next model still loads.
TEST_F(AssetTest, ExternalBuffersLoadBesideTheModelAndBadOnesAreSurvived) {
    struct Case {
        const char* name;
        std::optional<std::string> bin;  ///< nothing: no .bin file at all
        const char* logged;              ///< empty: the model loads
    };
    const std::string whole = TriangleBin();
    // The 40-byte file has all 36 bytes of positions but only two of the three indices. "empty"
    // differs from "missing" in that the file exists with no bytes in it.
    const Case cases[] = {
        {"whole", whole, ""},
        {"missing", std::nullopt, "missing.bin"},
        {"short", whole.substr(0, 40), "short.bin"},
        {"empty", std::string(), "empty.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        const std::string model = std::string("Models/") + c.name;
        // Each case has its own model name, since all four load through one world and must not
        // meet an earlier case's result. The uri is a bare file name, resolved beside the model.
        Write(model + ".gltf", TriangleGltf(std::string(c.name) + ".bin"));
        if (c.bin) {
            Write(model + ".bin", *c.bin);
        }
        auto* loaded = world().resources().Load<engine::Model>(model);
        ASSERT_TRUE(loaded);
        // An empty `logged` marks the case that must load. Otherwise the log has to name both the
        // model and its .bin file.
        if (*c.logged == '\0') {
            EXPECT_FALSE(loaded->isPlaceholder());
            ASSERT_EQ(loaded->meshes().size(), 1u);
            EXPECT_EQ(loaded->meshes()[0]->vertices()[1], engine::Vector3(-1, 0, 0));
            EXPECT_EQ(log_.Count(model), 0);
        } else {
            EXPECT_TRUE(loaded->isPlaceholder());
            EXPECT_EQ(log_.Count(model), 1);
            EXPECT_TRUE(log_.Contains(c.logged));
        }
    }
}

// Files that once read out of bounds, looped without end or cast floats to indices: each is
// refused with a line naming the file and the element, and shows the magenta cube.
TEST_F(AssetTest, HostileModelFilesAreRefusedNamingTheElement) {
    struct Case {
        const char* file;
        const char* element;
    };
    // The huge offset is 2^64 - 16. Added naively, a 36-byte range starting there would wrap and
    // end at byte 20, which looks in bounds.
    const Case cases[] = {
        {"glb-image-view-past-chunk.glb", "buffer view 0: bytes 0 + 1048576 run past buffer 0"},
        {"accessor-offset-wraps.gltf",
         "accessor 0: 3 elements from byteOffset 18446744073709551600"},
        {"node-lists-itself.gltf", "node 0: child 0 is listed twice or has another parent"},
        {"float-indices.gltf", "indices accessor 1 is not unsigned whole scalars"},
        // Found by the fuzzer: the reader throws on an empty binary buffer.
        {"glb-empty-buffer.glb", "the glTF reader gave up"},
    };
    const fs::path fixtures = fs::path(LR_SOURCE_DIR) / "tests/engine/render/fixtures/models";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log_.Clear();
        const std::string path = (fixtures / c.file).string();
        // Loads straight from the fixture directory instead of through resources(), so the log
        // names the full path, and that is what is counted below.
        auto model = engine::Model::Load(world(), path, c.file);
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->isPlaceholder());
        EXPECT_EQ(log_.Count(path), 1);
        EXPECT_TRUE(log_.Contains(c.element));
    }
}

TEST_F(AssetTest, ModelHierarchiesMustBeTreesWithinTheCaps) {
    // Two nodes that are each other's child, a node with two parents, a scene listing a child.
    const char* kNodes[] = {
        R"([{"children": [1]}, {"children": [0]}])",
        R"([{"children": [2]}, {"children": [2]}, {}])",
    };
    for (const char* nodes : kNodes) {
        SCOPED_TRACE(nodes);
        const std::string doc =
            std::string(R"({"asset": {"version": "2.0"}, "nodes": )") + nodes + "}";
        auto model = engine::Model::Parse(world(), doc, "nodes.gltf", "nodes");
        EXPECT_TRUE(model->isPlaceholder());
    }
    EXPECT_TRUE(log_.Contains("node 0: part of a cycle of children"));
    EXPECT_TRUE(log_.Contains("node 1: child 2 is listed twice or has another parent"));
    auto listed =
        engine::Model::Parse(world(), R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [1]}],
                     "nodes": [{"children": [1]}, {}]})",
                             "scene.gltf", "scene");
    // Node 1 exists but is already a child of node 0, so listing it in the scene would place it in
    // the tree twice.
    EXPECT_TRUE(listed->isPlaceholder());
    EXPECT_TRUE(log_.Contains("scene 0: node 1 is not a root listed once"));
    // A chain deeper than the cap, and more nodes than the cap.
    std::string chain = R"({"asset": {"version": "2.0"}, "nodes": [)";
    for (int i = 0; i < 100; ++i) {
        // Node i has node i + 1 as its only child. The bare {} appended after the loop is node
        // 100, giving a chain of 101 nodes against a depth cap of 64.
        chain += (i ? "," : "") + std::string(R"({"children": [)") + std::to_string(i + 1) + "]}";
    }
    chain += ",{}]}";
    EXPECT_TRUE(engine::Model::Parse(world(), chain, "deep.gltf", "deep")->isPlaceholder());
    EXPECT_TRUE(log_.Contains("nested deeper than 64"));
    // One node here and 10,000 from the loop make 10,001, the smallest count that is over the cap.
    std::string many = R"({"asset": {"version": "2.0"}, "nodes": [{})";
    for (int i = 0; i < 10'000; ++i) {
        many += ",{}";
    }
    many += "]}";
    EXPECT_TRUE(engine::Model::Parse(world(), many, "many.gltf", "many")->isPlaceholder());
    EXPECT_TRUE(log_.Contains("10001 nodes, more than the 10000 allowed"));
}

TEST_F(AssetTest, PrimitivesWindClockwiseSeenFromOutside) {
    using engine::PrimitiveType;
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad,
                            PrimitiveType::Cylinder, PrimitiveType::Sphere}) {
        auto mesh = engine::Mesh::CreatePrimitive(t);
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        auto tri = mesh->triangles();
        ASSERT_FALSE(tri.empty());
        int wrong = 0;
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            // With this winding the cross product of the two edges points to the front of the
            // face, so it should agree with the outward vertex normal.
            engine::Vector3 face =
                engine::Vector3::Cross(v[tri[i + 1]] - v[tri[i]], v[tri[i + 2]] - v[tri[i]]);
            if (face.sqrMagnitude() < 1e-10f) {
                continue;  // degenerate at the sphere's poles
            }
            // Adds one for a face pointing inward or at right angles to its first corner's normal.
            // Counting gives one failure per shape instead of one per triangle.
            wrong += engine::Vector3::Dot(face, n[tri[i]]) <= 0.0f;
        }
        EXPECT_EQ(wrong, 0) << mesh->name();
    }
}

}  // namespace
