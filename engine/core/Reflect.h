// Reflect: registration of component types, their scene-set fields, message handlers, enums and
// plain serialisable structs, and the JSON readers for every field type scenes can set.
//
//   Register<CarAI>("CarAI").Field("speed", &CarAI::speed).Message("BeforeGetObject",
//   &CarAI::Reset); RegisterEnum<Way>({{"Left", Way::Left}, {"Right", Way::Right}});
#pragma once

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine {

using Json = nlohmann::json;

// ---- enums by name ----------------------------------------------------------------------

template <typename E>
struct EnumNames {
    // The function-local static gives each enum type its own table, built on first use, so
    // registration may run during static initialisation without depending on the order of source
    // files.
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
};

template <typename E>
void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    // Replaces the whole table, so one call has to list all the names of the enum; a second call
    // discards those of the first.
    EnumNames<E>::Table() = std::move(names);
}

/// The registered name of an enum value, or its number as text.
template <typename E>
std::string EnumName(E value) {
    // The table is searched in registration order, so when two names share a value the one listed
    // first is returned.
    for (const auto& [n, v] : EnumNames<E>::Table()) {
        if (v == value) {
            return n;
        }
    }
    return std::to_string(static_cast<long long>(value));
}

// ---- plain structs with fields ------------------------------------------------------------

template <typename S>
struct StructFields {
    // One list per struct type, filled through StructBuilder::Field and walked by the struct codec
    // below for both reading and remapping.
    static std::vector<FieldInfo>& List() {
        static std::vector<FieldInfo> fields;
        return fields;
    }
};

// ---- field codecs ---------------------------------------------------------------------------

template <typename T, typename = void>
struct FieldCodec;

namespace detail {
bool ReadFloats(const Json& j, float* out, int n, LoadContext& ctx);
bool ReadColor(const Json& j, Color& out, LoadContext& ctx);
std::string JsonTypeName(const Json& j);
}  // namespace detail

/// Any other class type: a plain struct whose fields were registered with RegisterStruct.
template <typename S, typename>
struct FieldCodec {
    // This primary template is picked when no specialisation fits, so an unsupported field type,
    // such as a raw pointer, stops here at compile time.
    static_assert(std::is_class_v<S> && !std::is_base_of_v<Object, S>,
                  "scene fields are values, Ref<T>, vectors or registered structs");
    static void Read(const Json& j, S& v, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object, got " + detail::JsonTypeName(j));
            return;
        }
        const auto& fields = StructFields<S>::List();
        // The loop follows the JSON keys rather than the registered fields, so a misspelt key is
        // reported and a field the JSON leaves out keeps the value it had.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool found = false;
            for (const auto& f : fields) {
                if (f.name == it.key()) {
                    f.read(&v, it.value(), ctx);
                    found = true;
                    break;
                }
            }
            if (!found) {
                ctx.Error("unknown field '" + it.key() + "'");
            }
        }
    }
    static void Remap(S& v, const RemapTable& table) {
        for (const auto& f : StructFields<S>::List()) {
            // Only fields whose codec has a Remap carry this function; for a plain number it is
            // empty and calling it would throw.
            if (f.remap) {
                f.remap(&v, table);
            }
        }
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (j.is_boolean()) {
            v = j.get<bool>();
        } else if (j.is_number_integer()) {
            // Whole numbers are accepted too: 0 is false and anything else true. A value written
            // as 1.0 is a float in JSON and is refused.
            v = j.get<long long>() != 0;
        } else {
            ctx.Error("expected a boolean, got " + detail::JsonTypeName(j));
        }
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_number()) {
            ctx.Error("expected a number, got " + detail::JsonTypeName(j));
            return;
        }
        if constexpr (std::is_integral_v<T>) {
            // The check is on how the number is written, not on its value: 3 is accepted for an
            // integer field, 3.0 is an error.
            if (!j.is_number_integer()) {
                ctx.Error("expected a whole number");
                return;
            }
        }
        v = j.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (j.is_string()) {
            v = j.get<std::string>();
        } else {
            ctx.Error("expected a string, got " + detail::JsonTypeName(j));
        }
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        if (j.is_number_integer()) {
            // A number is cast directly without a look at the table, so it works for enums that
            // were never registered.
            v = static_cast<E>(j.get<long long>());
            return;
        }
        if (j.is_string()) {
            // Names must match exactly, including case. The enum has to be registered before the
            // scene is read, since with an empty table each name is unknown.
            for (const auto& [n, e] : EnumNames<E>::Table()) {
                if (n == j.get<std::string>()) {
                    v = e;
                    return;
                }
            }
            ctx.Error("unknown enum value '" + j.get<std::string>() + "'");
            return;
        }
        ctx.Error("expected an enum name, got " + detail::JsonTypeName(j));
    }
};

