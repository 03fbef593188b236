// The one rule for typed lines, over every kind of line and every outcome of the offer. Each host's
// own test types the same table into the real host.
#include <gtest/gtest.h>

#include "hosting/typed_line_policy.h"
#include "support/typed_line_cases.h"

namespace quizzle::hosting {
namespace {

TEST(TypedLinePolicy, EveryKindOfLineWithEveryOutcome) {
  for (const testing::TypedLineCase& row : testing::typed_line_case::All) {
    const bool hostCommand = row.line.starts_with("/help");
    EXPECT_EQ(KindOfTypedLine(row.line, hostCommand), row.kind) << row.line;
    EXPECT_EQ(FateOfTypedLine(row.kind, row.offer), row.fate) << row.line;
  }
  // "//text" says "/text": chat, whatever its word.
  EXPECT_EQ(KindOfTypedLine("//help me", true), TypedLineKind::Chat);
}

}  // namespace
}  // namespace quizzle::hosting
