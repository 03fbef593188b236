#pragma once
// Holds one reference to a component object: Release on destruction, AddRef on copy.
#include <cstddef>
#include <utility>

#include "automation/com_runtime.h"

namespace quizzle::automation {

template <class T>
class ComRef {
 public:
  ComRef() noexcept = default;
  ComRef(std::nullptr_t) noexcept {}
  // Takes over a reference the caller already owns (a result of QueryInterface or a factory).
  static ComRef Adopt(T* object) noexcept {
    ComRef ref;
    ref.object_ = object;
    return ref;
  }
  // Adds a reference of its own to an object somebody else holds (an argument handed in).
  static ComRef Share(T* object) noexcept {
    if (object != nullptr) object->AddRef();
    return Adopt(object);
  }

  ComRef(const ComRef& other) noexcept : object_(other.object_) {
    if (object_ != nullptr) object_->AddRef();
  }
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComRef() { Reset(); }

  void Reset() noexcept {
    if (T* old = std::exchange(object_, nullptr)) old->Release();
  }
  // Gives the reference to the caller.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(object_, nullptr); }
  // For out-parameters: drops the current reference and lets the callee store a new one.
  T** Out() noexcept {
    Reset();
    return &object_;
  }
  void** OutAsVoid() noexcept { return reinterpret_cast<void**>(Out()); }

  T* get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace quizzle::automation
