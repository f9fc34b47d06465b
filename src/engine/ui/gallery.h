#pragma once
// A screen that shows every kind of widget in the theme: the reference that screens copy, and what
// the pictures and the UI benchmark draw.
#include "engine/scene/object.h"

namespace fv::ui {

Ref<Object> BuildGallery();

}  // namespace fv::ui
