#include "platform/eight_bit_text.h"

#include "platform/text_file.h"

namespace quizzle::platform {

void Decode8Bit(std::string_view bytes, std::u16string& out) { AppendWindows1252(bytes, out); }

std::string Encode8Bit(std::u16string_view text) { return EncodeWindows1252(text); }

}  // namespace quizzle::platform
