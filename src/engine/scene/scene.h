#pragma once
// What a behaviour needs: objects, components, routines, time, events, templates and scenes.
#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace fv {

/// Shows or hides several objects at once: Show(a, b, c) / Hide(a, b, c). Absent ones are skipped.
template <typename... T>
void Show(const T&... objects) {
    (SetShown(objects, true), ...);
}
template <typename... T>
void Hide(const T&... objects) {
    (SetShown(objects, false), ...);
}
inline void SetShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}
inline void SetShown(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
template <typename C>
    requires std::is_base_of_v<Component, C>
void SetShown(const Ref<C>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

}  // namespace fv
