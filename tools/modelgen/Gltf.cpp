/*
 * Turns a tree of Nodes into glTF JSON plus one binary buffer. WriteGltf feeds the roots to a
 * Writer, whose AddNode recurses through the children and calls AddMesh for a non-empty mesh; that
 * bakes the builder's primitives, mirrors them, and appends their bytes to the shared buffer
 * through Accessor, Indices and View. The JSON arrays refer to one another by position, so entries
 * are appended and never reordered. Document must come after the last AddNode, because it copies
 * the arrays and records the buffer's final size.
 */
#include "tools/modelgen/Gltf.h"

#include "tools/modelgen/ColourBake.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace modelgen {
namespace {

using json = nlohmann::ordered_json;

constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;

// Six decimals are finer than anything modelled here and keep the JSON short and stable.
double Tidy(float v) {
    // Widening comes first: 0.07f is slightly more than 0.07 as a double, and rounding 70000.0003
    // to 70000 before dividing gives a value that prints as 0.07.
    double r = std::round(static_cast<double>(v) * 1e6) / 1e6;
    // Negative zero compares equal to zero, so it leaves as plain 0 and not as -0.0, which
    // mirroring a zero x would otherwise produce.
    return r == 0.0 ? 0.0 : r;
}

// The engine's frame to glTF's: X mirrored.
Vec3 Out(Vec3 v) {
    return {-v.x, v.y, v.z};
}

class Writer {
public:
    explicit Writer(const Palette& palette) : palette_(palette) {}

    bool ok() const { return ok_; }

    int AddNode(const Node& n) {
        json node;
        node["name"] = n.name;
        int index = static_cast<int>(nodes_.size());
        // The slot is taken before the children are added, so a parent's index is lower than its
        // children's: in a new Writer, a root with two leaf children gets 0 and they get 1 and 2.
        nodes_.push_back(json::object());
        if (!n.mesh.empty()) {
            int mesh = AddMesh(n.mesh, n.name, n.bakeInto);
            if (mesh >= 0) {
                node["mesh"] = mesh;
            }
        }
        Vec3 t = Out(n.position);
        if (t.x != 0 || t.y != 0 || t.z != 0) {
            node["translation"] = {Tidy(t.x), Tidy(t.y), Tidy(t.z)};
        }
        // Mirroring X keeps rotations about X and turns those about Y and Z the other way.
        Quat q = n.rotation;
        if (q.x != 0 || q.y != 0 || q.z != 0) {
            node["rotation"] = {Tidy(q.x), Tidy(-q.y), Tidy(-q.z), Tidy(q.w)};
        }
        // Scale needs no mirroring: flipping X before and after an axis-aligned scale cancels out.
        if (n.scale.x != 1 || n.scale.y != 1 || n.scale.z != 1) {
            node["scale"] = {Tidy(n.scale.x), Tidy(n.scale.y), Tidy(n.scale.z)};
        }
        json kids = json::array();
        for (const Node& c : n.children) {
            kids.push_back(AddNode(c));
        }
        if (!kids.empty()) {
            node["children"] = kids;
        }
        // Stored by index, not through a reference kept from above, because the recursion appends
        // to nodes_ and can reallocate it.
        nodes_[static_cast<size_t>(index)] = node;
        return index;
    }

    /// The document; its one buffer, if any, is the file `binName` beside it.
    json Document(const std::vector<int>& roots, const std::string& binName) {
        json doc;
        doc["asset"] = {{"version", "2.0"}, {"generator", "Lanerunner modelgen"}};
        doc["scene"] = 0;
        doc["scenes"] = json::array({{{"nodes", roots}}});
        doc["nodes"] = nodes_;
        // glTF does not allow empty top-level arrays, so a tree without meshes leaves these out,
        // and WriteGltf then writes no .bin.
        if (!meshes_.empty()) {
            doc["meshes"] = meshes_;
            doc["materials"] = materials_;
            doc["accessors"] = accessors_;
            doc["bufferViews"] = views_;
            doc["buffers"] = json::array({{{"byteLength", buffer_.size()}, {"uri", binName}}});
        }
        return doc;
    }

    const std::vector<unsigned char>& buffer() const { return buffer_; }

