#pragma once
// A one-dimensional array of automation strings that the host owns and hands to a plug-in by
// reference; the plug-in may replace it with an array of its own, which the host then owns.
#include <string>
#include <vector>

#include "automation/com_runtime.h"

namespace quizzle::hosting {

class StringArray {
 public:
  // Throws std::bad_alloc when memory runs out.
  explicit StringArray(const std::vector<std::string>& utf8Items);
  StringArray(const StringArray&) = delete;
  StringArray& operator=(const StringArray&) = delete;
  ~StringArray();

  // A VT_BYREF | VT_ARRAY | VT_BSTR argument that points at the array.
  VARIANT ByReference();
  // The items as the array now holds them; items that are not text are left out.
  std::vector<std::string> Items() const;

 private:
  SAFEARRAY* array_ = nullptr;
};

}  // namespace quizzle::hosting
