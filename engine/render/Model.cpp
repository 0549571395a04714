/*
 * Loads a glTF document in two steps that meet in ParsedModel. ParseDocument runs the reader with
 * file access limited to the model's folder, validates the result and reads the meshes; failures
 * are stored as text in the ParsedModel, not thrown. Import then lets GltfImporter build textures,
 * materials, meshes and nodes in that order, since each stage looks up earlier results by glTF
 * index. The Model owns the assets, while the importer keeps plain pointers to them. A stored
 * error leads to the placeholder cube instead.
 */
#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/GltfMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPrefetch.h"
#include "engine/render/ModelValidation.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// 256 MiB, applied to each file separately, not to a model and its buffers together.
constexpr size_t kMaxFileBytes = 256u << 20;

// Files a model names (buffers, images) must stay inside the model's folder.
bool Inside(const std::string& path, const std::string& dir) {
    std::error_code ec;
    // Both paths are resolved first, so ".." and symbolic links are judged by where they lead. For
    // folder "models", "models/a.bin" gives "a.bin" and passes, while "models/../b.bin" gives
    // "../b.bin" and is refused. An empty result means no relative path exists, which is refused
    // too.
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    if (ec) {
        return false;
    }
    fs::path d = fs::weakly_canonical(fs::path(dir), ec);
    auto rel = p.lexically_relative(d);
    return !ec && !rel.empty() && *rel.begin() != "..";
}

// `dir` is the user pointer handed to SetFsCallbacks, here the model's folder as a std::string. A
// file outside it is reported as absent.
bool FileExists(const std::string& path, void* dir) {
    std::error_code ec;
    return Inside(path, *static_cast<std::string*>(dir)) && fs::is_regular_file(path, ec);
}

// Paths are taken literally, with no expansion of "~" or environment variables.
std::string ExpandPath(const std::string& path, void*) {
    return path;
}

// A buffer or image file the model names: inside its folder, read whole up to the cap. The reader
// then checks a buffer's size against its byteLength, so a short file is refused too.
bool ReadWhole(std::vector<unsigned char>* out, std::string* err, const std::string& path,
               void* dir) {
    if (!Inside(path, *static_cast<std::string*>(dir))) {
        *err = "refusing to read '" + path + "' outside the model's folder";
        return false;
    }
    files::FileError error;
    const std::optional<std::string> bytes = files::ReadBounded(path, kMaxFileBytes, &error);
    if (!bytes) {
        *err = error.message;
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

// Fills the write slot of the reader's callback set; loading has no use for it.
bool WriteWhole(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err = "writing is not supported";
    return false;
}

// Keeps the encoded bytes of an image file or data URI; Texture2D decodes them (and stands in
// magenta when it cannot). An image inside a buffer view is not touched here: the view is not
// checked yet (its bytes may run past the buffer), so the importer takes it after validation.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    if (image->bufferView < 0 && bytes != nullptr && size > 0) {
        image->image.assign(bytes, bytes + size);
    }
    // as_is marks the bytes as still encoded. Returning true even without bytes matters: false
    // would make the reader refuse the whole model over one image.
    image->as_is = true;
    return true;
}

// A number from the file as a float; one a float cannot hold becomes `fallback`.
float ToFloat(double v, float fallback = 0.0f) {
    // The range test comes before the cast because converting a double beyond float's range is
    // undefined. For example 1e39 exceeds the limit of about 3.4e38 and gives the fallback, as do
    // NaN and infinity.
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()
               ? static_cast<float>(v)
               : fallback;
}

}  // namespace

/// Turns a parsed glTF document into the model's assets and object tree.
struct GltfImporter {
    World& world;
    Model& model;
    const tinygltf::Model& doc;
    std::string label;
    // These lists follow the order of the document's arrays, so a glTF index can be used on them
    // directly. They do not own; the model's unique_ptr lists do.
    std::vector<Mesh*> meshes;
    std::vector<Material*> materials;
    std::vector<Texture2D*> textures;

    void Textures() {
        for (const auto& img : doc.images) {
            auto t = std::make_unique<Texture2D>(2, 2, TextureFormat::RGBA32, true);
            std::string name = img.name.empty() ? img.uri : img.name;
            t->name(name);
            std::span<const unsigned char> encoded =
                img.bufferView >= 0 ? gltf::ViewBytes(doc, img.bufferView)
                                    : std::span<const unsigned char>(img.image);
            std::string_view bytes(reinterpret_cast<const char*>(encoded.data()), encoded.size());
            if (!t->LoadImage(bytes)) {
                Log::Error("Model '{}': image '{}' cannot be decoded; showing magenta", label,
                           name);
                t = Texture2D::Solid(4, Color::magenta(), name);
                t->markPlaceholder();
            }
            textures.push_back(t.get());
            model.textures_.push_back(std::move(t));
        }
    }

