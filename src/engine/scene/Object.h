#pragma once
#include <memory>
#include <string>

namespace Engine {

// Base of scene objects and components: gives them a life token so that references
// to them read as empty once they are destroyed.
class Object {
public:
    struct LifeToken {
        bool Alive = true;
    };

    Object() : _life(std::make_shared<LifeToken>()) {}
    virtual ~Object() { _life->Alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return _life->Alive; }
    const std::shared_ptr<LifeToken>& Life() const { return _life; }

protected:
    void MarkDestroyed() { _life->Alive = false; }

private:
    std::shared_ptr<LifeToken> _life;
};

// A reference to an object that reads as empty once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) : _ptr(ptr), _life(ptr ? ptr->Life() : nullptr) {}
    Ref(T& obj) : Ref(&obj) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (_life && _life->Alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

private:
    T* _ptr = nullptr;
    std::shared_ptr<Object::LifeToken> _life;
};

}  // namespace Engine
