// Window: the SDL window with its OpenGL 3.3 core context, or an offscreen surface of the same
// kind for headless runs that still draw (screenshots, pixel tests).
#pragma once

#include <SDL2/SDL_events.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Lanerunner";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    /// No visible window: SDL's offscreen video driver over EGL (Mesa's llvmpipe on servers).
    bool offscreen = false;
    bool vsync = true;
    /// The GL driver runs the GL calls on a thread of its own (Mesa's threaded dispatch), so
    /// the main thread only queues them. Visible windows only: offscreen ones (tests,
    /// screenshots) keep the driver's plain dispatch. A `mesa_glthread` the user set in the
    /// environment wins either way.
    bool threadedDispatch = true;
};

class Window {
public:
    /// Opens the window and makes its GL context current. On failure returns null and sets
    /// `error` to a message naming the video driver and what SDL reported.
    /// A window that is not offscreen fails when SDL would only give an invisible one (its
    /// offscreen or dummy driver, its fallbacks when there is no display).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    /// Whether a visible window can be opened here: SDL's video subsystem starts on a driver
    /// that shows windows. Without SDL_VIDEODRIVER, DISPLAY or WAYLAND_DISPLAY the answer is no
    /// without asking SDL, whose probing would print the display libraries' own complaints.
    /// When there is none, `why` says what was found ("DISPLAY and WAYLAND_DISPLAY are not set").
    static bool DisplayAvailable(std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles pending events (resizes update Screen) and hands each to the listeners.
    /// Returns false once the user asked to close the window (its close button, or SDL's quit
    /// event, which Ctrl+C and SIGTERM also raise).
    bool PollEvents();
    void SwapBuffers();

    using EventListener = std::function<void(const SDL_Event&)>;
    /// Adds a listener for every SDL event (input, UI); returns its id.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    /// Size in pixels of the area GL draws to.
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    bool offscreen() const { return offscreen_; }
    bool closeRequested() const { return closeRequested_; }
    const std::string& videoDriver() const { return driver_; }
    /// "OpenGL 4.5 (Core Profile) Mesa ... / llvmpipe ..."
    const std::string& glDescription() const { return glDescription_; }
    /// Whether the driver was asked to queue GL calls for a thread of its own. Calls that
    /// return something from the driver (mapping a buffer, a fence, a glGet) then make the
    /// main thread wait until that thread has caught up.
    bool threadedDispatch() const { return threadedDispatch_; }
    void SetFullscreen(bool on);
    SDL_Window* sdlWindow() const { return window_; }

    /// Whether some window's GL context is current in this process; GPU objects are only
    /// created and deleted while it is.
    static bool ContextAlive();
    /// Stops the video subsystem a successful DisplayAvailable keeps for the next Create, when
    /// no window is going to follow.
    static void ReleaseDisplayProbe();

    /// Hands one event to the listeners (PollEvents does this for every pending event).
    void DispatchEvent(const SDL_Event& e);

private:
    Window() = default;
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool threadedDispatch_ = false;
    bool closeRequested_ = false;
    int width_ = 0;
    int height_ = 0;
    std::string driver_;
    std::string glDescription_;
    struct Listener {
        int id;
        EventListener fn;
    };
    /// A deque: a listener added while another runs must not move the running one.
    std::deque<Listener> listeners_;
    int nextListener_ = 1;
    int dispatching_ = 0;  ///< nesting depth of DispatchEvent
    bool removedWhileDispatching_ = false;
};

}  // namespace engine
