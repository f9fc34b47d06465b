// A frame: the shadow map, each camera's passes, the blit of a scaled 3D view, and the UI.
#include "engine/input/window.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_state.h"
#include "engine/render/shaders.h"
#include "engine/render/sky.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace fv {

namespace {

Vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

void SetMat(GLint at, const Mat4& m) {
    // GL_FALSE because glm already stores matrices column by column, as OpenGL expects.
    glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(m));
}

void SetVec3(GLint at, Vec3 v) {
    glUniform3f(at, v.x, v.y, v.z);
}

void SetColour(GLint at, Color c) {
    glUniform4f(at, c.r, c.g, c.b, c.a);
}

// What one camera's draw shares between its steps. DrawCamera makes a fresh one each time, so the
// cached program, material and uniform flags never carry over from another camera.
struct Pass {
    Renderer::State& s;
    const QualitySettings& q;
    const Environment& env;
    FrameStats& stats;
    View view;
    Color fogColour;
    Vec2 fogRange;
    bool shadows = false;
    Frustum shadowBox{Mat4(1)};  // what the shadow map covers: only what lies in it reads the map
    Program* current = nullptr;  // the lit variant in use
    // The material whose uniforms `current` holds. Uniforms belong to a program, so this is reset
    // whenever the program changes.
    const Material* bound = nullptr;
    // Which variants already have this pass's camera, sun, fog and lights.
    bool frameSet[Renderer::State::kLitVariants] = {};
    // The nearest point lights, as many as the quality allows.
    int lights = 0;
    // Position in xyz and range in w. Four is the most FindPointLights will fill.
    Vec4 lightPositions[4]{};
    Vec3 lightColours[4]{};
};

/// A lit variant, compiled the first time it is asked for. Variants keep what most surfaces do not
/// need out of their shaders; the point lights are a count, so their loop unrolls.
Program& LitProgram(Renderer::State& s, int variant) {
    // The low four bits are switches and the rest is the light count: variant 41 is 32 + 8 + 1, so
    // two point lights, textured, with shadows.
    Program& p = s.lit[variant];
    if (!p.id) {
        std::string defines = std::string(variant & 1 ? "#define SHADOWS 1\n" : "") +
                              (variant & 2 ? "#define RIM 1\n" : "") + (variant & 4 ? "#define DECAL 1\n" : "") +
                              (variant & 8 ? "#define TEXTURED 1\n" : "") + "#define POINT_LIGHTS " +
                              std::to_string(variant / 16) + "\n";
        p.id = gl::Program(shaders::kLitVertex, shaders::kLitFragment, defines);
    }
    return p;
}

// Chooses lights once for the whole pass, by distance to the camera and not to each object. Must
// run before the first UseLit, since the count is part of the variant.
void FindPointLights(Pass& pass) {
    std::vector<Light*> points;
    for (Light* l : Light::All())
        if (l->type == LightType::Point && (pass.view.mask & layers::Bit(l->gameObject().layer()))) points.push_back(l);
    std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
        return Distance(a->transform().position(), pass.view.position) <
               Distance(b->transform().position(), pass.view.position);
    });
    // Clamped to the size of the arrays, whatever the quality setting says.
    pass.lights = std::min<int>(static_cast<int>(points.size()), std::clamp(pass.q.pointLights, 0, 4));
    for (int i = 0; i < pass.lights; ++i) {
        pass.lightPositions[i] = Vec4(points[i]->transform().position(), std::max(0.01f, points[i]->range));
        pass.lightColours[i] = Rgb(points[i]->color) * points[i]->intensity;
    }
}

Color FogColour(const Environment& env) {
    // An alpha of 0 marks the fog colour as unset, and the fog then blends into the horizon.
    return env.fogColour.a > 0 ? env.fogColour : env.skyHorizon;
}

