/*
 * Makes Windows-1252 the 8-bit encoding of this platform by forwarding both directions to its
 * codec.
 */
#include "platform/eight_bit_text.h"

#include "platform/text_file.h"

namespace quizzle::platform {

std::size_t Decode8Bit(std::string_view bytes, char16_t* target) { return DecodeWindows1252(bytes, target); }

std::string Encode8Bit(std::u16string_view text) { return EncodeWindows1252(text); }

}  // namespace quizzle::platform
