/*
 * Turns JSON into checked ParticleEffect objects, keeps them by name in one shared table, and
 * evaluates their curves over a particle's life. LoadFolder passes each file through LoadFile to
 * LoadText, where a Reader builds all the effects of that text before the first one enters the
 * table, so a fault in a text adds none of its effects. Only when every file is in does LoadFolder
 * check the names in `with`; by then the effects are already in the table, even if that check
 * throws.
 */
#include "engine/particles/effect.h"

#include "engine/base/log.h"
#include "engine/base/named_table.h"
#include "engine/base/random.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fv {
namespace {

using Json = nlohmann::json;

// Entries are shared pointers to const effects, so a system or pool that holds one keeps it alive
// after Clear().
NamedTable<const ParticleEffect>& Effects() {
    static NamedTable<const ParticleEffect> effects("particle effect");
    return effects;
}

class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    // Gives lines such as "fx.json: smoke.rate: a rate cannot be negative". Being noreturn, it
    // lets the helpers go on after a check as if the rule held.
    [[noreturn]] void Fail(const std::string& place, const std::string& rule) const {
        throw std::runtime_error(fmt::format("{}: {}: {}", source_, place, rule));
    }

    float Number(const Json& j, const std::string& place) const {
        if (!j.is_number()) Fail(place, "a number is needed");
        return j.get<float>();
    }

    ParticleRange Range(const Json& j, const std::string& place) const {
        // A single number 2 becomes {2, 2}, for which Pick returns 2 without drawing a random
        // number. Equal bounds in a pair are accepted too.
        if (j.is_number()) return {j.get<float>(), j.get<float>()};
        if (!j.is_array() || j.size() != 2) Fail(place, "a number or [min, max]");
        ParticleRange r{Number(j[0], place), Number(j[1], place)};
        if (r.max < r.min) Fail(place, "min is above max");
        return r;
    }

    Color Hex(const Json& j, const std::string& place) const {
        if (!j.is_string()) Fail(place, "a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
        std::string s = j.get<std::string>();
        // The size test comes first so that s[0] exists, and the search starts at 1 to skip the
        // '#'.
        bool hex = s.size() > 1 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex || (s.size() != 7 && s.size() != 9)) Fail(place, "a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Cannot throw after the checks above: there are six or eight hex digits and nothing else,
        // which fits 32 bits.
        unsigned value = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
        // Six digits get an opaque alpha appended: "#ffb040" becomes 0xffb040ff. Eight digits
        // already end in their alpha.
        return Color::Hex(s.size() == 7 ? (value << 8) | 0xFF : value);
    }

    // Reads the keys of both curves and gradients; `value` converts the second element of each
    // pair and receives its place for error messages. The list comes out non-empty and in rising
    // order of life, which the At methods rely on. Two keys may share a life, which makes a sudden
    // step.
    template <typename T, typename Value>
    std::vector<std::pair<float, T>> Keys(const Json& j, const std::string& place, Value value) const {
        if (!j.is_array() || j.empty()) Fail(place, "a list of [life, value] keys, life from 0 to 1");
        std::vector<std::pair<float, T>> keys;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = fmt::format("{}[{}]", place, i);
            if (!j[i].is_array() || j[i].size() != 2) Fail(at, "a key is [life, value]");
            float t = Number(j[i][0], at);
            if (t < 0 || t > 1) Fail(at, "life runs from 0 to 1");
            if (!keys.empty() && t < keys.back().first) Fail(at, "keys must be in order of life");
            keys.emplace_back(t, value(j[i][1], at));
        }
        return keys;
    }

