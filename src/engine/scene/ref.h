#pragma once
// Checked handles. Objects and components are owned by their scene; everything else holds them
// through Ref<T>. A Ref to something destroyed tests as absent, and using it throws MissingReference,
// so a stale pointer is a logged failure, never a crash.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace fv {

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Base of everything a Ref can point at. The token dies with the thing.
class Trackable {
public:
    Trackable() : token_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<char> Token() const { return token_; }
    bool Alive() const { return token_ != nullptr; }

protected:
    void ShareToken(const Trackable& other) { token_ = other.token_; }

private:
    std::shared_ptr<char> token_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) token_ = static_cast<const Trackable*>(target)->Token();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.Raw()), token_(other.RawToken()) {}

    /// Casts to a derived type; absent when the target is of another type.
    template <typename U>
    Ref<U> As() const {
        if (!*this) return {};
        return Ref<U>(dynamic_cast<U*>(target_));
    }

    explicit operator bool() const { return target_ && !token_.expired(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    T* Get() const { return *this ? target_ : nullptr; }  // null when absent, never dangling
    T* Raw() const { return target_; }
    const std::weak_ptr<char>& RawToken() const { return token_; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        if (!*this) throw MissingReference(std::string("missing reference to a ") + TypeName());
        return *target_;
    }
    static const char* TypeName();

    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

const char* DemangledName(const char* mangled);

template <typename T>
const char* Ref<T>::TypeName() {
    return DemangledName(typeid(T).name());
}

}  // namespace fv
