#pragma once
// Reference counting for everything the engine hands out (nodes, actions, textures, frames,
// listeners). The rules:
//   - An object starts with one reference, owned by whoever created it.
//   - A factory (`make...`) gives that first reference to the autorelease pool and returns a
//     plain pointer. The pool lets go of it at the end of the current frame (Director::tick),
//     so an object nobody retained by then is freed; an object added to a parent, run as an
//     action or stored in a cache survives, because that owner retained it.
//   - Never `delete` such an object: call release(), or drop it from its owner.
//   - RefPtr<T> is the owning smart pointer for fields and locals that must keep an object.
// No thread safety: everything runs on the main thread.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refs_; }
    // Drops one reference; frees the object when it was the last.
    void release();
    // Hands one reference to the autorelease pool; returns this for chaining.
    Ref* autorelease();
    int ref_count() const { return refs_; }

private:
    int refs_ = 1;
};

// Owning pointer: retains what it holds, releases it when reset or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(const RefPtr& o) { reset(o.p_); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) { T* old = p_; p_ = o.p_; o.p_ = nullptr; if (old) old->release(); }
        return *this;
    }
    RefPtr& operator=(T* p) { reset(p); return *this; }

    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = p_;
        p_ = p;
        if (old) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* p) const { return p_ == p; }

private:
    T* p_ = nullptr;
};

// The one autorelease pool. The director drains it at the end of every tick; tests that
// build objects without ticking can drain it themselves.
namespace pool {
// Releases every object handed to the pool since the last drain (objects that are
// autoreleased while draining are kept for the next drain).
void drain();
std::size_t size();
}  // namespace pool

// Builds a T, runs its init() and, when that succeeds, hands it to the pool. Returns null
// (and frees the object) when init() fails. The usual body of a `make` factory:
//     static MyLayer* make() { return eng::make_ref<MyLayer>(); }
template <class T, class... A>
T* make_ref(A&&... args) {
    T* p = new T(std::forward<A>(args)...);
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

}  // namespace eng