    // Starts from the defaults in ParticleEffect and overwrites only what the JSON names. Several
    // checks stand outside their `if`, so they test the final value whether it was read or left at
    // its default.
    EffectPtr Effect(const std::string& name, const Json& j) const {
        const std::string& place = name;
        if (!j.is_object()) Fail(place, "an effect is an object");
        // Any key outside this list is refused, so a misspelt one cannot pass silently. A new
        // property has to be added here as well as read below.
        static const std::vector<std::string_view> kKeys = {
            "duration",     "loop",          "rate",  "bursts",  "max",   "lifetime", "speed",   "size", "rotation",
            "spin",         "color",         "shape", "radius",  "angle", "box",      "gravity", "drag", "drift",
            "sizeOverLife", "colorOverLife", "space", "texture", "blend", "stretch",  "pool",    "with"};
        for (auto& [key, value] : j.items()) {
            if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end())
                Fail(place, fmt::format("unknown key \"{}\"", key));
        }
        auto e = std::make_shared<ParticleEffect>();
        e->name = name;
        auto at = [&](const char* key) { return place + "." + key; };
        if (j.contains("duration")) e->duration = Number(j["duration"], at("duration"));
        if (!(e->duration > 0)) Fail(at("duration"), "an effect lasts more than zero seconds");
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) Fail(at("loop"), "true or false");
            e->loop = j["loop"].get<bool>();
        }
        if (j.contains("rate")) e->rate = Number(j["rate"], at("rate"));
        if (e->rate < 0) Fail(at("rate"), "a rate cannot be negative");
        if (j.contains("bursts")) {
            const Json& bursts = j["bursts"];
            if (!bursts.is_array()) Fail(at("bursts"), "a list of [time, count]");
            for (size_t i = 0; i < bursts.size(); ++i) {
                std::string b = fmt::format("{}[{}]", at("bursts"), i);
                if (!bursts[i].is_array() || bursts[i].size() != 2 || !bursts[i][1].is_number_integer())
                    Fail(b, "a burst is [time, count]");
                float t = Number(bursts[i][0], b);
                // A burst exactly at the duration is allowed: Simulate runs each cycle up to and
                // including its end.
                if (t < 0 || t > e->duration) Fail(b, "a burst lies within the duration");
                e->bursts.push_back({t, bursts[i][1].get<int>()});
            }
            // Simulate walks the bursts with one rising index and stops at the first that is not
            // yet due, so they must be in order of time.
            std::sort(e->bursts.begin(), e->bursts.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        // The default rate is 0, so an effect that gives neither key is refused, as is one with an
        // empty burst list and no rate.
        if (e->rate == 0 && e->bursts.empty()) Fail(place, "an effect needs a rate or a burst");
        if (j.contains("max")) {
            // The type is tested first, so 2.5 is refused and not cut to 2. SetEffect reserves
            // room for this many particles in each system.
            if (!j["max"].is_number_integer() || j["max"].get<int>() < 1 || j["max"].get<int>() > 10000)
                Fail(at("max"), "a whole number from 1 to 10000");
            e->maxParticles = j["max"].get<int>();
        }
        if (j.contains("lifetime")) e->lifetime = Range(j["lifetime"], at("lifetime"));
        // Collect divides a particle's age by its lifetime, so zero must not get through. Checking
        // min is enough, since Range keeps max at or above it.
        if (!(e->lifetime.min > 0)) Fail(at("lifetime"), "particles live more than zero seconds");
        if (j.contains("speed")) e->speed = Range(j["speed"], at("speed"));
        if (j.contains("size")) e->size = Range(j["size"], at("size"));
        if (j.contains("rotation")) e->rotation = Range(j["rotation"], at("rotation"));
        if (j.contains("spin")) e->spin = Range(j["spin"], at("spin"));
        if (j.contains("color")) {
            const Json& c = j["color"];
            if (c.is_array()) {
                // The two colours are the ends of a blend: Spawn picks a random point between
                // them. A single colour is written to both ends, which Spawn recognises and uses
                // as it is.
                if (c.size() != 2) Fail(at("color"), "one colour or two to pick between");
                e->colorA = Hex(c[0], at("color"));
                e->colorB = Hex(c[1], at("color"));
            } else {
                e->colorA = e->colorB = Hex(c, at("color"));
            }
        }
        if (j.contains("shape")) {
            static const std::map<std::string, ParticleEffect::Shape> kShapes = {
                {"point", ParticleEffect::Shape::Point},
                {"sphere", ParticleEffect::Shape::Sphere},
                {"cone", ParticleEffect::Shape::Cone},
                {"box", ParticleEffect::Shape::Box}};
            // The string test has to come first, because get<std::string>() throws the library's
            // own error on other types, without the place in the file.
            if (!j["shape"].is_string() || !kShapes.contains(j["shape"].get<std::string>()))
                Fail(at("shape"), "point, sphere, cone or box");
            e->shape = kShapes.at(j["shape"].get<std::string>());
        }
        if (j.contains("radius")) e->radius = Number(j["radius"], at("radius"));
        if (j.contains("angle")) e->angle = Number(j["angle"], at("angle"));
        // This is the half-angle measured from forward: 0 gives a straight beam, 90 a half sphere
        // and 180 every direction.
        if (e->angle < 0 || e->angle > 180) Fail(at("angle"), "a cone opens from 0 to 180 degrees");
        // Reads through a const reference, so callers test contains(key) first; operator[] may not
        // be used there on a missing key.
        auto vec3 = [&](const char* key) {
            const Json& v = j[key];
            if (!v.is_array() || v.size() != 3) Fail(at(key), "[x, y, z]");
            return Vec3{Number(v[0], at(key)), Number(v[1], at(key)), Number(v[2], at(key))};
        };
        if (j.contains("box")) e->box = vec3("box");
        if (j.contains("drift")) e->drift = vec3("drift");
        if (j.contains("gravity")) e->gravity = Number(j["gravity"], at("gravity"));
        if (j.contains("drag")) e->drag = Number(j["drag"], at("drag"));
        if (e->drag < 0) Fail(at("drag"), "drag cannot be negative");
        if (j.contains("sizeOverLife"))
            e->sizeOverLife.keys = Keys<float>(j["sizeOverLife"], at("sizeOverLife"),
                                               [&](const Json& v, const std::string& p) { return Number(v, p); });
        if (j.contains("colorOverLife"))
            e->colorOverLife.keys = Keys<Color>(j["colorOverLife"], at("colorOverLife"),
                                                [&](const Json& v, const std::string& p) { return Hex(v, p); });
        if (j.contains("space")) {
            // Comparing a Json value of another type with a text is simply unequal, so a number or
            // null ends in the same message and needs no type test.
            if (j["space"] != "world" && j["space"] != "local") Fail(at("space"), "world or local");
            e->worldSpace = j["space"] == "world";
        }
        if (j.contains("texture")) {
            if (!j["texture"].is_string()) Fail(at("texture"), "a texture name");
            e->texture = j["texture"].get<std::string>();
        }
        if (j.contains("blend")) {
            if (j["blend"] != "alpha" && j["blend"] != "additive") Fail(at("blend"), "alpha or additive");
            e->blend = j["blend"] == "additive" ? ParticleBlend::Additive : ParticleBlend::Alpha;
        }
        if (j.contains("stretch")) e->stretch = Number(j["stretch"], at("stretch"));
        if (j.contains("pool")) {
            // ParticlePool creates this many objects at once when the effect is first wanted, so
            // the bound limits that cost.
            if (!j["pool"].is_number_integer() || j["pool"].get<int>() < 1 || j["pool"].get<int>() > 64)
                Fail(at("pool"), "a whole number from 1 to 64");
            e->pool = j["pool"].get<int>();
        }
        if (j.contains("with")) {
            const Json& with = j["with"];
            if (!with.is_array()) Fail(at("with"), "a list of effect names");
            // Only the names are stored, since a companion may be defined in a file not read yet.
            // LoadFolder checks that they exist.
            for (auto& w : with) {
                if (!w.is_string()) Fail(at("with"), "a list of effect names");
                e->with.push_back(w.get<std::string>());
            }
        }
        return e;
    }

private:
    std::string source_;
};

}  // namespace

