/*
 * Opens an offscreen window and reads the driver's version string through a function pointer
 * looked up by name, which shows that the context works at once and is an OpenGL ES 3 one.
 */
#include "engine/input/window.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

TEST(WindowTest, OpensAnOffscreenGles3Context) {
    auto window = Window::Open({.width = 320, .height = 200, .offscreen = true});
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->offscreen());
    EXPECT_EQ(window->width(), 320);
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(Window::GetProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    std::string version = reinterpret_cast<const char*>(getString(0x1F02));  // GL_VERSION
    EXPECT_NE(version.find("OpenGL ES 3"), std::string::npos) << version;
}

}  // namespace
}  // namespace fv
