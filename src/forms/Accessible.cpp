#include "forms/Accessible.h"

#include <oleacc.h>

#include "win32/SystemFunction.h"

namespace forms {

namespace {

using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
using CoInitializeFunction = HRESULT(WINAPI*)(void*);

struct Oleacc {
  CreateStdAccessibleObjectFunction CreateStdAccessibleObject = nullptr;
  LresultFromObjectFunction LresultFromObject = nullptr;
  SysAllocStringFunction SysAllocString = nullptr;
};

// From the system folder, not the exe's, where any file of that name could lie.
HMODULE LoadSystemLibrary(const char* name) {
  const auto systemDirectory =
      win32::SystemFunction<UINT(WINAPI*)(char*, UINT)>("kernel32.dll", "GetSystemDirectoryA");
  char path[MAX_PATH + 32];
  UINT length = systemDirectory ? systemDirectory(path, MAX_PATH) : 0;
  if (length == 0 || length >= MAX_PATH) return nullptr;
  path[length++] = '\\';
  for (const char* c = name; *c && length < sizeof path - 1; ++c) path[length++] = *c;
  path[length] = '\0';
  return LoadLibraryA(path);
}

// Loaded on the first request: a copy no screen reader asks pays nothing at start-up. ole32 and
// oleaut32 are loaded here too: from Windows 8 on the system's DLLs reach COM through combase, so
// oleacc need not bring them. The marshalling of our object to the asking process needs COM on
// this thread, whose message loop then carries the calls.
const Oleacc& LoadOleacc() {
  static bool tried = false;
  static Oleacc oleacc;
  if (tried) return oleacc;
  tried = true;
  for (const char* name : {"ole32.dll", "oleaut32.dll", "oleacc.dll"}) {
    if (!LoadSystemLibrary(name)) return oleacc;
  }
  const auto coInitialize = win32::SystemFunction<CoInitializeFunction>("ole32.dll", "CoInitialize");
  const auto sysAllocString = win32::SystemFunction<SysAllocStringFunction>("oleaut32.dll", "SysAllocString");
  if (!coInitialize || !sysAllocString || FAILED(coInitialize(nullptr))) return oleacc;
  oleacc.SysAllocString = sysAllocString;
  oleacc.CreateStdAccessibleObject =
      win32::SystemFunction<CreateStdAccessibleObjectFunction>("oleacc.dll", "CreateStdAccessibleObject");
  oleacc.LresultFromObject = win32::SystemFunction<LresultFromObjectFunction>("oleacc.dll", "LresultFromObject");
  return oleacc;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The standard object of a control with our name, role, value and description; all else is its.
// It holds copies and the window handle alone, so a reader may keep it past the control.
class WrappedAccessible final : public IAccessible {
 public:
  WrappedAccessible(IAccessible* standard, HWND window, const TAccessibility& accessibility,
                    SysAllocStringFunction allocate)
      : standard_(standard), window_(window), role_(accessibility.Role), allocate_(allocate) {
    Widen(accessibility.Name, name_);
    Widen(accessibility.Description, description_);
    hasDescription_ = !accessibility.Description.empty();
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // The window behind the object, and its children, as the standard object tells them.
    if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IEnumVARIANT))
      return standard_->QueryInterface(iid, object);
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
      standard_->Release();
      delete this;
    }
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
    return standard_->Invoke(id, iid, locale, flags, params, result, exception, argument);
  }

  // IAccessible: ours
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    return Answer(name_, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!IsSelf(child)) return standard_->get_accValue(child, value);
    wchar_t text[kTextSize];
    return Answer(WindowText(text), value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child)) return standard_->get_accDescription(child, description);
    wchar_t text[kTextSize];
    return Answer(hasDescription_ ? description_ : WindowText(text), description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) || role_ == 0) return standard_->get_accRole(child, role);
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = role_;
    return S_OK;
  }

  // IAccessible: the standard object's
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  // A check box's standard object under Wine tells no check; the box's own state is the truth.
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const HRESULT result = standard_->get_accState(child, state);
    if (IsSelf(child) && role_ == ROLE_SYSTEM_CHECKBUTTON && result == S_OK && state->vt == VT_I4) {
      state->lVal &= ~STATE_SYSTEM_CHECKED;
      if (SendMessageA(window_, BM_GETCHECK, 0, 0) == BST_CHECKED) state->lVal |= STATE_SYSTEM_CHECKED;
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~WrappedAccessible() = default;

  // Our texts and the controls' are short: a key combination, a caption, a name.
  static constexpr int kTextSize = 64;

  // The ASCII texts as UTF-16, cut to the buffer.
  static void Widen(const std::string& text, wchar_t (&wide)[kTextSize]) {
    std::size_t length = 0;
    for (; length < text.size() && length < kTextSize - 1; ++length)
      wide[length] = static_cast<wchar_t>(static_cast<unsigned char>(text[length]));
    wide[length] = L'\0';
  }

  const wchar_t* WindowText(wchar_t (&text)[kTextSize]) const {
    if (GetWindowTextW(window_, text, kTextSize) <= 0) text[0] = L'\0';
    return text;
  }

  HRESULT Answer(const wchar_t* text, BSTR* out) const {
    if (!out) return E_POINTER;
    *out = allocate_(text);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  LONG references_ = 1;
  IAccessible* standard_;
  HWND window_;
  long role_;
  SysAllocStringFunction allocate_;
  bool hasDescription_ = false;
  wchar_t name_[kTextSize];
  wchar_t description_[kTextSize];
};

}  // namespace

LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const TAccessibility& accessibility) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT || accessibility.Name.empty()) return 0;
  const Oleacc& oleacc = LoadOleacc();
  if (!oleacc.CreateStdAccessibleObject || !oleacc.LresultFromObject) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(oleacc.CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))) ||
      !standard)
    return 0;
  auto* wrapped = new WrappedAccessible(standard, window, accessibility, oleacc.SysAllocString);
  const LRESULT result = oleacc.LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(wrapped));
  wrapped->Release();
  // A failure is an error code, never an object: the system's own answer then.
  return result > 0 ? result : 0;
}

}  // namespace forms
