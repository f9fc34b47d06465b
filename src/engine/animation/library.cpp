/*
 * Turns JSON text into clips and controllers and keeps them in two process-wide tables that the
 * static AnimationLibrary methods share. LoadFolder goes through LoadFile and LoadText, which
 * parses the text and hands the tree to a Reader. The Reader builds the clips first, then the
 * controllers that refer to them, and fills the tables only after the whole file has been read. A
 * clip from another file is looked up in the table, so that file has to be loaded earlier.
 */
#include "engine/animation/library.h"

#include "engine/base/log.h"
#include "engine/base/named_table.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fv {

using namespace controller_parts;
namespace {

using Json = nlohmann::json;

// Keeps equal elements in their written order; the lists are short.
template <typename T, typename Less>
void SortKeepingOrder(std::vector<T>& items, Less less) {
    // Insertion sort: an element moves left only while it is strictly less than its neighbour, so
    // `less` must return false for equal elements.
    for (size_t i = 1; i < items.size(); ++i) {
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
}

// Built on the first call, so it is ready even for code that runs during static initialisation.
// Entries are keyed by the clip's own name, such as "soldier/walk".
NamedTable<const Clip>& Clips() {
    static NamedTable<const Clip> clips("animation clip");
    return clips;
}
NamedTable<const Controller>& Controllers() {
    static NamedTable<const Controller> controllers("animation controller");
    return controllers;
}

/// Reads one file, carrying the place being read so that every fault names it.
class Reader {
public:
    Reader(std::string_view stem, std::string_view source) : stem_(stem), source_(source) {}

    // A message reads source, place, rule, for example "soldier.json: clips.walk.length: a number
    // is needed". It must stay [[noreturn]]: StateIndex ends in a Fail with no return after it,
    // and callers use a value straight after the check that guards it.
    [[noreturn]] void Fail(const std::string& place, const std::string& rule) const {
        throw std::runtime_error(fmt::format("{}: {}: {}", source_, place, rule));
    }

    float Number(const Json& j, const std::string& place) const {
        if (!j.is_number()) Fail(place, "a number is needed");
        return j.get<float>();
    }

    void ExpectObject(const Json& j, const std::string& place) const {
        if (!j.is_object()) Fail(place, "an object is needed");
    }
    // The members of an object, which live as long as the document.
    auto Members(const Json& j, const std::string& place) const {
        ExpectObject(j, place);
        return j.items();
    }

    // Without this a misspelt key, say "fadee" in a transition, would be ignored and the default
    // used. Call it after ExpectObject, because items() on an array would offer the indices as
    // keys.
    void Keys(const Json& j, const std::string& place, std::initializer_list<std::string_view> allowed) const {
        for (auto& [key, value] : j.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                Fail(place, fmt::format("unknown key \"{}\"", key));
        }
    }

    // [[t, x, y, z], ...] with times rising from zero to at most the clip's length.
    void Keys4(const Json& j, const std::string& place, float length, std::vector<float>& times,
               std::vector<Vec3>& values) const {
        if (!j.is_array() || j.empty()) Fail(place, "a list of keys [time, x, y, z] is needed");
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = fmt::format("{}[{}]", place, i);
            const Json& key = j[i];
            if (!key.is_array() || key.size() != 4) Fail(at, "a key is [time, x, y, z]");
            float t = Number(key[0], at);
            // The slack of 0.0001 lets through a last key that lands just past the end: with
            // length 1, 1.00005 passes and 1.001 fails. The first key may come later than 0.
            if (t < 0 || t > length + 1e-4f) Fail(at, "a key's time lies within the clip");
            // `times` must arrive empty, since its last entry is what each new key is compared
            // with. Two keys at the same time are refused.
            if (!times.empty() && t <= times.back()) Fail(at, "key times must rise");
            times.push_back(t);
            values.push_back({Number(key[1], at), Number(key[2], at), Number(key[3], at)});
        }
    }

    ClipPtr ReadClip(const std::string& name, const Json& j, const std::vector<std::string>& rig) const {
        std::string place = "clips." + name;
        ExpectObject(j, place);
        Keys(j, place, {"length", "loop", "rot", "pos", "events"});
        auto clip = std::make_shared<Clip>();
        clip->name = stem_ + "/" + name;
        if (!j.contains("length")) Fail(place, "a clip needs a length");
        clip->length = Number(j["length"], place + ".length");
        // Written as a negation so that NaN fails along with zero and negative lengths. The length
        // is settled before the tracks and events because their times are checked against it.
        if (!(clip->length > 0)) Fail(place + ".length", "a clip lasts more than zero seconds");
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) Fail(place + ".loop", "true or false");
            clip->loop = j["loop"].get<bool>();
        }
        // Finds or creates the bone's single track, so "rot" and "pos" of one bone end up in the
        // same BoneTrack. The reference points into clip->tracks and may dangle after the next
        // push_back, so finish with it before calling trackOf again. An empty rig accepts any bone
        // name.
        auto trackOf = [&](const std::string& bone, const std::string& at) -> BoneTrack& {
            if (!rig.empty() && std::find(rig.begin(), rig.end(), bone) == rig.end())
                Fail(at, fmt::format("\"{}\" is not a bone of the rig", bone));
            for (auto& t : clip->tracks) {
                if (t.bone == bone) return t;
            }
            clip->tracks.push_back({bone});
            return clip->tracks.back();
        };
        if (j.contains("rot")) {
            for (auto& [bone, keys] : Members(j["rot"], place + ".rot")) {
                std::string at = fmt::format("{}.rot.{}", place, bone);
                BoneTrack& track = trackOf(bone, at);
                // The keys hold Euler angles, so they go through a scratch list and are converted
                // one by one; rotations[i] then belongs to rotationTimes[i].
                std::vector<Vec3> angles;
                Keys4(keys, at, clip->length, track.rotationTimes, angles);
                for (Vec3 a : angles) track.rotations.push_back(Euler(a));
            }
        }
        if (j.contains("pos")) {
            for (auto& [bone, keys] : Members(j["pos"], place + ".pos")) {
                std::string at = fmt::format("{}.pos.{}", place, bone);
                BoneTrack& track = trackOf(bone, at);
                Keys4(keys, at, clip->length, track.positionTimes, track.positions);
            }
        }
        if (j.contains("events")) {
            const Json& events = j["events"];
            if (!events.is_array()) Fail(place + ".events", "a list of [time, name] or [time, name, argument]");
            for (size_t i = 0; i < events.size(); ++i) {
                std::string at = fmt::format("{}.events[{}]", place, i);
                const Json& e = events[i];
                if (!e.is_array() || e.size() < 2 || e.size() > 3 || !e[1].is_string() ||
                    (e.size() == 3 && !e[2].is_string()))
                    Fail(at, "an event is [time, name] or [time, name, argument]");
                float t = Number(e[0], at);
                if (t < 0 || t > clip->length) Fail(at, "an event lies within the clip");
                clip->events.push_back({t, e[1].get<std::string>(), e.size() == 3 ? e[2].get<std::string>() : ""});
            }
            // Events may be written in any order: 0.75 then 0.25 comes out as 0.25, 0.75. Those at
            // the same time stay as written.
            SortKeepingOrder(clip->events, [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        return clip;
    }

    // A name without a slash is sought among this file's clips, which are not in the shared table
    // yet; a name with one is sought in the table alone. On a first load, then, "walk" works
    // inside soldier.json but "soldier/walk" does not.
    ClipPtr ClipRef(const Json& j, const std::string& place, const std::map<std::string, ClipPtr>& local) const {
        if (!j.is_string()) Fail(place, "a clip name is needed");
        std::string name = j.get<std::string>();
        if (name.find('/') == std::string::npos) {
            auto it = local.find(name);
            if (it == local.end()) Fail(place, fmt::format("no clip \"{}\" in this file", name));
            return it->second;
        }
        ClipPtr found = Clips().Find(name);
        if (!found) Fail(place, fmt::format("no clip \"{}\" (is its file loaded first?)", name));
        return found;
    }

    // Returns the position in c.parameters, so the parameters must be read before any state. Bool,
    // int and trigger parameters are refused along with unknown names.
    int FloatParameter(const Controller& c, const Json& j, const std::string& place) const {
        if (!j.is_string()) Fail(place, "a parameter name is needed");
        int index = c.FindParameter(j.get<std::string>());
        if (index < 0 || c.parameters[index].type != ParameterType::Float)
            Fail(place, fmt::format("\"{}\" is not a float parameter", j.get<std::string>()));
        return index;
    }

    State ReadState(const Controller& c, const std::string& name, const Json& j, const std::string& place,
                    const std::map<std::string, ClipPtr>& local) const {
        ExpectObject(j, place);
        Keys(j, place, {"clip", "blend1d", "blend2d", "motions", "speed", "speedParameter", "loop"});
        State s;
        s.name = name;
        // The first match decides: "clip" wins over either blend and "blend2d" over "blend1d", and
        // the keys passed over are not reported. A state with none of the three is accepted here
        // and keeps State's defaults.
        if (j.contains("clip")) {
            s.kind = State::Kind::Clip;
            s.clip = ClipRef(j["clip"], place + ".clip", local);
        } else if (j.contains("blend1d") || j.contains("blend2d")) {
            bool two = j.contains("blend2d");
            s.kind = two ? State::Kind::Blend2D : State::Kind::Blend1D;
            if (two) {
                const Json& axes = j["blend2d"];
                if (!axes.is_array() || axes.size() != 2) Fail(place + ".blend2d", "two parameter names: [x, y]");
                s.blendX = FloatParameter(c, axes[0], place + ".blend2d");
                s.blendY = FloatParameter(c, axes[1], place + ".blend2d");
            } else {
                s.blendX = FloatParameter(c, j["blend1d"], place + ".blend1d");
            }
            const Json& motions = j.value("motions", Json());
            if (!motions.is_array() || motions.empty()) Fail(place + ".motions", "a blend needs a list of motions");
            for (size_t i = 0; i < motions.size(); ++i) {
                std::string at = fmt::format("{}.motions[{}]", place, i);
                const Json& m = motions[i];
                // `want` counts the clip and its coordinates, so an optional speed sits at
                // m[want]. In 2D, ["walk", 0, 1, 1.5] is x 0, y 1, speed 1.5; in 1D, ["walk", 2,
                // 1.5] is threshold 2, speed 1.5.
                size_t want = two ? 3 : 2;
                if (!m.is_array() || (m.size() != want && m.size() != want + 1))
                    Fail(at, two ? "a motion is [clip, x, y] or [clip, x, y, speed]"
                                 : "a motion is [clip, threshold] or [clip, threshold, speed]");
                BlendMotion motion;
                motion.clip = ClipRef(m[0], at, local);
                motion.position.x = Number(m[1], at);
                if (two) motion.position.y = Number(m[2], at);
                if (m.size() == want + 1) motion.speed = Number(m[want], at);
                s.motions.push_back(motion);
            }
            // 1D motions leave here with rising thresholds however they were written. 2D points
            // have no single axis to sort by and stay as listed.
            if (!two) {
                SortKeepingOrder(
                    s.motions, [](const BlendMotion& a, const BlendMotion& b) { return a.position.x < b.position.x; });
            }
        }
        if (j.contains("speed")) s.speed = Number(j["speed"], place + ".speed");
        if (j.contains("speedParameter"))
            s.speedParameter = FloatParameter(c, j["speedParameter"], place + ".speedParameter");
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) Fail(place + ".loop", "true or false");
            s.loop = j["loop"].get<bool>();
        }
        return s;
    }

