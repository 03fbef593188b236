// The host's bot and main-window objects as a plug-in calls them: by name, with whatever variant
// types the caller has.
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "automation/com_ref.h"
#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "host/main_window.h"
#include "host/offline_channel.h"
#include "host/profile_bot.h"
#include "host/replay_display.h"

namespace quizzle::chathost {
namespace {

using automation::ComRef;
using automation::Variant;

// Both objects under test write to one ReplayDisplay that prints into out_, so a test reads the
// effect of a call as text. The order of the fields matters: each is built from ones declared
// above it, and destruction runs in reverse, so bot_ and window_ let go of their objects while the
// display and channel still exist.
class HostObjectsTest : public ::testing::Test {
 protected:
  // The defaults suit a plain method call whose return value is of no interest; a property read
  // passes its own flags and a place for the result.
  HRESULT Call(IDispatch* object, std::u16string_view member, std::span<Variant> args, WORD flags = DISPATCH_METHOD,
               VARIANT* result = nullptr) {
    return automation::InvokeByName(object, member, flags, args, result, nullptr);
  }
  std::ostringstream out_;
  ReplayDisplay display_{out_};
  OfflineChannel channel_{"Quizzle"};
  ComRef<IDispatch> bot_ = ComRef<IDispatch>::Adopt(new ProfileBot("Evening", channel_, display_));
  ComRef<IDispatch> window_ = ComRef<IDispatch>::Adopt(new MainWindow(display_));
};

TEST_F(HostObjectsTest, MembersTakeTheirArgumentsInAnyConvertibleType) {
  // The two arrays cross the types over: typed gives a number and a string, asText gives the
  // number as the string "255" and the text as the 16-bit integer 42, which comes out as "chat 255
  // 42".
  std::array<Variant, 2> typed{Variant::FromInt32(65280), Variant::FromString(u"green")};
  std::array<Variant, 2> asText{Variant::FromString(u"255"), Variant::FromInt16(42)};
  std::array<Variant, 1> lineBreaks{Variant::FromString(u"/quit\r\nPRIVMSG #x :hi")};
  std::array<Variant, 2> dontSwitch{Variant::FromString(u"Quizzle"), Variant::FromBool(true)};
  const struct {
    IDispatch* object;
    std::u16string_view member;
    // A span only views the arrays above, so they must outlive the table.
    std::span<Variant> args;
    std::string shown;
  } cases[] = {
      {bot_.get(), u"addchat", typed, "chat 65280 green\n"},
      {bot_.get(), u"ADDCHAT", asText, "chat 255 42\n"},
      {bot_.get(), u"Send", lineBreaks, "send /quitPRIVMSG #x :hi\n"},  // said literally, without line breaks
      {window_.get(), u"DontSwitchProfiles", dontSwitch, "dontswitch Quizzle True\n"},
  };
  for (const auto& c : cases) {
    // Empties the stream so that each case is compared with its own output alone.
    out_.str("");
    // Copying char16_t units into a narrow string works here because the member names are plain
    // ASCII.
    EXPECT_EQ(Call(c.object, c.member, c.args), S_OK) << std::string(c.member.begin(), c.member.end());
    EXPECT_EQ(out_.str(), c.shown) << std::string(c.member.begin(), c.member.end());
  }
}

TEST_F(HostObjectsTest, ProfileReadsAsTheProfileName) {
  Variant result;
  EXPECT_EQ(Call(bot_.get(), u"Profile", {}, DISPATCH_PROPERTYGET, result.Out()), S_OK);
  // An ASSERT, because V_BSTR on the next line reads a union member that holds a string only for
  // this type.
  ASSERT_EQ(result.type(), VT_BSTR);
  EXPECT_EQ(automation::BstrView(V_BSTR(result.get())), u"Evening");
}

TEST_F(HostObjectsTest, RefusesUnknownMembersWrongCountsAndUnconvertibleArguments) {
  std::array<Variant, 1> one{Variant::FromString(u"x")};
  // The count is right for addchat, so the refusal comes from "red", which does not convert to a
  // number as "255" does above.
  std::array<Variant, 2> badColour{Variant::FromString(u"red"), Variant::FromString(u"x")};
  const struct {
    IDispatch* object;
    std::u16string_view member;
    std::span<Variant> args;
    HRESULT expected;
  } cases[] = {
      {bot_.get(), u"Whisper", one, DISP_E_UNKNOWNNAME},
      {bot_.get(), u"addchat", one, DISP_E_BADPARAMCOUNT},
      {bot_.get(), u"addchat", badColour, DISP_E_TYPEMISMATCH},
      {window_.get(), u"DontSwitchProfiles", one, DISP_E_BADPARAMCOUNT},
      {window_.get(), u"Send", one, DISP_E_UNKNOWNNAME},
  };
  for (const auto& c : cases) {
    const HRESULT hr = Call(c.object, c.member, c.args);
    EXPECT_EQ(hr, c.expected) << "member " << std::string(c.member.begin(), c.member.end()) << " gave " << std::hex << hr;
  }
  // Nothing clears out_ between these cases, so one check at the end covers them all: no refused
  // call reached the display.
  EXPECT_EQ(out_.str(), "");
}

}  // namespace
}  // namespace quizzle::chathost
