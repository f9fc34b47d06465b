/*
 * Builds a four-bone figure and loads a fixed set of clips and one controller from JSON text held
 * in the header, so that tests need no data files. LoadClips has to run before a test fetches a
 * clip by its "test/" name. The clips turn bones by round, distinct angles, which lets a test read
 * from Angle alone which clip is showing and at what weight.
 */
#pragma once
// A small jointed figure and the clips the animation tests play on it.
#include "engine/animation/library.h"
#include "engine/scene/scene.h"

namespace fv::testing_figure {

// Only root is held by a Ref. The bones are plain pointers into its hierarchy and keep nothing
// alive, so they are good only as long as those objects exist.
struct Figure {
    Ref<Object> root;
    Transform* hips;
    Transform* spine;
    Transform* head;
    Transform* leg;
};

inline Figure Make() {
    Figure f;
    f.root = Object::Create("Figure");
    f.hips = &Object::Create("Hips", &f.root->transform())->transform();
    f.hips->SetLocalPosition({0, 1, 0});
    f.spine = &Object::Create("Spine", f.hips)->transform();
    f.spine->SetLocalPosition({0, 0.2f, 0});
    f.head = &Object::Create("Head", f.spine)->transform();
    f.leg = &Object::Create("Leg", f.hips)->transform();
    return f;
}

/// Degrees of a local Euler angle, in (-180, 180].
inline float Angle(const Transform* t, int axisIndex) {
    // The wrap keeps small negative turns readable: 340 becomes -20, while 180 itself stays 180.
    float a = EulerAngles(t->localRotation())[axisIndex];
    return a > 180 ? a - 360 : a;
}

// A rotation key is [time, x, y, z] in degrees, and a track with a single key holds one pose. An
// event is [time, name] with an optional argument, as "Step" has and "Bang" has not. The keys of
// "clips" and "controllers" are matched by name in the tests, and bone names must agree with those
// given in Make.
inline constexpr const char* kClips = R"({
  "clips": {
    "stand": {"length": 1, "loop": true, "rot": {"Spine": [[0, 0, 0, 0]], "Leg": [[0, 0, 0, 0]]}},
    "lean":  {"length": 1, "loop": true, "rot": {"Spine": [[0, 40, 0, 0]], "Leg": [[0, 20, 0, 0]]},
              "pos": {"Hips": [[0, 0, -0.5, 0]]}},
    "side":  {"length": 1, "loop": true, "rot": {"Spine": [[0, 0, 0, 30]]}},
    "swing": {"length": 1, "loop": true, "rot": {"Leg": [[0, 0, 0, 0], [0.5, 60, 0, 0], [1, 0, 0, 0]]},
              "events": [[0.25, "Step", "left"], [0.75, "Step", "right"]]},
    "shoot": {"length": 0.5, "loop": false, "rot": {"Spine": [[0, 0, 90, 0]]}, "events": [[0, "Bang"]]}
  },
  "controllers": {
    "test": {
      "parameters": {"Go": "bool", "Speed": "float", "X": "float", "Y": "float", "Kind": "int", "Fire": "trigger"},
      "layers": [
        {"name": "Base", "default": "Stand",
         "states": {"Stand": {"clip": "stand"}, "Lean": {"clip": "lean"}, "Swing": {"clip": "swing"},
                    "Blend": {"blend1d": "Speed", "motions": [["lean", 1], ["stand", 0]]},
                    "Plane": {"blend2d": ["X", "Y"], "motions": [["stand", 0, 0], ["lean", 0, 1], ["side", 1, 0]]}},
         "transitions": [
           {"from": "Stand", "to": "Lean", "when": ["Go"], "fade": 0.5},
           {"from": "Lean", "to": "Stand", "when": ["!Go"], "fade": 0},
           {"from": "any", "to": "Swing", "when": ["Kind == 2"], "fade": 0},
           {"from": "any", "to": "Blend", "when": ["Kind == 3"], "fade": 0},
           {"from": "any", "to": "Plane", "when": ["Kind == 4"], "fade": 0},
           {"from": "Swing", "to": "Stand", "when": ["Kind != 2", "Speed < 1"], "fade": 0}]},
        {"name": "Upper", "mask": ["Spine"], "default": "None",
         "states": {"None": {}, "Shoot": {"clip": "shoot"}},
         "transitions": [
           {"from": "None", "to": "Shoot", "when": ["Fire"], "fade": 0},
           {"from": "Shoot", "to": "None", "exit": 1, "fade": 0}]}
      ]
    }
  }
})";

inline void LoadClips() {
    // Clearing first lets every test load the same names afresh, whatever an earlier test left in
    // the shared library. The first argument below becomes the prefix of each name, as in
    // "test/lean".
    AnimationLibrary::Clear();
    AnimationLibrary::LoadText("test", kClips, "test.json");
}

}  // namespace fv::testing_figure
