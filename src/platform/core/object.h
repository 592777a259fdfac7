// Base of everything that lives in the scene. Destroyed objects stay in memory until the end of
// the frame; handles (rt::Ref) read as empty once their target is destroyed.
#pragma once

#include <cstdint>
#include <memory>

namespace rt {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique id for this run; 0 is "none".
    std::uint64_t instanceId() const { return id_; }
    bool alive() const { return life_->alive; }

    const std::shared_ptr<detail::Life>& lifeToken() const { return life_; }

protected:
    void markDead() { life_->alive = false; }

private:
    friend class Scene;
    std::uint64_t id_;
    std::shared_ptr<detail::Life> life_;
};

// A handle to a scene object or component that becomes empty when its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; life_.reset(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace rt
