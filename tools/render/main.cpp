// frontveil-render FILE.json [-o OUT.png] [--size WxH] [--quality low|middle|high] [--camera NAME]
//                 [--models DIR] [--with MODEL@X,Y,Z[,TURN]]... [--hold MODEL@POINT]...
//                 [--variant NAME] [--pose FILE/CLIP]
// Draws a model or a map from data/ to a PNG, to see content while writing it. A map is seen from
// its camera marker NAME (else "Preview", else its first camera); a model from the front right.
// --with places more models (figures, props) in the picture; --hold puts a model on an attachment
// point of the last one placed (or of the model drawn), as a hand holds a rifle. --variant draws the
// model in one of its colourings; --pose puts the figures drawn into a clip of data/animations.
#include "engine/animation/clip_player.h"
#include "engine/animation/library.h"
#include "engine/content/content_error.h"
#include "engine/content/map.h"
#include "engine/content/model.h"
#include "engine/input/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct Options {
    std::string file, out = "render.png", camera, models;
    int width = 1280, height = 720;
    fv::Quality quality = fv::Quality::High;
    std::vector<std::string> with, hold;
    std::string variant, pose;
};

[[noreturn]] void Usage(const char* why) {
    std::fprintf(stderr, "frontveil-render: %s\n", why);
    std::fprintf(
        stderr,
        "usage: frontveil-render FILE.json [-o OUT.png] [--size WxH] [--quality low|middle|high]\n"
        "                        [--camera NAME] [--models DIR] [--with MODEL@X,Y,Z[,TURN]] [--hold MODEL@POINT]\n"
        "                        [--variant NAME] [--pose FILE/CLIP]\n");
    std::exit(2);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&] {
            if (i + 1 >= argc) Usage(("missing a value after " + a).c_str());
            return std::string(argv[++i]);
        };
        if (a == "-o" || a == "--out") {
            o.out = next();
        } else if (a == "--size") {
            if (std::sscanf(next().c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 16 || o.height < 16 ||
                o.width > 8192 || o.height > 8192)
                Usage("--size takes WxH, each from 16 to 8192");
        } else if (a == "--quality") {
            std::string q = next();
            o.quality = q == "low" ? fv::Quality::Low : q == "middle" ? fv::Quality::Middle : fv::Quality::High;
            if (q != "low" && q != "middle" && q != "high") Usage("--quality is low, middle or high");
        } else if (a == "--camera") {
            o.camera = next();
        } else if (a == "--models") {
            o.models = next();
        } else if (a == "--with") {
            o.with.push_back(next());
        } else if (a == "--hold") {
            o.hold.push_back(next());
        } else if (a == "--variant") {
            o.variant = next();
        } else if (a == "--pose") {
            o.pose = next();
        } else if (!a.empty() && a[0] == '-') {
            Usage(("unknown option " + a).c_str());
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            Usage("one file at a time");
        }
    }
    if (o.file.empty()) Usage("no file given");
    return o;
}

std::string ModelsFolderFor(const Options& o) {
    if (!o.models.empty()) return o.models;
    // data/maps/x.json and data/models/kit/x.json both find data/models above them.
    for (auto dir = std::filesystem::absolute(o.file).parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "models")) return (dir / "models").string();
        if (dir.filename() == "models") return dir.string();
        if (dir == dir.root_path()) break;
    }
    return "data/models";
}

bool IsMap(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    for (const char* key : {"\"pieces\"", "\"blocks\"", "\"markers\""})
        if (text.find(key) != std::string::npos) return true;
    return false;
}

fv::Ref<fv::Object> Place(fv::content::ModelLibrary& library, const std::string& placing) {
    auto at = placing.find('@');
    std::string name = placing.substr(0, at);
    float x = 0, y = 0, z = 0, turn = 0;
    if (at != std::string::npos) std::sscanf(placing.c_str() + at + 1, "%f,%f,%f,%f", &x, &y, &z, &turn);
    auto object = fv::content::SpawnModel(library.Built(name));
    object->transform().SetPosition({x, y, z});
    object->transform().SetRotation(fv::Euler(0, turn, 0));
    object->Add<fv::BlobShadow>();
    return object;
}

void Hold(fv::content::ModelLibrary& library, const fv::Ref<fv::Object>& holder, const std::string& placing) {
    auto at = placing.find('@');
    if (at == std::string::npos) throw std::runtime_error("--hold takes MODEL@POINT");
    std::string point = placing.substr(at + 1);
    fv::Transform* found = nullptr;
    std::vector<fv::Transform*> open{&holder->transform()};
    while (!open.empty() && !found) {
        fv::Transform* t = open.back();
        open.pop_back();
        if (t->gameObject().name() == point) found = t;
        for (auto* c : t->children()) open.push_back(c);
    }
    if (!found) throw std::runtime_error("the placed model has no point named " + point);
    fv::content::SpawnModel(library.Built(placing.substr(0, at)), found);
}