// Copies N floats straight over the value, so Type must be trivially copyable and store its floats
// first, without gaps, in the order the JSON lists them; for Vector3 that is 12 bytes. Reading
// into f first leaves v untouched when the array is wrong.
#define LR_FLOAT_CODEC(Type, N)                                      \
    template <>                                                      \
    struct FieldCodec<Type> {                                        \
        static void Read(const Json& j, Type& v, LoadContext& ctx) { \
            float f[N];                                              \
            if (detail::ReadFloats(j, f, N, ctx)) {                  \
                std::memcpy(&v, f, sizeof f);                        \
            }                                                        \
        }                                                            \
    };
LR_FLOAT_CODEC(Vector2, 2)
LR_FLOAT_CODEC(Vector3, 3)
LR_FLOAT_CODEC(Vector4, 4)
LR_FLOAT_CODEC(Rect, 4)
#undef LR_FLOAT_CODEC

/// Quaternions are written as Euler angles [x, y, z] in degrees, or as [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& v, LoadContext& ctx) {
        float f[4];
        // The length picks the form: [0, 90, 0] is read as Euler angles, [0, 0, 0, 2] as
        // components that normalise to [0, 0, 0, 1]. Anything else falls to the three-number
        // reader, which reports the error.
        if (j.is_array() && j.size() == 4) {
            if (detail::ReadFloats(j, f, 4, ctx)) {
                v = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
            }
        } else if (detail::ReadFloats(j, f, 3, ctx)) {
            v = Quaternion::Euler(f[0], f[1], f[2]);
        }
    }
};

/// Colours are [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, LoadContext& ctx) { detail::ReadColor(j, v, ctx); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array, got " + detail::JsonTypeName(j));
            return;
        }
        // Clearing before the resize makes every element start from its default. Otherwise an
        // element that was already there would keep old values in fields its JSON omits.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // An element that cannot be read keeps its default and its place, so later elements
            // stay at the same index as in the JSON.
            FieldCodec<T>::Read(j[i], v[i], ctx);
        }
    }
    static void Remap(std::vector<T>& v, const RemapTable& table) {
        // Lists of types without references, such as std::vector<float>, compile to an empty body
        // here.
        if constexpr (requires(T & t) { FieldCodec<T>::Remap(t, table); }) {
            for (auto& e : v) {
                FieldCodec<T>::Remap(e, table);
            }
        }
    }
};

/// References: null, {"ref": "Root/Child"} inside the same file, or {"asset": "resource/path"}.
template <typename T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_object() || (!j.contains("ref") && !j.contains("asset"))) {
            ctx.Error("expected null, {\"ref\": path} or {\"asset\": path}");
            return;
        }
        // When both keys are present "ref" wins and "asset" is not looked at.
        if (j.contains("ref")) {
            if (!j["ref"].is_string()) {
                ctx.Error("reference path must be a string");
                return;
            }
            std::string path = j["ref"].get<std::string>();
            GameObject* go = ctx.FindByPath(path);
            if (!go) {
                ctx.Error("no object at path '" + path + "'");
                return;
            }
            Resolve(go, v, ctx, path);
            return;
        }
        if (!j["asset"].is_string()) {
            ctx.Error("asset path must be a string");
            return;
        }
        std::string path = j["asset"].get<std::string>();
        // A component or game object given as an asset comes from a prefab, so a GameObject is
        // loaded and Resolve then picks the wanted part of it. The cast is unchecked and relies on
        // LoadAsset returning an object of the type asked for.
        if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>) {
            auto* go = static_cast<GameObject*>(ctx.LoadAsset(typeid(GameObject), path));
            if (!go) {
                ctx.Error("missing prefab '" + path + "'");
                return;
            }
            Resolve(go, v, ctx, path);
        } else {
            Object* o = ctx.LoadAsset(typeid(T), path);
            if (!o) {
                ctx.Error("missing asset '" + path + "'");
                return;
            }
            v = static_cast<T*>(o);
        }
    }
    static void Remap(Ref<T>& v, const RemapTable& table) {
        // With a table that maps A to B, a reference to A becomes one to B, while a reference to
        // C, which has no entry, stays as it is. Null and destroyed references are skipped.
        if (T* t = v.get()) {
            auto it = table.find(t);
            if (it != table.end()) {
                v = static_cast<T*>(it->second);
            }
        }
    }

private:
    // Turns a game object into what Ref<T> points at, chosen at compile time: the object itself,
    // its transform or a component on it. For other types, such as assets, a "ref" path is an
    // error. On failure v keeps its earlier value.
    static void Resolve(GameObject* go, Ref<T>& v, LoadContext& ctx, const std::string& path) {
        if constexpr (std::is_same_v<T, GameObject>) {
            v = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            v = go->transform();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            T* c = go->GetComponent<T>();
            if (!c) {
                ctx.Error("object '" + path + "' has no such component");
                return;
            }
            v = c;
        } else {
            ctx.Error("'" + path + "' is not an asset reference");
        }
    }
};