    void Materials() {
        Shader* lit = BuiltinAssets::Of(world).shader("Lanerunner/Lit");
        for (const auto& m : doc.materials) {
            auto mat = std::make_unique<Material>(lit);
            mat->name(m.name);
            const auto& f = m.pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) {
                mat->color(
                    {ToFloat(f[0], 1), ToFloat(f[1], 1), ToFloat(f[2], 1), ToFloat(f[3], 1)});
            }
            // The lookup takes two steps, because `textures` holds one entry per image, not per
            // glTF texture. With index 2 and doc.textures[2].source 0, the material gets
            // textures[0]. An absent texture has index -1 and leaves mainTexture unset.
            int ti = m.pbrMetallicRoughness.baseColorTexture.index;
            if (ti >= 0 && ti < static_cast<int>(doc.textures.size())) {
                int src = doc.textures[static_cast<size_t>(ti)].source;
                if (src >= 0 && src < static_cast<int>(textures.size())) {
                    mat->mainTexture(textures[static_cast<size_t>(src)]);
                }
            }
            // An unusable number falls back to 0 here, so it adds no glow, while the base colour
            // above falls back to 1.
            if (m.emissiveFactor.size() == 3) {
                mat->SetColor("_EmissionColor",
                              {ToFloat(m.emissiveFactor[0]), ToFloat(m.emissiveFactor[1]),
                               ToFloat(m.emissiveFactor[2]), 1});
            }
            materials.push_back(mat.get());
            model.materials_.push_back(std::move(mat));
        }
    }

    // The meshes read ahead (GltfMeshReader), made into the model's Mesh objects.
    void MakeMeshes(std::vector<MeshData>& read) {
        for (MeshData& md : read) {
            auto mesh = std::make_unique<Mesh>(md.name);
            for (size_t sub = 0; sub < md.subMeshes.size(); ++sub) {
                mesh->SetTriangles(std::move(md.subMeshes[sub]), static_cast<int>(sub));
            }
            mesh->vertices(std::move(md.positions));
            mesh->normals(std::move(md.normals));
            mesh->uv(std::move(md.uvs));
            mesh->colors(std::move(md.colors));
            // Has to follow the triangles and positions, which the normals are computed from.
            if (!md.anyNormals) {
                mesh->RecalculateNormals();
            }
            meshes.push_back(mesh.get());
            model.meshes_.push_back(std::move(mesh));
        }
        // The vertex data has been moved out, so a ParsedModel can supply its meshes to one Import
        // only.
        read.clear();
    }

    void Node(int index, Transform* parent, int depth) {
        // Top nodes start at depth 0, so 65 levels are built and anything deeper is dropped with
        // its subtree. The limit also ends the recursion if the children lists form a loop.
        if (index < 0 || index >= static_cast<int>(doc.nodes.size()) || depth > 64) {
            return;
        }
        const auto& n = doc.nodes[static_cast<size_t>(index)];
        GameObject* go =
            world.CreateGameObject(n.name.empty() ? "Node" : n.name, GameObject::kAssetScene);
        go->transform()->SetParent(parent, false);
        Transform* t = go->transform();
        if (n.matrix.size() == 16) {
            Matrix4x4 m;
            // glTF stores matrices by column, and m.m is indexed [column][row]: element 13, the Y
            // translation, lands in m.m[3][1].
            for (int i = 0; i < 16; ++i) {
                m.m[i / 4][i % 4] = ToFloat(n.matrix[static_cast<size_t>(i)]);
            }
            // Mirroring on both sides changes the frame without turning the node inside out: a
            // translation of (2, 3, 4) becomes (-2, 3, 4), and m.m[0][0] is negated twice and so
            // keeps its value.
            Matrix4x4 s = Matrix4x4::Scale({-1, 1, 1});
            m = s * m * s;
            // The column lengths are the scale. It is divided out before quat_cast, which expects
            // a pure rotation.
            Vector3 cx(glm::vec3(m.m[0]));
            Vector3 cy(glm::vec3(m.m[1]));
            Vector3 cz(glm::vec3(m.m[2]));
            Vector3 scale{cx.magnitude(), cy.magnitude(), cz.magnitude()};
            glm::mat3 rot(cx.normalized().glm(), cy.normalized().glm(), cz.normalized().glm());
            t->localPosition(Vector3(glm::vec3(m.m[3])));
            t->localRotation(Quaternion(glm::quat_cast(rot)).normalized());
            t->localScale(scale);
        } else {
            // Parts the node leaves out keep the new transform's values. Mirroring X negates only
            // the X of a translation.
            if (n.translation.size() == 3) {
                t->localPosition({-ToFloat(n.translation[0]), ToFloat(n.translation[1]),
                                  ToFloat(n.translation[2])});
            }
            if (n.rotation.size() == 4) {
                // Under the same mirror, turns about Y and Z reverse and turns about X stay: 90
                // degrees about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
                t->localRotation(Quaternion{ToFloat(n.rotation[0]), -ToFloat(n.rotation[1]),
                                            -ToFloat(n.rotation[2]), ToFloat(n.rotation[3], 1)}
                                     .normalized());
            }
            // Scale needs no sign change, since the two mirrors cancel along X.
            if (n.scale.size() == 3) {
                t->localScale(
                    {ToFloat(n.scale[0], 1), ToFloat(n.scale[1], 1), ToFloat(n.scale[2], 1)});
            }
        }
        if (n.mesh >= 0 && n.mesh < static_cast<int>(meshes.size())) {
            go->AddComponent<MeshFilter>()->sharedMesh(meshes[static_cast<size_t>(n.mesh)]);
            std::vector<Material*> mats;
            // One entry per primitive, in order, so material slots line up with sub-meshes. A
            // primitive without a valid material gets the default one, because skipping it would
            // shift the slots after it.
            for (const auto& prim : doc.meshes[static_cast<size_t>(n.mesh)].primitives) {
                bool ok = prim.material >= 0 && prim.material < static_cast<int>(materials.size());
                mats.push_back(ok ? materials[static_cast<size_t>(prim.material)]
                                  : BuiltinAssets::Of(world).material("Default-Material"));
            }
            go->AddComponent<MeshRenderer>()->sharedMaterials(mats);
        }
        for (int child : n.children) {
            Node(child, t, depth + 1);
        }
    }
};