    // Transitions and the default state store this position rather than the name, so the layer's
    // states must all be read before the first call and must not be reordered afterwards.
    int StateIndex(const Layer& layer, const Json& j, const std::string& place) const {
        if (!j.is_string()) Fail(place, "a state name is needed");
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == j.get<std::string>()) return static_cast<int>(i);
        }
        Fail(place, fmt::format("no state \"{}\" in layer {}", j.get<std::string>(), layer.name));
    }

    Transition ReadTransition(const Controller& c, const Layer& layer, const Json& j, const std::string& place) const {
        ExpectObject(j, place);
        Keys(j, place, {"from", "to", "when", "fade", "exit", "offset", "toSelf"});
        Transition t;
        if (!j.contains("from") || !j.contains("to")) Fail(place, "a transition needs \"from\" and \"to\"");
        // "any" is tested before the state names, so a state that is itself called "any" can be
        // the target of a transition but not be named as its source.
        t.from = j["from"] == "any" ? Transition::kAnyState : StateIndex(layer, j["from"], place + ".from");
        t.to = StateIndex(layer, j["to"], place + ".to");
        if (j.contains("when")) {
            const Json& when = j["when"];
            if (!when.is_array()) Fail(place + ".when", "a list of conditions");
            for (size_t i = 0; i < when.size(); ++i) {
                std::string at = fmt::format("{}.when[{}]", place, i);
                if (!when[i].is_string()) Fail(at, "a condition is text, e.g. \"Vertical > 0.1\"");
                // ParseCondition does not know where in the file the text stood, so its exception
                // is passed on through Fail with the place added.
                try {
                    t.conditions.push_back(ParseCondition(c, when[i].get<std::string>()));
                } catch (const std::invalid_argument& e) {
                    Fail(at, e.what());
                }
            }
        }
        if (j.contains("fade")) t.duration = Number(j["fade"], place + ".fade");
        if (t.duration < 0) Fail(place + ".fade", "a fade cannot be negative");
        if (j.contains("exit")) t.exitTime = Number(j["exit"], place + ".exit");
        if (j.contains("offset")) t.offset = Number(j["offset"], place + ".offset");
        if (j.contains("toSelf")) {
            if (!j["toSelf"].is_boolean()) Fail(place + ".toSelf", "true or false");
            t.canTransitionToSelf = j["toSelf"].get<bool>();
        }
        // With neither, nothing would set the transition off. A negative exit time counts as none,
        // while an exit time of 0 is enough by itself.
        if (t.conditions.empty() && t.exitTime < 0) Fail(place, "a transition needs a condition or an exit time");
        return t;
    }

    // The order of steps matters: parameters, then a layer's states, then its default and
    // transitions, because each step looks up names gathered by the ones before. The result is
    // only returned; Read publishes it.
    ControllerPtr ReadController(const std::string& name, const Json& j,
                                 const std::map<std::string, ClipPtr>& local) const {
        std::string place = "controllers." + name;
        ExpectObject(j, place);
        Keys(j, place, {"parameters", "layers"});
        auto c = std::make_shared<Controller>();
        c->name = stem_ + "/" + name;
        if (j.contains("parameters")) {
            for (auto& [pname, type] : Members(j["parameters"], place + ".parameters")) {
                static const std::map<std::string, ParameterType> kTypes = {{"bool", ParameterType::Bool},
                                                                            {"float", ParameterType::Float},
                                                                            {"int", ParameterType::Int},
                                                                            {"trigger", ParameterType::Trigger}};
                if (!type.is_string() || !kTypes.contains(type.get<std::string>()))
                    Fail(fmt::format("{}.parameters.{}", place, pname), "the type is bool, float, int or trigger");
                c->parameters.push_back({pname, kTypes.at(type.get<std::string>()), 0});
            }
        }
        // A missing "layers" turns into a null value, which fails the array test, so both cases
        // share one message.
        const Json& layers = j.value("layers", Json());
        if (!layers.is_array() || layers.empty()) Fail(place + ".layers", "a list of layers is needed");
        for (size_t l = 0; l < layers.size(); ++l) {
            std::string at = fmt::format("{}.layers[{}]", place, l);
            const Json& lj = layers[l];
            ExpectObject(lj, at);
            Keys(lj, at, {"name", "default", "states", "transitions", "weight", "mask"});
            Layer layer;
            layer.name = lj.value("name", fmt::format("Layer{}", l));
            // Held in a named copy because Members returns a view into the value, which would
            // dangle if taken from the temporary. A missing "states" is null and refused by
            // Members. nlohmann::json sorts object keys, so indices follow the names and not the
            // file: with "Run" written before "Idle", "Idle" is 0 and "Run" is 1.
            const Json states = lj.value("states", Json());
            for (auto& [sname, sj] : Members(states, at + ".states"))
                layer.states.push_back(ReadState(*c, sname, sj, fmt::format("{}.states.{}", at, sname), local));
            if (layer.states.empty()) Fail(at + ".states", "a layer needs a state");
            if (lj.contains("default")) layer.defaultState = StateIndex(layer, lj["default"], at + ".default");
            if (lj.contains("weight")) layer.weight = Number(lj["weight"], at + ".weight");
            if (lj.contains("mask")) {
                const Json& mask = lj["mask"];
                if (!mask.is_array()) Fail(at + ".mask", "a list of bone names");
                for (auto& bone : mask) {
                    if (!bone.is_string()) Fail(at + ".mask", "a list of bone names");
                    layer.mask.push_back(bone.get<std::string>());
                }
            }
            if (lj.contains("transitions")) {
                const Json& ts = lj["transitions"];
                if (!ts.is_array()) Fail(at + ".transitions", "a list of transitions");
                for (size_t i = 0; i < ts.size(); ++i)
                    layer.transitions.push_back(
                        ReadTransition(*c, layer, ts[i], fmt::format("{}.transitions[{}]", at, i)));
            }
            c->layers.push_back(std::move(layer));
        }
        try {
            c->Check();
        } catch (const std::invalid_argument& e) {
            Fail(place, e.what());
        }
        return c;
    }

    void Read(const Json& root) const {
        ExpectObject(root, "top");
        Keys(root, "top", {"rig", "clips", "controllers"});
        std::vector<std::string> rig;
        if (root.contains("rig")) {
            if (!root["rig"].is_array()) Fail("rig", "a list of bone names");
            for (auto& bone : root["rig"]) {
                if (!bone.is_string()) Fail("rig", "a list of bone names");
                rig.push_back(bone.get<std::string>());
            }
        }
        // Clips come first because the controllers' states look them up here by short name. Both
        // lists stay local while reading, so a fault in the last controller leaves the tables as
        // they were.
        std::map<std::string, ClipPtr> clips;
        if (root.contains("clips")) {
            for (auto& [name, j] : Members(root["clips"], "clips")) clips[name] = ReadClip(name, j, rig);
        }
        std::vector<ControllerPtr> controllers;
        if (root.contains("controllers")) {
            for (auto& [name, j] : Members(root["controllers"], "controllers"))
                controllers.push_back(ReadController(name, j, clips));
        }
        // Only a file read without fault is published.
        for (auto& [name, clip] : clips) Clips().Put(clip->name, clip);
        for (auto& c : controllers) Controllers().Put(c->name, c);
    }