template <typename Owner, typename M>
FieldInfo MakeField(std::string name, M Owner::*member) {
    // Hides the member's type behind functions that take void*. The owner pointer must be the
    // address of the Owner itself: a cast from void* cannot adjust for a derived class, which is
    // why TypeBuilder wraps these functions with Rebase.
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* owner, const Json& j, LoadContext& ctx) {
        FieldCodec<M>::Read(j, static_cast<Owner*>(owner)->*member, ctx);
    };
    f.copy = [member](void* dst, const void* src) {
        static_cast<Owner*>(dst)->*member = static_cast<const Owner*>(src)->*member;
    };
    // remap is set only when the codec offers one, so code that walks the fields can test it and
    // pass over those that hold no references.
    if constexpr (requires(M & m, const RemapTable& t) { FieldCodec<M>::Remap(m, t); }) {
        f.remap = [member](void* owner, const RemapTable& table) {
            FieldCodec<M>::Remap(static_cast<Owner*>(owner)->*member, table);
        };
    }
    return f;
}

template <typename S>
class StructBuilder {
public:
    template <typename M>
    StructBuilder& Field(std::string name, M S::*member) {
        // Names are not checked for duplicates; the reader stops at the first match, so a second
        // field of the same name would never be read.
        StructFields<S>::List().push_back(MakeField<S, M>(std::move(name), member));
        return *this;
    }
};

template <typename S>
StructBuilder<S> RegisterStruct() {
    // Starting from an empty list keeps a repeated registration from adding every field twice.
    StructFields<S>::List().clear();
    return {};
}

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced as the class that declares the member, which may be a base of T: for an
    // inherited speed, &T::speed has the type of a pointer to a member of that base.
    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f = Rebase<C>(MakeField<C, M>(std::move(name), member));
        for (auto& existing : info_.fields) {
            // A field of the same name is replaced where it stands, so after Inherits a type can
            // redefine a base field without ending up with two entries.
            if (existing.name == f.name) {
                existing = std::move(f);
                return *this;
            }
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <typename C>
    TypeBuilder& Message(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        // The cast goes down to T first and then up to C, because C may be a base of T that is
        // unrelated to Component. The handler must only be called with a component that really is
        // a T. A later handler under the same name replaces this one.
        info_.messages[std::move(name)] = [method](Component& c) {
            (static_cast<C&>(static_cast<T&>(c)).*method)();
        };
        return *this;
    }

    /// Takes over the fields and messages already registered for a base type.
    template <typename Base>
    TypeBuilder& Inherits() {
        static_assert(std::is_base_of_v<Base, T>);
        // Copies what Base has registered at this moment; fields added to Base later do not reach
        // T. Call this before Field and Message: fields are appended without a check for names
        // already present, and a base message overwrites one of the same name.
        const TypeInfo& base = TypeRegistry::Instance().Ensure<Base>();
        for (const auto& bf : base.fields) {
            info_.fields.push_back(Rebase<Base>(bf));
        }
        for (const auto& [n, m] : base.messages) {
            // Handlers can be copied unchanged, since they take a Component& and cast from there;
            // fields take a void* and need Rebase.
            info_.messages[n] = m;
        }
        return *this;
    }

private:
    /// A field of C, a base of T, made to take T's owner pointer: casts adjust it on the way in.
    template <typename C>
    static FieldInfo Rebase(FieldInfo f) {
        // If C sits 16 bytes into T, an owner at 0x1000 has its C part at 0x1010. The wrappers
        // cast void* to T* and then to C*, which adds that offset before the original function
        // runs.
        auto read = std::move(f.read);
        auto copy = std::move(f.copy);
        auto remap = std::move(f.remap);
        f.read = [read](void* o, const Json& j, LoadContext& ctx) {
            read(static_cast<C*>(static_cast<T*>(o)), j, ctx);
        };
        f.copy = [copy](void* d, const void* s) {
            copy(static_cast<C*>(static_cast<T*>(d)),
                 static_cast<const C*>(static_cast<const T*>(s)));
        };
        // An empty function has to stay empty: once wrapped it would pass the test for being set,
        // and calling it would throw.
        if (remap) {
            f.remap = [remap](void* o, const RemapTable& t) {
                remap(static_cast<C*>(static_cast<T*>(o)), t);
            };
        } else {
            f.remap = nullptr;
        }
        return f;
    }

    TypeInfo& info_;
};

/// Registers a component type under the name scenes use for it.
template <typename T>
TypeBuilder<T> Register(std::string name) {
    TypeInfo& info = TypeRegistry::Instance().Ensure<T>();
    TypeRegistry::Instance().SetName(info, std::move(name));
    // The builder holds a reference to the registry's entry, so each chained call changes the
    // registered type at once and there is no closing step.
    return TypeBuilder<T>(info);
}

}  // namespace engine
