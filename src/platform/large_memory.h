#pragma once
// Memory for the answer list's big arrays (hundreds of megabytes for a million entries). On
// Linux a large block asks for huge pages: far fewer page faults while a list is loaded, and
// far fewer address-translation misses when the index is probed at random.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace quizzle::platform {

// A block of zero bytes; throws std::bad_alloc. It must be freed with the size it was asked for.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* block, std::size_t bytes) noexcept;

// An array of plain values whose room is reserved exactly as asked, filled by copying bytes,
// never initialised first. Small arrays come from the usual heap, large ones from AllocateLarge.
template <class T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  LargeArray() = default;
  LargeArray(const LargeArray& other) { Append(other.data_, other.size_); }
  LargeArray(LargeArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  LargeArray& operator=(LargeArray other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~LargeArray() { Free(data_, capacity_); }

  std::size_t size() const noexcept { return size_; }
  std::size_t capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }
  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  T& operator[](std::size_t i) noexcept { return data_[i]; }
  const T& operator[](std::size_t i) const noexcept { return data_[i]; }

  // Room for `count` elements in all; never less than the array holds.
  void Reserve(std::size_t count) {
    if (count <= capacity_) return;
    T* grown = Allocate(count);
    if (size_ != 0) std::memcpy(grown, data_, size_ * sizeof(T));
    Free(data_, capacity_);
    data_ = grown;
    capacity_ = count;
  }
  // Room for `count` more elements: growing by half rather than doubling keeps the spare room
  // small next to what the array holds. Append cannot fail after it.
  void MakeRoom(std::size_t count) {
    if (count > capacity_ - size_) Reserve(std::max(size_ + count, capacity_ + capacity_ / 2));
  }
  void Append(const T* values, std::size_t count) {
    MakeRoom(count);
    if (count != 0) std::memcpy(data_ + size_, values, count * sizeof(T));
    size_ += count;
  }
  void Append(const T& value) { Append(&value, 1); }
  // Counts `count` more elements, which the caller wrote into the room past the end.
  void Extend(std::size_t count) noexcept { size_ += count; }
  // `count` elements whose bytes are all zero, in place of what the array held.
  void AssignZeros(std::size_t count) {
    LargeArray zeros;
    zeros.Reserve(count);
    // A large block is zero already: writing it again would only fault its pages in early.
    if (count * sizeof(T) < LargeBytes) std::memset(static_cast<void*>(zeros.data_), 0, count * sizeof(T));
    zeros.size_ = count;
    *this = std::move(zeros);
  }
  // Empties the array and gives its memory back.
  void Release() noexcept { *this = LargeArray(); }

 private:
  static constexpr std::size_t LargeBytes = std::size_t{2} << 20;  // one huge page

  static T* Allocate(std::size_t count) {
    if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    const std::size_t bytes = count * sizeof(T);
    return static_cast<T*>(bytes >= LargeBytes ? AllocateLarge(bytes) : ::operator new(bytes));
  }
  static void Free(T* block, std::size_t count) noexcept {
    if (block == nullptr) return;
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= LargeBytes) {
      FreeLarge(block, bytes);
    } else {
      ::operator delete(block);
    }
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace quizzle::platform
