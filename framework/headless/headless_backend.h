// The test twin of the windowing backend: no display. Every peer call is recorded in order as
// "<control>.<operation>(<args>)"; tests raise events through the controls' Notify* methods and
// post messages through Post, which runs the application's hook and records what got through.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/backend.h"

namespace fw {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  std::unique_ptr<ControlPeer> CreatePeer(Control& control, ControlKind kind) override;
  void Attach(Application& app) override;
  void RunLoop() override;
  void QuitLoop() override;
  void ProcessPending() override {}
  // Recorded as "App.SetBusy(0|1)".
  void SetBusy(bool busy) override { Record(busy ? "App.SetBusy(1)" : "App.SetBusy(0)"); }
  void ShowErrorBox(const std::string& title, const std::string& text) override;
  BoxResult AskYesNo(const std::string& title, const std::string& text) override;
  Rect WorkArea() override { return work_area_; }
  bool IsChild(WindowHandle parent, WindowHandle window) override;
  bool IsKeyDown(std::uintptr_t virtual_key) override { return held_keys_.count(virtual_key) > 0; }
  bool IsDialogMessage(WindowHandle window, Message& msg) override;

  // What happened, in order.
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  void Record(std::string entry) { log_.push_back(std::move(entry)); }
  // Entries of the log that start with the prefix, in order.
  std::vector<std::string> LogOf(const std::string& prefix) const;

  // Error boxes shown: their texts.
  const std::vector<std::string>& ErrorBoxes() const { return error_boxes_; }
  // Questions asked ("title|text") and the answers to give, in order. A question without a
  // queued answer is one no test expected: it goes to OnUnexpectedQuestion and is answered No.
  const std::vector<std::string>& Questions() const { return questions_; }
  void QueueAnswer(BoxResult answer) { answers_.push_back(answer); }
  // Called with "title|text" for a question no answer was queued for. By default it ends the
  // test program with the question on stderr; fixtures set it to report a test failure.
  std::function<void(const std::string& question)> OnUnexpectedQuestion;

  void SetWorkArea(const Rect& area) { work_area_ = area; }
  // Whether tray icons find a tray to show in (they do unless a test says otherwise).
  void SetTrayPresent(bool present) { tray_present_ = present; }
  bool TrayPresent() const { return tray_present_; }
  void SetKeyDown(std::uintptr_t virtual_key, bool down);
  // A new window handle lying inside parent (a page's inner window, say).
  WindowHandle NewChildHandle(WindowHandle parent);

  // Posts a message as the loop would: the hook first; unless handled (or already delivered
  // by dialog processing) it is dispatched, which is recorded in Dispatched(). Returns handled.
  bool Post(Message msg);
  // Messages that reached their window: through dispatch or dialog processing.
  const std::vector<Message>& Dispatched() const { return dispatched_; }

  bool LoopRunning() const { return loop_running_; }

 private:
  WindowHandle NewHandle(WindowHandle parent);

  Application* app_ = nullptr;
  std::vector<std::string> log_;
  std::vector<std::string> error_boxes_;
  std::vector<std::string> questions_;
  std::deque<BoxResult> answers_;
  std::map<WindowHandle, WindowHandle> parents_;
  std::set<std::uintptr_t> held_keys_;
  std::vector<Message> dispatched_;
  Rect work_area_{0, 0, 1920, 1040};
  WindowHandle next_handle_ = 0x1000;
  bool loop_running_ = false;
  bool tray_present_ = true;
};

}  // namespace fw
