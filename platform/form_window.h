#pragma once
// A small fixed-size 2-D window for dialogs: a caption, a client area of a given size centred on
// the screen, RGBA pictures drawn into it, and the mouse and close events a dialog needs.
// No GL: drawing goes to a software back surface that present() shows.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hxd {

struct PlatformWindow;

enum class FormCursor { Arrow, Hand };
enum class FormMouseButton { Left, Middle, Right, Other };
enum class FormEventKind { None, MouseDown, MouseUp, MouseMove, CloseRequest, Exposed };

struct FormEvent {
  FormEventKind kind = FormEventKind::None;
  int x = 0;  // client coordinates; a release after a press may lie outside the client area
  int y = 0;
  FormMouseButton button = FormMouseButton::Left;
};

class FormWindow {
 public:
  FormWindow();
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // Opens the window, not resizable, centred. False when there is no real display (an offscreen
  // or dummy video driver does not count) or the window cannot be made; error() says why.
  bool open(std::string_view caption, int clientWidth, int clientHeight);
  void close();
  bool isOpen() const;
  const std::string& error() const;
  // The window as an owner for message boxes; null while closed.
  PlatformWindow* platformWindow();

  void setIcon(int width, int height, const uint8_t* rgba);
  void setCursor(FormCursor cursor);

  // Fills the back surface with one colour.
  void clear(uint8_t r, uint8_t g, uint8_t b);
  // Blends the top-left width x height part of an RGBA picture (rows top first, `stride` pixels
  // apart) onto the back surface at (x, y), clipped to the client area.
  void drawPicture(int x, int y, int width, int height, const uint8_t* rgba, int stride);
  // Shows the back surface.
  void present();

  // Waits up to timeoutMs (negative: forever) for the next event the dialog cares about; false
  // when none came.
  bool waitEvent(FormEvent& event, int timeoutMs);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hxd
