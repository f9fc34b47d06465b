/*
 * Declares the GLSL bodies that gl::Program compiles in pairs; they have no version line, since
 * Program puts that and the variant's defines in front.
 */
#pragma once
// Sources of the renderer's shaders (render/ only).
namespace fv::shaders {
extern const char* kLitVertex;
extern const char* kLitFragment;
extern const char* kOutlineVertex;
extern const char* kOutlineFragment;
extern const char* kDepthVertex;
extern const char* kDepthFragment;
extern const char* kSkyVertex;
extern const char* kSkyFragment;
extern const char* kSpriteVertex;
extern const char* kSpriteFragment;
extern const char* kUiVertex;
extern const char* kUiFragment;
}  // namespace fv::shaders
