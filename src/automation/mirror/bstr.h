#pragma once
// Automation strings: UTF-16 text preceded by its length in bytes (4 bytes) and followed by a
// NUL, handed around as a pointer to the first character.
#include "automation/mirror/base_types.h"

BSTR SysAllocString(const OLECHAR* text);                  // null text gives null
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);  // null text: `length` zeroed characters
BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength);
void SysFreeString(BSTR text);  // null is allowed
UINT SysStringLen(BSTR text);   // in characters; 0 for null
UINT SysStringByteLen(BSTR text);