float ParticleRange::Pick() const {
    return max > min ? Random::Range(min, max) : min;
}

// Finds the first key at or after t and blends from the one before it. With keys [0, 1] and [1,
// 0.2], t = 0.5 gives 1 + (0.2 - 1) * 0.5 = 0.6. Before the first key and after the last the end
// values hold. Where two keys share a life, the earlier value applies at exactly that life and the
// later one just after it.
float ParticleCurve::At(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            auto [t0, v0] = keys[i - 1];
            auto [t1, v1] = keys[i];
            return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
    }
    return keys.back().second;
}

// Searches the keys in the same way as ParticleCurve::At. With keys at 0 and 1, t = 0.25 lies a
// quarter of the way from the first colour to the second.
Color ParticleGradient::At(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            auto [t0, c0] = keys[i - 1];
            auto [t1, c1] = keys[i];
            return t1 > t0 ? Lerp(c0, c1, (t - t0) / (t1 - t0)) : c1;
        }
    }
    return keys.back().second;
}

// The parse_error handler stands first because that type derives from Json::exception and alone
// carries the byte position.
void ParticleEffects::LoadText(std::string_view json, std::string_view source) {
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(fmt::format("{}: byte {}: not valid JSON", source, e.byte));
    } catch (const Json::exception& e) {
        throw std::runtime_error(fmt::format("{}: not readable JSON: {}", source, e.what()));
    }
    Reader reader(source);
    if (!root.is_object()) reader.Fail("top", "an object of effects by name");
    std::vector<EffectPtr> read;
    // Reading and storing are separate passes: Effect may throw on the last entry, and by then
    // nothing of this text may be in the table.
    for (auto& [name, j] : root.items()) read.push_back(reader.Effect(name, j));
    for (auto& e : read) Effects().Put(e->name, e);
}

