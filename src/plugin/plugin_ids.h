#pragma once
// The component's fixed identifiers. The type library declares the same values.
#include "automation/com_runtime.h"

namespace quizzle::ids {

// Type library "Quizzle" 1.0.
inline constexpr GUID LIBID_Quizzle = {0xED0DC330, 0xEFA1, 0x4049, {0xBA, 0x6B, 0xE5, 0xBA, 0x3E, 0x19, 0x19, 0xC2}};
inline constexpr unsigned short TypeLibMajor = 1;
inline constexpr unsigned short TypeLibMinor = 0;
// _clsPlugin: hidden, dual, automation-compatible.
inline constexpr IID IID__clsPlugin = {0x98F553D7, 0x13E0, 0x465D, {0xA5, 0x63, 0x6F, 0x96, 0x49, 0xE4, 0x3D, 0xD8}};
// clsPlugin, the creatable class.
inline constexpr CLSID CLSID_clsPlugin = {0xE43B48A9, 0x0F80, 0x4DDA, {0xA6, 0x83, 0x7D, 0x69, 0xD2, 0xDC, 0x80, 0x7B}};

inline constexpr char16_t TypeLibName[] = u"Quizzle";
inline constexpr char16_t ClassName[] = u"clsPlugin";
inline constexpr char16_t InterfaceName[] = u"_clsPlugin";
inline constexpr char16_t ProgId[] = u"Quizzle.clsPlugin";

// Dispatch identifiers, in slot order.
enum : DISPID {
  DISPID_RunPlugin = 1,
  DISPID_AddToUserMenu,
  DISPID_AddToPluginsMenu,
  DISPID_ProfileSwitch,
  DISPID_MenuClicked,
  DISPID_MessageSend,
  DISPID_MessageReceive,
};

}  // namespace quizzle::ids
