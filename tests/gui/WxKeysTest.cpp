// wx key codes as virtual key codes: a lower-case letter and a function key
// past F1 (worked out, not looked up), the numeric keypad with NumLock on and
// off, and a key with no virtual key.
#include <gtest/gtest.h>
#include <wx/defs.h>

#undef TRUE
#undef FALSE

#include "platform/VirtualKeys.h"
#include "platform/wx/WxKeys.h"

namespace {

struct key_case {
    const char* what;
    int wx;
    UINT vk;
};

TEST(WxKeys, MapToVirtualKeys) {
    const key_case cases[] = {
        {"lower-case letter", 'q', 'Q'},
        {"F12", WXK_F12, VK_F1 + 11},
        {"keypad 0, NumLock on", WXK_NUMPAD0, VK_NUMPAD0},
        {"keypad 8, NumLock on", WXK_NUMPAD8, VK_NUMPAD8},
        {"keypad 9, NumLock on", WXK_NUMPAD9, VK_NUMPAD9},
        {"keypad 8, NumLock off", WXK_NUMPAD_UP, VK_UP},
        {"keypad 2, NumLock off", WXK_NUMPAD_DOWN, VK_DOWN},
        {"keypad 4, NumLock off", WXK_NUMPAD_LEFT, VK_LEFT},
        {"keypad 6, NumLock off", WXK_NUMPAD_RIGHT, VK_RIGHT},
        {"keypad 7, NumLock off", WXK_NUMPAD_HOME, VK_HOME},
        {"keypad 1, NumLock off", WXK_NUMPAD_END, VK_END},
        {"keypad 9, NumLock off", WXK_NUMPAD_PAGEUP, VK_PRIOR},
        {"keypad 3, NumLock off", WXK_NUMPAD_PAGEDOWN, VK_NEXT},
        {"keypad 5, NumLock off", WXK_NUMPAD_BEGIN, VK_CLEAR},
        {"a key without a virtual key", WXK_WINDOWS_LEFT, 0},
    };
    for (const key_case& c : cases) EXPECT_EQ(Virtual_Key_From_Wx(c.wx), c.vk) << c.what;
}

}  // namespace
