/*
 * Shows the sound code's messages in an exclamation box with one OK button.
 */
#include "audio/sound_messages.h"

#include "platform/message_box.h"

namespace hxd {

void showSoundMessage(std::string_view text, std::string_view caption, PlatformWindow* owner) {
  showMessageBox(text, caption, MessageButtons::Ok, MessageIcon::Exclamation, owner);
}

}  // namespace hxd