void ParticleEffects::LoadFile(const std::string& path) {
    // Binary mode keeps line endings as they are on disk, so the byte position in a parse error
    // matches the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", path));
    std::stringstream text;
    text << in.rdbuf();
    LoadText(text.str(), path);
}

void ParticleEffects::LoadFolder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    // Subfolders are not entered, and the iterator throws if the folder cannot be opened.
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the load order, and which of several faulty
    // files is reported, the same everywhere.
    std::sort(files.begin(), files.end());
    for (auto& file : files) LoadFile(file.string());
    // An effect may name its companions in any file, so they are checked once all are in.
    for (auto& [name, e] : Effects()) {
        for (auto& w : e->with) {
            // Runs over the whole table, including effects added before this call. An effect
            // naming itself is refused, as PlayWith would take two systems from one ring. Two
            // effects naming each other are fine, because a companion's own companions are not
            // played.
            if (!Effects().Has(w) || w == name)
                throw std::runtime_error(fmt::format("{}: {}.with: no other effect \"{}\"", folder, name, w));
        }
    }
    log::Info("[Particles] {} effects from {}", Effects().size(), folder);
}

EffectPtr ParticleEffects::Find(std::string_view name) {
    return Effects().Find(name);
}

EffectPtr ParticleEffects::Get(std::string_view name) {
    return Effects().Get(name);
}

std::vector<std::string> ParticleEffects::Names() {
    return Effects().Names();
}

void ParticleEffects::Add(EffectPtr effect) {
    // The name is copied first because the move below may empty `effect` before the other argument
    // is read. The effect must not be null, and it skips the Reader's checks.
    std::string name = effect->name;
    Effects().Put(name, std::move(effect));
}

void ParticleEffects::Clear() {
    Effects().Clear();
}

}  // namespace fv