    WriteStats stats;

private:
    int View(const void* data, size_t bytes, int target) {
        // Float accessors need offsets that are multiples of 4. Three 16-bit indices end at byte
        // 6, so two zero bytes go in and the next view starts at 8; the padding belongs to no
        // view.
        while (buffer_.size() % 4 != 0) {
            buffer_.push_back(0);
        }
        size_t offset = buffer_.size();
        const auto* p = static_cast<const unsigned char*>(data);
        buffer_.insert(buffer_.end(), p, p + bytes);
        views_.push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
        return static_cast<int>(views_.size()) - 1;
    }

    // Stores tightly packed floats in a view of their own; 12 floats with comps 3 make a count of
    // 4. With bounds set the data must not be empty, since the first element seeds the minimum and
    // maximum.
    int Accessor(const std::vector<float>& data, int comps, const char* type, bool bounds) {
        json acc;
        acc["bufferView"] = View(data.data(), data.size() * 4, kArrayBuffer);
        acc["componentType"] = kFloat;
        acc["count"] = data.size() / static_cast<size_t>(comps);
        acc["type"] = type;
        if (bounds) {
            json lo = json::array();
            json hi = json::array();
            for (int c = 0; c < comps; ++c) {
                float mn = data[static_cast<size_t>(c)];
                float mx = mn;
                for (size_t i = static_cast<size_t>(c); i < data.size();
                     i += static_cast<size_t>(comps)) {
                    mn = std::fmin(mn, data[i]);
                    mx = std::fmax(mx, data[i]);
                }
                // Bounds must hold the stored floats exactly, so they are written unrounded.
                lo.push_back(static_cast<double>(mn));
                hi.push_back(static_cast<double>(mx));
            }
            acc["min"] = lo;
            acc["max"] = hi;
        }
        accessors_.push_back(acc);
        return static_cast<int>(accessors_.size()) - 1;
    }

    int Indices(const std::vector<std::uint32_t>& idx, size_t vertexCount) {
        json acc;
        // Indices run to vertexCount - 1, so 65535 vertices use at most 65534. The value 65535 is
        // the primitive restart marker, which glTF forbids as an index, so 65536 vertices move to
        // 32 bits.
        if (vertexCount <= 65535) {
            std::vector<std::uint16_t> small(idx.begin(), idx.end());
            acc["bufferView"] = View(small.data(), small.size() * 2, kElementArrayBuffer);
            acc["componentType"] = kUnsignedShort;
        } else {
            acc["bufferView"] = View(idx.data(), idx.size() * 4, kElementArrayBuffer);
            acc["componentType"] = kUnsignedInt;
        }
        acc["count"] = idx.size();
        acc["type"] = "SCALAR";
        accessors_.push_back(acc);
        return static_cast<int>(accessors_.size()) - 1;
    }

    int MaterialIndex(const std::string& name) {
        auto it = materialIndex_.find(name);
        if (it != materialIndex_.end()) {
            return it->second;
        }
        auto def = palette_.Find(name);
        if (!def) {
            std::fprintf(stderr, "modelgen: no material named '%s'\n", name.c_str());
            // The default lets the walk go on, so further missing names are reported too, while
            // ok_ keeps WriteGltf from writing the result. Caching the name below limits the
            // message to one per name.
            ok_ = false;
            def = MaterialDef{};
        }
        json m;
        m["name"] = name;
        // Alpha counts only with blend set: a is then written as given, otherwise it is ignored
        // and 1 is written.
        m["pbrMetallicRoughness"] = {
            {"baseColorFactor",
             {Tidy(def->r), Tidy(def->g), Tidy(def->b), Tidy(def->blend ? def->a : 1.0f)}},
            {"metallicFactor", Tidy(def->metallic)},
            {"roughnessFactor", Tidy(def->roughness)}};
        if (def->emissive.x > 0 || def->emissive.y > 0 || def->emissive.z > 0) {
            m["emissiveFactor"] = {Tidy(def->emissive.x), Tidy(def->emissive.y),
                                   Tidy(def->emissive.z)};
        }
        if (def->blend) {
            m["alphaMode"] = "BLEND";
        }
        materials_.push_back(m);
        int index = static_cast<int>(materials_.size()) - 1;
        materialIndex_[name] = index;
        return index;
    }

