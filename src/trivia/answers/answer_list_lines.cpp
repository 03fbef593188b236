// Appending a file's lines: the text is cut into parts at line feeds, each part read, cut into
// fields and decoded on a thread of its own, straight into its own stretch of the pool, and the
// parts' entries appended in order once all are done.
#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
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
// A part reads its bytes a piece at a time into a buffer of its own.
constexpr std::size_t PieceBytes = std::size_t{256} << 10;

// The lines of the first `size` bytes of `file`'s text that begin in [from, to), handed to `feed`
// in pieces, after `begin` is told where the first of them begins; nothing when none begins there.
// A line begins at 0 and after each line feed, so the part before this one ends where this one
// begins, and together the parts take every line once.
void ReadLinesBeginningIn(const platform::TextFileReader& file, std::uint64_t size, std::uint64_t from,
                          std::uint64_t to, const std::function<void(std::uint64_t start)>& begin,
                          const std::function<void(std::string_view piece)>& feed) {
  platform::LargeArray<char> buffer;
  buffer.Reserve(static_cast<std::size_t>(std::min<std::uint64_t>(PieceBytes, to - from + 1)));
  // From the byte before `from`: a line feed there makes `from` a line's beginning.
  std::uint64_t at = from == 0 ? 0 : from - 1;
  bool begun = from == 0;
  if (begun) begin(0);
  while (at < size) {
    const std::size_t got =
        file.ReadAt(at, buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(buffer.capacity(), size - at)));
    if (got == 0) return;  // the file was cut short since it was opened
    std::string_view piece(buffer.data(), got);
    std::uint64_t pieceAt = at;
    at += got;
    if (!begun) {
      const std::size_t feedAt = piece.find('\n');
      if (feedAt == std::string_view::npos) continue;
      pieceAt += feedAt + 1;
      if (pieceAt >= to) return;  // one line runs over the whole stretch
      piece.remove_prefix(feedAt + 1);
      begin(pieceAt);
      begun = true;
    }
    // The last line taken is the one that holds the byte before `to`.
    if (to < size && pieceAt + piece.size() >= to) {
      const std::size_t end = piece.find('\n', static_cast<std::size_t>(std::max(to - 1, pieceAt) - pieceAt));
      if (end != std::string_view::npos) return feed(piece.substr(0, end + 1));
    }
    feed(piece);
  }
}

}  // namespace

void AnswerList::AppendTextFile(const platform::TextFileReader& file) {
  if (records_.empty()) return;  // an erased list takes no entries
  const std::uint64_t size = file.TextSize();
  if (size > SIZE_MAX / sizeof(char16_t)) throw std::length_error("answer file too long");
  const platform::TextEncoding encoding = file.encoding();
  const std::size_t parts = platform::PartsFor(static_cast<std::size_t>(size) / BytesPerPartItem);
  pool_.MakeRoom(static_cast<std::size_t>(size));
  struct Part {
    platform::LargeArray<Record> records;
    std::size_t poolEnd = 0;     // past the last unit the part decoded
    std::exception_ptr failure;  // the part stopped at the field or the read that met it
  };
  std::vector<Part> done(parts);
  const std::size_t base = pool_.size();
  platform::RunParts(parts, [&](std::size_t index) {
    // Kept on this thread's own stack while it works: the parts' results lie side by side, and
    // writing them all the time would pass their cache lines from thread to thread.
    platform::LargeArray<Record> records;
    char16_t* const pool = pool_.data();
    std::size_t at = base;
    std::exception_ptr failure;
    try {
      const std::uint64_t from = size * index / parts;
      const std::uint64_t to = size * (index + 1) / parts;
      records.Reserve(static_cast<std::size_t>((to - from) / 32 + 1));
      AnswerFieldReader reader([&](std::string_view field) {
        if (field.size() >= NoBar) throw std::length_error("answer entry too long");
        const std::size_t length = platform::DecodeText(encoding, field, pool + at);
        // The first '|' while the text is in the cache.
        const std::size_t bar = FindAnyUnit<u'|'>(std::u16string_view(pool + at, length), 0);
        records.Append(
            Record{at, static_cast<std::uint32_t>(length), bar == length ? NoBar : static_cast<std::uint32_t>(bar)});
        at += length;
      });
      // A field decodes to no more units than its bytes, so the part's text stays in its stretch.
      ReadLinesBeginningIn(
          file, size, from, to, [&](std::uint64_t start) { at = base + static_cast<std::size_t>(start); },
          [&](std::string_view piece) { reader.Feed(piece); });
      reader.Finish();  // the last line may lack its line end; the other parts end after one
    } catch (...) {
      failure = std::current_exception();
    }
    done[index] = Part{std::move(records), at, failure};
  });
  // In order, up to the first part that failed; its entries before the failure are kept, as a
  // load one field at a time would have kept them.
  std::vector<RecordRun> runs;
  std::size_t poolEnd = pool_.size();
  std::exception_ptr failure;
  for (Part& part : done) {
    runs.push_back(RecordRun{part.records.data(), part.records.size()});
    poolEnd = std::max(poolEnd, part.poolEnd);
    if ((failure = part.failure)) break;
  }
  // The text first: entries appended are never left pointing past the pool's end, where a later
  // entry would be written.
  pool_.Extend(poolEnd - pool_.size());
  AppendRecords(std::move(runs));
  if (failure) std::rethrow_exception(failure);
}

void AnswerList::AppendRecords(std::vector<RecordRun> runs) {
  if (records_.empty()) return;
  std::size_t count = 0;
  for (const RecordRun& run : runs) count += run.count;
  if (count == 0) return;
  // Room first: when that fails, the list is left as it was.
  records_.MakeRoom(count);
  index_.Reserve(records_.size() + count);
  // The placeholder rule: while element 0 is empty, each entry takes its place.
  bool tookPlaceholder = false;
  for (RecordRun& run : runs) {
    for (; run.count != 0 && records_[0].length == 0; --run.count, tookPlaceholder = true) records_[0] = *run.records++;
  }
  const std::size_t first = records_.size();
  const std::size_t room = QuestionIndex::MaxEntries - std::min(first, QuestionIndex::MaxEntries);
  std::vector<std::size_t> at;  // where each run goes, cut to the room left
  std::size_t end = first, cut = 0;
  for (RecordRun& run : runs) {
    at.push_back(end);
    const std::size_t kept = std::min(run.count, first + room - end);
    cut += run.count - kept;
    run.count = kept;
    end += kept;
  }
  Record* const target = records_.data();
  platform::RunParts(runs.size(), [&](std::size_t index) {
    if (runs[index].count != 0)
      std::memcpy(target + at[index], runs[index].records, runs[index].count * sizeof(Record));
  });
  records_.Extend(end - first);
  if (bulkFrom_ == NoBulk) {
    if (tookPlaceholder && records_[0].bar != NoBar) index_.Add(*this, 0);
    for (std::size_t position = first; position < records_.size(); ++position) {
      if (records_[position].bar != NoBar) index_.Add(*this, position);
    }
  }
  if (cut != 0) throw std::length_error("answer list too long");
}

}  // namespace quizzle
