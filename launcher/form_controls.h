#pragma once
// The small form layer of the launcher: a form holds images and hot-spot labels in z-order,
// routes mouse presses and releases to them and paints the visible pictures. A release always
// goes to the control that took the press, wherever the pointer is by then.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "launcher/canvas.h"
#include "launcher/launcher_art.h"
#include "platform/form_window.h"

namespace hxd {

struct ControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool contains(int x, int y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
};

enum class ControlKind { Image, Label };

struct MouseArgs {
  FormMouseButton button = FormMouseButton::Left;
  int x = 0;  // relative to the control, as the handlers of a form designer see them
  int y = 0;
};

using MouseHandler = std::function<void(const MouseArgs&)>;

struct Control {
  std::string_view name;
  ControlKind kind = ControlKind::Image;
  ControlRect rect;
  bool visible = true;
  const LauncherPicture* picture = nullptr;  // images only; null draws nothing
  FormCursor cursor = FormCursor::Arrow;
  MouseHandler onMouseDown;
  MouseHandler onMouseUp;

  void show() { visible = true; }
  void hide() { visible = false; }
};

class Form {
 public:
  static constexpr int kMaxControls = 32;

  Form(std::string caption, int clientWidth, int clientHeight);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& caption() const { return caption_; }
  int clientWidth() const { return clientWidth_; }
  int clientHeight() const { return clientHeight_; }

  int controlCount() const { return count_; }
  const Control& control(int i) const { return controls_[i]; }
  Control* find(std::string_view name);
  // The topmost visible control under a client point, or null.
  Control* controlAt(int x, int y);
  const Control* pressedControl() const { return pressed_; }

  // Input from the window. Only the left button presses; other buttons are ignored.
  void mouseDown(int x, int y, FormMouseButton button);
  void mouseUp(int x, int y, FormMouseButton button);
  FormCursor cursorAt(int x, int y);

  void paint(Canvas& canvas) const;

  // Runs an event handler. An exception escaping it is reported through handleException and
  // the form goes on; false when that happened.
  bool invoke(const std::function<void()>& handler);

 protected:
  // Adds a control on top of those added before (later ones are drawn above and hit first).
  Control& add(std::string_view name, ControlKind kind, ControlRect rect, bool visible);
  virtual void handleException(std::string_view message) = 0;

 private:
  std::string caption_;
  int clientWidth_;
  int clientHeight_;
  std::array<Control, kMaxControls> controls_{};
  int count_ = 0;
  Control* pressed_ = nullptr;
};

}  // namespace hxd
