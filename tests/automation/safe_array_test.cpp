/*
 * Covers one-dimensional safe arrays: their shape, copying of elements, locking, and ownership of
 * strings, objects and nested variants. Strings builds the arrays and StringAt reads single
 * elements back, each freeing the temporary strings it handles. An array belongs to the test that
 * made it until it is destroyed or placed in a Variant, which then destroys it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/com_runtime.h"
#include "automation/ole_text.h"
#include "automation/variant.h"
#include "fake_dispatch.h"

namespace {

using quizzle::automation::AllocBstr;
using quizzle::automation::BstrView;
using quizzle::automation::Variant;

// A string array filled from `texts`, indices from `lowerBound` on.
SAFEARRAY* Strings(std::vector<std::u16string_view> texts, LONG lowerBound = 0) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, lowerBound, static_cast<ULONG>(texts.size()));
  for (LONG i = 0; i < static_cast<LONG>(texts.size()); ++i) {
    BSTR text = AllocBstr(texts[i]);
    // Indices passed to the array count from its lower bound, not from zero: with a bound of 1 the
    // first text goes to index 1.
    LONG index = lowerBound + i;
    EXPECT_EQ(SafeArrayPutElement(array, &index, text), S_OK);
    SysFreeString(text);  // the array keeps its own copy
  }
  return array;
}

std::u16string StringAt(SAFEARRAY* array, LONG index) {
  BSTR text = nullptr;
  EXPECT_EQ(SafeArrayGetElement(array, &index, &text), S_OK) << "index " << index;
  // Copied before the BSTR is freed, because the view points into its memory.
  std::u16string copy(BstrView(text));
  SysFreeString(text);
  return copy;
}

TEST(SafeArray, DescribesItsShape) {
  // Three elements from index 1 on give an upper bound of 1 + 3 - 1 = 3.
  SAFEARRAY* array = Strings({u"a", u"b", u"c"}, 1);
  EXPECT_EQ(SafeArrayGetDim(array), 1u);
  EXPECT_EQ(array->cbElements, sizeof(BSTR));
  EXPECT_TRUE(array->fFeatures & FADF_BSTR);
  LONG lower = 0, upper = 0;
  VARTYPE type = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
  EXPECT_EQ(SafeArrayGetVartype(array, &type), S_OK);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(type, VT_BSTR);
  // Dimensions are numbered from 1, so 2 is already past the only one.
  EXPECT_EQ(SafeArrayGetLBound(array, 2, &lower), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(SafeArray, AnEmptyArrayHasAnUpperBoundBelowItsLowerBound) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 0);
  LONG upper = 0;
  EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
  // The upper bound is 0 + 0 - 1 = -1, so a loop from lower to upper bound runs zero times.
  EXPECT_EQ(upper, -1);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(SafeArray, ElementsComeOutAsCopiesAndIndicesOutsideTheBoundsAreRefused) {
  SAFEARRAY* array = Strings({u"Author", u"Plugin"});
  EXPECT_EQ(StringAt(array, 0), u"Author");
  EXPECT_EQ(StringAt(array, 1), u"Plugin");
  // The nearest indices on either side of the valid range 0 to 1.
  for (LONG index : {-1, 2}) {
    BSTR text = nullptr;
    EXPECT_EQ(SafeArrayGetElement(array, &index, &text), DISP_E_BADINDEX) << "index " << index;
    EXPECT_EQ(SafeArrayPutElement(array, &index, text), DISP_E_BADINDEX) << "index " << index;
  }
  SafeArrayDestroy(array);
}

TEST(SafeArray, CopyIsDeep) {
  SAFEARRAY* original = Strings({u"one"});
  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(original, &copy), S_OK);
  BSTR replacement = AllocBstr(u"changed");
  LONG index = 0;
  // Changes the original after the copy was taken; a copy sharing its strings or its storage would
  // now show the new text or a freed one.
  SafeArrayPutElement(original, &index, replacement);
  SysFreeString(replacement);
  EXPECT_EQ(StringAt(copy, 0), u"one");
  SafeArrayDestroy(original);
  SafeArrayDestroy(copy);
}

TEST(SafeArray, ALockedArrayCannotBeDestroyed) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 2);
  void* data = nullptr;
  // Access locks the array and gives a direct pointer to its elements, which is why destruction
  // must be refused until the matching unaccess call.
  ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
  static_cast<LONG*>(data)[1] = 9;
  EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
  LONG index = 1, value = 0;
  EXPECT_EQ(SafeArrayGetElement(array, &index, &value), S_OK);
  EXPECT_EQ(value, 9);
  // The lock count is back at zero, so a second release has nothing to undo and is reported
  // instead of driving the count below zero.
  EXPECT_EQ(SafeArrayUnaccessData(array), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(SafeArray, ObjectAndVariantElementsHoldReferencesUntilDestroyed) {
  FakeDispatch object;
  SAFEARRAY* objects = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
  SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  LONG index = 0;
  ASSERT_EQ(SafeArrayPutElement(objects, &index, static_cast<IDispatch*>(&object)), S_OK);
  Variant held = Variant::FromDispatch(&object);
  ASSERT_EQ(SafeArrayPutElement(variants, &index, held.get()), S_OK);
  // One reference is the fake's initial one, one is held by the object array, one by the variant
  // here and one by the copy in the variant array.
  EXPECT_EQ(object.references(), 4u);
  SafeArrayDestroy(objects);
  SafeArrayDestroy(variants);
  // Destroying each array releases one reference, leaving the initial one and the one in the local
  // variant.
  EXPECT_EQ(object.references(), 2u);
}

TEST(SafeArray, UnsupportedShapesAreNotCreated) {
  // Two dimensions of two elements each, starting at 0: valid bounds, so the refusal is about the
  // number of dimensions.
  SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_BSTR, 2, bounds), nullptr);
  EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
}

TEST(SafeArray, AVariantOwnsItsArray) {
  Variant holder;
  holder.get()->vt = VT_ARRAY | VT_BSTR;
  // The variant takes over the array, so it must not also be destroyed by hand.
  holder.get()->parray = Strings({u"x"});
  Variant copy;
  ASSERT_EQ(VariantCopy(copy.get(), holder.get()), S_OK);
  // Different pointers show that the copy has an array of its own; sharing one would destroy it
  // twice.
  EXPECT_NE(copy.get()->parray, holder.get()->parray);
  EXPECT_EQ(StringAt(copy.get()->parray, 0), u"x");
  // Both arrays are destroyed with their variants; the leak checker sees to the rest.
}

}  // namespace
