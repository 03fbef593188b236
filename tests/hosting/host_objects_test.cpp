// The host's bot and main-window objects as a plug-in calls them: by name, with whatever variant
// types the caller has.
#include <gtest/gtest.h>

#include <array>

#include "automation/com_ref.h"
#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "hosting/main_window.h"
#include "hosting/profile_bot.h"
#include "recording_side.h"

namespace quizzle::hosting {
namespace {

using automation::ComRef;
using automation::Variant;

// Both objects report to the one side_, so its Lines() shows which calls got through to the host
// and in what form. It is declared before them because they are constructed with it, and members
// are destroyed in reverse order, so it also outlives the fixture's references to them.
class HostObjectsTest : public ::testing::Test {
 protected:
  HRESULT Call(IDispatch* object, std::u16string_view member, std::span<Variant> args, WORD flags = DISPATCH_METHOD,
               VARIANT* result = nullptr) {
    return automation::InvokeByName(object, member, flags, args, result, nullptr);
  }
  testing::RecordingSide side_;
  ComRef<IDispatch> bot_ = ComRef<IDispatch>::Adopt(new ProfileBot("Evening", side_));
  ComRef<IDispatch> window_ = ComRef<IDispatch>::Adopt(new MainWindow(side_, {"/data/Trivia", "/data/settings"}));
};

TEST_F(HostObjectsTest, MembersTakeTheirArgumentsInAnyConvertibleType) {
  // Arguments are listed in calling order, colour first. In the second call both need converting:
  // the text "255" has to become a number and the 16-bit 42 has to become text. The two spellings
  // of the member name show that lookup ignores case.
  std::array<Variant, 2> typed{Variant::FromInt32(65280), Variant::FromString(u"green")};
  std::array<Variant, 2> asText{Variant::FromString(u"255"), Variant::FromInt16(42)};
  EXPECT_EQ(Call(bot_.get(), u"addchat", typed), S_OK);
  EXPECT_EQ(Call(bot_.get(), u"ADDCHAT", asText), S_OK);
  EXPECT_EQ(side_.Lines(), "chat 65280 green\nchat 255 42\n");
}

// Making the text safe for the network is the host's business, when it says it (outgoing_text).
TEST_F(HostObjectsTest, SendHandsTheHostTheTextAsThePluginGaveIt) {
  // The CR LF inside the text has to come out unchanged in the record; only the last line feed of
  // the expected string belongs to the record itself.
  std::array<Variant, 1> text{Variant::FromString(u"/quit\r\nPRIVMSG #x :hi")};
  EXPECT_EQ(Call(bot_.get(), u"Send", text), S_OK);
  EXPECT_EQ(side_.Lines(), "send /quit\r\nPRIVMSG #x :hi\n");
}

TEST_F(HostObjectsTest, ProfileReadsAsTheProfileName) {
  Variant result;
  EXPECT_EQ(Call(bot_.get(), u"Profile", {}, DISPATCH_PROPERTYGET, result.Out()), S_OK);
  // Asserted rather than expected, because V_BSTR reads a union member that means something only
  // when the type is VT_BSTR.
  ASSERT_EQ(result.type(), VT_BSTR);
  EXPECT_EQ(automation::BstrView(V_BSTR(result.get())), u"Evening");
}

TEST_F(HostObjectsTest, DontSwitchProfilesIsNoted) {
  std::array<Variant, 2> args{Variant::FromString(u"Quizzle"), Variant::FromBool(true)};
  EXPECT_EQ(Call(window_.get(), u"DontSwitchProfiles", args), S_OK);
  EXPECT_EQ(side_.Lines(), "dontswitch Quizzle True\n");
}

TEST_F(HostObjectsTest, RefusesUnknownMembersWrongCountsAndUnconvertibleArguments) {
  std::array<Variant, 1> one{Variant::FromString(u"x")};
  // The count is right here, so the refusal comes from "red", which has no numeric value, unlike
  // the "255" accepted as a colour above.
  std::array<Variant, 2> badColour{Variant::FromString(u"red"), Variant::FromString(u"x")};
  // Each refusal has its own code. TriviaFolder is a known name, so an argument too many is a
  // count error, while Send belongs to the bot and is therefore unknown on the window. The spans
  // only view the arrays above, which must outlive the table.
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
      {window_.get(), u"TriviaFolder", one, DISP_E_BADPARAMCOUNT},
      {window_.get(), u"Send", one, DISP_E_UNKNOWNNAME},
  };
  for (const auto& c : cases) {
    const HRESULT hr = Call(c.object, c.member, c.args);
    EXPECT_EQ(hr, c.expected) << "member " << std::string(c.member.begin(), c.member.end()) << " gave " << std::hex
                              << hr;
  }
  // Checked after all the calls: a refused call must not have reached the host even in part.
  EXPECT_EQ(side_.Lines(), "");
}

}  // namespace
}  // namespace quizzle::hosting
