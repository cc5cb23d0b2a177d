/*
 * Runs the launcher from creation to exit code. runLauncher() creates the form, then the window,
 * and feeds window events to the form until something calls terminate(). PlatformServices carries
 * out the form's requests and keeps the exit code. Repaints redraw the whole form into one canvas,
 * which is then copied to the window.
 */
#include "launcher/launcher_app.h"

#include <cstdio>
#include <string>

#include "launcher/launcher_form.h"
#include "platform/async_wave.h"
#include "platform/form_window.h"
#include "platform/message_box.h"
#include "platform/process.h"

namespace hxd {

namespace {

// Exit code when the dialog's window cannot be made (no display), the game's code for the same.
constexpr int kNoWindowExitCode = 20;

// Ending is only a flag here: the handler that calls terminate() runs to its end, and the message
// loop stops when it next tests the flag.
class PlatformServices final : public LauncherServices {
 public:
  void playWave(const std::filesystem::path& file) override { wave_.play(file); }
  // The hxd:: qualifier is needed here and in startProgram(): a bare name would find the method
  // itself and recurse without end.
  void openDocument(const std::filesystem::path& document) override { hxd::openDocument(document); }
  bool startProgram(const std::filesystem::path& program) override {
    return hxd::startProgram(program);
  }
  void showMessage(std::string_view text, std::string_view caption) override {
    // Until setOwner() is called there is no window, so messages from FormCreate() appear without
    // an owner.
    PlatformWindow* owner = owner_ ? owner_->platformWindow() : nullptr;
    showMessageBox(text, caption, MessageButtons::Ok, MessageIcon::None, owner);
  }
  // Boxes shown while the dialog is up belong to it.
  void setOwner(FormWindow* window) { owner_ = window; }
  void terminate(int exitCode) override {
    // The first exit code wins. When saving fails during a close, the form has already set its
    // error code, and the terminate(0) that the loop sends afterwards must not replace it.
    if (!terminated_) exitCode_ = exitCode;
    terminated_ = true;
  }
  bool terminated() const { return terminated_; }
  int exitCode() const { return exitCode_; }

 private:
  AsyncWavePlayer wave_;
  FormWindow* owner_ = nullptr;
  bool terminated_ = false;
  int exitCode_ = 0;
};

void show(FormWindow& window, const TForm1& form, Canvas& canvas) {
  form.paint(canvas);
  window.drawPicture(0, 0, canvas.width(), canvas.height(), canvas.data(), canvas.width());
  window.present();
}

}  // namespace

int runLauncher(const std::filesystem::path& base, const std::filesystem::path& game) {
  // Declared before the form, so it is destroyed after it; the form calls the services throughout
  // its life.
  PlatformServices services;
  TForm1 form(services, base, game);
  // The form is created before it is shown, so a message about the record comes first.
  form.invoke([&] { form.FormCreate(); });
  if (services.terminated()) return services.exitCode();

  FormWindow window;
  // The owner is not set yet at this point, so this message stands on its own.
  if (!window.open(form.caption(), form.clientWidth(), form.clientHeight())) {
    std::string text = "Window could not be created: " + window.error();
    showMessageBox(text, "Error", MessageButtons::Ok, MessageIcon::None);
    return kNoWindowExitCode;
  }
  services.setOwner(&window);
  if (const LauncherPicture* icon = findLauncherPicture("icon"))
    window.setIcon(icon->width, icon->height, icon->rgba);

  Canvas canvas(form.clientWidth(), form.clientHeight());
  show(window, form, canvas);
  FormEvent e;
  while (!services.terminated()) {
    if (!window.waitEvent(e, -1)) continue;
    bool repaint = false;
    switch (e.kind) {
      case FormEventKind::CloseRequest:
        // A handler that fails keeps the dialog open, as any failed handler does.
        if (form.invoke([&] { form.FormClose(); })) services.terminate(0);
        break;
      // Press and release handlers show and hide pictures, so both lead to a repaint; a mouse move
      // only changes the cursor.
      case FormEventKind::MouseDown:
        form.mouseDown(e.x, e.y, e.button);
        repaint = true;
        break;
      case FormEventKind::MouseUp:
        form.mouseUp(e.x, e.y, e.button);
        repaint = true;
        break;
      case FormEventKind::MouseMove: window.setCursor(form.cursorAt(e.x, e.y)); break;
      case FormEventKind::Exposed: repaint = true; break;
      case FormEventKind::None: break;
    }
    // Once a handler has ended the program there is nothing left to redraw for.
    if (repaint && !services.terminated()) show(window, form, canvas);
  }
  return services.exitCode();
}

}  // namespace hxd
