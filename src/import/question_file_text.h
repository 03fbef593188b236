#pragma once
// Reading a trivia bot's question file as text. The bots read their files in whatever encoding
// the machine they run on uses, so the file says which: the UTF-8 byte-order mark or well-formed
// UTF-8 is UTF-8; anything else is an 8-bit file, read as ISO-8859-1 (Latin-1), as the eggdrop
// bots read it (MoxQuizz's files are Latin-1).
#include <filesystem>
#include <string>
#include <string_view>

namespace quizzle::import {

// Throws quizzle::Failure naming the file and the reason when it cannot be read.
std::u16string ReadQuestionFile(const std::filesystem::path& file);

// The decoding of ReadQuestionFile, for bytes already read.
std::u16string DecodeQuestionFile(std::string_view bytes);

}  // namespace quizzle::import
