#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

int g_liveContexts = 0;
// The video subsystem DisplayAvailable started and found visible, kept for the window that
// usually follows: starting it again would connect to the display a second time.
bool g_probeHeld = false;

std::string DriverName(bool offscreen) {
    const char* d = SDL_GetCurrentVideoDriver();
    if (d) {
        return d;
    }
    return offscreen ? "offscreen" : "default";
}

// SDL's drivers that give windows nobody sees; SDL falls back to them when there is no display.
bool InvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool EnvironmentSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A visible window uses SDL's own choice of driver (or SDL_VIDEODRIVER), not the offscreen
// one an earlier headless window of this process asked for.
void UseDefaultVideoDriver() {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

std::string InvisibleText(const std::string& driver) {
    return "SDL found only its invisible '" + driver + "' video driver";
}

// Mesa takes its settings from driconf files and from environment variables of the same
// names, read when the GL screen behind a context is made; there is no API for them.
constexpr const char* kThreadedDispatchVariable = "mesa_glthread";
// Mesa announces every setting taken from the environment on standard error unless its debug
// variable says "silent"; a setting the game makes itself is not news to the player.
constexpr const char* kDriverDebugVariable = "MESA_DEBUG";

// The driver's dispatch for one window: asked for through the environment around the making
// of the context, and the environment given back as it was afterwards, so that a later
// offscreen window of this process is not affected.
class DispatchChoice {
public:
    explicit DispatchChoice(const WindowOptions& options) {
        const char* user = std::getenv(kThreadedDispatchVariable);
        if (user) {
            threaded_ = std::string_view(user) == "true";
            source_ = "mesa_glthread from the environment";
        } else if (options.threadedDispatch && !options.offscreen) {
            setenv(kThreadedDispatchVariable, "true", 0);
            setHere_ = true;
            if (!std::getenv(kDriverDebugVariable)) {
                setenv(kDriverDebugVariable, "silent", 0);
                silencedHere_ = true;
            }
            threaded_ = true;
            source_ = "asked for by the window";
        } else {
            source_ = options.offscreen ? "offscreen window" : "not asked for";
        }
    }
    ~DispatchChoice() {
        if (setHere_) {
            unsetenv(kThreadedDispatchVariable);
        }
        if (silencedHere_) {
            unsetenv(kDriverDebugVariable);
        }
    }
    DispatchChoice(const DispatchChoice&) = delete;
    DispatchChoice& operator=(const DispatchChoice&) = delete;

    bool threaded() const { return threaded_; }
    const char* source() const { return source_; }

private:
    bool threaded_ = false;
    bool setHere_ = false;
    bool silencedHere_ = false;
    const char* source_ = "";
};

}  // namespace

bool Window::DisplayAvailable(std::string& why) {
    if (!EnvironmentSet("SDL_VIDEODRIVER") && !EnvironmentSet("DISPLAY") &&
        !EnvironmentSet("WAYLAND_DISPLAY")) {
        why = "DISPLAY and WAYLAND_DISPLAY are not set";
        return false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        std::string driver = DriverName(false);
        if (InvisibleDriver(driver)) {
            why = InvisibleText(driver);
            return false;
        }
        return true;
    }
    UseDefaultVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    std::string driver = DriverName(false);
    bool visible = !InvisibleDriver(driver) && SDL_GetNumVideoDisplays() > 0;
    if (!visible) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = InvisibleText(driver);
        return false;
    }
    g_probeHeld = true;
    return true;
}

bool Window::ContextAlive() {
    return g_liveContexts > 0;
}

