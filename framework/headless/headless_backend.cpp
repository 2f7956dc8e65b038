/*
 * Stands in for a display by turning backend and peer calls into text entries in one ordered log.
 * CreatePeer hands out peers that refer back to the backend and write through its Record, with the
 * control's name in front. Window handles are plain counted numbers whose parent links answer
 * IsChild and, through it, IsDialogMessage. Post offers a message to the attached application
 * first and keeps what was neither handled nor delivered.
 */
#include "framework/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "framework/application.h"
#include "framework/control.h"

namespace fw {
namespace {

// Decides which controls get a handle; for the other kinds, such as Label or TrayIcon, CreatePeer
// leaves it at 0.
bool IsWindowed(ControlKind kind) {
  switch (kind) {
    case ControlKind::Form:
    case ControlKind::Panel:
    case ControlKind::Edit:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::ListBox:
    case ControlKind::Browser:
      return true;
    default:
      return false;
  }
}

std::string BoundsText(const Rect& r) {
  std::ostringstream out;
  out << r.left << "," << r.top << "," << r.width << "," << r.height;
  return out.str();
}

// The peer holds the backend by reference, so the backend must outlive it.
class HeadlessPeer : public ControlPeer {
 public:
  HeadlessPeer(HeadlessBackend& backend, std::string name, WindowHandle handle)
      : backend_(backend), name_(std::move(name)), handle_(handle) {}

  WindowHandle Handle() const override { return handle_; }
  void SetBounds(const Rect& r) override { Record("SetBounds(" + BoundsText(r) + ")"); }
  void SetVisible(bool visible) override { Record(visible ? "Show" : "Hide"); }
  void SetEnabled(bool enabled) override { Record(enabled ? "Enable" : "Disable"); }
  void SetFocusChain(const std::vector<Control*>& children) override {
    std::string names;
    for (const Control* child : children) names += (names.empty() ? "" : ",") + child->Name();
    Record("SetFocusChain(" + names + ")");
  }
  void SetText(const std::string& text) override { Record("SetText(" + text + ")"); }
  void SetColor(Color color) override { Record("SetColor(" + std::to_string(color) + ")"); }
  void SetCursor(Cursor cursor) override {
    Record("SetCursor(" + std::to_string(static_cast<int>(cursor)) + ")");
  }
  void SetFocus() override { Record("SetFocus"); }
  void Invalidate() override { Record("Invalidate"); }
  void Repaint() override { Record("Repaint"); }
  void SetPicture(const Bitmap& picture, bool stretch) override {
    Record("SetPicture(" + picture.Path() + (stretch ? ",stretch)" : ")"));
  }
  void DrawBitmap(int x, int y, const Bitmap& bitmap) override {
    Record("Draw(" + std::to_string(x) + "," + std::to_string(y) + "," + bitmap.Path() + ")");
  }
  void SetChecked(bool checked) override { Record(checked ? "Check" : "Uncheck"); }
  void AddItem(const std::string& text) override { Record("AddItem(" + text + ")"); }
  void SetMinSize(int w, int h) override {
    Record("SetMinSize(" + std::to_string(w) + "," + std::to_string(h) + ")");
  }
  void SetWindowState(WindowState state) override {
    Record("SetWindowState(" + std::to_string(static_cast<int>(state)) + ")");
  }
  void SetFullScreen(bool full_screen) override {
    Record("SetFullScreen(" + std::to_string(full_screen) + ")");
  }
  void SetTransparentColor(bool enabled, Color color) override {
    Record("SetTransparentColor(" + std::to_string(enabled) + "," + std::to_string(color) + ")");
  }
  void SetShowInTaskbar(bool show) override { Record(show ? "TaskbarOn" : "TaskbarOff"); }
  // Answers from the backend's tray flag and leaves no log entry, unlike the setters around it.
  bool ChooseTray() override { return backend_.TrayPresent(); }
  void BringToFront() override { Record("BringToFront"); }
  void BeginMoveDrag() override { Record("BeginMoveDrag"); }
  void BeginResizeDrag(int hit) override { Record("BeginResizeDrag(" + std::to_string(hit) + ")"); }
  // Hidden entries and shortcuts are left out: visible Open, hidden Save and visible Exit are
  // logged as SetMenu(Open|Exit).
  void SetMenuEntries(const std::vector<MenuEntry>& entries) override {
    std::string text;
    for (const MenuEntry& e : entries) {
      if (!e.visible) continue;
      if (!text.empty()) text += "|";
      text += e.caption;
    }
    Record("SetMenu(" + text + ")");
  }
  void Popup(int x, int y) override {
    Record("Popup(" + std::to_string(x) + "," + std::to_string(y) + ")");
  }

