/*
 * Cuts a byte stream into fields with a state machine whose state carries over from one piece to
 * the next. Feed passes each finished field to the sink through EndField, and text that a piece
 * leaves unfinished waits in held_. Finish must follow the last piece, because a final field
 * without a terminator is delivered only there.
 */
#include "trivia/answers/answer_field_reader.h"

#include <utility>

#include "trivia/answers/unit_search.h"

namespace quizzle {
namespace {

std::size_t FindFieldEnd(std::string_view text, std::size_t from) { return FindAnyUnit<',', '\r', '\n'>(text, from); }

std::size_t FindQuotedEnd(std::string_view text, std::size_t from) { return FindAnyUnit<'"', '\r', '\n'>(text, from); }

}  // namespace

AnswerFieldReader::AnswerFieldReader(FieldSink sink) : sink_(std::move(sink)) {}

// The sink runs before the clear because field may be a view of held_ itself.
void AnswerFieldReader::EndField(std::string_view field, char terminator) {
  sink_(field);
  held_.clear();
  fieldBegun_ = false;
  state_ = terminator == '\r' ? State::AfterCr : State::FieldStart;
}

void AnswerFieldReader::Feed(std::string_view piece) {
  std::size_t at = 0;
  while (at < piece.size()) {
    switch (state_) {
      case State::AfterCr:
        state_ = State::FieldStart;
        // A CR that ends one piece and an LF that starts the next still make one line end, as the
        // state outlasts the piece.
        if (piece[at] == '\n') ++at;  // the LF of a CR LF
        break;
      case State::FieldStart:
        fieldBegun_ = true;
        if (piece[at] == ' ') {
          ++at;
        } else if (piece[at] == '"') {
          ++at;
          state_ = State::Quoted;
        } else {
          state_ = State::Unquoted;
        }
        break;
      case State::Unquoted: {
        const std::size_t end = FindFieldEnd(piece, at);
        const std::string_view part = piece.substr(at, end - at);
        if (end == piece.size()) {
          held_.append(part);
        } else if (held_.empty()) {
          EndField(part, piece[end]);  // the whole field lies in this piece: no copy
        } else {
          held_.append(part);
          EndField(held_, piece[end]);
        }
        at = end + 1;
        break;
      }
      case State::Quoted: {
        const std::size_t end = FindQuotedEnd(piece, at);
        held_.append(piece.substr(at, end - at));
        if (end < piece.size()) {
          if (piece[end] == '"') {
            state_ = State::AfterClosingQuote;
          } else {
            EndField(held_, piece[end]);
          }
        }
        at = end + 1;
        break;
      }
      case State::AfterClosingQuote: {
        const std::size_t end = FindFieldEnd(piece, at);
        if (end < piece.size()) EndField(held_, piece[end]);
        at = end + 1;
        break;
      }
    }
  }
}

void AnswerFieldReader::Finish() {
  // After "a," the comma has reset fieldBegun_, so no empty field follows; after "a, " the blank
  // has set it again, and an empty field is delivered.
  if (fieldBegun_) sink_(held_);
  held_.clear();
  fieldBegun_ = false;
  state_ = State::FieldStart;
}

}  // namespace quizzle
