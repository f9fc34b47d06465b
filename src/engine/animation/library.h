#pragma once
// The clips and controllers of data/animations/. Each file holds the clips of one figure (or of one
// monster family) and the controllers that play them:
//
//   {
//     "rig": ["Hips", "Spine", "Chest", "Head", ...],        bones the clips may name (optional)
//     "clips": {
//       "walk": {"length": 1, "loop": true,
//                "rot": {"LeftUpperLeg": [[0, -25, 0, 0], [0.5, 25, 0, 0], [1, -25, 0, 0]]},
//                "pos": {"Hips": [[0, 0, 0.95, 0], [0.25, 0, 0.99, 0], ...]},
//                "events": [[0.25, "FootStep"], [0.75, "FootStep", "right"]]}
//     },
//     "controllers": {
//       "soldier": {
//         "parameters": {"Vertical": "float", "Shot": "trigger", "Rifle": "bool", "Kind": "int"},
//         "layers": [{"name": "Base", "default": "Idle",
//                     "states": {"Idle": {"clip": "idle"},
//                                "Move": {"blend2d": ["Horizontal", "Vertical"],
//                                         "motions": [["idle", 0, 0], ["walk", 0, 1]]}},
//                     "transitions": [{"from": "Idle", "to": "Move", "when": ["Vertical > 0.1"],
//                                      "fade": 0.2}]},
//                    {"name": "Upper", "mask": ["Spine"], ...}]
//       }
//     }
//   }
//
// Keys are [time, x, y, z]: seconds, then Euler degrees turned from the bone's rest rotation, or an
// offset from its rest position. A clip named without a
// folder ("walk") is one of the same file's; "soldier/walk" names another file's. A faulty file is
// refused whole, with its name, the place in it and the rule broken.
#include "engine/animation/controller.h"

#include <string>
#include <string_view>
#include <vector>

namespace fv {

class AnimationLibrary {
public:
    /// Loads every .json file of a folder, in name order. Throws std::runtime_error on a fault.
    static void LoadFolder(const std::string& folder);
    /// Loads one file; its clips become "<stem>/<clip>" and its controllers "<stem>/<controller>".
    static void LoadFile(const std::string& path);
    /// Loads the text of a file called `stem` (`source` names it in errors).
    static void LoadText(std::string_view stem, std::string_view json, std::string_view source);

    static ClipPtr FindClip(std::string_view name);  // null when unknown
    static ClipPtr GetClip(std::string_view name);   // throws std::out_of_range when unknown
    static ControllerPtr FindController(std::string_view name);
    static ControllerPtr GetController(std::string_view name);
    static std::vector<std::string> ClipNames();

    /// Adds a clip or controller built in code, replacing one of the same name.
    static void Add(ClipPtr clip);
    static void Add(ControllerPtr controller);
    static void Clear();
};

}  // namespace fv