 private:
  void Record(const std::string& what) { backend_.Record(name_ + "." + what); }

  HeadlessBackend& backend_;
  std::string name_;
  WindowHandle handle_;
};

}  // namespace

HeadlessBackend::HeadlessBackend() {
  OnUnexpectedQuestion = [](const std::string& question) {
    std::fprintf(stderr, "headless backend: a question no test expected: %s\n", question.c_str());
    std::abort();
  };
}

std::unique_ptr<ControlPeer> HeadlessBackend::CreatePeer(Control& control, ControlKind kind) {
  WindowHandle handle = 0;
  if (IsWindowed(kind)) {
    // The nearest windowed ancestor is the native parent.
    WindowHandle parent = 0;
    // An ancestor whose handle is 0 is passed over; the walk ends at the first nonzero handle, or
    // leaves 0 when there is none above.
    for (Control* c = control.Parent(); c && !parent; c = c->Parent()) parent = c->Handle();
    handle = NewHandle(parent);
  }
  Record(control.Name() + ".Create");
  return std::make_unique<HeadlessPeer>(*this, control.Name(), handle);
}

void HeadlessBackend::Attach(Application& app) {
  app_ = &app;
  Record("Application.Attach");
}

void HeadlessBackend::RunLoop() {
  // RunLoop returns at once: only the flag stays set until QuitLoop, so the calling test goes on
  // as if inside the loop.
  loop_running_ = true;
  Record("Application.RunLoop");
}

void HeadlessBackend::QuitLoop() {
  loop_running_ = false;
  Record("Application.QuitLoop");
}

void HeadlessBackend::ShowErrorBox(const std::string& title, const std::string& text) {
  error_boxes_.push_back(text);
  Record("ErrorBox(" + title + "|" + text + ")");
}

BoxResult HeadlessBackend::AskYesNo(const std::string& title, const std::string& text) {
  questions_.push_back(title + "|" + text);
  Record("Ask(" + title + "|" + text + ")");
  // The question is logged before this point, so it shows up even when no answer was queued. With
  // the handler cleared, such a question is simply answered No.
  if (answers_.empty()) {
    if (OnUnexpectedQuestion) OnUnexpectedQuestion(title + "|" + text);
    return BoxResult::No;
  }
  BoxResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}

// Climbs the parent links from window, so depth does not matter: with 0x1002 inside 0x1001 inside
// 0x1000, asking whether 0x1002 lies in 0x1000 steps through 0x1001 and returns true. A window is
// not its own child, and an unknown handle gives false.
bool HeadlessBackend::IsChild(WindowHandle parent, WindowHandle window) {
  auto it = parents_.find(window);
  while (it != parents_.end() && it->second != 0) {
    if (it->second == parent) return true;
    it = parents_.find(it->second);
  }
  return false;
}

bool HeadlessBackend::IsDialogMessage(WindowHandle window, Message& msg) {
  if (msg.hwnd != window && !IsChild(window, msg.hwnd)) return false;
  // Set before the copy is stored, so the record shows the message as delivered and a caller that
  // sees the flag does not store it again.
  msg.delivered = true;
  dispatched_.push_back(msg);
  return true;
}

void HeadlessBackend::SetKeyDown(std::uintptr_t virtual_key, bool down) {
  if (down) {
    held_keys_.insert(virtual_key);
  } else {
    held_keys_.erase(virtual_key);
  }
}

WindowHandle HeadlessBackend::NewHandle(WindowHandle parent) {
  WindowHandle handle = next_handle_++;
  parents_[handle] = parent;
  return handle;
}

WindowHandle HeadlessBackend::NewChildHandle(WindowHandle parent) {
  return NewHandle(parent);
}

bool HeadlessBackend::Post(Message msg) {
  // Without an attached application nothing counts as handled, so an undelivered message is
  // recorded as dispatched.
  const bool handled = app_ ? app_->HandleMessage(msg) : false;
  if (!handled && !msg.delivered) dispatched_.push_back(msg);
  return handled;
}

// Plain text match: the prefix "Edit1" also finds entries of Edit10, while "Edit1." with the dot
// does not. An empty prefix returns the whole log.
std::vector<std::string> HeadlessBackend::LogOf(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& entry : log_) {
    if (entry.compare(0, prefix.size(), prefix) == 0) found.push_back(entry);
  }
  return found;
}

}  // namespace fw
