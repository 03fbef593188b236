/*
 * Checks who owns what in Variant and ComRef, and in the runtime's VariantCopy, VariantCopyInd and
 * VariantClear. A FakeDispatch on the stack starts with one reference of its own, so its count
 * shows each reference taken or dropped. Inner scopes end before the last count is read, which
 * brings the destructors into the check.
 */
#include <gtest/gtest.h>

#include "automation/com_ref.h"
#include "automation/com_runtime.h"
#include "automation/ole_text.h"
#include "automation/variant.h"
#include "fake_dispatch.h"

namespace {

using quizzle::automation::BstrView;
using quizzle::automation::ComRef;
using quizzle::automation::Variant;

TEST(Variant, FactoriesSetTheTypeAndValue) {
  EXPECT_EQ(Variant::FromInt32(-5).get()->lVal, -5);
  EXPECT_EQ(Variant::FromInt32(-5).type(), VT_I4);
  EXPECT_EQ(Variant::FromInt16(7).get()->iVal, 7);
  EXPECT_EQ(Variant::FromInt16(7).type(), VT_I2);
  // VARIANT_TRUE is -1, not 1, so a plain C++ `true` stored in `boolVal` would not match.
  EXPECT_EQ(Variant::FromBool(true).get()->boolVal, VARIANT_TRUE);
  EXPECT_EQ(Variant::FromBool(false).get()->boolVal, VARIANT_FALSE);
  EXPECT_EQ(BstrView(Variant::FromString(u"hi").get()->bstrVal), u"hi");
  const Variant omitted = Variant::Omitted();
  EXPECT_EQ(omitted.type(), VT_ERROR);
  EXPECT_EQ(omitted.get()->scode, DISP_E_PARAMNOTFOUND);
}

TEST(Variant, HoldsOneReferenceToAnObjectAndDropsItWhenCleared) {
  FakeDispatch object;
  {
    Variant held = Variant::FromDispatch(&object);
    EXPECT_EQ(object.references(), 2u);
    Variant moved = std::move(held);
    // A move hands over the reference and empties the source, so the count stays at 2 and the
    // source's destructor has nothing to release.
    EXPECT_EQ(held.type(), VT_EMPTY);
    EXPECT_EQ(object.references(), 2u);
    Variant copy;
    ASSERT_EQ(VariantCopy(copy.get(), moved.get()), S_OK);
    EXPECT_EQ(object.references(), 3u);
  }
  EXPECT_EQ(object.references(), 1u);
}

TEST(Variant, CopyDuplicatesTextButNotWhatAReferencePointsTo) {
  Variant text = Variant::FromString(u"answer");
  Variant copy;
  ASSERT_EQ(VariantCopy(copy.get(), text.get()), S_OK);
  // Each variant frees its own string, so the copy needs a separate one; a shared pointer would be
  // freed twice.
  EXPECT_NE(copy.get()->bstrVal, text.get()->bstrVal);
  EXPECT_EQ(BstrView(copy.get()->bstrVal), u"answer");

  LONG number = 5;
  VARIANT reference;
  reference.vt = VT_I4 | VT_BYREF;
  reference.plVal = &number;
  Variant shallow;
  ASSERT_EQ(VariantCopy(shallow.get(), &reference), S_OK);
  EXPECT_EQ(shallow.get()->plVal, &number);
  Variant deep;
  // Follows the reference and stores the number itself, so the result no longer depends on
  // `number`.
  ASSERT_EQ(VariantCopyInd(deep.get(), &reference), S_OK);
  EXPECT_EQ(deep.type(), VT_I4);
  EXPECT_EQ(deep.get()->lVal, 5);
}

TEST(Variant, UnknownTypesAreRefused) {
  VARIANT odd;
  // No variant type has this code, so the runtime cannot know what to copy or free and must refuse
  // both calls.
  odd.vt = 0x0FFE;
  Variant copy;
  EXPECT_EQ(VariantCopy(copy.get(), &odd), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantClear(&odd), DISP_E_BADVARTYPE);
}

TEST(Variant, DetachHandsOverOwnershipAndOutClearsFirst) {
  Variant text = Variant::FromString(u"x");
  VARIANT owned = text.Detach();
  EXPECT_EQ(text.type(), VT_EMPTY);
  Variant back = Variant::Adopt(owned);
  EXPECT_EQ(back.Out()->vt, VT_EMPTY);  // the string is freed here, or the leak checker says so
}

TEST(ComRef, AddsAndReleasesExactlyTheReferencesItHolds) {
  FakeDispatch object;
  {
    ComRef<IDispatch> shared = ComRef<IDispatch>::Share(&object);
    EXPECT_EQ(object.references(), 2u);
    ComRef<IDispatch> copy = shared;
    EXPECT_EQ(object.references(), 3u);
    copy = shared;  // self-sharing keeps the count
    EXPECT_EQ(object.references(), 3u);
    ComRef<IDispatch> moved = std::move(copy);
    EXPECT_EQ(object.references(), 3u);
    moved.Reset();
    EXPECT_EQ(object.references(), 2u);
    // OutAsVoid releases the reference `shared` held and QueryInterface adds a new one, so the
    // count ends at 2 again.
    ASSERT_EQ(object.QueryInterface(IID_IDispatch, shared.OutAsVoid()), S_OK);  // Out drops the old one
    EXPECT_EQ(object.references(), 2u);
  }
  EXPECT_EQ(object.references(), 1u);
  ComRef<IDispatch> adopted = ComRef<IDispatch>::Adopt(&object);  // takes over the fake's own
  // Adopt added no reference, so Detach must hand the pointer back before `adopted` is destroyed;
  // otherwise its destructor would release the reference the stack object counts as its own.
  EXPECT_EQ(adopted.Detach(), &object);
  EXPECT_EQ(object.references(), 1u);
}

}  // namespace
