#include "game/player/templates/figure_parts.h"

#include "engine/os/folders.h"
#include "engine/scene/scene.h"

#include <map>

namespace fv::figure {

const content::BuiltModel& Built(const std::string& file) {
    static std::map<std::string, content::BuiltModel> cache;
    auto it = cache.find(file);
    if (it == cache.end())
        it = cache.emplace(file, content::BuildModel(content::LoadModel(DataRoot::File("models/" + file)))).first;
    return it->second;
}

Transform* Find(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* t = Find(root.GetChild(i), name)) return t;
    return nullptr;
}

ClipRef Sound(const char* name) {
    return AudioClip::Exists(name) ? AudioClip::Find(name) : nullptr;
}

ClipRef ShotSound(const WeaponStats& weapon) {
    return Sound(weapon.sound.c_str());
}

}  // namespace fv::figure
