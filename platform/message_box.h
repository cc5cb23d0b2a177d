#pragma once
// Modal message boxes. The caption and text always go to standard error as well; the dialog is
// shown when a display exists. With HXD_MESSAGEBOX_ANSWER set to ok, yes or no, no dialog is shown
// and every box answers that way at once (for tests and scripts). Without a display and without
// that setting, an OK box answers Ok and a Yes/No box answers No.
#include <string_view>

namespace hxd {

struct PlatformWindow;

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Exclamation, Question };
enum class MessageResult { Ok, Yes, No };

MessageResult showMessageBox(std::string_view text, std::string_view caption,
                             MessageButtons buttons, MessageIcon icon,
                             PlatformWindow* owner = nullptr);

}  // namespace hxd