// Defined here because the header only declares Mesh, Material and Texture2D, and unique_ptr needs
// the full types to delete them.
Model::~Model() = default;

void Model::MakePlaceholder(World& world) {
    placeholder_ = true;
    // Uses name(), so Import must set the label first. The cube and error material come from
    // BuiltinAssets and are not added to the model's own lists.
    root_ =
        world.CreateGameObject(name().empty() ? "Missing model" : name(), GameObject::kAssetScene);
    BuiltinAssets& b = BuiltinAssets::Of(world);
    root_->AddComponent<MeshFilter>()->sharedMesh(b.mesh("Cube"));
    root_->AddComponent<MeshRenderer>()->sharedMaterial(b.errorMaterial());
}

std::unique_ptr<Model> Model::Load(World& world, const std::string& fullPath,
                                   const std::string& label) {
    // A document parsed ahead (ModelPrefetch) is taken as it is; else it is read here.
    std::shared_ptr<ParsedModel> parsed = ModelPrefetch::Take(fullPath);
    // Take may wait for a parse still under way. It hands a document out once, so a later Load
    // reads the file again unless it was prefetched anew. A prefetched failure is not null and is
    // therefore not retried.
    if (!parsed) {
        parsed = ReadDocument(fullPath);
    }
    return Import(world, std::move(parsed), fullPath, label);
}

std::unique_ptr<Model> Model::Parse(World& world, std::string_view bytes,
                                    const std::string& fullPath, const std::string& label) {
    return Import(world, ParseDocument(bytes, fullPath), fullPath, label);
}

