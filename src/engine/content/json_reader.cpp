/*
 * Reads JSON so that a fault is thrown as a ContentError with its place. ParseJson makes the
 * document; a Node then wraps one value in it together with its JSON pointer, operator[] and At
 * step to a child and extend that pointer, and the typed readers check the value before they
 * convert it. The first fault throws, so a caller gets no half-checked value. A Node refers to the
 * JSON and the file name without copying them, so both must outlive it and its children.
 */
#include "engine/content/json_reader.h"

#include <fstream>
#include <sstream>

namespace fv::content {

nlohmann::json ParseJson(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        size_t at = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        int line = 1, column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n')
                ++line, column = 1;
            else
                ++column;
        }
        std::string what = e.what();
        // Drops the library's own prefix, which carries a second position.
        auto cut = what.find("syntax error");
        throw ContentError(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                           cut == std::string::npos ? what : what.substr(cut));
    } catch (const nlohmann::json::exception& e) {
        // Reached by faults other than syntax, such as a number too large for a double, like
        // 1e999.
        throw ContentError(file, "", std::string("not readable JSON: ") + e.what());
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "the file cannot be read");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

namespace {
// JSON pointers part their steps with "/", so the key a/b is written a~1b, and a~b is written
// a~0b.
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
}  // namespace

Node Node::operator[](const std::string& key) const {
    ExpectObject();
    auto it = json_.find(key);
    if (it == json_.end()) Fail("\"" + key + "\" is missing");
    return Node(*it, pointer_ + "/" + Escape(key), file_);
}

Node Node::At(size_t index) const {
    ExpectArray();
    if (index >= json_.size()) Fail("has no item " + std::to_string(index));
    return Node(json_[index], pointer_ + "/" + std::to_string(index), file_);
}

std::vector<std::string> Node::Keys() const {
    ExpectObject();
    std::vector<std::string> out;
    for (auto it = json_.begin(); it != json_.end(); ++it) out.push_back(it.key());
    return out;
}

void Node::Only(std::initializer_list<const char*> keys) const {
    ExpectObject();
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known |= it.key() == k;
        if (known) continue;
        std::string list;
        for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
        // Fails on a Node made for the stray key, so the place names that key and not the object
        // around it.
        Node(*it, pointer_ + "/" + Escape(it.key()), file_).Fail("is not a known key here (known: " + list + ")");
    }
}

void Node::ExpectObject() const {
    if (!json_.is_object()) Fail("must be an object");
}
void Node::ExpectArray() const {
    if (!json_.is_array()) Fail("must be an array");
}

float Node::Number() const {
    if (!json_.is_number()) Fail("must be a number");
    double v = json_.get<double>();
    // Tested on the double, before it is narrowed to float; 1000000 itself still passes.
    if (!std::isfinite(v) || std::abs(v) > 1e6) Fail("must be a number of sensible size");
    return static_cast<float>(v);
}

float Node::Positive() const {
    float v = Number();
    if (v <= 0) Fail("must be above 0");
    return v;
}

float Node::AtLeast(float least) const {
    float v = Number();
    if (v < least) Fail("must be at least " + fmt::format("{}", least));
    return v;
}

int Node::Integer(int least, int most) const {
    // Refuses 3.0 as well, since a decimal point makes it a floating number. The range is checked
    // before the value is narrowed to int.
    if (!json_.is_number_integer()) Fail("must be a whole number");
    auto v = json_.get<long long>();
    if (v < least || v > most) Fail(fmt::format("must be from {} to {}", least, most));
    return static_cast<int>(v);
}

bool Node::Bool() const {
    if (!json_.is_boolean()) Fail("must be true or false");
    return json_.get<bool>();
}

std::string Node::Text() const {
    if (!json_.is_string()) Fail("must be a text");
    auto s = json_.get<std::string>();
    if (s.empty()) Fail("must not be empty");
    return s;
}

Vec2 Node::Vector2() const {
    if (!json_.is_array() || json_.size() != 2) Fail("must be [x, y]");
    return {At(0).Number(), At(1).Number()};
}

Vec3 Node::Vector3() const {
    if (!json_.is_array() || json_.size() != 3) Fail("must be [x, y, z]");
    // Reading through At gives a bad component its own place, such as /markers/0/at/1.
    return {At(0).Number(), At(1).Number(), At(2).Number()};
}

Vec3 Node::Size3() const {
    if (!json_.is_array() || json_.size() != 3) Fail("must be [x, y, z]");
    Vec3 v{At(0).Number(), At(1).Number(), At(2).Number()};
    if (v.x <= 0 || v.y <= 0 || v.z <= 0) Fail("each size must be above 0");
    return v;
}

Vec3 Node::Scale3() const {
    if (json_.is_number()) return Vec3(Positive());
    Vec3 v = Vector3();
    if (v.x <= 0 || v.y <= 0 || v.z <= 0) Fail("each scale must be above 0");
    return v;
}

Vec3 Node::Turn() const {
    if (json_.is_number()) return {0, Number(), 0};
    // Checked here ahead of Vector3 so that the refusal names both accepted forms. A plain 90 has
    // already become (0, 90, 0).
    if (!json_.is_array() || json_.size() != 3) Fail("must be degrees about y, or [x, y, z] degrees");
    return Vector3();
}

bool Node::LooksLikeHex(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // The cast matters: isxdigit is undefined for the negative values a plain char can hold.
    return std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

Color Node::HexColour() const {
    std::string s = Text();
    if (!LooksLikeHex(s)) Fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    unsigned value = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
    // Six digits get full alpha: #ff8000 becomes 0xff8000ff.
    if (s.size() == 7) value = value << 8 | 0xff;
    return Color::Hex(value);
}

}  // namespace fv::content
