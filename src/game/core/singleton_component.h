#pragma once
// The base of components that exist once and are reached through a static Instance. The first to
// wake registers; with IsDontDestroyOnLoad it is kept across scene loads and a later duplicate that
// carries the flag removes itself. A registration whose object is gone counts as none.
#include "engine/scene/scene.h"

namespace fv {

template <typename T>
class SingletonComponent : public Component {
public:
    bool IsDontDestroyOnLoad = false;

    static Ref<T> Instance() {
        if (!instance_) instance_ = Object::FindObjectOfType<T>();
        return instance_;
    }
    static bool Exists() { return static_cast<bool>(instance_); }

    void Awake() override { SetInstance(); }

    bool SetInstance() {
        T* self = static_cast<T*>(this);
        if (instance_ && instance_.Get() != self) {
            log::Warn("[SingletonComponent] Instance already set for type {}", DemangledName(typeid(T).name()));
            if (IsDontDestroyOnLoad) Object::Destroy(Ref<Object>(gameObject()));
            return false;
        }
        instance_ = Ref<T>(self);
        if (IsDontDestroyOnLoad) Object::DontDestroyOnLoad(gameObject());
        return true;
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace fv
