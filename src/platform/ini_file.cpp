#include "platform/ini_file.h"

#include <cerrno>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/ascii_text.h"
#include "platform/file_failure.h"
#include "platform/os_file.h"
#include "platform/regular_file.h"

namespace quizzle::platform {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// Whether `text` would read back differently when written without quotes.
bool NeedsQuotes(std::string_view text) {
  if (text.empty()) return false;
  if (IsBlank(text.front()) || IsBlank(text.back()) || text.front() == '"') return true;
  for (char c : text) {
    if (IsControl(c)) return true;
  }
  return false;
}

// A key may also open the text, where a leading byte-order mark would be taken for the file's.
bool KeyNeedsQuotes(std::string_view key) {
  return key.empty() || NeedsQuotes(key) || key.find('=') != std::string_view::npos || key.front() == '[' ||
         key.front() == '#' || key.front() == ';' || key.starts_with(kUtf8ByteOrderMark);
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (IsControl(c)) {
          const auto byte = static_cast<unsigned char>(c);
          out += "\\x";
          out += HexDigitText(byte >> 4);
          out += HexDigitText(byte);
        } else {
          out += c;
        }
    }
  }
  return out += '"';
}

// Reads the quoted text at the start of `text` and the blanks after it; `rest` gets what
// follows. Returns nothing for an unterminated text or an unknown escape.
std::optional<std::string> ReadQuoted(std::string_view text, std::string_view& rest) {
  std::string out;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      rest = TrimBlanks(text.substr(i + 1));
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        const int high = i + 1 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

// A whole field: quoted text with nothing after it, or the plain text as it stands.
std::optional<std::string> ReadField(std::string_view text) {
  if (text.empty() || text.front() != '"') return std::string(text);
  std::string_view rest;
  auto field = ReadQuoted(text, rest);
  if (!field || !rest.empty()) return std::nullopt;
  return field;
}

std::optional<std::string> ReadSectionHeader(std::string_view line) {
  if (line.size() < 2 || line.back() != ']') return std::nullopt;
  return ReadField(TrimBlanks(line.substr(1, line.size() - 2)));
}

struct KeyValue {
  std::string key;
  std::string value;
};

std::optional<KeyValue> ReadKeyValue(std::string_view line) {
  std::optional<std::string> key;
  std::string_view afterKey;
  if (line.front() == '"') {
    key = ReadQuoted(line, afterKey);
  } else if (const auto equals = line.find('='); equals != std::string_view::npos) {
    key = std::string(TrimBlanks(line.substr(0, equals)));
    afterKey = line.substr(equals);
    if (key->empty()) return std::nullopt;
  }
  if (!key || afterKey.empty() || afterKey.front() != '=') return std::nullopt;
  auto value = ReadField(TrimBlanks(afterKey.substr(1)));
  if (!value) return std::nullopt;
  return KeyValue{std::move(*key), std::move(*value)};
}

std::string KeyLine(const std::string& key, const std::string& value) {
  std::string line = (KeyNeedsQuotes(key) ? Quoted(key) : key) + " =";
  if (!value.empty()) line += ' ' + (NeedsQuotes(value) ? Quoted(value) : value);
  return line;
}

std::string HeaderLine(const std::string& name) { return '[' + (NeedsQuotes(name) ? Quoted(name) : name) + ']'; }

void WriteSection(std::ostringstream& out, const std::map<std::string, std::string>& keys) {
  for (const auto& [key, value] : keys) out << KeyLine(key, value) << '\n';
}

// The text's lines without their ends (LF or CR LF), after a byte-order mark.
std::vector<std::string_view> Lines(std::string_view utf8Text) {
  if (utf8Text.starts_with(kUtf8ByteOrderMark)) utf8Text.remove_prefix(kUtf8ByteOrderMark.size());
  std::vector<std::string_view> lines;
  while (!utf8Text.empty()) {
    const auto end = utf8Text.find('\n');
    std::string_view line = utf8Text.substr(0, end);
    utf8Text.remove_prefix(end == std::string_view::npos ? utf8Text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

// What one line says. Blank lines, comments and lines that cannot be read say nothing.
struct LineMeaning {
  enum Kind { Nothing, Header, Entry } kind = Nothing;
  std::optional<std::string> section;  // a header's name; nothing for an unreadable header
  KeyValue entry;
};

LineMeaning ReadLine(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() == '#' || line.front() == ';') return {};
  if (line.front() == '[') return {LineMeaning::Header, ReadSectionHeader(line), {}};
  auto entry = ReadKeyValue(line);
  if (!entry) return {};
  return {LineMeaning::Entry, std::nullopt, std::move(*entry)};
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view utf8Text) {
  IniDocument document;
  // Empty while the lines are under an unreadable header.
  std::optional<std::string> section = std::string();
  for (const std::string_view line : Lines(utf8Text)) {
    LineMeaning meaning = ReadLine(line);
    if (meaning.kind == LineMeaning::Header) {
      section = std::move(meaning.section);
    } else if (meaning.kind == LineMeaning::Entry && section) {
      document.sections_[*section][std::move(meaning.entry.key)] = std::move(meaning.entry.value);
    }
  }
  return document;
}

std::string IniDocument::SerialiseOver(std::string_view original) const {
  const IniDocument before = Parse(original);
  const std::vector<std::string_view> lines = Lines(original);
  using KeyName = std::pair<std::string, std::string>;
  // The line whose value counts for each key: the last one.
  std::map<KeyName, std::size_t> deciding;
  std::optional<std::string> section = std::string();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineMeaning meaning = ReadLine(lines[i]);
    if (meaning.kind == LineMeaning::Header) section = meaning.section;
    else if (meaning.kind == LineMeaning::Entry && section) deciding[{*section, meaning.entry.key}] = i;
  }

  std::vector<std::string> out;
  std::map<std::string, std::size_t> blockEnd;  // where a section's new keys go: after this many lines
  std::set<KeyName> written;
  section = std::string();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineMeaning meaning = ReadLine(lines[i]);
    if (meaning.kind == LineMeaning::Header) {
      section = meaning.section;
      // A section erased as a whole goes with its header; the comments in it stay.
      if (section && before.sections_.contains(*section) && !sections_.contains(*section)) continue;
      out.emplace_back(lines[i]);
      if (section) blockEnd[*section] = out.size();
    } else if (meaning.kind == LineMeaning::Entry && section) {
      const KeyName name{*section, meaning.entry.key};
      const auto value = Get(name.first, name.second);
      // An earlier line of a key that a later one decides, or a key erased, goes.
      if (deciding[name] != i || !value) continue;
      out.push_back(*value == meaning.entry.value ? std::string(lines[i]) : KeyLine(name.second, *value));
      written.insert(name);
      blockEnd[*section] = out.size();
    } else {
      out.emplace_back(lines[i]);  // blank, a comment, or a line this reader does not know: the user's
    }
  }

  // Keys that are new go at the end of their section's last block; new sections at the end.
  std::map<std::size_t, std::vector<std::string>> inserted;
  std::vector<std::string> appended;
  for (const auto& [name, keys] : sections_) {
    std::vector<std::string> fresh;
    for (const auto& [key, value] : keys)
      if (!written.contains({name, key})) fresh.push_back(KeyLine(key, value));
    if (fresh.empty()) continue;
    const auto block = blockEnd.find(name);
    if (block != blockEnd.end() || name.empty()) {
      auto& at = inserted[block != blockEnd.end() ? block->second : 0];
      at.insert(at.end(), fresh.begin(), fresh.end());
      continue;
    }
    const bool blankBefore = appended.empty() ? !out.empty() && !TrimBlanks(out.back()).empty() : true;
    if (blankBefore) appended.emplace_back();
    appended.push_back(HeaderLine(name));
    appended.insert(appended.end(), fresh.begin(), fresh.end());
  }

  const bool crLf = original.find("\r\n") != std::string_view::npos;
  const std::string_view lineEnd = crLf ? "\r\n" : "\n";
  std::string text(original.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark : "");
  const auto put = [&](const std::vector<std::string>& some) {
    for (const std::string& line : some) text.append(line).append(lineEnd);
  };
  for (std::size_t i = 0; i <= out.size(); ++i) {
    if (const auto at = inserted.find(i); at != inserted.end()) put(at->second);
    if (i < out.size()) text.append(out[i]).append(lineEnd);
  }
  put(appended);
  return text;
}

std::string IniDocument::Serialise() const {
  std::ostringstream out;
  bool first = true;
  for (const auto& [name, keys] : sections_) {
    if (!first) out << '\n';
    first = false;
    // Keys of the unnamed section stand before any header, where they are read back into it.
    if (!name.empty()) out << HeaderLine(name) << '\n';
    WriteSection(out, keys);
  }
  return std::move(out).str();
}

std::optional<std::string> IniDocument::Get(const std::string& section, const std::string& key) const {
  const auto found = sections_.find(section);
  if (found == sections_.end()) return std::nullopt;
  const auto value = found->second.find(key);
  if (value == found->second.end()) return std::nullopt;
  return value->second;
}

void IniDocument::Set(const std::string& section, const std::string& key, const std::string& value) {
  sections_[section][key] = value;
}

void IniDocument::EraseSectionTree(const std::string& section) {
  sections_.erase(section);
  const std::string prefix = section + '\\';
  auto it = sections_.lower_bound(prefix);
  while (it != sections_.end() && it->first.starts_with(prefix)) it = sections_.erase(it);
}

IniDocument ReadIniFile(const std::filesystem::path& file) { return IniDocument::Parse(ReadIniText(file)); }

std::string ReadIniText(const std::filesystem::path& file) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return {};
  const OpenFile open = OpenRegularFile(file, FileAccess::Read);
  std::string text;
  char buffer[16384];
  for (;;) {
    const std::ptrdiff_t got = os_file::Read(open.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileFailure("Cannot read", file, errno);
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace quizzle::platform
