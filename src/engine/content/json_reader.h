#pragma once
// Reading content JSON with its place kept, so every refusal can say where (content/ only: this
// header brings in the JSON library).
#include "engine/base/math.h"
#include "engine/content/content_error.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <vector>

namespace fv::content {

/// Parses text, turning a syntax error into a ContentError with its line and column.
nlohmann::json ParseJson(const std::string& text, const std::string& file);
/// Reads a whole file; a missing one is a ContentError.
std::string ReadFile(const std::string& path);

class Node {
public:
    Node(const nlohmann::json& json, std::string pointer, const std::string& file)
        : json_(json), pointer_(std::move(pointer)), file_(file) {}

    [[noreturn]] void Fail(const std::string& rule) const { throw ContentError(file_, pointer_, rule); }
    const std::string& pointer() const { return pointer_; }
    const std::string& file() const { return file_; }
    const nlohmann::json& json() const { return json_; }

    bool Has(const std::string& key) const { return json_.is_object() && json_.contains(key); }
    Node operator[](const std::string& key) const;  // fails when missing
    Node At(size_t index) const;
    size_t size() const { return json_.size(); }
    std::vector<std::string> Keys() const;
    /// Fails on any key not listed: a misspelt key is a mistake, not a default.
    void Only(std::initializer_list<const char*> keys) const;

    bool IsArray() const { return json_.is_array(); }
    bool IsString() const { return json_.is_string(); }

    void ExpectObject() const;
    void ExpectArray() const;
    float Number() const;
    float Positive() const;  // above 0
    float AtLeast(float least) const;
    int Integer(int least, int most) const;
    bool Bool() const;
    std::string Text() const;  // not empty
    Vec2 Vector2() const;
    Vec3 Vector3() const;
    /// [x, y, z] each above 0.
    Vec3 Size3() const;
    /// A number n means (n, n, n).
    Vec3 Scale3() const;
    /// A number is a turn about y; [x, y, z] are Euler angles.
    Vec3 Turn() const;
    /// "#rrggbb" or "#rrggbbaa".
    Color HexColour() const;
    static bool LooksLikeHex(const std::string& text);

    // Optional fields with their defaults.
    float Number(const std::string& key, float fallback) const { return Has(key) ? (*this)[key].Number() : fallback; }
    Vec3 Vector3(const std::string& key, Vec3 fallback) const { return Has(key) ? (*this)[key].Vector3() : fallback; }
    Vec3 Turn(const std::string& key) const { return Has(key) ? (*this)[key].Turn() : Vec3(0); }
    Vec3 Scale3(const std::string& key) const { return Has(key) ? (*this)[key].Scale3() : Vec3(1); }
    std::string Text(const std::string& key, const std::string& fallback) const {
        return Has(key) ? (*this)[key].Text() : fallback;
    }
    bool Bool(const std::string& key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }

private:
    const nlohmann::json& json_;
    std::string pointer_;
    const std::string& file_;
};

}  // namespace fv::content
