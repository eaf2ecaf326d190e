/*
 * Puts the player model behind a real window that other programs can drive with messages.
 * Commands, queries and script requests arrive in WindowProc, go through HandleMessage to the
 * model, and are noted in a log over a shared memory block that a test can read. After a change
 * Refresh brings the title, the labels and the mirrored state up to date. All of this runs on the
 * window's thread, so a freeze stops every answer, while the modal dialog keeps messages flowing
 * through its own loop. The object must outlive its window, which holds a bare pointer to it.
 */
#include "PlayerWindow.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "DisplayText.h"
#include "player/PlayerProtocol.h"

namespace demoplayer {
namespace {

constexpr UINT kFreezeMessage = WM_APP + 1;
constexpr const wchar_t* kClassName = L"Winamp v1.x";  // mirrowen::kPlayerWindowClass
constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockStepMs = 100;
constexpr UINT_PTR kScrollTimer = 2;
constexpr UINT kScrollStepMs = 200;
// The same number as kClockTimer does no harm: timer ids belong to a window, and this one is set
// on the dialog.
constexpr UINT_PTR kDialogTimer = 1;
constexpr int kShownCommands = 8;
// Right of Mirrowen's window, so a demo shows both side by side.
constexpr int kLeft = 720;
constexpr int kTop = 139;
constexpr int kWidth = 400;
constexpr int kHeight = 260;

std::int64_t Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

PlayerWindow::PlayerWindow(const StartOptions& options)
    : model_(BuiltInPlaylist(), options),
      ansi_(options.imitation),
      dialogMs_(static_cast<DWORD>(std::min<std::int32_t>(options.dialogMs, kMaxFreezeMs))) {
  // The counter's frequency is fixed while the system runs, so one reading serves every later
  // tick.
  QueryPerformanceFrequency(&frequency_);
}

PlayerWindow::~PlayerWindow() {
  // Either may be null here: Create goes on when the mapping or the view fails.
  if (block_ != nullptr) UnmapViewOfFile(block_);
  if (mapping_ != nullptr) CloseHandle(mapping_);
}

bool PlayerWindow::Create(HINSTANCE instance) {
  // Without the block the player still plays; only the read-back is missing.
  const std::string name = ScriptBlockName(GetCurrentProcessId());
  // Backed by the paging file, not by a file on disk. The process id in the name keeps several
  // running players apart and lets a test that knows the process find the block.
  mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(ScriptBlock), name.c_str());
  if (mapping_ != nullptr) {
    block_ = static_cast<ScriptBlock*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(ScriptBlock)));
  }
  // Made with a null block too when the mapping failed, so the later log calls need no check here.
  log_ = ScriptLog(block_);
  log_.Mirror(model_);

  // A Unicode window, as the player's is: it keeps a title in any script whole. A player that
  // imitates the window has an ANSI one, which takes SetWindowTextW through the code page.
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  if (ansi_) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A system colour stands in for a brush when 1 is added to it; without the addition colour 0
    // could not be told from no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = mirrowen::kPlayerWindowClass;
    if (!RegisterClassA(&windowClass)) return false;
    // The last argument reaches WindowProc with WM_NCCREATE, and WM_CREATE builds the labels, both
    // before this call returns.
    window_ = CreateWindowExA(0, mirrowen::kPlayerWindowClass, "", kStyle, kLeft, kTop, kWidth, kHeight, nullptr,
                              nullptr, instance, this);
  } else {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass)) return false;
    window_ = CreateWindowExW(0, kClassName, L"", kStyle, kLeft, kTop, kWidth, kHeight, nullptr, nullptr, instance,
                              this);
  }
  if (window_ == nullptr) return false;
  // Set before the timer starts, since the first tick measures its elapsed time from here.
  QueryPerformanceCounter(&lastTick_);
  SetTimer(window_, kClockTimer, kClockStepMs, nullptr);
  SetTimer(window_, kScrollTimer, kScrollStepMs, nullptr);
  Refresh();
  // Shown without taking the focus from the program being demonstrated or tested.
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  return true;
}

LRESULT CALLBACK PlayerWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // lpCreateParams sits at the same place in the ANSI and the Unicode CREATESTRUCT.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    // CreateWindowEx has not returned yet, but the handlers that run inside it, such as
    // CreateView, already need window_.
    static_cast<PlayerWindow*>(create->lpCreateParams)->window_ = window;
  }
  auto* self = reinterpret_cast<PlayerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Windows can send a message such as WM_GETMINMAXINFO before WM_NCCREATE. There is no object to
  // ask for ansi_ then, so the window itself tells which default procedure fits.
  if (self == nullptr) {
    return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                   : DefWindowProcA(window, message, wParam, lParam);
  }
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return 0;  // a test double must keep answering whatever went wrong in one message
  }
}