private:
    std::string stem_;
    std::string source_;
};

}  // namespace

void AnimationLibrary::LoadText(std::string_view stem, std::string_view json, std::string_view source) {
    Json root;
    // parse_error is caught first because it derives from Json::exception and carries the byte
    // position.
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(fmt::format("{}: byte {}: not valid JSON", source, e.byte));
    } catch (const Json::exception& e) {
        throw std::runtime_error(fmt::format("{}: not readable JSON: {}", source, e.what()));
    }
    Reader(stem, source).Read(root);
}

void AnimationLibrary::LoadFile(const std::string& path) {
    // Binary mode leaves line endings unconverted, so the byte offset in a parse error matches the
    // file on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", path));
    std::stringstream text;
    text << in.rdbuf();
    // The stem becomes the name prefix: data/animations/soldier.json gives "soldier/walk". Files
    // with the same stem in different folders share a prefix and can replace each other's entries.
    LoadText(std::filesystem::path(path).stem().string(), text.str(), path);
}

void AnimationLibrary::LoadFolder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    // Subfolders are not searched, and the extension must be exactly ".json".
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // directory_iterator promises no order. Sorting makes references between files dependable:
    // soldier.json may use clips of base.json, but on a first load not the other way round. A
    // fault stops the loop at that file, and the files before it stay loaded.
    std::sort(files.begin(), files.end());
    for (auto& file : files) LoadFile(file.string());
    // The counts cover the whole tables, including entries from earlier loads and from Add.
    log::Info("[Animation] {} clips and {} controllers from {}", Clips().size(), Controllers().size(), folder);
}

