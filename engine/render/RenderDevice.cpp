/*
 * Sets up GL state for drawing and skips calls that would change nothing. The last blend, depth,
 * cull, program and material are remembered here, along with the pass and lights each program last
 * received. A draw picks a shader with ProgramFor, makes it current with UseShader, and only then
 * binds camera, lights and material, because uniforms go to the program in use. After other code
 * has changed GL state, ResetState must run or the remembered values will be wrong. A small pool
 * of temporary render textures is kept here as well.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Needs a current GL context. The triangle's corners are (-1, -1), (3, -1) and (-1, 3); its long
// edge passes through (1, 1), so it covers the whole screen without a diagonal seam between two
// triangles.
RenderDevice::RenderDevice(World& world) : world_(world) {
    // One triangle covering the screen; positions are already clip coordinates.
    const float tri[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    glGenVertexArrays(1, &fullscreenVao_);
    glGenBuffers(1, &fullscreenVbo_);
    glBindVertexArray(fullscreenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, fullscreenVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

// The GL objects can be deleted only while there is a context; without one the calls are left out.
RenderDevice::~RenderDevice() {
    temps_.clear();
    if (gl::ContextReady()) {
        glDeleteBuffers(1, &fullscreenVbo_);
        glDeleteVertexArrays(1, &fullscreenVao_);
    }
}

BuiltinAssets& RenderDevice::builtins() {
    return BuiltinAssets::Of(world_);
}

// No real state equals -1, so the next call of each setter reaches GL whatever it asks for.
void RenderDevice::ResetState() {
    blend_ = depthTest_ = depthWrite_ = cull_ = frontFace_ = -1;
    program_ = 0;
    boundMaterial_ = nullptr;
    glUseProgram(0);
}

void RenderDevice::SetBlend(BlendMode mode) {
    int m = static_cast<int>(mode);
    if (blend_ == m) {
        return;
    }
    blend_ = m;
    if (mode == BlendMode::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Alpha) {
        // Alpha gets its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5
        // * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
}

// Test and write are remembered separately, so changing one leaves the other alone. GL writes no
// depth while the test is disabled, even if write is true.
void RenderDevice::SetDepth(bool test, bool write) {
    if (depthTest_ != static_cast<int>(test)) {
        depthTest_ = test;
        if (test) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    if (depthWrite_ != static_cast<int>(write)) {
        depthWrite_ = write;
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

// The cull mode and the winding of front faces are independent: flipped reverses which side counts
// as front while the mode stays the same.
void RenderDevice::SetCull(CullMode mode, bool flipped) {
    int c = static_cast<int>(mode);
    if (cull_ != c) {
        cull_ = c;
        if (mode == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    // Engine meshes wind clockwise; the view's z flip keeps that on screen.
    int f = flipped ? 1 : 0;
    if (frontFace_ != f) {
        frontFace_ = f;
        glFrontFace(flipped ? GL_CCW : GL_CW);
    }
}

// Tries the cheaper shader's variant, the cheaper shader itself, then the same two for the given
// shader, and returns the first that is supported. Null means none was; UseShader turns that into
// the error shader.
Shader* RenderDevice::ProgramFor(Shader* shader, int lights, int fog) {
    if (!shader) {
        return nullptr;
    }
    // At the lowest quality the cheaper shader, when it has one that compiles.
    Shader* cheaper =
        RenderRegistry::Of(world_).qualityLevel == 0 ? shader->fastestVariant() : nullptr;
    for (Shader* s : {cheaper, shader}) {
        if (!s) {
            continue;
        }
        if (Shader* v = s->Variant(lights, fog); v->isSupported()) {
            return v;
        }
        if (s->isSupported()) {
            return s;
        }
    }
    return nullptr;
}

// Returns the shader really in use, which may be the error shader, so callers must take uniform
// locations from the result and not from their argument. Null means that even the error shader has
// no program.
Shader* RenderDevice::UseShader(Shader* shader) {
    if (!shader || !shader->program()) {
        shader = builtins().errorShader();
        if (!shader->program()) {
            return nullptr;
        }
    }
    if (program_ != shader->program()) {
        program_ = shader->program();
        glUseProgram(program_);
        // Material values live in the program they were sent to, so after a switch the same
        // material has to be sent again.
        boundMaterial_ = nullptr;
    }
    return shader;
}

// Uniforms stay in a program until overwritten, so each program receives these once per pass. The
// shader must already be in use. A negative location means the program lacks that uniform, and it
// is skipped.
void RenderDevice::BindCameraUniforms(Shader& s) {
    auto& seen = programs_[s.program()].pass;
    if (seen == passId_) {
        return;
    }
    seen = passId_;
    const PassUniforms& u = pass_;
    auto mat = [&](EngineUniform e, const Matrix4x4& m) {
        if (int loc = s.Location(e); loc >= 0) {
            glUniformMatrix4fv(loc, 1, GL_FALSE, &m.m[0][0]);
        }
    };
    auto vec4 = [&](EngineUniform e, Vector4 v) {
        if (int loc = s.Location(e); loc >= 0) {
            glUniform4f(loc, v.x, v.y, v.z, v.w);
        }
    };
    auto vec3 = [&](EngineUniform e, Vector3 v) {
        if (int loc = s.Location(e); loc >= 0) {
            glUniform3f(loc, v.x, v.y, v.z);
        }
    };
    mat(EngineUniform::View, u.view);
    mat(EngineUniform::Proj, u.proj);
    mat(EngineUniform::ViewProj, u.viewProj);
    vec4(EngineUniform::CameraPos, u.cameraPos);
    vec4(EngineUniform::ScreenParams, u.screen);
    float t = static_cast<float>(world_.time().time);
    // The same time at four speeds: at 2 seconds this is 0.1, 2, 4 and 6.
    vec4(EngineUniform::Time, {t / 20.0f, t, t * 2.0f, t * 3.0f});
    const auto& rs = RenderRegistry::Of(world_).settings;
    vec3(EngineUniform::Ambient, {rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b});
    vec3(EngineUniform::DirLightDir, u.dirDir);
    vec3(EngineUniform::DirLightColor, u.dirColor);
    vec4(EngineUniform::FogColor, {rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, rs.fogColor.a});
    // A mode of 0 tells the shader that fog is off.
    vec4(EngineUniform::FogParams, {rs.fog ? static_cast<float>(rs.fogMode) : 0.0f, rs.fogDensity,
                                    rs.fogStartDistance, rs.fogEndDistance});
    // Each program starts a pass with no lights, so none are left over from the pass before.
    BindLights(s, 0);
}

// The lights are packed into one number: the top byte is the count, and from bit 0 upward each 5
// bits index passLights_. Lights 3 and 7 are 2 << 56 | 7 << 5 | 3. The count must not exceed 8,
// the size of the arrays below, and an index cannot exceed 31.
void RenderDevice::BindLights(Shader& s, std::uint64_t lights) {
    const int countLoc = s.Location(EngineUniform::LightCount);
    if (countLoc < 0 && s.Location(EngineUniform::LightPos) < 0) {
        return;  // no point or spot lights in this program
    }
    ProgramState& state = programs_[s.program()];
    // The pass is compared as well, because the same packed number can mean other lights once
    // passLights_ has changed.
    if (state.lightsPass == passId_ && state.lights == lights) {
        return;
    }
    state.lightsPass = passId_;
    state.lights = lights;
    const int count = static_cast<int>(lights >> 56);
    float pos[8 * 4];
    float col[8 * 4];
    float spot[8 * 4];
    for (int i = 0; i < count; ++i) {
        const PassLight& l = passLights_[(lights >> (5 * i)) & 31u];
        std::copy(l.data, l.data + 4, pos + 4 * i);
        std::copy(l.data + 4, l.data + 8, col + 4 * i);
        std::copy(l.data + 8, l.data + 12, spot + 4 * i);
    }
    if (countLoc >= 0) {
        glUniform1i(countLoc, count);
    }
    // With no lights only the count is sent; the arrays in the program keep their old contents.
    if (count == 0) {
        return;
    }
    if (int loc = s.Location(EngineUniform::LightPos); loc >= 0) {
        glUniform4fv(loc, count, pos);
    }
    if (int loc = s.Location(EngineUniform::LightColor); loc >= 0) {
        glUniform4fv(loc, count, col);
    }
    if (int loc = s.Location(EngineUniform::LightSpot); loc >= 0) {
        glUniform4fv(loc, count, spot);
    }
}

// Skips the work when the same material is bound and its version has not moved. A null material is
// never skipped and sends the shader's defaults. Going through the shader's properties, not the
// material's, means that values the material lacks are reset instead of staying from the one
// before.
void RenderDevice::BindMaterial(Material* m, Shader& s) {
    if (m && m == boundMaterial_ && m->version() == boundVersion_) {
        return;
    }
    boundMaterial_ = m;
    boundVersion_ = m ? m->version() : 0;
    const auto& props = s.properties();
    for (size_t i = 0; i < props.size(); ++i) {
        const ShaderProperty& p = props[i];
        int loc = s.PropertyLocation(i);
        const Material::Value* v = m ? m->Find(p.name) : nullptr;
        if (p.type == ShaderPropertyType::Texture) {
            int unit = s.PropertyTextureUnit(i);
            Texture* tex = v ? v->texture.get() : nullptr;
            // The choice falls from the material's texture to the property's default and then to
            // white.
            if (!tex) {
                tex = builtins().texture(p.defaultTexture);
            }
            if (!tex) {
                tex = builtins().texture("white");
            }
            unsigned int id = tex->GetNativeTexture();
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit < 0 ? 0 : unit));
            glBindTexture(GL_TEXTURE_2D, id);
            if (int st = s.PropertyStLocation(i); st >= 0) {
                Vector4 q = v ? v->st : Vector4{1, 1, 0, 0};
                glUniform4f(st, q.x, q.y, q.z, q.w);
            }
            continue;
        }
        // Tested after the texture case, which works with a texture unit and does not use this
        // location.
        if (loc < 0) {
            continue;
        }
        Vector4 val = v ? v->v : p.defaultValue;
        switch (p.type) {
            case ShaderPropertyType::Float:
                glUniform1f(loc, val.x);
                break;
            case ShaderPropertyType::Int:
                glUniform1i(loc, static_cast<int>(val.x));
                break;
            default:
                glUniform4f(loc, val.x, val.y, val.z, val.w);
                break;
        }
    }
    // Leaves unit 0 active, so a later bind that selects no unit does not replace a texture on the
    // last one used here.
    glActiveTexture(GL_TEXTURE0);
}

// Draws the one big triangle into the given rectangle with blending, depth and culling off. The
// framebuffer, viewport and vertex array stay bound afterwards, so the next draw must set its own.
void RenderDevice::DrawFullscreen(Material& material, unsigned int fbo, int x, int y, int w,
                                  int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    Shader* s = UseShader(material.shader());
    if (!s) {
        return;
    }
    SetBlend(BlendMode::Off);
    SetDepth(false, false);
    SetCull(CullMode::Off, false);
    BindCameraUniforms(*s);
    boundMaterial_ = nullptr;  // effect materials change between passes
    BindMaterial(&material, *s);
    glBindVertexArray(fullscreenVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Hands out a free pooled texture of exactly this size and depth, or makes one. A reused texture
// still holds its old image, so the caller must draw over all of it, and give it back with
// ReleaseTemp. The pointer survives growth of the pool because each texture is held by its own
// unique_ptr.
RenderTexture* RenderDevice::TempTexture(int w, int h, int depthBits) {
    for (auto& t : temps_) {
        if (!t.inUse && t.rt->width() == w && t.rt->height() == h && t.rt->depth() == depthBits) {
            t.inUse = true;
            return t.rt.get();
        }
    }
    Temp t;
    t.rt = std::make_unique<RenderTexture>(w, h, depthBits);
    t.rt->name("Temporary");
    t.rt->Create();
    t.inUse = true;
    temps_.push_back(std::move(t));
    return temps_.back().rt.get();
}

// Only marks the texture as free; a pointer that is not in the pool changes nothing. It must not
// be used after this, as the trim below may delete it.
void RenderDevice::ReleaseTemp(RenderTexture* rt) {
    for (auto& t : temps_) {
        if (t.rt.get() == rt) {
            t.inUse = false;
        }
    }
    // Keep the pool small when sizes change (window resizes).
    if (temps_.size() > 16) {
        // Textures still in use are kept, so the pool can stay above 16 until they are released.
        std::erase_if(temps_, [](const Temp& t) { return !t.inUse; });
    }
}

}  // namespace engine