void ApplyMaterial(Program& p, const Material& m, Renderer::State& s) {
    SetColour(p["uColour"], m.color());
    auto main = m.mainTexture();
    // With no texture, unit 0 keeps what it had; the variant chosen by UseLit is then one without
    // TEXTURED.
    if (main) gpu::BindTexture(*main, 0);
    Vec2 scale = m.GetTextureScale("_MainTex");
    Vec2 offset = m.GetTextureOffset("_MainTex");
    Color scroll = m.GetColor("_Scroll", Color{0, 0, 0, 0});
    float speed = m.GetFloat("_ScrollSpeed", 0);
    offset += Vec2(scroll.r, scroll.g + speed) * s.time;
    // Only the fraction matters for a repeating texture, and it keeps the offset small over a long
    // session: 0.5 a second for 7 seconds is 3.5, which becomes 0.5.
    offset = glm::fract(offset);
    glUniform4f(p["uMainST"], scale.x, scale.y, offset.x, offset.y);
    auto decal = m.GetTexture("_DecalTex");
    if (decal) {
        gpu::BindTexture(*decal, 1);
        Vec2 ds = m.GetTextureScale("_DecalTex"), dof = m.GetTextureOffset("_DecalTex");
        glUniform4f(p["uDecalST"], ds.x, ds.y, dof.x, dof.y);
    }
    Color rim = m.GetColor("_RimColor", Color{0, 0, 0, 0});
    float boost = m.GetFloat("_RimBoost", 1);
    glUniform4f(p["uRim"], rim.r, rim.g, rim.b, rim.a * boost);
    glUniform1f(p["uRimPower"], m.GetFloat("_RimPower", 3));
    glUniform1f(p["uEmission"], m.unlit ? 1.0f : m.GetFloat("_Emission", 0));
    // Set both ways for each material, so a double-sided one does not leave culling off for the
    // next.
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void DrawPart(const Mesh& mesh, Submesh part, FrameStats& stats) {
    gpu::BindMesh(mesh);
    // With an index buffer bound, the last argument is a byte offset dressed as a pointer. Indices
    // are 32-bit, so a part whose first index is 300 starts at byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(part.firstIndex) * 4));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(part.indexCount / 3);
}

// Uploads what stays the same for the whole pass. A program keeps its uniforms while others are in
// use, so once per variant and pass is enough.
void SetFrameUniforms(Pass& pass, Program& p) {
    glUseProgram(p.id);
    SetMat(p["uViewProj"], pass.view.viewProj);
    SetVec3(p["uCameraPosition"], pass.view.position);
    Light* sun = Light::Sun();
    // The light's forward is the way its rays travel, so it is negated to point at the sun. With
    // no sun the direction is up and the colour black.
    Vec3 toSun = sun ? -sun->transform().forward() : Vec3(0, 1, 0);
    Vec3 sunColour = sun ? Rgb(sun->color) * sun->intensity : Vec3(0);
    SetVec3(p["uSunDirection"], toSun);
    SetVec3(p["uSunColour"], sunColour);
    SetVec3(p["uAmbientSky"], Rgb(pass.env.ambientSky));
    SetVec3(p["uAmbientGround"], Rgb(pass.env.ambientGround));
    SetVec3(p["uFogColour"], Rgb(pass.fogColour));
    glUniform2f(p["uFogRange"], pass.fogRange.x, pass.fogRange.y);
    // Unit 0 is the main texture, 1 the decal and 2 the shadow map. ApplyMaterial binds its
    // textures to the first two by the same numbers.
    glUniform1i(p["uMain"], 0);
    glUniform1i(p["uDecal"], 1);
    if (pass.shadows) {
        glUniform1i(p["uShadowMap"], 2);
        SetMat(p["uShadowMatrix"], pass.s.shadowMatrix);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, pass.s.shadowDepth);
    }
    if (pass.lights > 0) {
        // Only the filled lights are sent, matching the count compiled into the variant.
        glUniform4fv(p["uPointPosition"], pass.lights, glm::value_ptr(pass.lightPositions[0]));
        glUniform3fv(p["uPointColour"], pass.lights, glm::value_ptr(pass.lightColours[0]));
    }
}

/// The lit variant a material needs, in use with this frame's uniforms and the material's own.
/// Geometry outside the shadow map's box takes the variant without it.
Program& UseLit(Pass& pass, const Material& m, const Bounds* bounds = nullptr) {
    // The same product that ApplyMaterial sends as the rim's alpha, so a rim that would be
    // invisible does not cost a variant.
    bool rim = m.GetColor("_RimColor", Color{0, 0, 0, 0}).a * m.GetFloat("_RimBoost", 1) > 0;
    // Without bounds the test is skipped and the shadowed variant is taken whenever the pass has
    // shadows.
    bool shadows = pass.shadows && (!bounds || pass.shadowBox.Sees(*bounds));
    int variant = (shadows ? 1 : 0) | (rim ? 2 : 0) | (m.GetTexture("_DecalTex") ? 4 : 0) | (m.mainTexture() ? 8 : 0) |
                  pass.lights * 16;
    Program& p = LitProgram(pass.s, variant);
    // Program and material are set only when they change, so runs of draws with one material cost
    // little. Code that calls glUseProgram itself must clear `pass.current` before UseLit is used
    // again.
    if (pass.current != &p) {
        if (!pass.frameSet[variant]) {
            SetFrameUniforms(pass, p);
            pass.frameSet[variant] = true;
        }
        glUseProgram(p.id);
        pass.current = &p;
        // The new program has not been given this material's values, even if the same material was
        // bound a moment ago.
        pass.bound = nullptr;
    }
    if (pass.bound != &m) {
        ApplyMaterial(p, m, pass.s);
        pass.bound = &m;
    }
    return p;
}

