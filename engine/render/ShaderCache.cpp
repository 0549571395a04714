/*
 * Keeps linked programs on disk, one file per key hashed from the driver's strings and both stage
 * texts. Load checks an entry from the cheapest test to the dearest before the driver sees it, and
 * a failed check removes the file, so a later Store can write it again. Store packs the header and
 * the driver's binary in the order in which Load reads them back. Both return early when the
 * constructor found no binary support.
 */
#include "engine/render/ShaderCache.h"

#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/render/GlUtil.h"

namespace engine {
namespace {

// Entry layout: magic, layout version, key, binary format, payload size, payload hash, payload.
constexpr char kMagic[4] = {'L', 'R', 'P', 'B'};
constexpr std::uint32_t kLayout = 1;
// The fields start at bytes 0, 4, 8, 16, 20 and 24, and the payload at 32. Load reads by these
// offsets, so a change of layout must be made there and in Store too, with a new kLayout so that
// old entries are rejected.
constexpr size_t kHeaderBytes = 4 + 4 + 8 + 4 + 4 + 8;
constexpr size_t kMaxEntryBytes = size_t{16} << 20;

// Passing the previous result as `h` continues the hash, as if the pieces were one long string.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // A null result becomes an empty string, because building a std::string from a null pointer is
    // undefined.
    return s ? s : "";
}

template <typename T>
void Put(std::string& out, T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

// Does no bounds check: the caller must know that `in` holds sizeof(T) bytes from `at`. The memcpy
// allows offsets that are not aligned for T.
template <typename T>
T Get(const std::string& in, size_t at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof(T));
    return v;
}

}  // namespace

ShaderCache::ShaderCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Without a context no GL call may be made; supported_ stays false, which turns Load and Store
    // off.
    if (!gl::ContextReady()) {
        return;
    }
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    supported_ = formats > 0;
    driver_ = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) +
              '\n' + GlString(GL_SHADING_LANGUAGE_VERSION);
}

std::uint64_t ShaderCache::Key(std::string_view vertex, std::string_view fragment) const {
    std::uint64_t h = Fnv1a("lanerunner program binary\n");
    h = Fnv1a(driver_, h);
    // The markers separate the stages, so text moved from the end of one to the start of the other
    // changes the hashed bytes.
    h = Fnv1a("\n@vertex\n", h);
    h = Fnv1a(vertex, h);
    h = Fnv1a("\n@fragment\n", h);
    return Fnv1a(fragment, h);
}

std::filesystem::path ShaderCache::EntryPath(std::uint64_t key) const {
    char name[32];
    // Sixteen padded hex digits: key 255 gives "00000000000000ff.bin".
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return folder_ / name;
}

unsigned int ShaderCache::Load(std::string_view vertex, std::string_view fragment) {
    if (!supported_) {
        return 0;
    }
    const std::uint64_t key = Key(vertex, fragment);
    const std::filesystem::path file = EntryPath(key);
    std::optional<std::string> bytes = files::ReadBounded(file, kMaxEntryBytes);
    if (!bytes) {
        ++counts_.misses;
        return 0;
    }
    auto reject = [&](const char* why) {
        Log::Info("Shader cache: entry {} {}; compiling anew", file.filename().string(), why);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing; the entry counts as
        // rejected either way.
        std::filesystem::remove(file, ec);
        ++counts_.rejected;
        return 0u;
    };
    const std::string& b = *bytes;
    // The size test comes first, so the reads after it stay inside the header.
    if (b.size() < kHeaderBytes || std::memcmp(b.data(), kMagic, 4) != 0 ||
        Get<std::uint32_t>(b, 4) != kLayout || Get<std::uint64_t>(b, 8) != key) {
        return reject("is not one of this cache");
    }
    const auto format = Get<std::uint32_t>(b, 16);
    const auto length = Get<std::uint32_t>(b, 20);
    // The size must match exactly: a length field of 1000 needs a file of 1032 bytes.
    if (b.size() != kHeaderBytes + length ||
        Get<std::uint64_t>(b, 24) != Fnv1a(std::string_view(b).substr(kHeaderBytes))) {
        return reject("is damaged");
    }
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, b.data() + kHeaderBytes, static_cast<GLsizei>(length));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return reject("is refused by the driver");
    }
    ++counts_.hits;
    return program;
}

bool ShaderCache::Store(unsigned int program, std::string_view vertex, std::string_view fragment) {
    if (!supported_ || !program) {
        return false;
    }
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // Header and payload together stay within the limit that Load passes to ReadBounded.
    if (length <= 0 || static_cast<size_t>(length) > kMaxEntryBytes - kHeaderBytes) {
        return false;
    }
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei got = 0;
    glGetProgramBinary(program, length, &got, &format, binary.data());
    // Only the `got` bytes really written are stored, which may be fewer than `length`.
    if (got <= 0) {
        return false;
    }
    const std::string_view payload(binary.data(), static_cast<size_t>(got));
    const std::uint64_t key = Key(vertex, fragment);
    std::string entry(kMagic, 4);
    Put<std::uint32_t>(entry, kLayout);
    Put<std::uint64_t>(entry, key);
    Put<std::uint32_t>(entry, format);
    Put<std::uint32_t>(entry, static_cast<std::uint32_t>(got));
    Put<std::uint64_t>(entry, Fnv1a(payload));
    entry.append(payload);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (auto error = files::WriteAtomically(EntryPath(key), entry)) {
        if (!warnedStore_) {
            warnedStore_ = true;
            Log::Warning("Shader cache: cannot keep programs in {} ({})", folder_.string(),
                         error->message);
        }
        return false;
    }
    ++counts_.stored;
    return true;
}

}  // namespace engine
