// Appending a file's lines: cut into parts at line feeds, each part cut into fields and decoded
// on a thread of its own, straight into its own stretch of the pool, and the parts' entries
// appended in order once all are done.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "trivia/answers/answer_field_reader.h"
#include "trivia/answers/answer_list.h"
#include "trivia/answers/unit_search.h"
#include "platform/thread_parts.h"

namespace quizzle {
namespace {

// A part for every 1 MB of text or so: smaller ones cost more in threads than they save.
constexpr std::size_t BytesPerPartItem = 16;

// Where the parts begin: at `lines`' start and just after a line feed, about evenly apart.
std::vector<std::size_t> PartStarts(std::string_view lines, std::size_t parts) {
  std::vector<std::size_t> starts{0};
  for (std::size_t part = 1; part < parts; ++part) {
    const std::size_t from = std::max(lines.size() * part / parts, starts.back());
    const std::size_t feed = lines.find('\n', from);
    if (feed == std::string_view::npos || feed + 1 == lines.size()) break;
    starts.push_back(feed + 1);
  }
  starts.push_back(lines.size());
  return starts;
}

}  // namespace

void AnswerList::AppendDecodedLines(platform::TextEncoding encoding, std::string_view lines) {
  if (records_.empty()) return;  // an erased list takes no entries
  const std::size_t parts = platform::PartsFor(lines.size() / BytesPerPartItem);
  if (parts == 1) {
    AnswerFieldReader reader([&](std::string_view field) { AppendDecodedEntry(encoding, field); });
    reader.Feed(lines);  // ends just after a line feed: every field is handed on
    return;
  }
  pool_.MakeRoom(lines.size());
  const std::vector<std::size_t> starts = PartStarts(lines, parts);
  struct Part {
    platform::LargeArray<Record> records;
    std::size_t poolEnd = 0;     // past the last unit the part decoded
    std::exception_ptr failure;  // the part stopped at the field that met it
  };
  std::vector<Part> done(starts.size() - 1);
  const std::size_t base = pool_.size();
  platform::RunParts(done.size(), [&](std::size_t index) {
    const std::string_view bytes = lines.substr(starts[index], starts[index + 1] - starts[index]);
    // Kept on this thread's own stack while it works: the parts' results lie side by side, and
    // writing them all the time would pass their cache lines from thread to thread.
    platform::LargeArray<Record> records;
    char16_t* const pool = pool_.data();
    std::size_t at = base + starts[index];
    std::exception_ptr failure;
    try {
      records.Reserve(bytes.size() / 32 + 1);
      AnswerFieldReader reader([&](std::string_view field) {
        if (field.size() >= NoBar) throw std::length_error("answer entry too long");
        const std::size_t length = platform::DecodeText(encoding, field, pool + at);
        // The first '|' while the text is in the cache.
        const std::size_t bar = FindAnyUnit<u'|'>(std::u16string_view(pool + at, length), 0);
        records.Append(
            Record{at, static_cast<std::uint32_t>(length), bar == length ? NoBar : static_cast<std::uint32_t>(bar)});
        at += length;
      });
      reader.Feed(bytes);
    } catch (...) {
      failure = std::current_exception();
    }
    done[index] = Part{std::move(records), at, failure};
  });
  // In order, up to the first part that failed; its entries before the failure are kept, as a
  // load one field at a time would have kept them.
  for (Part& part : done) {
    // The text first: entries appended are never left pointing past the pool's end, where a later
    // entry would be written (a failure below leaves a gap at worst).
    pool_.Extend(part.poolEnd - pool_.size());
    AppendRecords(part.records.data(), part.records.size());
    if (part.failure) std::rethrow_exception(part.failure);
  }
}

void AnswerList::AppendRecords(const Record* records, std::size_t count) {
  if (records_.empty() || count == 0) return;
  // Room first: when that fails, the list is left as it was.
  records_.MakeRoom(count);
  index_.Reserve(records_.size() + count);
  std::size_t taken = 0;
  // The placeholder rule: while element 0 is empty, each entry takes its place.
  while (taken < count && records_[0].length == 0) records_[0] = records[taken++];
  const std::size_t first = records_.size();
  const std::size_t room = QuestionIndex::MaxEntries - std::min(first, QuestionIndex::MaxEntries);
  records_.Append(records + taken, std::min(count - taken, room));
  if (bulkFrom_ == NoBulk) {
    if (taken != 0 && records_[0].bar != NoBar) index_.Add(*this, 0);
    for (std::size_t position = first; position < records_.size(); ++position) {
      if (records_[position].bar != NoBar) index_.Add(*this, position);
    }
  }
  if (count - taken > room) throw std::length_error("answer list too long");
}

}  // namespace quizzle