ClipPtr AnimationLibrary::FindClip(std::string_view name) {
    return Clips().Find(name);
}

ClipPtr AnimationLibrary::GetClip(std::string_view name) {
    return Clips().Get(name);
}

ControllerPtr AnimationLibrary::FindController(std::string_view name) {
    return Controllers().Find(name);
}

ControllerPtr AnimationLibrary::GetController(std::string_view name) {
    return Controllers().Get(name);
}

std::vector<std::string> AnimationLibrary::ClipNames() {
    return Clips().Names();
}

// `clip` must not be null. Replacing a clip changes later lookups only: controllers already read
// keep the pointer they resolved.
void AnimationLibrary::Add(ClipPtr clip) {
    // Copied out first, because the next call moves the pointer away.
    std::string name = clip->name;
    Clips().Put(name, std::move(clip));
}

void AnimationLibrary::Add(ControllerPtr controller) {
    // Check throws before the table is touched, so a controller that fails it does not replace the
    // one already there.
    controller->Check();
    std::string name = controller->name;
    Controllers().Put(name, std::move(controller));
}

// Only the tables are emptied; a clip or controller still held through a pointer elsewhere lives
// on.
void AnimationLibrary::Clear() {
    Clips().Clear();
    Controllers().Clear();
}

}  // namespace fv
