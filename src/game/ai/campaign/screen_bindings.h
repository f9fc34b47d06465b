#pragma once
// What the campaign's screens share: a component's handler bound by its name (so the driver can
// tap it so), and showing or hiding an object that may be absent.
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

#define FV_HANDLER_OF(object, method)            \
    ::fv::ui::Handler {                          \
        #method, [o = (object)] { o->method(); } \
    }

namespace fv::campaign {

inline void Show(const Ref<Object>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace fv::campaign
