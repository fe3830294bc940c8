#include "desktop/window/SdlWindow.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// SDL is loaded when the first window opens, not with the program: a
// headless run then never maps it, nor the few dozen libraries it brings
// (X11, Wayland, the sound servers), which would otherwise cost every start.
#define FUNPARK_SDL_FUNCTIONS(X)                                                                              \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_GL_SetAttribute)            \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext)                  \
    X(SDL_GL_SetSwapInterval) X(SDL_EnableScreenSaver) X(SDL_DisableScreenSaver) X(SDL_GL_GetDrawableSize)    \
    X(SDL_GetWindowSize) X(SDL_GL_SwapWindow) X(SDL_PollEvent) X(SDL_GetCurrentVideoDriver) X(SDL_GetHint)    \
    X(SDL_GetWindowDisplayIndex) X(SDL_GetCurrentDisplayMode)

// One pointer for each name in the list above, typed by decltype from SDL's own header, so a call
// through the table is checked like a direct one. The loader expands the same list, so a function
// added there is both declared and looked up.
struct Sdl {
#define FUNPARK_SDL_POINTER(name) decltype(&::name) name = nullptr;
    FUNPARK_SDL_FUNCTIONS(FUNPARK_SDL_POINTER)
#undef FUNPARK_SDL_POINTER
};

// The library's functions, or why it cannot be loaded.
Expected<const Sdl*> load_sdl() {
    // Static, so the returned pointer stays valid for the rest of the run. The outcome of the
    // first attempt is kept as well: after a failure, later calls return the same message without
    // trying again.
    static Sdl sdl;
    static std::string problem;
    static bool tried = false;
    if (!tried) {
        tried = true;
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = dlerror();
            problem = std::string("cannot load SDL: ") + (why != nullptr ? why : "libSDL2-2.0.so.0 not found");
        }
// Skipped once a problem is recorded, so dlsym never gets the null handle of a failed dlopen, and
// the message names the first missing function rather than the last.
#define FUNPARK_SDL_LOAD(name)                                                                  \
    if (problem.empty()) {                                                                      \
        sdl.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                  \
        if (sdl.name == nullptr) problem = "cannot load SDL: it has no " #name;                 \
    }
        FUNPARK_SDL_FUNCTIONS(FUNPARK_SDL_LOAD)
#undef FUNPARK_SDL_LOAD
    }
    if (!problem.empty()) return Failure{problem};
    return &sdl;
}

// Only ever called once a window is open, so the library is there.
const Sdl& sdl() { return **load_sdl(); }

void drop_wayland_message(const char* /*format*/, va_list /*args*/) {}

bool set_and_not_empty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// SDL looks for a Wayland compositor first, and where none can be reached
// (no WAYLAND_DISPLAY, no XDG_RUNTIME_DIR) the Wayland library prints a line
// of its own about it; a machine without a display then says so once, in
// the game's words. With a way to a compositor its lines are left alone.
void quiet_unreachable_wayland() {
    if (set_and_not_empty("WAYLAND_DISPLAY") || set_and_not_empty("WAYLAND_SOCKET") ||
        set_and_not_empty("XDG_RUNTIME_DIR")) {
        return;
    }
    using Printer = void (*)(const char*, va_list);
    using SetPrinter = void (*)(Printer);
    // Kept loaded for good: SDL opens this same library and shares the printer.
    if (void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL)) {
        if (auto set = reinterpret_cast<SetPrinter>(dlsym(wayland, "wl_log_set_handler_client"))) {
            set(&drop_wayland_message);
        }
    }
}

}  // namespace

Expected<std::unique_ptr<SdlWindow>> SdlWindow::open(const WindowOptions& options) {
    // On X11, SDL asks GLX for the GLES 3.0 context (through its ES profile)
    // and falls back to EGL where GLX has none. GLX is preferred: with Mesa's
    // software renderer it hands each frame to the X server through shared
    // memory, where EGL writes the whole picture down the socket.
    const Expected<const Sdl*> loaded = load_sdl();
    if (!loaded) return loaded.failure();
    const Sdl& api = **loaded;
    api.SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    api.SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    quiet_unreachable_wayland();
    if (api.SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Failure{std::string("cannot start SDL video: ") + api.SDL_GetError()};
    }
    // Without a display SDL falls back to drawing nowhere, and the game
    // would play on unseen. That driver serves only when asked for by name
    // (SDL_VIDEODRIVER=offscreen), as the tests and screenshots do.
    if (const std::string problem = missing_display(); !problem.empty()) {
        api.SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Failure{problem};
    }
    api.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    api.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    api.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    api.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    api.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = api.SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (w->window_ == nullptr) {
        Failure failure{std::string("cannot open a window: ") + api.SDL_GetError()};
        api.SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return failure;
    }
    w->context_ = api.SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        return Failure{std::string("cannot create an OpenGL ES 3.0 context: ") +
                       api.SDL_GetError()};  // the destructor closes the window
    }
    api.SDL_GL_SetSwapInterval(1);
    // SDL keeps the screen on by default; here only the game's keep-awake request does.
    api.SDL_EnableScreenSaver();
    return w;
}

