/*
 * Follows a component from registration to unloading: its module is loaded and registers itself,
 * the class is found by name, an object is created and called, and the module goes once the object
 * is released. The fixture tests need both a registered doubler and an initialised thread, which
 * SetUp provides in that order. Further tests cover the distinct result for each kind of
 * registration problem, and loading a module directly without the registry.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "automation/class_loader.h"
#include "automation/class_registry.h"
#include "automation/com_ref.h"
#include "automation/late_bound_call.h"
#include "temporary_registry.h"
#include "test_component_ids.h"

namespace {

using namespace quizzle::automation;

// RTLD_NOLOAD only asks whether the module is already in the process. A hit still adds a
// reference, so it is closed again; otherwise the question itself would keep the module loaded and
// the unload check would fail.
bool IsLoaded(const char* module) {
  void* handle = dlopen(module, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

HRESULT RegisterDoubler() {
  const auto module = LoadComponentModule(DOUBLER_COMPONENT, nullptr);
  return module ? module->DllRegisterServer() : E_FAIL;
}

// The temporary registry is a member, so it exists before SetUp registers the doubler and is still
// there when TearDown uninitialises.
class ClassLoader : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegisterDoubler(), S_OK);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
  }
  void TearDown() override { CoUninitialize(); }

  TemporaryRegistry registry_;
};

TEST_F(ClassLoader, CreatesARegisteredClassByNameAndUnloadsItsModuleOnceItsObjectsAreGone) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"QuizzleTest.Doubler", &clsid), S_OK);
  EXPECT_TRUE(clsid == kDoublerClass);
  ComRef<IDispatch> doubler;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, doubler.OutAsVoid()), S_OK);

  // A plain bitwise copy of the temporary is enough because an integer variant owns nothing. A
  // string copied this way would not have its own storage.
  VARIANT args[1] = {*Variant::FromInt32(21).get()};
  Variant result;
  ASSERT_EQ(InvokeByName(doubler.get(), u"Twice", DISPATCH_METHOD, std::span(args), result.get(), nullptr), S_OK);
  EXPECT_EQ(result.get()->lVal, 42);

  // The sweep runs twice: with the object alive it must leave the module in place, and after the
  // release it must unload it.
  CoFreeUnusedLibraries();
  EXPECT_TRUE(IsLoaded(DOUBLER_COMPONENT)) << "unloaded while an object was alive";
  doubler.Reset();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsLoaded(DOUBLER_COMPONENT));
}

// A well-formed name that nobody registered gives REGDB_E_CLASSNOTREG, while a name that is empty,
// has a space or starts with a digit gives CO_E_CLASSSTRING.
TEST_F(ClassLoader, ProgIdLookupTellsUnknownNamesFromMalformedOnes) {
  const struct {
    const char16_t* progId;
    HRESULT expected;
  } cases[] = {{u"QuizzleTest.Missing", REGDB_E_CLASSNOTREG},
               {u"", CO_E_CLASSSTRING},
               {u"Has Space.Name", CO_E_CLASSSTRING},
               {u"1Starts.WithDigit", CO_E_CLASSSTRING}};
  for (const auto& c : cases) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(c.progId, &clsid), c.expected)
        << "case " << (&c - cases) << ": got 0x" << std::hex << CLSIDFromProgID(c.progId, &clsid);
  }
}

TEST_F(ClassLoader, RegistrationProblemsGiveTheirOwnResults) {
  constexpr CLSID kStray = {0x6B1D3A2F, 0x52C4, 0x4E0B, {0x9A, 0x61, 0x0C, 0x3E, 0x15, 0x7D, 0x42, 0x01}};
  // The unregistered row has to come first: the registry lasts for the whole test, and each later
  // row registers the same class again with another module.
  const struct {
    const char* module;  // registered as serving kStray; null: not registered at all
    HRESULT expected;
  } cases[] = {{nullptr, REGDB_E_CLASSNOTREG},
               {"/nonexistent/Missing.so", CO_E_DLLNOTFOUND},
               {ENTRYLESS_COMPONENT, CO_E_ERRORINDLL},
               {DOUBLER_COMPONENT, CLASS_E_CLASSNOTAVAILABLE}};
  for (const auto& c : cases) {
    if (c.module != nullptr) {
      ASSERT_EQ(RegisterInprocClass({kStray, "", c.module, IID_IDispatch}), S_OK);
    }
    // Starts as a non-null dummy, so the null check below proves that a failed creation clears the
    // output pointer.
    void* object = reinterpret_cast<void*>(1);
    const HRESULT hr = CoCreateInstance(kStray, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object);
    EXPECT_EQ(hr, c.expected) << (c.module ? c.module : "unregistered") << ": got 0x" << std::hex << hr;
    EXPECT_EQ(object, nullptr);
  }
}

TEST_F(ClassLoader, AggregationAndCallsBeforeInitialisationAreRefused) {
  void* object = nullptr;
  // The outer object is only a non-null address with no real interface behind it, so the refusal
  // must come without a call through it.
  EXPECT_EQ(CoCreateInstance(kDoublerClass, reinterpret_cast<IUnknown*>(&object), CLSCTX_INPROC_SERVER, IID_IDispatch,
                             &object),
            CLASS_E_NOAGGREGATION);
  // Undoes the initialisation from SetUp, so the next creation runs on an uninitialised thread.
  CoUninitialize();
  EXPECT_EQ(CoCreateInstance(kDoublerClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE still counts as an initialisation and needs its own CoUninitialize. The count goes 0,
  // 1, 2 and back to 1 here, which leaves the last one to TearDown.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "a second initialisation on the thread";
  CoUninitialize();
}

TEST(LoadComponentModule, FindsTheVersionInformationAndEntryPoints) {
  const struct {
    const char* module;
    bool versioned;
    bool selfRegistering;
    bool entryPoints;  // DllRegisterServer, DllGetClassObject and DllCanUnloadNow
  } cases[] = {
      {DOUBLER_COMPONENT, true, true, true},
      {UNMARKED_COMPONENT, true, false, true},
      {UNVERSIONED_COMPONENT, false, false, true},
      {ENTRYLESS_COMPONENT, true, true, false},
  };
  for (const auto& c : cases) {
    const auto module = LoadComponentModule(c.module, nullptr);
    ASSERT_NE(module, nullptr) << c.module;
    // An assertion rather than an expectation, because the version information is dereferenced
    // just below.
    ASSERT_EQ(module->versionInfo != nullptr, c.versioned) << c.module;
    if (c.versioned) {
      EXPECT_EQ(IsSelfRegistering(*module->versionInfo), c.selfRegistering) << c.module;
    }
    // Loading succeeds even when entry points are absent; they are then null, so callers have to
    // test each one before using it.
    EXPECT_EQ(module->DllRegisterServer != nullptr, c.entryPoints) << c.module;
    EXPECT_EQ(module->DllGetClassObject != nullptr, c.entryPoints) << c.module;
    EXPECT_EQ(module->DllCanUnloadNow != nullptr, c.entryPoints) << c.module;
  }
  const auto doubler = LoadComponentModule(DOUBLER_COMPONENT, nullptr);
  EXPECT_EQ(doubler->versionInfo->fileVersionMajor, 1);
  EXPECT_EQ(doubler->versionInfo->fileVersionMinor, 0);
  EXPECT_EQ(VersionString(*doubler->versionInfo, "FileDescription"), "Doubler");
}

TEST(LoadComponentModule, AMissingFileGivesTheLoadersReason) {
  std::string why;
  EXPECT_EQ(LoadComponentModule("/nonexistent/Quizzle.so", &why), nullptr);
  EXPECT_NE(why.find("/nonexistent/Quizzle.so"), std::string::npos) << "reason: " << why;
}

}  // namespace
