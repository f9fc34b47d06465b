#include "engine/input/window.h"

#include "engine/base/log.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <cstdlib>
#include <stdexcept>

namespace fv {

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
Window* g_window = nullptr;

// Pins every loaded library, the GL driver among them, for the life of the process: a driver that is
// unloaded at exit leaves its lifetime allocations behind nameless, where leak reports cannot tell
// them from ours.
void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Every thread that allocates would otherwise get a heap of its own (the GL driver's, those
    // that render the sounds, the services'), each keeping its freed memory resident; two heaps
    // keep a match about 15 MiB smaller. Set before the driver starts its threads.
    mallopt(M_ARENA_MAX, 2);
    bool offscreen = options.offscreen || !HasDisplay();
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    auto window = std::unique_ptr<Window>(new Window());
    window->native_ = std::make_unique<Native>();
    window->native_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               options.width, options.height, flags);
    if (!window->native_->window) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    window->native_->context = SDL_GL_CreateContext(window->native_->window);
    if (!window->native_->context) {
        throw std::runtime_error(std::string("OpenGL ES 3.0 is not available on this machine: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(window->native_->window, window->native_->context);
    PinLoadedLibraries();
    if (!offscreen) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    int w = options.width, h = options.height;
    SDL_GL_GetDrawableSize(window->native_->window, &w, &h);
    window->width_ = w;
    window->height_ = h;
    window->offscreen_ = offscreen;
    g_window = window.get();
    log::Info("[Window] {}x{}{}", w, h, offscreen ? " offscreen" : "");
    return window;
}

Window* Window::Current() {
    return g_window;
}

Window::~Window() {
    if (g_window == this) g_window = nullptr;
    if (native_) {
        if (native_->context) SDL_GL_DeleteContext(native_->context);
        if (native_->window) SDL_DestroyWindow(native_->window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(native_->window, width, height);
    int w = width, h = height;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    width_ = w;
    height_ = h;
}

void Window::Present() {
    SDL_GL_SwapWindow(native_->window);
}

void* Window::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace fv
