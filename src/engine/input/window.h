#pragma once
// The program's one window and its OpenGL ES 3.0 context. With no display (or when asked) the
// window is offscreen: the same pixels are drawn, nothing is shown. SDL stays inside this folder.
#include <memory>
#include <string>

namespace fv {

struct WindowOptions {
    std::string title = "Frontveil";
    int width = 1280;
    int height = 720;
    bool offscreen = false;  // forced when there is no display
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    /// Opens the window and makes its GLES 3.0 context current; throws with a clear reason otherwise.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    static Window* Current();  // null when none is open

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int width() const { return width_; }  // drawable size in pixels
    int height() const { return height_; }
    bool offscreen() const { return offscreen_; }
    void Resize(int width, int height);
    void Present();  // swaps buffers
    /// The GL function loader for the renderer.
    static void* GetProcAddress(const char* name);

    /// Called by the input layer when the system resizes the window.
    void Resized(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    Window() = default;
    struct Native;
    std::unique_ptr<Native> native_;
    int width_ = 0;
    int height_ = 0;
    bool offscreen_ = false;
};

}  // namespace fv
