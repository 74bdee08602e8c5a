// One scoped owner for every handle the programs hold: the traits say what the
// empty value is and how to free one, so no handle is ever leaked or freed
// twice. Traits may carry the interface that frees the handle.
#pragma once

#include <utility>

namespace platform {

template <class T, class Traits>
class ScopedHandle {
  public:
    ScopedHandle() = default;
    explicit ScopedHandle(Traits traits) : traits_(std::move(traits)) {}
    explicit ScopedHandle(T value, Traits traits = Traits())
        : value_(value), traits_(std::move(traits)) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : value_(other.Release()), traits_(other.traits_) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
            traits_ = other.traits_;
        }
        return *this;
    }
    ~ScopedHandle() { Reset(); }

    T Get() const { return value_; }
    explicit operator bool() const { return value_ != Traits::Empty(); }
    // Frees the held value first, then hands out the slot for an out-parameter.
    T& Put() {
        Reset();
        return value_;
    }
    T Release() { return std::exchange(value_, Traits::Empty()); }
    void Reset(T value = Traits::Empty()) {
        if (value_ != Traits::Empty()) traits_.Free(value_);
        value_ = value;
    }

  private:
    T value_ = Traits::Empty();
    [[no_unique_address]] Traits traits_;
};

}  // namespace platform
