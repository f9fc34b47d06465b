#pragma once
// A faulty model or map is refused with its file, the place in it and the rule it breaks:
// "data/models/rifle.json: /parts/0/shapes/2/box: each size must be above 0".
#include <stdexcept>
#include <string>

namespace fv::content {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string place, std::string rule)
        : std::runtime_error(file + ": " + (place.empty() ? "(top)" : place) + ": " + rule),
          file(std::move(file)),
          place(std::move(place)),
          rule(std::move(rule)) {}
    std::string file;
    std::string place;  // a JSON pointer, or "line L, column C" for a syntax error
    std::string rule;
};

}  // namespace fv::content