std::shared_ptr<ParsedModel> Model::ParseDocument(std::string_view bytes,
                                                  const std::string& fullPath) {
    auto parsed = std::make_shared<ParsedModel>();
    std::string dir = fs::path(fullPath).parent_path().string();
    tinygltf::TinyGLTF loader;
    // The callbacks keep the address of `dir`, so it has to live as long as the loader does; both
    // are locals here.
    loader.SetFsCallbacks({&FileExists, &ExpandPath, &ReadWhole, &WriteWhole, &dir});
    loader.SetImageLoader(&KeepImageBytes, nullptr);
    std::string err;
    std::string warn;
    const bool binary = bytes.starts_with("glTF");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    bool ok = false;
    try {
        ok = binary ? loader.LoadBinaryFromMemory(&parsed->doc, &err, &warn, data,
                                                  static_cast<unsigned int>(bytes.size()), dir)
                    : loader.LoadASCIIFromString(&parsed->doc, &err, &warn, bytes.data(),
                                                 static_cast<unsigned int>(bytes.size()), dir);
    } catch (const std::exception& e) {
        // The reader throws on some damage (an empty binary buffer it indexes): a refusal too.
        err = std::string("the glTF reader gave up: ") + e.what();
    }
    if (ok) {
        // Validate reports problems as text, empty when there are none. It must pass before
        // ReadMeshes or the importer follows the document's indexes and views.
        err = gltf::Validate(parsed->doc);
        ok = err.empty();
    }
    if (!ok) {
        // The error must not stay empty, because Import takes an empty one to mean success.
        parsed->error = err.empty() ? std::string("the glTF reader refused it") : err;
        return parsed;
    }
    // Mesh trouble goes into its own field, so the document still counts as read.
    gltf::ReadMeshes(parsed->doc, parsed->meshes, parsed->meshError);
    return parsed;
}

std::shared_ptr<ParsedModel> Model::ReadDocument(const std::string& fullPath) {
    files::FileError error;
    const std::optional<std::string> bytes = files::ReadBounded(fullPath, kMaxFileBytes, &error);
    if (!bytes) {
        // Failure still gives an object, since Import reads parsed->error without a null check.
        auto parsed = std::make_shared<ParsedModel>();
        parsed->error = error.message;
        return parsed;
    }
    return ParseDocument(*bytes, fullPath);
}

std::unique_ptr<Model> Model::Import(World& world, std::shared_ptr<ParsedModel> parsed,
                                     const std::string& fullPath, const std::string& label) {
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<Model> model(new Model());
    model->name(label);
    if (!parsed->error.empty()) {
        const std::string& err = parsed->error;
        // Only the first line of a longer error is logged: "a\nb" gives "a".
        auto nl = err.find('\n');
        Log::Error("Model '{}' ({}): cannot be read: {}; showing a magenta placeholder", label,
                   fullPath, nl == std::string::npos ? err : err.substr(0, nl));
        model->MakePlaceholder(world);
        return model;
    }
    const tinygltf::Model& doc = parsed->doc;
    // The importer refers to the model and the document without owning them; `parsed` keeps the
    // document alive until Import returns.
    GltfImporter imp{world, *model, doc, label, {}, {}, {}};
    imp.Textures();
    imp.Materials();
    if (!parsed->meshError.empty()) {
        Log::Error("Model '{}': {}", label, parsed->meshError);
        // Textures and materials already built stay in the model beside the placeholder.
        model->MakePlaceholder(world);
        return model;
    }
    imp.MakeMeshes(parsed->meshes);
    // An extra object above the file's own top nodes, named after the file: "Models/Car.glb" gives
    // "Car".
    model->root_ =
        world.CreateGameObject(fs::path(fullPath).stem().string(), GameObject::kAssetScene);
    // An unset default scene is -1 and means scene 0. An index past the last scene takes the
    // branch for files without scenes.
    int sceneIndex = doc.defaultScene >= 0 ? doc.defaultScene : 0;
    if (sceneIndex < static_cast<int>(doc.scenes.size())) {
        for (int n : doc.scenes[static_cast<size_t>(sceneIndex)].nodes) {
            imp.Node(n, model->root_->transform(), 0);
        }
    } else {
        // No scene: every node that is nobody's child is a root.
        std::vector<bool> isChild(doc.nodes.size(), false);
        // If node 0 lists children 1 and 2 and node 3 stands alone, the flags are false, true,
        // true, false, so 0 and 3 become the top nodes.
        for (const auto& n : doc.nodes) {
            for (int c : n.children) {
                if (c >= 0 && c < static_cast<int>(isChild.size())) {
                    isChild[static_cast<size_t>(c)] = true;
                }
            }
        }
        for (size_t i = 0; i < doc.nodes.size(); ++i) {
            if (!isChild[i]) {
                imp.Node(static_cast<int>(i), model->root_->transform(), 0);
            }
        }
    }
    return model;
}

}  // namespace engine