/// Looks at the model from a little above, near enough that its box just fills the picture and
/// with the box in the middle.
void FrameModel(fv::Camera& camera, const fv::Bounds& b, float aspect) {
    // Something long from front to back (a gun, a knife) is seen from its side, so that it lies
    // across the picture; anything else from its front left.
    fv::Vec3 e = b.extents();
    bool lengthwise = e.z > 1.5f * std::max(e.x, e.y);
    const fv::Vec3 back = fv::Normalized(lengthwise ? fv::Vec3(1.0f, 0.3f, 0.35f) : fv::Vec3(0.75f, 0.45f, 1.0f));
    const fv::Quat turn = fv::LookRotation(-back);
    const fv::Vec3 right = turn * fv::Vec3(1, 0, 0), up = turn * fv::Vec3(0, 1, 0);
    const float tanV = std::tan(camera.fieldOfView * 0.5f * fv::kDegToRad), tanH = tanV * aspect;
    // The box's corners across the view: their middle is where to look.
    fv::Vec2 lo(1e9f), hi(-1e9f);
    std::vector<fv::Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        fv::Vec3 c{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
        corners.push_back(c);
        fv::Vec2 q{glm::dot(c, right), glm::dot(c, up)};
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    fv::Vec2 middle = (lo + hi) * 0.5f;
    float depthOfMiddle = glm::dot(b.center(), back);
    fv::Vec3 centre = right * middle.x + up * middle.y + back * depthOfMiddle;
    // Back off until every corner is inside both edges of the view, with a margin.
    float distance = 0.1f;
    for (fv::Vec3 c : corners) {
        fv::Vec3 d = c - centre;
        float toward = glm::dot(d, back);  // nearer the camera than the centre
        distance = std::max({distance, toward + std::abs(glm::dot(d, right)) / (tanH * 0.88f),
                             toward + std::abs(glm::dot(d, up)) / (tanV * 0.88f)});
    }
    float radius = std::max(0.05f, fv::Magnitude(b.extents()));
    camera.transform().SetPosition(centre + back * distance);
    camera.transform().SetRotation(turn);
    camera.nearClip = std::max(0.01f, distance - radius * 2);
    camera.farClip = distance + radius * 4;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    try {
        auto window = fv::Window::Open({.width = o.width, .height = o.height, .offscreen = true, .resizable = false});
        fv::Renderer renderer(*window, o.quality);
        fv::Engine engine(std::make_unique<fv::SimulatedClock>());
        fv::content::ModelLibrary library(ModelsFolderFor(o));

        auto cameraObject = fv::Object::Create("Preview Camera");
        auto& camera = cameraObject->Add<fv::Camera>();
        cameraObject->SetTag("MainCamera");

        fv::Ref<fv::Object> last;                  // what --hold puts things on: the last model placed
        std::vector<fv::Ref<fv::Object>> figures;  // what --pose moves: every model placed
        if (IsMap(o.file)) {
            auto map = fv::content::LoadMap(o.file, library);
            auto loaded = fv::content::BuildMap(map, library, &renderer);
            const fv::content::Marker* chosen = nullptr;
            for (auto& m : loaded.markers) {
                if (m.kind != "camera") continue;
                if (!chosen) chosen = &m;
                if ((!o.camera.empty() && m.name == o.camera) || (o.camera.empty() && m.name == "Preview")) chosen = &m;
            }
            if (!o.camera.empty() && (!chosen || chosen->name != o.camera))
                throw std::runtime_error("the map has no camera marker named " + o.camera);
            if (chosen) {
                camera.transform().SetPosition(chosen->at);
                camera.transform().SetRotation(fv::Euler(chosen->turn));
                camera.fieldOfView = chosen->fov;
            } else {
                camera.transform().SetPosition({0, 12, -30});
                camera.transform().SetRotation(fv::Euler(20, 0, 0));
            }
            std::printf("%s: %zu pieces, %zu triangles, %zu colliders, %zu markers\n", o.file.c_str(),
                        map.pieces.size(), loaded.triangles, loaded.colliders.size(), loaded.markers.size());
        } else {
            auto model = fv::content::LoadModel(o.file);
            auto built = fv::content::BuildModel(
                model, o.variant.empty() ? fv::content::Palette{} : fv::content::VariantPalette(model, o.variant));
            last = fv::content::SpawnModel(built);
            figures.push_back(last);
            auto sun = fv::Object::Create("Sun");
            sun->transform().SetRotation(fv::Euler(50, -40, 0));
            sun->Add<fv::Light>();
            renderer.environment.fog = false;
            renderer.environment.skylineHeight = 0;
            FrameModel(camera, built.bounds, static_cast<float>(o.width) / static_cast<float>(o.height));
            std::printf("%s: %zu triangles\n", o.file.c_str(), built.triangles);
        }
        for (auto& placing : o.with) figures.push_back(last = Place(library, placing));
        for (auto& placing : o.hold) {
            if (!last) throw std::runtime_error("--hold needs a --with before it");
            Hold(library, last, placing);
        }
        if (!o.pose.empty()) {
            auto folder = std::filesystem::path(library.folder()).parent_path() / "animations";
            fv::AnimationLibrary::LoadFolder(folder.string());
            auto clip = fv::AnimationLibrary::GetClip(o.pose);
            for (auto& figure : figures)
                figure->AddWith<fv::ClipPlayer>([&](fv::ClipPlayer& p) { p.clips = {{o.pose, clip}}; });
        }
        engine.Frame();
        renderer.Screenshot(o.out);
        auto& stats = renderer.stats();
        std::printf("%s: %d draw calls, %d triangles, %d static batches\n", o.out.c_str(), stats.drawCalls,
                    stats.triangles, stats.staticBatches);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frontveil-render: %s\n", e.what());
        return 1;
    }
    return 0;
}
