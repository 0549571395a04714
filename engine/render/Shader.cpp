/*
 * Turns annotated shader text into GL programs. FromSource splits the text into two stages and
 * collects render state and properties from directives and uniform lines, without needing a GL
 * context. The first call to program() runs Compile, which takes the program from the shader cache
 * or links it, then looks up the uniform locations and sets the sampler units. Variant makes
 * copies of the same source that differ only in their light and fog defines, each compiled on its
 * own first use. Arrays such as propUnits_, propLocs_ and stLocs_ run parallel to properties_ and
 * must keep its order.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/GlUtil.h"
#include "engine/render/ShaderCache.h"

namespace engine {
namespace {

// The result points into the caller's characters and lives only as long as they do. Stripping '\r'
// lets files with Windows line ends parse the same.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// Reads up to four numbers separated by commas or spaces and stops at the first thing that is not
// a number. Components not given keep the fallback: "1,0" over 1,1,1,1 gives 1,0,1,1, while "0.5"
// alone fills all four with 0.5. Empty text returns the fallback.
Vector4 ParseDefault(std::string_view text, Vector4 fallback) {
    float v[4] = {fallback.x, fallback.y, fallback.z, fallback.w};
    int i = 0;
    while (!text.empty() && i < 4) {
        text = Trim(text);
        float f = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
        if (ec != std::errc()) {
            break;
        }
        v[i++] = f;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        text = Trim(text);
        if (!text.empty() && text.front() == ',') {
            text.remove_prefix(1);
        }
    }
    if (i == 1) {
        return {v[0], v[0], v[0], v[0]};  // a single number is a float property
    }
    return {v[0], v[1], v[2], v[3]};
}

// "uniform vec4 _Color; // default 1,0,0,1" -> a property.
void ParseUniform(std::string_view line, std::vector<ShaderProperty>& out) {
    // The caller has matched "uniform " already, so dropping its seven letters is in range.
    std::string_view rest = Trim(line.substr(7));
    size_t sp = rest.find(' ');
    if (sp == std::string_view::npos) {
        return;
    }
    std::string_view type = rest.substr(0, sp);
    rest = Trim(rest.substr(sp));
    size_t semi = rest.find(';');
    if (semi == std::string_view::npos) {
        return;
    }
    std::string_view name = Trim(rest.substr(0, semi));
    // A texture's _ST companion is not a property of its own; Compile looks it up beside its
    // texture.
    bool scaleOffset = name.size() > 3 && name.substr(name.size() - 3) == "_ST";
    // Only names with a leading underscore are material properties, which keeps the engine's lr_
    // uniforms out. Arrays are skipped too.
    if (name.empty() || name.front() != '_' || name.find('[') != std::string_view::npos ||
        scaleOffset) {
        return;
    }
    std::string_view comment = rest.substr(semi + 1);
    std::string_view def;
    // Everything after the word "default" is the value, so nothing else may follow it in the
    // comment, above all for a texture, where the whole remainder becomes the name.
    if (size_t d = comment.find("default"); d != std::string_view::npos) {
        def = Trim(comment.substr(d + 7));
    }
    ShaderProperty p;
    p.name = std::string(name);
    if (type == "sampler2D") {
        p.type = ShaderPropertyType::Texture;
        p.defaultTexture = def.empty() ? "white" : std::string(def);
    } else if (type == "float") {
        p.type = ShaderPropertyType::Float;
        p.defaultValue = ParseDefault(def, {0, 0, 0, 0});
    } else if (type == "int") {
        p.type = ShaderPropertyType::Int;
        p.defaultValue = ParseDefault(def, {0, 0, 0, 0});
    } else if (type == "vec4" || type == "vec3") {
        p.type = ShaderPropertyType::Vector;
        p.defaultValue = ParseDefault(def, {1, 1, 1, 1});
    } else {
        return;
    }
    out.push_back(std::move(p));
}

// Returns a shader object the caller must delete, or 0 with the driver's message in log and
// nothing left to free.
GLuint CompileStage(GLenum kind, const std::string& src, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

std::string FirstLine(const std::string& s) {
    size_t nl = s.find('\n');
    return nl == std::string::npos ? s : s.substr(0, nl);
}

}  // namespace

// Makes one pass over the lines. Directive lines set state or switch the current stage and are not
// copied; other lines go to the current stage, and those before the first section go to neither.
// The result is not null even when a section is missing: it is marked malformed, which keeps
// Compile from building it.
std::unique_ptr<Shader> Shader::FromSource(std::string name, std::string_view text,
                                           std::string origin) {
    std::unique_ptr<Shader> sh(new Shader());
    sh->name(std::move(name));
    sh->origin_ = std::move(origin);
    std::string* stage = nullptr;
    bool sawVertex = false;
    bool sawFragment = false;
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
        std::string_view line = Trim(raw);
        if (StartsWith(line, "// @")) {
            std::string_view d = Trim(line.substr(4));
            if (d == "vertex") {
                stage = &sh->vertexSrc_;
                sawVertex = true;
            } else if (d == "fragment") {
                stage = &sh->fragmentSrc_;
                sawFragment = true;
            } else if (StartsWith(d, "queue")) {
                // A missing or unreadable number leaves the queue at 0.
                int q = 0;
                std::string_view v = Trim(d.substr(5));
                std::from_chars(v.data(), v.data() + v.size(), q);
                sh->state_.queue = q;
            } else if (StartsWith(d, "blend")) {
                std::string_view v = Trim(d.substr(5));
                // Any unknown word means no blending; likewise an unknown cull word below means
                // back faces.
                sh->state_.blend = v == "alpha" ? BlendMode::Alpha
                                   : v == "add" ? BlendMode::Additive
                                                : BlendMode::Off;
            } else if (StartsWith(d, "fastest")) {
                // Only the name is kept here; fastestVariant looks the shader up later, when a
                // world is current.
                sh->fastestName_ = std::string(Trim(d.substr(7)));
            } else if (d == "zwrite off") {
                sh->state_.zWrite = false;
            } else if (d == "ztest off") {
                sh->state_.zTest = false;
            } else if (StartsWith(d, "cull")) {
                std::string_view v = Trim(d.substr(4));
                sh->state_.cull = v == "off"     ? CullMode::Off
                                  : v == "front" ? CullMode::Front
                                                 : CullMode::Back;
            }
            continue;
        }
        if (StartsWith(line, "uniform ")) {
            ParseUniform(line, sh->properties_);
        }
        if (stage) {
            // The raw line is appended, not the trimmed one, so the stage text keeps its
            // indentation.
            stage->append(raw);
            stage->push_back('\n');
        }
    }
    // Properties appear in both stages at times; keep the first declaration of each.
    std::vector<ShaderProperty> unique;
    for (auto& p : sh->properties_) {
        bool seen = false;
        for (const auto& u : unique) {
            seen = seen || u.name == p.name;
        }
        if (!seen) {
            unique.push_back(std::move(p));
        }
    }
    sh->properties_ = std::move(unique);
    // Texture units are handed out in declaration order, with -1 for other types: a texture, a
    // float and a texture get 0, -1, 1. This must follow the removal of duplicates, or a sampler
    // declared in both stages would take two units.
    int unit = 0;
    for (const auto& p : sh->properties_) {
        if (p.type == ShaderPropertyType::Texture) {
            sh->samplerUnits_[p.name] = unit;
            sh->propUnits_.push_back(unit++);
        } else {
            sh->propUnits_.push_back(-1);
        }
    }
    // A plain text search, so a mention inside a comment counts as use too; that costs extra
    // variants but does not change the picture.
    const std::string both = sh->vertexSrc_ + sh->fragmentSrc_;
    sh->usesLights_ = both.find("lr_Light(") != std::string::npos ||
                      both.find("lr_Diffuse(") != std::string::npos;
    sh->usesFog_ = both.find("lr_ApplyFog(") != std::string::npos ||
                   both.find("lr_FogFactor(") != std::string::npos;
    if (!sawVertex || !sawFragment) {
        Log::Error(
            "Shader '{}': needs a '// @vertex' and a '// @fragment' section; drawn as the "
            "error shader",
            sh->origin_);
        sh->malformed_ = true;
    }
    return sh;
}

Shader::~Shader() {
    // The shader may outlive the window, and GL calls need a context.
    if (program_ && gl::ContextReady()) {
        glDeleteProgram(program_);
    }
}

// Built-in shaders are looked up first, so an asset of the same name does not replace one.
Shader* Shader::Find(std::string_view name) {
    World& world = World::Current();
    if (Shader* s = BuiltinAssets::Of(world).shader(name)) {
        return s;
    }
    return world.resources().Load<Shader>(name);
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const auto& p : properties_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

bool Shader::isSupported() {
    if (malformed_) {
        return false;
    }
    // Checked before program(), because Compile makes a single attempt and asking without a
    // context would use it up.
    if (!gl::ContextReady()) {
        return true;  // nothing known against it until it can be compiled
    }
    return program() != 0;
}

GLuint Shader::Link(const std::string& vertex, const std::string& fragment, bool retrievable) {
    std::string log;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        Log::Error("Shader '{}': vertex stage does not compile: {}", origin_, FirstLine(log));
        return 0;
    }
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        Log::Error("Shader '{}': fragment stage does not compile: {}", origin_, FirstLine(log));
        return 0;
    }
    GLuint p = glCreateProgram();
    if (retrievable) {
        // The hint takes effect at link time, so it has to come before glLinkProgram.
        glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        glDeleteProgram(p);
        Log::Error("Shader '{}': does not link: {}", origin_, FirstLine(buf));
        return 0;
    }
    return p;
}

// Returns the shader for a light count and fog mode, made on first request and owned by this one.
// A shader that uses neither, or that is a variant already, returns itself. Values are clamped,
// and an unused feature counts as 0, so requests that differ only in it share a variant.
Shader* Shader::Variant(int lights, int fog) {
    if ((!usesLights_ && !usesFog_) || !defines_.empty()) {
        return this;
    }
    lights = usesLights_ ? std::clamp(lights, 0, 8) : 0;
    fog = usesFog_ ? std::clamp(fog, 0, 3) : 0;
    // Four fog modes per light count: 3 lights with fog 2 is slot 14, and the last, 8 with 3, is
    // 35 of the 36.
    const size_t slot = static_cast<size_t>(lights * 4 + fog);
    if (variants_.empty()) {
        variants_.resize(9 * 4);
    }
    std::unique_ptr<Shader>& v = variants_[slot];
    if (!v) {
        // Sources and parsed data are copied, but no program. A new field filled by FromSource
        // that drawing needs must be copied here as well.
        v.reset(new Shader());
        v->name(name());
        v->origin_ = origin_;
        v->vertexSrc_ = vertexSrc_;
        v->fragmentSrc_ = fragmentSrc_;
        v->state_ = state_;
        v->properties_ = properties_;
        v->samplerUnits_ = samplerUnits_;
        v->propUnits_ = propUnits_;
        v->usesLights_ = usesLights_;
        v->usesFog_ = usesFog_;
        v->malformed_ = malformed_;
        v->defines_ = "#define LR_LIGHTS " + std::to_string(lights) + "\n#define LR_FOG " +
                      std::to_string(fog) + "\n";
    }
    return v.get();
}

// The lookup happens once, and its result is kept even if nothing was found. A shader that names
// itself yields null.
Shader* Shader::fastestVariant() {
    if (!fastestResolved_ && !fastestName_.empty() && World::HasCurrent()) {
        fastestResolved_ = true;
        Shader* s = Find(fastestName_);
        fastest_ = s != this ? s : nullptr;
    }
    return fastest_.get();
}

void Shader::Compile() {
    // Set before anything can fail, so a broken shader is compiled and logged once, not on every
    // draw.
    compiled_ = true;
    if (malformed_ || !gl::ContextReady()) {
        return;
    }
    bool gles = !epoxy_is_desktop_gl();
    // The prelude and defines are part of the text given to the cache, so each variant is loaded
    // and stored under its own source.
    const std::string vertex = StagePrelude(true, gles, defines_) + vertexSrc_;
    const std::string fragment = StagePrelude(false, gles, defines_) + fragmentSrc_;
    // A program linked on an earlier start comes from the cache; a new one goes into it.
    ShaderCache* cache = World::HasCurrent() ? World::Current().GetService<ShaderCache>() : nullptr;
    GLuint p = cache ? cache->Load(vertex, fragment) : 0;
    if (!p) {
        p = Link(vertex, fragment, cache != nullptr);
        if (!p) {
            return;
        }
        if (cache) {
            cache->Store(p, vertex, fragment);
        }
    }
    program_ = p;
    static const char* const kEngineNames[] = {
        "lr_View",       "lr_Proj",        "lr_ViewProj",      "lr_CameraPos",  "lr_Time",
        "lr_Ambient",    "lr_DirLightDir", "lr_DirLightColor", "lr_LightCount", "lr_LightPos",
        "lr_LightColor", "lr_LightSpot",   "lr_FogColor",      "lr_FogParams",  "lr_ScreenParams"};
    // Checks only the number of names; their order must match EngineUniform by hand, since
    // engineLocs_ is indexed by it.
    static_assert(std::size(kEngineNames) == static_cast<size_t>(EngineUniform::Count));
    for (size_t i = 0; i < std::size(kEngineNames); ++i) {
        engineLocs_[i] = glGetUniformLocation(p, kEngineNames[i]);
    }
    // Appends without clearing, which relies on Compile running once. Uniforms the linker dropped
    // get -1, which glUniform calls ignore.
    for (const auto& prop : properties_) {
        propLocs_.push_back(glGetUniformLocation(p, prop.name.c_str()));
        stLocs_.push_back(prop.type == ShaderPropertyType::Texture
                              ? glGetUniformLocation(p, (prop.name + "_ST").c_str())
                              : -1);
    }
    // Uniform values are not part of a program binary: the sampler units are set either way.
    glUseProgram(p);
    // glUniform1i writes to the program in use, hence the glUseProgram above; this program stays
    // bound when Compile returns.
    for (const auto& [n, unit] : samplerUnits_) {
        GLint loc = glGetUniformLocation(p, n.c_str());
        if (loc >= 0) {
            glUniform1i(loc, unit);
        }
    }
}

unsigned int Shader::program() {
    if (!compiled_) {
        Compile();
    }
    return program_;
}

// Answers are remembered, -1 included, so a missing name asks GL only once. Call program() first:
// before that, -1 is stored and kept.
int Shader::Location(std::string_view uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) {
        return it->second;
    }
    int loc = program_ ? glGetUniformLocation(program_, std::string(uniform).c_str()) : -1;
    locations_.emplace(std::string(uniform), loc);
    return loc;
}

int Shader::TextureUnit(std::string_view property) const {
    auto it = samplerUnits_.find(property);
    return it == samplerUnits_.end() ? -1 : it->second;
}

}  // namespace engine