// A draw put off until after the opaque pass. The mesh and material are borrowed pointers, good
// only within the same DrawCamera call; the matrix is a copy.
struct Deferred {
    const Mesh* mesh;
    Submesh part;
    const Material* material;
    Mat4 model;
    Vec3 centre;  // of the mesh, in its own space
    float distance;
};

void DrawSky(Pass& pass) {
    auto& s = pass.s;
    // The skyline is rebuilt only when its height or seed changes, or when there is none yet.
    if (s.skyHeight != pass.env.skylineHeight || s.skySeed != pass.env.skylineSeed || s.skyMesh.indices.empty()) {
        // The assignment overwrites the version along with the mesh, so the old count is carried
        // over and raised. A comparison of versions then shows that the contents changed.
        uint64_t version = s.skyMesh.version;
        s.skyMesh = BuildSkyMesh(pass.env.skylineHeight, pass.env.skylineSeed);
        s.skyMesh.version = version + 1;
        s.skyHeight = pass.env.skylineHeight;
        s.skySeed = pass.env.skylineSeed;
    }
    Program& p = s.sky;
    glUseProgram(p.id);
    // Only the rotation of the view is kept, so the sky stays centred on the camera however far it
    // travels.
    SetMat(p["uViewProj"], pass.view.projection * Mat4(glm::mat3(pass.view.view)));
    SetVec3(p["uSkyTop"], Rgb(pass.env.skyTop));
    SetVec3(p["uSkyHorizon"], Rgb(pass.env.skyHorizon));
    SetVec3(p["uSkyGround"], Rgb(pass.env.skyGround));
    Light* sun = Light::Sun();
    SetVec3(p["uSunDirection"], sun ? -sun->transform().forward() : Vec3(0, 1, 0));
    SetVec3(p["uSunColour"], sun ? Rgb(sun->color) * sun->intensity : Vec3(0));
    SetVec3(p["uSkyline"], Rgb(Lerp(pass.env.skyline, pass.fogColour, 0.25f)));
    SetVec3(p["uFogColour"], Rgb(pass.fogColour));
    glUniform1f(p["uHaze"], pass.env.fog ? 1.0f : 0.0f);
    // Drawn at the far plane after the opaque pass, so only the pixels nothing covers pay for it.
    glDepthFunc(GL_LEQUAL);
    // The sky is tested against depth but leaves none, so whatever is drawn later is not hidden by
    // it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawPart(s.skyMesh, {0, static_cast<uint32_t>(s.skyMesh.indices.size())}, pass.stats);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Draws and then empties the quads gathered by AddQuad. Everything in one call shares a texture, a
// blend mode and a fog amount, so callers flush whenever one of these changes.
void DrawSpriteBatch(Pass& pass, const Texture& texture, bool additive, float fogAmount) {
    auto& s = pass.s;
    if (s.sprites.empty()) return;
    Program& p = s.sprite;
    glUseProgram(p.id);
    SetMat(p["uViewProj"], pass.view.viewProj);
    SetVec3(p["uCameraPosition"], pass.view.position);
    SetVec3(p["uFogColour"], Rgb(pass.fogColour));
    glUniform2f(p["uFogRange"], pass.fogRange.x, pass.fogRange.y);
    glUniform1f(p["uFogAmount"], fogAmount);
    glUniform1i(p["uMain"], 0);
    gpu::BindTexture(texture, 0);
    glBindVertexArray(s.spriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.sprites.size() * sizeof(SpriteVertex)), s.sprites.data(),
                 GL_STREAM_DRAW);
    // The index buffer binding is part of the vertex array, so this upload relies on `spriteArray`
    // being bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.spriteIndexScratch.size() * 4),
                 s.spriteIndexScratch.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Additive quads only add light; the others cover what is behind them by their alpha.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.spriteIndexScratch.size()), GL_UNSIGNED_INT, nullptr);
    ++pass.stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Emptied here so that the next batch counts its vertices from 0 again.
    s.sprites.clear();
    s.spriteIndexScratch.clear();
}

// Corners go round the quad from a to d. `uv` holds u0, v0, u1, v1, and the edge from a to b takes
// v1, the edge from c to d v0.
void AddQuad(Renderer::State& s, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 uv, uint32_t rgba) {
    auto base = static_cast<uint32_t>(s.sprites.size());
    s.sprites.push_back({a, {uv.x, uv.w}, rgba});
    s.sprites.push_back({b, {uv.z, uv.w}, rgba});
    s.sprites.push_back({c, {uv.z, uv.y}, rgba});
    s.sprites.push_back({d, {uv.x, uv.y}, rgba});
    // Two triangles over four corners: the second quad of a batch has base 4 and adds 4, 5, 6 and
    // 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) s.spriteIndexScratch.push_back(base + i);
}

