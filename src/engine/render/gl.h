#pragma once
// GL for the files of this folder only; nothing outside render/ includes it.
#include <GLES3/gl3.h>

#include <string>

namespace fv::gl {

/// Compiles and links a program; throws with the driver's log when it fails.
GLuint Program(const std::string& vertex, const std::string& fragment, const std::string& defines = {});

/// True once a GL context has been made current by the renderer and until it is gone: GL objects
/// are only freed while it is.
bool Alive();
void SetAlive(bool alive);

}  // namespace fv::gl
