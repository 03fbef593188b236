#pragma once
// Counts what keeps the module in use, so the loader knows when it may unload it.
namespace quizzle::module_lifetime {

void ObjectCreated() noexcept;
void ObjectDestroyed() noexcept;
void Lock() noexcept;
void Unlock() noexcept;
// True while an object or a lock is alive.
bool InUse() noexcept;

}  // namespace quizzle::module_lifetime