    int AddMesh(const MeshBuilder& builder, const std::string& name, const std::string& bakeInto) {
        json prims = json::array();
        // Baking comes first, so the colours and material names used below are those BakeColours
        // returns, not the builder's own.
        for (const auto& prim : BakeColours(builder.Build(), palette_, bakeInto)) {
            std::vector<float> pos;
            std::vector<float> nrm;
            std::vector<float> uv;
            std::vector<float> col;
            for (const auto& c : prim.colours) {
                col.insert(col.end(), {c.r, c.g, c.b, c.a});
            }
            for (const auto& v : prim.vertices) {
                Vec3 p = Out(v.p);
                Vec3 n = Out(v.n);
                pos.insert(pos.end(), {p.x, p.y, p.z});
                nrm.insert(nrm.end(), {n.x, n.y, n.z});
                uv.insert(uv.end(), {v.uv.x, v.uv.y});
            }
            // The mirror turned every triangle over; rewind them to face out again.
            std::vector<std::uint32_t> idx = prim.indices;
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                std::swap(idx[i + 1], idx[i + 2]);
            }
            json attrs;
            attrs["POSITION"] = Accessor(pos, 3, "VEC3", true);
            attrs["NORMAL"] = Accessor(nrm, 3, "VEC3", false);
            if (prim.hasUV) {
                attrs["TEXCOORD_0"] = Accessor(uv, 2, "VEC2", false);
            }
            if (!col.empty()) {
                attrs["COLOR_0"] = Accessor(col, 4, "VEC4", false);
            }
            json p;
            p["attributes"] = attrs;
            p["indices"] = Indices(idx, prim.vertices.size());
            p["material"] = MaterialIndex(prim.material);
            prims.push_back(p);
            stats.vertices += prim.vertices.size();
            stats.triangles += idx.size() / 3;
        }
        if (prims.empty()) {
            return -1;  // nothing but degenerate faces: a node without a mesh
        }
        meshes_.push_back({{"name", name}, {"primitives", prims}});
        return static_cast<int>(meshes_.size()) - 1;
    }

    // Held by reference, so the palette must outlive the Writer.
    const Palette& palette_;
    bool ok_ = true;
    json nodes_ = json::array();
    json meshes_ = json::array();
    json materials_ = json::array();
    json accessors_ = json::array();
    json views_ = json::array();
    std::map<std::string, int> materialIndex_;
    std::vector<unsigned char> buffer_;
};

}  // namespace

Node& Node::Add(std::string childName, Vec3 at, Quat rot) {
    Node& c = children.emplace_back();
    c.name = std::move(childName);
    c.position = at;
    c.rotation = rot;
    return c;
}

namespace {

bool WriteFile(const std::filesystem::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    // A stream that failed to open ignores the write, so this test catches that case too.
    if (!out) {
        std::fprintf(stderr, "modelgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteGltf(const std::string& path, const std::vector<Node>& roots, const Palette& palette,
               WriteStats* stats) {
    Writer w(palette);
    std::vector<int> rootIndices;
    for (const Node& n : roots) {
        rootIndices.push_back(w.AddNode(n));
    }
    // Tested after the whole tree, so missing materials are reported in one run, and before any
    // file is touched.
    if (!w.ok()) {
        return false;
    }
    std::filesystem::path gltf(path);
    // out/Car.gltf gives out/Car.bin, while the JSON names just Car.bin, which is resolved
    // relative to the .gltf; the two files must stay together.
    std::filesystem::path bin = std::filesystem::path(gltf).replace_extension(".bin");
    std::string text = w.Document(rootIndices, bin.filename().string()).dump(1) + "\n";
    const auto& buffer = w.buffer();
    // The .bin goes first, so a failure there leaves no new .gltf pointing at data that was not
    // written.
    if (!buffer.empty() &&
        !WriteFile(bin, reinterpret_cast<const char*>(buffer.data()), buffer.size())) {
        return false;
    }
    if (!WriteFile(gltf, text.data(), text.size())) {
        return false;
    }
    if (stats) {
        *stats = w.stats;
        stats->bytes = text.size() + buffer.size();
    }
    return true;
}

}  // namespace modelgen