LRESULT PlayerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateView();
      return 0;
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case mirrowen::kPlayerQueryMessage:
      return OnQuery(wParam, lParam);
    case WM_GETTEXTLENGTH:
      return OnGetTextLength(wParam, lParam);
    case WM_COPYDATA:
      // WM_COPYDATA is open to any sender; data with another tag goes to the default procedure.
      if (auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam); data != nullptr && data->dwData == kScriptMagic) {
        return OnCopyData(data);
      }
      break;
    case kFreezeMessage:
      OnFreeze(static_cast<DWORD>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kClockTimer) OnTimer();
      if (wParam == kScrollTimer && model_.StepScroll()) Refresh();
      return 0;
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      KillTimer(window_, kClockTimer);
      KillTimer(window_, kScrollTimer);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  // WM_GETTEXT ends here as well: the default procedure answers it with the title that Refresh
  // last set, which is why only the length needs a handler of its own.
  return DefaultProc(message, wParam, lParam);
}

LRESULT PlayerWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The default procedure must match how the window was registered, or text would be read in the
  // wrong character width.
  return ansi_ ? DefWindowProcA(window_, message, wParam, lParam) : DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT PlayerWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Taken first, so the logged time is that of arrival and not of the work that follows.
  const std::int64_t received = Now();
  // Notifications of our own display controls are no player commands.
  if (lParam != 0 && IsChild(window_, reinterpret_cast<HWND>(lParam))) return 0;
  // The whole value is the id, not just its low word, so a notification code in the high word
  // makes it a different command.
  const auto id = static_cast<std::uint32_t>(wParam);
  // Logged and listed before anything is carried out, so a command that is ignored, or one that
  // opens the dialog and waits, is on record at once.
  log_.Command(id, static_cast<std::int64_t>(lParam), received);
  ShowCommand(id);
  if (model_.OpensDialog(id)) {
    // A second one while the dialog is open is ignored.
    if (dialogOpen_) return 0;
    // Counted and shown before the dialog opens, because RunFileDialog returns only once it is
    // closed. Whoever sent the command with SendMessage waits that long too.
    model_.Command(id);
    Refresh();
    RunFileDialog();
    return 0;
  }
  model_.Command(id);
  Refresh();
  return 0;
}

namespace {

// A dialog template in memory: DWORD-aligned items of WORDs (styles, rectangles, class atoms
// and texts), since the demo player has no resource file.
class DialogTemplate {
 public:
  // The header is nine WORDs, then menu, class and title. items must equal the number of Item
  // calls that follow, since Windows reads that many from the memory.
  DialogTemplate(DWORD style, short cx, short cy, const wchar_t* title, WORD items) {
    Dword(style);
    Dword(0);
    words_.push_back(items);
    Rectangle(0, 0, cx, cy);
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the default class
    Text(title);
  }
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom, const wchar_t* text) {
    // Two WORDs make a DWORD, so an odd count needs one WORD of padding. With the texts used below
    // the first item starts at WORD 24 and needs none; it ends at 81, so the second is moved to
    // 82.
    if (words_.size() % 2 != 0) words_.push_back(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Rectangle(x, y, cx, cy);
    words_.push_back(id);
    // 0xFFFF says that a class atom follows instead of a class name.
    words_.push_back(0xFFFF);
    words_.push_back(classAtom);
    Text(text);
    words_.push_back(0);  // no creation data
  }
  // Points into words_, so it holds only until another Item is added or the template is destroyed.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Dword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void Rectangle(short x, short y, short cx, short cy) {
    for (short value : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(value));
  }
  void Text(const wchar_t* text) {
    for (; *text != L'\0'; ++text) words_.push_back(static_cast<WORD>(*text));
    words_.push_back(0);
  }
  std::vector<WORD> words_;
};

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;

}  // namespace

void PlayerWindow::RunFileDialog() {
  DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 60, L"Open file(s)", 2);
  dialog.Item(SS_LEFT, 8, 8, 184, 20, 0xFFFF, kStaticAtom, L"The stand-in's file dialog: it adds no file.");
  dialog.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 142, 38, 50, 14, IDCANCEL, kButtonAtom, L"Cancel");
  // The dialog's loop goes on dispatching messages to the player window, so another command can
  // arrive while this call waits. OnCommand checks the flag to keep a second dialog from opening.
  dialogOpen_ = true;
  log_.DialogOpens();
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), window_, FileDialogProc,
                          static_cast<LPARAM>(dialogMs_));
  // Reached after a failed creation as well, so the player does not stay stuck with an open
  // dialog.
  dialogOpen_ = false;
  log_.DialogCloses();
}

INT_PTR CALLBACK PlayerWindow::FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // With 0 there is no timer, and the dialog stays until someone closes it.
      if (lParam != 0) SetTimer(dialog, kDialogTimer, static_cast<UINT>(lParam), nullptr);
      return TRUE;
    case WM_TIMER:
      if (wParam == kDialogTimer) EndDialog(dialog, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      // Enter, Escape, the button and the close box all end the dialog with the same result.
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT PlayerWindow::OnQuery(WPARAM wParam, LPARAM lParam) {
  const std::int64_t received = Now();
  // The query number travels in lParam and its argument in wParam, the reverse of what the order
  // of the parameters suggests.
  const auto id = static_cast<std::int32_t>(lParam);
  const auto argument = static_cast<std::int32_t>(wParam);
  const std::int32_t answer = model_.Answer(id, argument);
  log_.Query(id, argument, answer, received);
  return static_cast<LRESULT>(answer);  // sign-extended: -1 stays -1 in a 64-bit result
}

LRESULT PlayerWindow::OnGetTextLength(WPARAM wParam, LPARAM lParam) {
  const std::int64_t received = Now();
  // Asks the default procedure for the true length; sending the message to the window again would
  // come back to this handler.
  const auto real = static_cast<std::int64_t>(DefaultProc(WM_GETTEXTLENGTH, wParam, lParam));
  std::int64_t reported = model_.ReportedLength(real);
  if (reported > LONG_MAX) reported = LONG_MAX;  // LRESULT is 32 bits in the i686 build
  if (reported < LONG_MIN) reported = LONG_MIN;
  log_.TextLength(static_cast<std::int32_t>(reported), received);
  if (textAfterLength_) {
    // The text changes after its length was told and before the asker reads it.
    model_.SetFixedText(*textAfterLength_);
    // Works once: later length requests find nothing pending, and the text set here stays as the
    // fixed one.
    textAfterLength_.reset();
    Refresh();
  }
  return static_cast<LRESULT>(reported);
}

LRESULT PlayerWindow::OnCopyData(const COPYDATASTRUCT* data) {
  // Refusal is the starting value, and DecodeRequest may put a more exact one in its place. Only a
  // decoded request that ApplyRequest accepts gives kReplyOk.
  std::int32_t reply = kReplyBadRequest;
  const auto request = DecodeRequest(static_cast<const std::uint8_t*>(data->lpData), data->cbData, &reply);
  if (request) reply = ApplyRequest(*request);
  if (reply != kReplyOk) log_.RequestRejected();
  return reply;
}

std::int32_t PlayerWindow::ApplyRequest(const Request& request) {
  // Cases that break share the refresh and the reply at the end, so the new state is already
  // visible when the sender gets its answer. The freeze returns by itself, since it changes
  // nothing to show.
  switch (request.op) {
    case kOpSetAnswer:
      model_.SetAnswer(request.a, request.b, request.c);
      break;
    case kOpClearAnswers:
      model_.ClearAnswers();
      break;
    case kOpSetText:
      model_.SetFixedText(request.text);
      break;
    case kOpSetWideText:
      model_.SetFixedWideText(request.wideText);
      break;
    case kOpAutoText:
      model_.ClearFixedText();
      textAfterLength_.reset();
      break;
    case kOpSetLengthReport:
      model_.SetLengthReport(static_cast<LengthMode>(request.a), request.b);
      break;
    case kOpTextAfterLength:
      // Only stored for now; the title stays as it is until the next WM_GETTEXTLENGTH has been
      // answered.
      textAfterLength_ = request.text;
      break;
    case kOpFreeze:
      // Posted, so the asker gets its reply first and the freeze begins on the next pump.
      if (!PostMessageA(window_, kFreezeMessage, static_cast<WPARAM>(request.a), 0)) return kReplyBadRequest;
      return kReplyOk;
    case kOpSetTextStyle:
      // A negative step means that the scroll is not held but moves on with the timer.
      model_.SetScroll((request.a & kStyleScroll) != 0,
                       request.b >= 0 ? std::optional<std::int32_t>(request.b) : std::nullopt);
      model_.SetNumbered((request.a & kStyleNoNumber) == 0);
      break;
    case kOpSetDialogMs:
      // Counts from the next dialog on; one already open has its timer running.
      dialogMs_ = static_cast<DWORD>(request.a);
      break;
    case kOpReset:
      // Clears the log alone: overrides, texts and the play state stay as they were set.
      log_.Reset();
      break;
    default:
      return kReplyUnknownOp;
  }
  Refresh();
  return kReplyOk;
}

void PlayerWindow::OnFreeze(DWORD ms) {
  log_.FreezeBegins();
  // Blocks the thread that owns the window, so messages sent to it wait this long. The log is
  // written before and after, because nothing can be noted in between.
  Sleep(ms);
  log_.FreezeEnds();
}

void PlayerWindow::OnTimer() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // The time is measured rather than taken as 100 ms, since timer messages come late or merge when
  // the thread is busy. At 10,000,000 counts a second, 1,005,000 counts give 100 ms; lastTick_
  // moves by 1,000,000 and the other 5,000 count towards the next tick.
  const std::int64_t elapsedMs = (now.QuadPart - lastTick_.QuadPart) * 1000 / frequency_.QuadPart;
  // Keep the remainder: ticks of 100 ms must not lose time to rounding.
  lastTick_.QuadPart += elapsedMs * frequency_.QuadPart / 1000;
  model_.Advance(elapsedMs);
  Refresh();
}

void PlayerWindow::CreateView() {
  const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  auto make = [&](const char* className, DWORD style, int x, int y, int w, int h) {
    // The children have no ids of their own. OnCommand recognises their notifications by the
    // window handle in lParam.
    HWND child = CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_, nullptr,
                                 nullptr, nullptr);
    SendMessageA(child, WM_SETFONT, font, FALSE);
    return child;
  };
  trackLabel_ = make("STATIC", SS_LEFTNOWORDWRAP, 10, 8, 370, 18);
  timeLabel_ = make("STATIC", SS_LEFTNOWORDWRAP, 10, 28, 370, 18);
  volumeLabel_ = make("STATIC", SS_LEFTNOWORDWRAP, 10, 48, 370, 18);
  scriptLabel_ = make("STATIC", SS_LEFTNOWORDWRAP, 10, 68, 370, 18);
  HWND heading = make("STATIC", SS_LEFTNOWORDWRAP, 10, 92, 370, 18);
  SetWindowTextA(heading, "Last commands received:");
  commandList_ = make("LISTBOX", WS_BORDER | LBS_NOINTEGRALHEIGHT, 10, 110, 370, 110);
}

void PlayerWindow::SetChildText(HWND child, const std::string& text) {
  if (child == nullptr) return;
  char current[512];
  const int length = GetWindowTextA(child, current, sizeof current);
  // Writes only a changed text, since Refresh runs about ten times a second and each write would
  // repaint the label. The length is passed because an empty or failed read leaves 0 characters to
  // compare.
  if (text.compare(0, std::string::npos, current, static_cast<std::size_t>(length)) != 0) {
    SetWindowTextA(child, text.c_str());
  }
}

void PlayerWindow::Refresh() {
  const std::optional<std::u16string>& wide = model_.FixedWideText();
  // The shown text is remembered as bytes: ANSI, or the UTF-16 units of a Unicode text.
  const std::string text = wide ? std::string(reinterpret_cast<const char*>(wide->data()), wide->size() * 2)
                                : model_.WindowText();
  // textShown_ makes the first call set the title even if it is empty, and shownWide_ tells a
  // Unicode text from an ANSI one with the same bytes. The comparison is with what was last set
  // here, so a title changed from outside stays until the model's own text changes.
  if (!textShown_ || text != shownText_ || wide.has_value() != shownWide_) {
    if (wide) {
      SetWindowTextW(window_, reinterpret_cast<const wchar_t*>(wide->c_str()));
    } else {
      SetWindowTextA(window_, text.c_str());
    }
    shownText_ = text;
    shownWide_ = wide.has_value();
    textShown_ = true;
  }
  SetChildText(trackLabel_, TrackLine(model_));
  SetChildText(timeLabel_, TimeLine(model_));
  SetChildText(volumeLabel_, VolumeLine(model_));
  SetChildText(scriptLabel_, ScriptLine(model_));
  // Comes last and on every call, so the position in the mirror moves with the clock even when the
  // title does not.
  log_.Mirror(model_);
}

void PlayerWindow::ShowCommand(std::uint32_t id) {
  if (commandList_ == nullptr) return;
  SYSTEMTIME time;
  GetLocalTime(&time);
  // The stamp takes 14 characters, as in "09:05:07.042  ", and the closing 0.
  char stamp[16];
  wsprintfA(stamp, "%02u:%02u:%02u.%03u  ", time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
  const std::string line = stamp + CommandName(id);
  SendMessageA(commandList_, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  // After the ninth insertion index 8 is the oldest entry. With fewer entries the index does not
  // exist, and the list box removes nothing.
  SendMessageA(commandList_, LB_DELETESTRING, kShownCommands, 0);  // newest on top, a short list
}

}  // namespace demoplayer
