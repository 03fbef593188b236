#pragma once
// Splits the bytes of an answer file into fields, before they are decoded: every character the
// rules name is ASCII, and in the file encodings (Windows-1252, UTF-8, the double-byte code
// pages) no byte of another character equals one of them. The bytes arrive in pieces that may
// split a line, a CR LF, a quoted field or a character anywhere; Finish() marks the end of the
// file. A field is handed on whole, so it holds whole characters.
//
// The rules:
// - A field ends at a comma or at a line end, which is consumed with it.
// - A line end is CR LF, a lone CR or a lone LF.
// - Blanks at the start of a field are skipped. A blank is the space character only: tabs are
//   kept. Blanks at the end of an unquoted field belong to it.
// - A field that begins with a double quote runs to the next double quote, commas included, or
//   to the line end: a quoted field never spans lines. The quotes are not part of the field.
// - After a closing double quote, the text up to the next comma or line end is discarded.
// - An empty line, or nothing between two commas, is an empty field.
// - Fields are read while unread characters remain: a comma or line end that ends the file starts
//   no further field, and a last line without a line end still yields its field.
#include <functional>
#include <string>
#include <string_view>

namespace quizzle {

class AnswerFieldReader {
 public:
  // The view handed to the sink is valid only during the call.
  using FieldSink = std::function<void(std::string_view field)>;

  explicit AnswerFieldReader(FieldSink sink);
  void Feed(std::string_view piece);
  void Finish();

 private:
  enum class State { FieldStart, Unquoted, Quoted, AfterClosingQuote, AfterCr };

  void EndField(std::string_view field, char terminator);

  FieldSink sink_;
  std::string held_;  // the part of the current field that came in earlier pieces
  State state_ = State::FieldStart;
  bool fieldBegun_ = false;  // characters were read since the last field ended
};

}  // namespace quizzle