/// Where a blob lies: on the first collider below its object that is not part of it.
Vec3 GroundUnder(BlobShadow& blob) {
    // The ray starts 0.6 above the object and is 2 long, so it finds ground up to 1.4 below.
    // Starting above catches a floor slightly higher than the object's origin.
    Vec3 feet = blob.transform().position();
    if (!Engine::Exists()) return feet;
    Transform& own = blob.transform();
    for (auto& hit : Physics::RaycastAll(feet + Vec3(0, 0.6f, 0), Vec3(0, -1, 0), 2.0f, kDefaultRaycastLayers,
                                         QueryTriggers::Ignore)) {
        // The object's own colliders, its children's included, would otherwise catch the shadow.
        // The first remaining hit is taken, which relies on hits coming nearest first.
        if (hit.collider && hit.collider->transform().IsChildOf(own)) continue;
        return hit.point;
    }
    // With nothing in reach, as high in a jump, the blob stays at the object's own height.
    return feet;
}

void DrawBlobShadows(Pass& pass) {
    // A camera that does not draw the default layer shows no ground for the blobs to lie on, so it
    // skips them all.
    if (!pass.q.blobShadows || !(pass.view.mask & layers::Bit(layers::kDefault))) return;
    for (BlobShadow* blob : BlobShadow::All()) {
        if (!(pass.view.mask & layers::Bit(blob->gameObject().layer()))) continue;
        Vec3 at = GroundUnder(*blob) + Vec3(0, blob->groundOffset, 0);
        // Beyond the end of the fog a blob could not be made out. With fog off the range is so
        // large that none is dropped.
        if (Distance(at, pass.view.position) > pass.fogRange.y) continue;
        float r = blob->radius;
        AddQuad(pass.s, at + Vec3(-r, 0, -r), at + Vec3(r, 0, -r), at + Vec3(r, 0, r), at + Vec3(-r, 0, r),
                {0, 0, 1, 1}, PackRgba({0.05f, 0.06f, 0.1f, blob->strength}));
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the quads slightly towards the viewer in depth, so they win against the floor they lie
    // on instead of flickering with it.
    glPolygonOffset(-1, -1);
    DrawSpriteBatch(pass, *pass.s.softDisc, false, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Builds camera-facing quads batch by batch. The batches themselves are left in place because
// further cameras may draw them; DrawFrame clears them at the end.
void DrawBillboards(Pass& pass) {
    for (auto& batch : pass.s.billboards) {
        if (!(pass.view.mask & layers::Bit(batch.layer))) continue;
        auto it = pass.s.named.find(batch.texture);
        // An unknown name or an empty entry falls back to the soft disc.
        const Texture& texture = it != pass.s.named.end() && it->second ? *it->second : *pass.s.softDisc;
        for (const Billboard& b : batch.quads) {
            float angle = b.rotation * kDegToRad, h = b.size * 0.5f;
            // The camera's right and up are turned by the angle and scaled to half the size: at 90
            // degrees right becomes up, and up becomes minus right.
            Vec3 right = (pass.view.right * std::cos(angle) + pass.view.up * std::sin(angle)) * h;
            Vec3 up = (pass.view.up * std::cos(angle) - pass.view.right * std::sin(angle)) * h;
            AddQuad(pass.s, b.position - right - up, b.position + right - up, b.position + right + up,
                    b.position - right + up, {0, 0, 1, 1}, PackRgba(b.colour));
        }
        // Additive quads go without fog, as mixing in the fog colour would make them brighten the
        // distance.
        DrawSpriteBatch(pass, texture, batch.additive, batch.additive ? 0.0f : 1.0f);
    }
}

void DrawLabels(Pass& pass) {
    for (WorldLabel* label : WorldLabel::All()) {
        if (!(pass.view.mask & layers::Bit(label->gameObject().layer())) || label->text.empty()) continue;
        auto source = label->glyphs ? label->glyphs : DefaultGlyphs();
        if (!source) continue;
        Vec3 anchor = label->transform().position() + label->offset;
        Vec3 right = label->faceCamera ? pass.view.right : label->transform().right();
        Vec3 up = label->faceCamera ? pass.view.up : label->transform().up();
        std::u32string text = DecodeUtf8(label->text);
        // Measured in units of the label's height and scaled only when placed. Characters without
        // a glyph are left out here and in `lay` alike, so the text stays centred.
        float width = 0;
        for (char32_t c : text)
            if (const Glyph* g = source->Find(c)) width += g->advance;
        float size = label->height;
        auto lay = [&](Vec3 shift, Color colour) {
            // Starts half the width to the left of the anchor: a text 3 wide begins at -1.5.
            float pen = -width * 0.5f;
            uint32_t rgba = PackRgba(colour);
            for (char32_t c : text) {
                const Glyph* g = source->Find(c);
                if (!g) continue;
                Vec3 o = anchor + shift;
                Vec3 a = o + right * ((pen + g->x0) * size) + up * (g->y0 * size);
                Vec3 b = o + right * ((pen + g->x1) * size) + up * (g->y0 * size);
                Vec3 cc = o + right * ((pen + g->x1) * size) + up * (g->y1 * size);
                Vec3 d = o + right * ((pen + g->x0) * size) + up * (g->y1 * size);
                AddQuad(pass.s, a, b, cc, d, {g->u0, g->v0, g->u1, g->v1}, rgba);
                pen += g->advance;
            }
        };
        if (label->outlineColor.a > 0) {
            // The outline is four more copies of the text, shifted by 6% of its height: 0.03 for a
            // label 0.5 high.
            float o = size * 0.06f;
            for (Vec3 shift : {right * o, -right * o, up * o, -up * o})
                lay(shift - pass.view.forward * 0.001f, label->outlineColor);
        }
        // The fill lies 0.002 towards the camera and the outline 0.001, so the fill stays in front
        // of its outline.
        lay(-pass.view.forward * 0.002f, label->color);
        auto atlas = source->Atlas();
        if (atlas) DrawSpriteBatch(pass, *atlas, false, 1);
        // If there was no atlas the quads were not drawn, and they would otherwise end up in the
        // next label's batch.
        pass.s.sprites.clear();
        pass.s.spriteIndexScratch.clear();
    }
}

// Draws opaque geometry at once and puts off the rest: transparent parts must wait for the sky and
// be sorted, and outlines use another program. Static batches come first, then the renderers that
// move.
void DrawOpaqueAndCollect(Pass& pass, std::vector<Deferred>& transparent, std::vector<Deferred>& outlines) {
    auto& s = pass.s;
    Frustum frustum(pass.view.viewProj);
    // Near batches first, so the depth test spares the shading of what they hide.
    std::vector<std::pair<float, const StaticBatch*>> visible;
    for (auto& batch : s.batches) {
        if (!(pass.view.mask & layers::Bit(batch.layer))) continue;
        if (!frustum.Sees(batch.bounds)) {
            ++pass.stats.culled;
            continue;
        }
        // The point of the box closest to the camera. From inside the box the distance is 0, so
        // the cell the camera stands in comes first.
        Vec3 nearest = glm::clamp(pass.view.position, batch.bounds.min, batch.bounds.max);
        visible.emplace_back(Distance(nearest, pass.view.position), &batch);
    }
    std::sort(visible.begin(), visible.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [distance, batchPointer] : visible) {
        const StaticBatch& batch = *batchPointer;
        // A batch's vertices are already in world space, hence the identity matrix here and in the
        // opaque draw below.
        if (batch.material->transparent) {
            transparent.push_back({batch.mesh.get(),
                                   {0, static_cast<uint32_t>(batch.mesh->indices.size())},
                                   batch.material.get(),
                                   Mat4(1),
                                   batch.bounds.center(),
                                   Distance(batch.bounds.center(), pass.view.position)});
            continue;
        }
        Program& p = UseLit(pass, *batch.material, &batch.bounds);
        SetMat(p["uModel"], Mat4(1));
        DrawPart(*batch.mesh, {0, static_cast<uint32_t>(batch.mesh->indices.size())}, pass.stats);
    }
    for (MeshRenderer* r : MeshRenderer::All()) {
        // Static renderers are already in the batches and would be drawn twice.
        if (r->isStatic || !r->mesh || !(pass.view.mask & layers::Bit(r->gameObject().layer()))) continue;
        const Bounds& bounds = r->worldBounds();
        if (!frustum.Sees(bounds)) {
            ++pass.stats.culled;
            continue;
        }
        const Mat4& model = r->transform().localToWorld();
        auto parts = r->mesh->Parts();
        Vec3 centre = r->mesh->bounds().center();
        // A submesh beyond the end of the material list, or with an empty slot, is not drawn.
        for (size_t i = 0; i < parts.size() && i < r->materials.size(); ++i) {
            const Material* m = r->materials[i].get();
            if (!m) continue;
            if (m->transparent) {
                transparent.push_back(
                    {r->mesh.get(), parts[i], m, model, centre, Distance(bounds.center(), pass.view.position)});
                continue;
            }
            Program& p = UseLit(pass, *m, &bounds);
            SetMat(p["uModel"], model);
            DrawPart(*r->mesh, parts[i], pass.stats);
            if (pass.q.outlines && m->GetFloat("_Outline", 0) > 0)
                outlines.push_back({r->mesh.get(), parts[i], m, model, centre, 0});
        }
    }
}

// Draws the collected parts again with their front faces culled. Only the far side of the widened
// shape remains, and the normal draw hides all of it but the rim.
void DrawOutlines(Pass& pass, const std::vector<Deferred>& outlines) {
    if (outlines.empty()) return;
    Program& p = pass.s.outline;
    glUseProgram(p.id);
    SetMat(p["uViewProj"], pass.view.viewProj);
    SetVec3(p["uCameraPosition"], pass.view.position);
    SetVec3(p["uFogColour"], Rgb(pass.fogColour));
    glUniform2f(p["uFogRange"], pass.fogRange.x, pass.fogRange.y);
    // The last material of the opaque pass may have been double-sided and left culling off.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (auto& d : outlines) {
        SetMat(p["uModel"], d.model);
        SetVec3(p["uCentre"], d.centre);
        glUniform1f(p["uWidth"], d.material->GetFloat("_Outline", 0));
        SetColour(p["uColour"], d.material->GetColor("_OutlineColor", Color{0.05f, 0.05f, 0.07f, 1}));
        DrawPart(*d.mesh, d.part, pass.stats);
    }
    glCullFace(GL_BACK);
}

void DrawTransparent(Pass& pass, std::vector<Deferred>& transparent) {
    if (transparent.empty()) return;
    // Farthest first, because blending needs what lies behind to be in the picture already. Order
    // is by whole part, from the distance taken when it was collected.
    std::sort(transparent.begin(), transparent.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
    // The sky, outlines and blob shadows switched programs and textures behind UseLit's back.
    // Clearing this makes it set the program again and, with it, the material.
    pass.current = nullptr;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Opaque surfaces still hide transparent ones, but transparent ones do not cut each other out.
    glDepthMask(GL_FALSE);
    for (auto& d : transparent) {
        Program& p = UseLit(pass, *d.material);
        SetMat(p["uModel"], d.model);
        DrawPart(*d.mesh, d.part, pass.stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace

// Fills the sun's depth map for a square box in front of `camera`, then the matrices the lit
// passes read it with. `shadowReady` is true only after a complete run, so without a sun the
// passes draw unshadowed.
void RenderShadowMap(Renderer::State& s, const QualitySettings& q, FrameStats& stats, Camera& camera) {
    Light* sun = Light::Sun();
    s.shadowReady = false;
    if (!sun) return;
    // Texture and framebuffer are made on first use and again when the quality setting changes the
    // size.
    if (s.shadowSize != q.shadowMapSize || !s.shadowFrame) {
        if (s.shadowFrame) glDeleteFramebuffers(1, &s.shadowFrame);
        if (s.shadowDepth) glDeleteTextures(1, &s.shadowDepth);
        s.shadowSize = q.shadowMapSize;
        glGenTextures(1, &s.shadowDepth);
        glBindTexture(GL_TEXTURE_2D, s.shadowDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s.shadowSize, s.shadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling returns the result of a depth comparison instead of the depth, and the linear
        // filter then softens the edge between lit and shadowed texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &s.shadowFrame);
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFrame);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowDepth, 0);
        GLenum none = GL_NONE;
        // The framebuffer has depth only, so colour drawing and reading are switched off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    Vec3 d = sun->transform().forward();
    float radius = q.shadowDistance * 0.5f;
    // Most of the box lies ahead of the camera: with a shadow distance of 60 the radius is 30 and
    // the centre 24 ahead, which reaches from about 6 behind to 54 in front.
    Vec3 centre = camera.transform().position() + camera.transform().forward() * radius * 0.8f;
    // With the light almost vertical, an up vector along it would leave lookAt without a sideways
    // direction.
    Vec3 up = std::abs(d.y) > 0.99f ? axis::forward : axis::up;
    Mat4 view = glm::lookAtLH(centre - d * 120.0f, centre, up);
    // Snap to whole texels so the shadows do not crawl as the camera moves.
    float texel = 2 * radius / static_cast<float>(s.shadowSize);
    // The world's origin is moved to the nearest texel corner in the light's view: with a texel of
    // 0.5, an x of 3.3 rounds to 3.5 and the view shifts by 0.2. Every fixed point then keeps its
    // place within a texel.
    Vec4 origin = view * Vec4(0, 0, 0, 1);
    view = glm::translate(Mat4(1), Vec3(std::round(origin.x / texel) * texel - origin.x,
                                        std::round(origin.y / texel) * texel - origin.y, 0)) *
           view;
    // The eye is 120 from the centre, so this depth range takes in casters up to 119 towards the
    // sun and 140 beyond the centre.
    Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, 260.0f);
    Mat4 viewProj = projection * view;
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFrame);
    glViewport(0, 0, s.shadowSize, s.shadowSize);
    // A scissor box or a closed depth mask would limit the clear below, so both are reset first.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    Program& p = s.depth;
    glUseProgram(p.id);
    SetMat(p["uViewProj"], viewProj);
    SetMat(p["uModel"], Mat4(1));
    Frustum frustum(viewProj);
    for (auto& batch : s.batches) {
        // The first-person layer is left out, so held items cast no shadow into the world.
        if (!batch.castShadows || batch.material->transparent || batch.layer == layers::kFirstPerson) continue;
        if (!frustum.Sees(batch.bounds)) continue;
        DrawPart(*batch.mesh, {0, static_cast<uint32_t>(batch.mesh->indices.size())}, stats);
    }
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (r->isStatic || !r->mesh || !r->castShadows || r->gameObject().layer() == layers::kFirstPerson) continue;
        if (!frustum.Sees(r->worldBounds())) continue;
        SetMat(p["uModel"], r->transform().localToWorld());
        for (auto part : r->mesh->Parts()) DrawPart(*r->mesh, part, stats);
    }
    // Maps clip coordinates from -1..1 to the 0..1 of texture lookups and stored depth: -1 becomes
    // 0 and 1 stays 1.
    Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    s.shadowMatrix = bias * viewProj;
    // Kept without the bias, since DrawCamera builds a culling frustum from it.
    s.shadowViewProj = viewProj;
    s.shadowReady = true;
}

// Draws one camera into the framebuffer that is already bound. The caller binds it and passes its
// size; `toWindow` also turns on shadows and the draw distance setting.
void DrawCamera(Renderer::State& s, const QualitySettings& q, const Environment& env, FrameStats& stats, Camera& camera,
                int targetWidth, int targetHeight, bool toWindow) {
    // The rect is in fractions: x 0.5 and width 0.5 of a 1280 wide target give the 640 pixels on
    // the right.
    int x = static_cast<int>(camera.rect.x * targetWidth), y = static_cast<int>(camera.rect.y * targetHeight);
    int w = std::max(1, static_cast<int>(camera.rect.z * targetWidth));
    int h = std::max(1, static_cast<int>(camera.rect.w * targetHeight));
    glViewport(x, y, w, h);
    // Clears ignore the viewport but obey the scissor, so one camera's clear does not wipe
    // another's share of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    Pass pass{s, q, env, stats};
    // At least twice the near distance, so no setting can turn the view volume inside out.
    float farClip = std::max(camera.nearClip * 2, camera.farClip * (toWindow ? q.drawDistance : 1.0f));
    // Past the end of the fog everything is the sky's horizon colour: no need to draw it.
    float fogStart = env.fogStart * q.fogDistance, fogEnd = env.fogEnd * q.fogDistance;
    // Only when the fog takes the horizon's colour, as any other fog would end in a visible edge
    // against the sky. With fog ending at 100 the far plane comes in to 102.
    if (env.fog && env.fogColour.a == 0) farClip = std::max(camera.nearClip * 2, std::min(farClip, fogEnd * 1.02f));
    pass.view.view = camera.ViewMatrix();
    // Built here instead of by the camera, because the far plane has just been changed.
    pass.view.projection =
        glm::perspectiveLH_NO(camera.fieldOfView * kDegToRad, static_cast<float>(w) / h, camera.nearClip, farClip);
    pass.view.viewProj = pass.view.projection * pass.view.view;
    pass.view.position = camera.transform().position();
    pass.view.right = camera.transform().right();
    pass.view.up = camera.transform().up();
    pass.view.forward = camera.transform().forward();
    pass.view.mask = camera.cullingMask;
    pass.view.farClip = farClip;
    pass.fogColour = FogColour(env);
    pass.fogRange =
        env.fog ? Vec2(std::min(fogStart, farClip * 0.5f), std::min(fogEnd, farClip)) : Vec2(1e8f, 1e8f + 1);
    // Cameras that draw into textures go without shadows.
    pass.shadows = s.shadowReady && q.shadowMap && toWindow;
    if (pass.shadows) pass.shadowBox = Frustum(s.shadowViewProj);
    FindPointLights(pass);

    switch (camera.clearFlags) {
        case ClearFlags::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky fills what is left after the opaque pass
        case ClearFlags::SolidColor: {
            Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }
    std::vector<Deferred> transparent, outlines;
    DrawOpaqueAndCollect(pass, transparent, outlines);
    // The sky comes after the opaque pass but before anything blended: blended surfaces write no
    // depth, so a later sky would paint over them.
    if (camera.clearFlags == ClearFlags::Sky) DrawSky(pass);
    if (pass.q.outlines) DrawOutlines(pass, outlines);
    DrawBlobShadows(pass);
    DrawTransparent(pass, transparent);
    DrawBillboards(pass);
    DrawLabels(pass);
    glDisable(GL_SCISSOR_TEST);
    // The sprite batches leave culling off.
    glEnable(GL_CULL_FACE);
}

void DrawUi(Renderer::State& s, FrameStats& stats, int width, int height);

// Draws a single camera at once, outside DrawFrame. It uses the batches and shadow map of the last
// frame and ignores the render scale.
void Renderer::Render(Camera& camera) {
    State& s = *state_;
    if (camera.targetTexture) {
        camera.targetTexture->Bind();
        DrawCamera(s, settings_, environment, stats_, camera, camera.targetTexture->width(),
                   camera.targetTexture->height(), false);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawCamera(s, settings_, environment, stats_, camera, window_.width(), window_.height(), true);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The order is fixed by what feeds what: static batches, then the shadow map, cameras into
// textures, cameras into the window, the stretched scene, the UI, and last the cameras above the
// UI.
void Renderer::DrawFrame() {
    State& s = *state_;
    stats_ = {};
    // Without an engine the clock moves on by a sixtieth of a second per frame, so scrolling
    // textures still move.
    s.time = Engine::Exists() ? static_cast<float>(Engine::Current().time) : s.time + 1.0f / 60;
    if (s.batchedGeneration != MeshRenderer::staticGeneration()) {
        s.batches.clear();  // the old ones go first, not after the new ones are made
        s.batches = BuildStaticBatches(MeshRenderer::All());
        s.batchedGeneration = MeshRenderer::staticGeneration();
    }
    stats_.staticBatches = static_cast<int>(s.batches.size());

    // Targets first, so the UI shows this frame's pictures; then by depth, ties in enabling order.
    std::vector<std::pair<Camera*, size_t>> order;
    // The index goes along because std::sort does not keep equal elements in order.
    for (Camera* c : Camera::All()) order.emplace_back(c, order.size());
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        bool ta = a.first->targetTexture != nullptr, tb = b.first->targetTexture != nullptr;
        if (ta != tb) return ta;
        if (a.first->depth != b.first->depth) return a.first->depth < b.first->depth;
        return a.second < b.second;
    });
    std::vector<Camera*> cameras;
    cameras.reserve(order.size());
    for (auto& [camera, index] : order) cameras.push_back(camera);
    // The sun's shadow map is redrawn every other frame: movement shows no lag at these speeds,
    // and the frames between pay nothing for it.
    if (!settings_.shadowMap) {
        s.shadowReady = false;
    } else if (Camera* main = Camera::Main(); main && (!s.shadowReady || ++s.shadowAge >= 2)) {
        RenderShadowMap(s, settings_, stats_, *main);
        // The next frame counts to 1 and keeps the map, the one after reaches 2 and redraws it.
        // While no map is ready the count is not consulted.
        s.shadowAge = 0;
    }

    int width = window_.width(), height = window_.height();
    bool scaled = settings_.renderScale < 0.999f;
    int sceneWidth = width, sceneHeight = height;
    if (scaled) {
        // At a scale of 0.75 a 1280 by 720 window gets a scene of 960 by 540.
        sceneWidth = std::max(1, static_cast<int>(width * settings_.renderScale));
        sceneHeight = std::max(1, static_cast<int>(height * settings_.renderScale));
        if (!s.sceneTarget) s.sceneTarget = std::make_unique<RenderTexture>(sceneWidth, sceneHeight);
        s.sceneTarget->Resize(sceneWidth, sceneHeight);
    }
    auto bindWindow = [&] {
        if (scaled)
            s.sceneTarget->Bind();
        else
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
    };
    bool any = false;
    std::vector<Camera*> overUi;
    for (Camera* camera : cameras) {
        // Held back until the UI is drawn. One with a target texture is treated like any other
        // texture camera.
        if (camera->overUi && !camera->targetTexture) {
            overUi.push_back(camera);
            continue;
        }
        if (camera->targetTexture) {
            camera->targetTexture->Bind();
            DrawCamera(s, settings_, environment, stats_, *camera, camera->targetTexture->width(),
                       camera->targetTexture->height(), false);
            continue;
        }
        bindWindow();
        // Once per frame, before the first window camera, so that later ones can draw over its
        // picture.
        if (!any) {
            // Whatever no camera covers is black, as in any engine.
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, sceneWidth, sceneHeight);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            any = true;
        }
        DrawCamera(s, settings_, environment, stats_, *camera, sceneWidth, sceneHeight, true);
    }
    if (scaled && any) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        s.sceneTarget->Bind();
        // The window becomes the drawing side only after Bind, so the scene is stretched into it
        // and not onto itself.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // With no window camera the UI would otherwise be drawn over the previous frame.
    if (!any) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // After the blit and at the window's own size, so text stays sharp at a low render scale.
    DrawUi(s, stats_, width, height);
    for (Camera* camera : overUi) DrawCamera(s, settings_, environment, stats_, *camera, width, height, true);
    // Billboards last one frame, and only here has every camera had its turn with them.
    s.billboards.clear();
}

}  // namespace fv
