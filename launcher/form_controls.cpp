/*
 * Keeps the controls in a fixed array whose index is the z-order: paint() walks it upwards and
 * controlAt() downwards, so the topmost control is the one hit. Labels are not painted but do take
 * hits. A press stores its control in pressed_, and the release goes to that control and clears
 * it.
 */
#include "launcher/form_controls.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace hxd {

namespace {
// The face colour of dialogs, seen wherever no picture covers the client area.
constexpr uint8_t kFaceColour[3] = {212, 208, 200};
}  // namespace

Form::Form(std::string caption, int clientWidth, int clientHeight)
    : caption_(std::move(caption)), clientWidth_(clientWidth), clientHeight_(clientHeight) {}

// The array never moves, so the returned reference stays valid as long as the form. The name is
// kept as a view, so its text must live as long too. A 33rd control throws.
Control& Form::add(std::string_view name, ControlKind kind, ControlRect rect, bool visible) {
  if (count_ >= kMaxControls) throw std::length_error("too many controls on a form");
  Control& c = controls_[count_++];
  c = Control{};
  c.name = name;
  c.kind = kind;
  c.rect = rect;
  c.visible = visible;
  return c;
}

Control* Form::find(std::string_view name) {
  for (int i = 0; i < count_; ++i)
    if (controls_[i].name == name) return &controls_[i];
  return nullptr;
}

// A hidden control lets the point through to whatever lies below it.
Control* Form::controlAt(int x, int y) {
  for (int i = count_ - 1; i >= 0; --i)
    if (controls_[i].visible && controls_[i].rect.contains(x, y)) return &controls_[i];
  return nullptr;
}

void Form::mouseDown(int x, int y, FormMouseButton button) {
  if (button != FormMouseButton::Left || pressed_) return;
  Control* c = controlAt(x, y);
  if (!c) return;
  // Set before the handler runs, so a control whose press handler throws still gets its release.
  pressed_ = c;
  if (c->onMouseDown) {
    // A press at (210, 50) on a control placed at (198, 42) reaches the handler as (12, 8).
    MouseArgs a{button, x - c->rect.left, y - c->rect.top};
    invoke([&] { c->onMouseDown(a); });
  }
}

void Form::mouseUp(int x, int y, FormMouseButton button) {
  if (button != FormMouseButton::Left || !pressed_) return;
  Control* c = pressed_;
  // Cleared before the handler runs, so a failing handler does not block the next press.
  pressed_ = nullptr;
  if (c->onMouseUp) {
    MouseArgs a{button, x - c->rect.left, y - c->rect.top};
    invoke([&] { c->onMouseUp(a); });
  }
}

FormCursor Form::cursorAt(int x, int y) {
  const Control* c = controlAt(x, y);
  return c ? c->cursor : FormCursor::Arrow;
}

void Form::paint(Canvas& canvas) const {
  canvas.fill(kFaceColour[0], kFaceColour[1], kFaceColour[2]);
  for (int i = 0; i < count_; ++i) {
    const Control& c = controls_[i];
    if (!c.visible || c.kind != ControlKind::Image || !c.picture || !c.picture->rgba) continue;
    // Pictures are shown at their own size from the top-left corner, cut to the control.
    const int w = std::min(c.picture->width, c.rect.width);
    const int h = std::min(c.picture->height, c.rect.height);
    if (w <= 0 || h <= 0) continue;
    canvas.blend(c.rect.left, c.rect.top, w, h, c.picture->rgba, c.picture->width);
  }
}

// Catches exceptions of every type, so none from a handler reaches the message loop unless
// handleException() itself throws.
bool Form::invoke(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    handleException(e.what());
  } catch (...) {
    handleException("Unknown exception");
  }
  return false;
}

}  // namespace hxd
