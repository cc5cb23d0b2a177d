#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_window_record.h"

namespace hxd {
namespace {

std::optional<MessageResult> presetAnswer(MessageButtons buttons) {
  const char* v = std::getenv("HXD_MESSAGEBOX_ANSWER");
  if (!v || !*v) return std::nullopt;
  std::string a;
  for (const char* p = v; *p; ++p) a.push_back(char(std::tolower(static_cast<unsigned char>(*p))));
  if (a != "ok" && a != "yes" && a != "no") {
    std::fprintf(stderr, "HXD_MESSAGEBOX_ANSWER=%s is not ok, yes or no; ignored\n", v);
    return std::nullopt;
  }
  if (buttons == MessageButtons::Ok) return MessageResult::Ok;
  // On a Yes/No box "ok" accepts, like pressing the default button.
  return a == "no" ? MessageResult::No : MessageResult::Yes;
}

const char* answerName(MessageResult r) {
  switch (r) {
    case MessageResult::Ok: return "ok";
    case MessageResult::Yes: return "yes";
    case MessageResult::No: return "no";
  }
  return "?";
}

// SDL centres a box on its owner without keeping it on the screen, so a hidden owner, or one
// narrower than the box is likely to be, gives no owner and the box is centred on the screen.
SDL_Window* placementOwner(PlatformWindow* owner, const std::string& text) {
  SDL_Window* w = sdl::sdlWindowOf(owner);
  if (!w || !(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN)) return nullptr;
  size_t longest = 0, run = 0;
  for (char ch : text) {
    run = ch == '\n' ? 0 : run + 1;
    if (run > longest) longest = run;
  }
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  return size_t(width) >= longest * 8 + 80 ? w : nullptr;
}

MessageResult unattendedAnswer(MessageButtons buttons) {
  return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::No;
}

}  // namespace

MessageResult showMessageBox(std::string_view text, std::string_view caption,
                             MessageButtons buttons, MessageIcon icon, PlatformWindow* owner) {
  const std::string t(text), c(caption);
  std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  std::fflush(stderr);

  if (auto preset = presetAnswer(buttons)) {
    std::fprintf(stderr, "(answered %s)\n", answerName(*preset));
    return *preset;
  }
  if (!sdl::displayNamed()) return unattendedAnswer(buttons);

  // The box opens its own connection to the display; no video subsystem is needed.
  SDL_MessageBoxButtonData okButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
  SDL_MessageBoxButtonData yesNoButtons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
                                             {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"}};
  SDL_MessageBoxData data{};
  data.flags = icon == MessageIcon::Exclamation ? SDL_MESSAGEBOX_WARNING
               : icon == MessageIcon::Question  ? SDL_MESSAGEBOX_INFORMATION
                                                : 0;
  data.flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.window = placementOwner(owner, t);
  data.title = c.c_str();
  data.message = t.c_str();
  if (buttons == MessageButtons::Ok) {
    data.numbuttons = 1;
    data.buttons = okButtons;
  } else {
    data.numbuttons = 2;
    data.buttons = yesNoButtons;
  }
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::fprintf(stderr, "(message box not shown: %s)\n", SDL_GetError());
    return unattendedAnswer(buttons);
  }
  if (buttons == MessageButtons::Ok) return MessageResult::Ok;
  // Closing the box without a button counts as No.
  return pressed == 1 ? MessageResult::Yes : MessageResult::No;
}

}  // namespace hxd
