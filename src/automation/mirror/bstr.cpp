/*
 * Allocates and frees length-prefixed strings, handing out a pointer just past the prefix. Both
 * allocation routes end in AllocateBytes, and freeing or measuring steps back through Block, so
 * these functions accept only pointers made by this layout. The stored length counts bytes, which
 * lets a string hold embedded NULs or binary data.
 */
#include "automation/mirror/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

// Layout: [byte length: 4 bytes][characters][NUL]. Plain malloc, so a string allocated by one
// module can be freed by another.
namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);

BSTR AllocateBytes(const void* bytes, UINT byteLength) {
  // Keeps length, prefix and terminator together within 32 bits.
  if (byteLength > std::numeric_limits<std::uint32_t>::max() - kPrefix - sizeof(OLECHAR)) return nullptr;
  auto* block = static_cast<char*>(std::malloc(kPrefix + byteLength + sizeof(OLECHAR) + 1));
  if (block == nullptr) return nullptr;
  const std::uint32_t length = byteLength;
  std::memcpy(block, &length, kPrefix);
  char* text = block + kPrefix;
  if (bytes != nullptr) std::memcpy(text, bytes, byteLength);
  else std::memset(text, 0, byteLength);
  // Two NUL bytes end the text whatever its byte length, plus one for odd lengths.
  std::memset(text + byteLength, 0, sizeof(OLECHAR) + 1);
  return reinterpret_cast<BSTR>(text);
}

const char* Block(BSTR text) { return reinterpret_cast<const char*>(text) - kPrefix; }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // Without this limit 0x80000001 characters would double to 0x100000002 bytes and be cut to 2.
  if (length > std::numeric_limits<UINT>::max() / sizeof(OLECHAR)) return nullptr;
  return AllocateBytes(text, static_cast<UINT>(length * sizeof(OLECHAR)));
}

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  UINT length = 0;
  while (text[length] != 0) ++length;
  return SysAllocStringLen(text, length);
}

BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength) { return AllocateBytes(bytes, byteLength); }

void SysFreeString(BSTR text) {
  if (text != nullptr) std::free(const_cast<char*>(Block(text)));
}

UINT SysStringByteLen(BSTR text) {
  if (text == nullptr) return 0;
  std::uint32_t length;
  std::memcpy(&length, Block(text), kPrefix);
  return length;
}

// An odd byte length rounds down: 5 bytes count as 2 characters.
UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }
