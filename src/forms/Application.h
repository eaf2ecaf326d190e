#pragma once
// The application object: owns the forms, runs the message loop with its message hook, raises
// the minimize event and shows the exceptions that reach it.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/Exception.h"
#include "forms/Form.h"
#include "forms/Object.h"

namespace forms {

using TMessageEvent = std::function<void(MSG& msg, bool& handled)>;

class TApplication {
 public:
  // Prepares the common controls and loads the program's icon "MAINICON" in both system sizes.
  void Initialize();

  std::string Title;
  // The icon at the system's icon size (SM_CXICON) and at its small size (SM_CXSMICON), as the
  // tray and the window's caption show it.
  HICON Icon = nullptr;
  HICON SmallIcon = nullptr;
  // The first form created.
  TForm* MainForm = nullptr;
  // Whether Run shows the main form first.
  bool ShowMainForm = true;
  // Called for every message taken from the queue in any loop of ours, before translation and
  // dispatch; handled = true keeps the message from both.
  TMessageEvent OnMessage;
  // Raised after the main form has been minimized.
  TNotifyEvent OnMinimize;

  // Creates a form of class F and its window; the first one becomes MainForm.
  template <class F>
  void CreateForm(F*& reference) {
    auto form = std::make_unique<F>();
    reference = form.get();
    if (!MainForm) MainForm = reference;
    forms_.push_back(std::move(form));
    reference->HandleNeeded();
  }

  // The message loop; returns once Terminate has been called, after destroying the forms.
  void Run();
  // A modal form's loop: runs until the form has a modal result or the application ends.
  void ModalLoop(TForm& form);
  void Terminate();
  // The session ends: terminates and destroys the forms at once.
  void EndSession();
  void Minimized();
  // Takes the main form out of the minimized state.
  void Restore();
  // The error box: the exception's message, captioned with Title.
  void ShowException(const std::exception& error);

  // Runs fn; an exception that escapes it is shown and swallowed. False when one was.
  template <class Fn>
  bool Guard(Fn&& fn) noexcept {
    try {
      fn();
      return true;
    } catch (const std::exception& error) {
      ShowException(error);
    } catch (...) {
      ShowException(Exception("Unknown exception"));
    }
    return false;
  }

 private:
  void HandleMessage(MSG& msg);
  void DestroyForms();
  std::vector<std::unique_ptr<TForm>> forms_;
  bool terminated_ = false;
};

extern TApplication Application;

}  // namespace forms
