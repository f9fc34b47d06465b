// Uploads of meshes and textures, and the small geometry helpers of the draw passes.
#include "engine/render/renderer_state.h"

#include <cstddef>

namespace fv {

// Asks the driver once per name and caches the answer, even the -1 of a uniform the program lacks;
// glUniform calls ignore that location.
GLint Program::operator[](const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint at = glGetUniformLocation(id, name);
    locations.emplace(name, at);
    return at;
}

Frustum::Frustum(const Mat4& m) {
    // glm stores columns, so after the transpose t[i] is row i of the matrix. Clip space keeps -w
    // <= x <= w, which makes row 3 plus row 0 the left plane, positive inside. The planes aren't
    // normalised: only the sign of a distance is usable.
    Mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

// Tests the box corner furthest along each plane's normal; if even that one is behind, the whole
// box is outside. It errs towards true: a large box near a frustum corner may pass without being
// visible.
bool Frustum::Sees(const Bounds& b) const {
    if (b.empty()) return false;
    for (const Vec4& p : planes) {
        Vec3 far{p.x > 0 ? b.max.x : b.min.x, p.y > 0 ? b.max.y : b.min.y, p.z > 0 ? b.max.z : b.min.z};
        if (glm::dot(Vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

namespace gpu {

void BindMesh(const Mesh& mesh) {
    GpuHandle& h = mesh.gpu;
    if (h.kind != GpuHandle::Kind::Mesh) {
        h.kind = GpuHandle::Kind::Mesh;
        glGenVertexArrays(1, &h.array);
        glGenBuffers(1, &h.buffer);
        glGenBuffers(1, &h.indexBuffer);
        glBindVertexArray(h.array);
        glBindBuffer(GL_ARRAY_BUFFER, h.buffer);
        // The vertex array records the index buffer binding, so it must be bound first. The array
        // buffer binding isn't recorded, which is why the upload below binds only that one again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h.indexBuffer);
        auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        // Normalised, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, rgba)));
    } else {
        glBindVertexArray(h.array);
    }
    // Edits to the vertices or indices reach the GPU only once mesh.version changes. The vertex
    // array stays bound for the caller's draw.
    if (h.version != mesh.version) {
        h.version = mesh.version;
        glBindBuffer(GL_ARRAY_BUFFER, h.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
    }
}

void BindTexture(const Texture& texture, int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    GpuHandle& h = texture.gpu;
    if (h.kind != GpuHandle::Kind::Texture) {
        h.kind = GpuHandle::Kind::Texture;
        glGenTextures(1, &h.buffer);
    }
    glBindTexture(GL_TEXTURE_2D, h.buffer);
    // Filter, wrap and mipmap settings are applied past this point too, so changing them also
    // needs a new version.
    if (h.version == texture.version) return;
    h.version = texture.version;
    // A bad size or too few bytes gives a single magenta pixel, so glTexImage2D never reads past
    // the end of the data.
    bool ok = texture.width > 0 && texture.height > 0 &&
              texture.rgba.size() >= static_cast<size_t>(texture.width) * texture.height * 4;
    static const uint8_t kMagenta[4] = {255, 0, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ok ? texture.width : 1, ok ? texture.height : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, ok ? texture.rgba.data() : kMagenta);
    bool mips = ok && texture.mipmaps;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    GLint mag = texture.linearFilter ? GL_LINEAR : GL_NEAREST;
    // Nearest of the mip levels: half the texel reads of trilinear, and no visible step at these sizes.
    GLint min = mips ? (texture.linearFilter ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST) : mag;
    // Without mipmaps this must not be a mipmap filter, GL's default, or the texture is incomplete
    // and samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace gpu
}  // namespace fv
