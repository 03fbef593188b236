/*
 * Keeps two atomic counts for the whole module, one moved by objects and one by locks; either
 * above zero means in use.
 */
#include "plugin/module_lifetime.h"

#include <atomic>

namespace quizzle::module_lifetime {
namespace {
std::atomic<long> objects{0};
std::atomic<long> locks{0};
}  // namespace

void ObjectCreated() noexcept { ++objects; }
void ObjectDestroyed() noexcept { --objects; }
void Lock() noexcept { ++locks; }
void Unlock() noexcept { --locks; }
bool InUse() noexcept { return objects.load() > 0 || locks.load() > 0; }

}  // namespace quizzle::module_lifetime