void Window::ReleaseDisplayProbe() {
    if (g_probeHeld) {
        g_probeHeld = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    // A visible window takes over the video subsystem a display probe left running (its
    // reference is the one this window gives back); an offscreen one needs a driver of its own.
    const bool reuseProbe = g_probeHeld && !options.offscreen;
    if (reuseProbe) {
        g_probeHeld = false;
    } else {
        ReleaseDisplayProbe();
    }
    if (options.offscreen) {
        // A headless run must not depend on a display; an explicit SDL_VIDEODRIVER still wins.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!reuseProbe) {
        UseDefaultVideoDriver();
    }
    if (!reuseProbe && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* env = SDL_getenv("SDL_VIDEODRIVER");
        error = "Cannot start the video subsystem (driver " +
                std::string(env ? env : (options.offscreen ? "offscreen" : "default")) +
                "): " + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = options.offscreen;
    w->driver_ = DriverName(options.offscreen);
    if (!options.offscreen && InvisibleDriver(w->driver_)) {
        // Running on in a window nobody can see (or close) would never end.
        error = "no display: " + InvisibleText(w->driver_);
        w.reset();
        return nullptr;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // Before the window: SDL makes a first context of its own while it opens a GL window.
    const DispatchChoice dispatch(options);
    w->threadedDispatch_ = dispatch.threaded();

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        if (options.resizable) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        error =
            "Cannot open a window with the '" + w->driver_ + "' video driver: " + SDL_GetError();
        w.reset();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = "Cannot create an OpenGL 3.3 core context with the '" + w->driver_ +
                "' video driver: " + SDL_GetError();
        w.reset();
        return nullptr;
    }
    ++g_liveContexts;
    int major = 0;
    int minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        error = "The '" + w->driver_ + "' video driver gave OpenGL " + std::to_string(major) + "." +
                std::to_string(minor) + ", 3.3 core is needed";
        w.reset();
        return nullptr;
    }
    if (!options.offscreen) {
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    }
    // The platform layer does not load GL itself; glGetString comes straight from the driver.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto str = [getString](unsigned int e) {
        const unsigned char* s = getString ? getString(e) : nullptr;
        return std::string(s ? reinterpret_cast<const char*>(s) : "?");
    };
    constexpr unsigned int kGlRenderer = 0x1F01;
    constexpr unsigned int kGlVersion = 0x1F02;
    w->glDescription_ = "OpenGL " + str(kGlVersion) + " / " + str(kGlRenderer);
    w->UpdateSize();
    Log::Info("Window: {}x{} on the '{}' video driver, {}", w->width_, w->height_, w->driver_,
              w->glDescription_);
    Log::Debug("Window: threaded GL dispatch {} ({})", w->threadedDispatch_ ? "on" : "off",
               dispatch.source());
    return w;
}

Window::~Window() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        --g_liveContexts;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
        Screen::SetSize(w, h);
    }
}

bool Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            closeRequested_ = true;
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                   e.window.windowID == SDL_GetWindowID(window_)) {
            // The close button; SDL's quit event only follows it when no other window is open.
            closeRequested_ = true;
        } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                 e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            UpdateSize();
        }
        DispatchEvent(e);
    }
    return !closeRequested_;
}

void Window::DispatchEvent(const SDL_Event& e) {
    // The listeners present when the event arrived, by index: one may add listeners (they
    // hear from the next event on) or remove any, itself included, which only marks the entry
    // until the dispatch is over, so no listener's function is destroyed while it runs.
    ++dispatching_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        if (listeners_[i].id != 0) {
            listeners_[i].fn(e);
        }
    }
    if (--dispatching_ == 0 && removedWhileDispatching_) {
        removedWhileDispatching_ = false;
        std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
    }
}

void Window::SwapBuffers() {
    if (!offscreen_) {
        SDL_GL_SwapWindow(window_);
    }
}

int Window::AddEventListener(EventListener listener) {
    int id = nextListener_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Window::RemoveEventListener(int id) {
    if (id == 0) {
        return;
    }
    if (dispatching_ > 0) {
        for (Listener& l : listeners_) {
            if (l.id == id) {
                l.id = 0;
                removedWhileDispatching_ = true;
            }
        }
        return;
    }
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Window::SetFullscreen(bool on) {
    if (!offscreen_) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        UpdateSize();
    }
}

}  // namespace engine