// Needs the video subsystem running, since before that SDL has no current driver to name.
std::string SdlWindow::missing_display() {
    const char* driver = sdl().SDL_GetCurrentVideoDriver();
    const char* asked = sdl().SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool asked_by_name = asked != nullptr && asked[0] != '\0';
    // A driver asked for by name is accepted whatever it is. Otherwise only the two drivers that
    // show nothing, offscreen and dummy, count as a missing display.
    if (asked_by_name || driver == nullptr ||
        (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) {
        return {};
    }
    // Gives for example "DISPLAY=:0", or "DISPLAY not set"; a variable that is set but empty
    // counts as not set.
    auto described = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(name) + (value != nullptr && value[0] != '\0' ? "=" + std::string(value) : " not set");
    };
    return "no display to open a window on (" + described("DISPLAY") + ", " + described("WAYLAND_DISPLAY") +
           "); play on a desktop, run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without one";
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for, and the subsystems stop last. The
    // context is null when open() failed to create one.
    if (context_ != nullptr) sdl().SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) sdl().SDL_DestroyWindow(window_);
    sdl().SDL_EnableScreenSaver();
    sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::drawable_size(int& width, int& height) const { sdl().SDL_GL_GetDrawableSize(window_, &width, &height); }

// With the swap interval of 1 asked for in open(), this may wait for the display's next refresh
// and so pace the caller's loop.
void SdlWindow::swap() { sdl().SDL_GL_SwapWindow(window_); }

double SdlWindow::refresh_interval() const {
    SDL_DisplayMode mode{};
    const int display = sdl().SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || sdl().SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 0.0;
    return 1.0 / mode.refresh_rate;
}

void SdlWindow::keep_awake(bool on) {
    if (on) {
        sdl().SDL_DisableScreenSaver();
    } else {
        sdl().SDL_EnableScreenSaver();
    }
}

std::optional<Key> SdlWindow::key_from_sdl(int keycode) {
    // SDL's letter codes are consecutive, so SDLK_c - SDLK_a gives 2. The cast relies on Key
    // numbering its letters from 0 in the same order.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(keycode - SDLK_a);
    switch (keycode) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back key
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return std::nullopt;
    }
}

bool SdlWindow::poll(WindowEvent& out) {
    SDL_Event e;
    // Events that translate() rejects are swallowed here, so false means SDL's queue is empty, not
    // merely that the next event was of no interest. The caller's event may have been reset even
    // then.
    while (sdl().SDL_PollEvent(&e) != 0) {
        if (translate(e, out)) return true;
    }
    return false;
}

bool SdlWindow::translate(const SDL_Event& e, WindowEvent& out) {
    int dw = 1, dh = 1, ww = 1, wh = 1;
    sdl().SDL_GL_GetDrawableSize(window_, &dw, &dh);
    sdl().SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse coordinates are in window points; drawing is in drawable pixels.
    const float px = static_cast<float>(dw) / static_cast<float>(ww > 0 ? ww : 1);
    // A window 1280 points wide with a 2560 pixel drawable gives a factor of 2, so a click at x =
    // 100 comes out at 200. A size of zero is replaced by 1 to avoid dividing by it.
    const float py = static_cast<float>(dh) / static_cast<float>(wh > 0 ? wh : 1);
    // Callers reuse one WindowEvent across polls, so fields left from the previous event are
    // cleared first.
    out = WindowEvent{};
    switch (e.type) {
    case SDL_QUIT: out.kind = WindowEvent::Kind::Quit; return true;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
        const bool pause = e.type == SDL_APP_WILLENTERBACKGROUND;
        // Shares paused_ with the window events below, so a pause already reported by either route
        // is not reported again.
        if (pause == paused_) return false;
        paused_ = pause;
        out.kind = pause ? WindowEvent::Kind::Pause : WindowEvent::Kind::Resume;
        return true;
    }
    case SDL_WINDOWEVENT: {
        bool pause = false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: pause = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: pause = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.kind = WindowEvent::Kind::Resized; return true;
        case SDL_WINDOWEVENT_CLOSE: out.kind = WindowEvent::Kind::Quit; return true;
        default: return false;
        }
        // Minimizing may send both FOCUS_LOST and MINIMIZED: the first sets paused_ and yields
        // Pause, the second finds no change and is dropped.
        if (pause == paused_) return false;
        paused_ = pause;
        out.kind = pause ? WindowEvent::Kind::Pause : WindowEvent::Kind::Resume;
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        mouse_down_ = e.type == SDL_MOUSEBUTTONDOWN;
        out.kind = mouse_down_ ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
        out.pointer = WindowEvent::kMouse;
        out.x = static_cast<float>(e.button.x) * px;
        out.y = static_cast<float>(e.button.y) * py;
        return true;
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so plain hovering never reaches the
        // game.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return false;
        out.kind = WindowEvent::Kind::PointerMove;
        out.pointer = WindowEvent::kMouse;
        out.x = static_cast<float>(e.motion.x) * px;
        out.y = static_cast<float>(e.motion.y) * py;
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.kind = e.type == SDL_FINGERDOWN   ? WindowEvent::Kind::PointerDown
                   : e.type == SDL_FINGERUP ? WindowEvent::Kind::PointerUp
                                            : WindowEvent::Kind::PointerMove;
        // Clearing the top bit keeps every finger's id at zero or above; an id of -1, for
        // instance, becomes the largest 64-bit signed value.
        out.pointer = static_cast<std::int64_t>(e.tfinger.fingerId) & 0x7fffffffffffffffLL;
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // drawable size directly: 0.5 across 2560 pixels is 1280.
        out.x = e.tfinger.x * static_cast<float>(dw);
        out.y = e.tfinger.y * static_cast<float>(dh);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key makes the system send repeated presses; dropping them leaves one KeyDown and
        // one KeyUp.
        if (e.key.repeat != 0) return false;
        const std::optional<Key> key = key_from_sdl(e.key.keysym.sym);
        if (!key) return false;
        out.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
        out.key = key;
        return true;
    }
    default: return false;
    }
}

}  // namespace platform
