/*
 * Hands every caller the same object, built on first call.
 */
#include "recognise/pending.h"

namespace quizzle {

PendingStrings& SharedPending() {
  static PendingStrings pending;
  return pending;
}

}  // namespace quizzle
