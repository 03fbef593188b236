#pragma once
// A human-readable INI document ("[section]" lines, "key = value" lines, '#' or ';' comments),
// read leniently and replaced atomically under a lock. Shared by the settings store and the
// component registry.
//
// Text format, UTF-8:
// - Blanks (space, tab) around names and values are not part of them. A line whose first
//   non-blank character is '#' or ';' is a comment; elsewhere those characters are plain text.
// - "[name]" starts a section; the name is everything between the first '[' and the last ']'
//   ('\' and ']' included). Keys before the first section belong to the section "", which is written first, without
//   a header.
// - A name or value that would not survive being written as it is (it begins or ends with a
//   blank, begins with '"', holds a control character, or is an empty name; a key that holds
//   '=' or begins with '[', '#' or ';') is written between double quotes with the escapes
//   \" \\ \t \n \r and \xHH. Outside quotes a backslash is an ordinary character.
// - Unreadable lines are dropped: a header without its ']', a line without '=', an empty
//   name, a broken quoted text. Keys under an unreadable header are dropped with it. When a
//   key appears twice, the later line wins.
// - A section exists while it holds keys: an empty one is neither read nor written.
// - Serialise writes the document afresh: sections and keys in sorted order, no comments.
//   SerialiseOver writes it over the text it was read from, as a file updated in place keeps
//   it: comments, blank lines, the order of lines and lines this reader does not know stay where
//   they were; an unchanged key keeps its line as written; a changed one is written anew in its
//   place; an erased key goes (an erased section with its header); a new key goes at the end of
//   its section (a new section at the end of the text). Earlier lines of a key that a later line
//   decides go. Line ends follow the text's (CR LF when it has any).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace quizzle::platform {

class IniDocument {
 public:
  // Lines that cannot be read are dropped; everything readable is kept.
  static IniDocument Parse(std::string_view utf8Text);
  std::string Serialise() const;
  std::string SerialiseOver(std::string_view original) const;

  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);
  // Removes the section and every section whose name starts with `section` followed by '\'.
  void EraseSectionTree(const std::string& section);
  const std::map<std::string, std::map<std::string, std::string>>& Sections() const { return sections_; }

 private:
  std::map<std::string, std::map<std::string, std::string>> sections_;
};

// A missing file reads as an empty document; one that exists but cannot be read (a folder, no
// access) throws quizzle::Failure naming it.
IniDocument ReadIniFile(const std::filesystem::path& file);
// The file's text as it is, for SerialiseOver; "" for a missing file. Throws like ReadIniFile.
std::string ReadIniText(const std::filesystem::path& file);

// Locks `file` against other writers, reads it, lets `change` edit it, then writes it (over its
// old text, see SerialiseOver) to a temporary file beside it, flushes that to disk and renames it over `file`. Creates
// missing parent folders. Throws quizzle::Failure when the file cannot be written.
void UpdateIniFile(const std::filesystem::path& file, const std::function<void(IniDocument&)>& change);

}  // namespace quizzle::platform
