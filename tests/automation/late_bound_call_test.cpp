/*
 * Checks calls made by member name, using FakeDispatch as the callee. InvokeByName looks the name
 * up, hands over the arguments in the order the callee expects and brings back a result or
 * exception details. The fake's record of calls shows what really arrived.
 */
#include <gtest/gtest.h>

#include <vector>

#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "fake_dispatch.h"

namespace {

using quizzle::automation::BstrView;
using quizzle::automation::ExceptionInfo;
using quizzle::automation::InvokeByName;
using quizzle::automation::Variant;

TEST(InvokeByName, PassesTheArgumentsLastFirstAsTheCalleeExpects) {
  FakeDispatch object;
  std::vector<Variant> args;
  args.push_back(Variant::FromInt32(65280));
  args.push_back(Variant::FromString(u"text"));
  args.push_back(Variant::FromBool(true));
  // Callers write the arguments in natural order and the reversal happens inside: number, text,
  // flag arrives as flag, text, number. The middle one keeps its place, so the outer two are what
  // prove the order.
  ASSERT_EQ(InvokeByName(&object, u"Record", DISPATCH_METHOD, std::span(args), nullptr, nullptr), S_OK);

  ASSERT_EQ(object.calls().size(), 1u);
  const FakeDispatch::Call& call = object.calls()[0];
  EXPECT_EQ(call.member, FakeDispatch::kRecord);
  EXPECT_EQ(call.flags, DISPATCH_METHOD);
  ASSERT_EQ(call.argsAsReceived.size(), 3u);
  EXPECT_EQ(call.argsAsReceived[0].type(), VT_BOOL);
  EXPECT_EQ(BstrView(call.argsAsReceived[1].get()->bstrVal), u"text");
  EXPECT_EQ(call.argsAsReceived[2].get()->lVal, 65280);
  // The caller's arguments are still the caller's.
  EXPECT_EQ(BstrView(args[1].get()->bstrVal), u"text");
}

TEST(InvokeByName, ByReferenceArgumentsSeeWhatTheMemberWrote) {
  FakeDispatch object;
  LONG answer = 0;
  // Raw VARIANT elements, because the argument only points to a local variable and owns nothing.
  // The pointer must survive the reversal for the fake's 42 to reach it.
  VARIANT args[1];
  args[0].vt = VT_I4 | VT_BYREF;
  args[0].plVal = &answer;
  ASSERT_EQ(InvokeByName(&object, u"Record", DISPATCH_METHOD, std::span(args), nullptr, nullptr), S_OK);
  EXPECT_EQ(answer, 42);
}

TEST(InvokeByName, PropertyValueArrivesInTheResult) {
  FakeDispatch object;
  Variant result = Variant::FromString(u"stale");  // cleared before the call, not leaked
  // An empty span is valid for a member without arguments.
  ASSERT_EQ(InvokeByName(&object, u"Name", DISPATCH_PROPERTYGET, std::span<VARIANT>(), result.get(), nullptr), S_OK);
  EXPECT_EQ(BstrView(result.get()->bstrVal), u"fake");
}

TEST(InvokeByName, AMemberThatFailsFillsTheExceptionInformation) {
  FakeDispatch object;
  ExceptionInfo error;
  // The result code only says that an exception was raised; the member's own code, E_FAIL, comes
  // in the exception information.
  EXPECT_EQ(InvokeByName(&object, u"Fail", DISPATCH_METHOD, std::span<VARIANT>(), nullptr, error.get()),
            DISP_E_EXCEPTION);
  EXPECT_EQ(BstrView(error->bstrDescription), u"The fake failed on purpose.");
  EXPECT_EQ(BstrView(error->bstrSource), u"FakeDispatch");
  EXPECT_EQ(error->scode, E_FAIL);
}

TEST(InvokeByName, AnUnknownNameOrAMissingObjectFailsWithoutACall) {
  FakeDispatch object;
  EXPECT_EQ(InvokeByName(&object, u"Nonexistent", DISPATCH_METHOD, std::span<VARIANT>(), nullptr, nullptr),
            DISP_E_UNKNOWNNAME);
  // The fake records in Invoke and not during name lookup, so an empty list proves that the call
  // stopped at the lookup.
  EXPECT_TRUE(object.calls().empty());
  EXPECT_EQ(InvokeByName(nullptr, u"Record", DISPATCH_METHOD, std::span<VARIANT>(), nullptr, nullptr), E_POINTER);
}

}  // namespace
