#pragma once
// An Object is a named node of the scene with one Transform and any number of components. The
// World owns every object; destruction is deferred to the end of the frame unless asked otherwise.
// Look-up by name or tag finds active objects only; by path under a parent, inactive ones too.
#include "engine/base/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

class Component;
class World;

class Object : public Trackable {
public:
    ~Object() override;

    // Creation. The object is active and joins the current scene (or the scene being loaded).
    static Ref<Object> Create(std::string name, Transform* parent = nullptr);
    static Ref<Object> Create(std::string name, const Ref<Transform>& parent) {
        return Create(std::move(name), parent.Get());
    }
    /// A copy of a registered template, named "<name>(Clone)".
    static Ref<Object> Instantiate(std::string_view templateName, Vec3 position = Vec3(0),
                                   Quat rotation = Quat(1, 0, 0, 0), Transform* parent = nullptr);
    static void Destroy(const Ref<Object>& object, float delay = 0);
    static void Destroy(const Ref<Component>& component);
    static void DestroyImmediate(const Ref<Object>& object);
    static void DontDestroyOnLoad(Object& object);

    // Look-up in the loaded scenes.
    static Ref<Object> Find(std::string_view name);
    static Ref<Object> FindWithTag(std::string_view tag);
    static std::vector<Ref<Object>> FindAllWithTag(std::string_view tag);
    template <typename T>
    static Ref<T> FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Grows whenever any object's layer changes; the physics layer re-filters its pairs on it.
    static uint64_t anyLayerChange() { return anyLayerChange_; }
    void SetLayerRecursively(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroying() const { return destroying_; }
    bool keptAcrossLoads() const;

    // Components.
    template <typename T, typename... Args>
    T& Add(Args&&... args);
    /// Adds a component and lets `init` set its fields before it wakes.
    template <typename T, typename Init>
    T& AddWith(Init&& init);
    template <typename T>
    Ref<T> Get() const;
    template <typename T>
    std::vector<Ref<T>> GetAll() const;
    template <typename T>
    Ref<T> GetInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const;
    template <typename T>
    Ref<T> GetInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named messages: every active component that receives `message` gets it.
    void SendMessage(std::string_view message, const std::any& argument = {});
    void BroadcastMessage(std::string_view message, const std::any& argument = {});  // and all descendants

private:
    friend class World;
    friend class Transform;
    friend class Component;
    Object(World& world, std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    void RecomputeActivity(bool parentActive, std::vector<Object*>& woke, std::vector<Object*>& slept);
    void HierarchyActivityChanged(bool wasActive);
    int RootIndex() const;
    template <typename T>
    void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const;

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t anyLayerChange_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    int sceneId_ = 0;  // 0: kept across scene loads
    size_t worldIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace fv
