#include "framework/application.h"

#include "framework/exception.h"

namespace fw {

Application::Application(Backend& backend) : backend_(backend) {}

Application::~Application() {
  // Later forms go first: the main form outlives the windows made after it.
  while (!forms_.empty()) forms_.pop_back();
}

void Application::Initialize() {
  backend_.Attach(*this);
}

void Application::Adopt(std::unique_ptr<Form> form) {
  Form& created = *form;
  forms_.push_back(std::move(form));
  if (!main_form_) main_form_ = &created;
  created.ApplyCreateParams(main_form_ == &created && MainFormOnTaskBar);
  created.AfterConstruction();
}

void Application::Run() {
  if (!main_form_ || terminated_) return;
  main_form_->Show();
  backend_.RunLoop();
}

void Application::ShowException(const Exception& error) {
  backend_.ShowErrorBox("Error", error.Message());
}

void Application::ShowCurrentException() {
  try {
    throw;
  } catch (const Exception& error) {
    ShowException(error);
  } catch (...) {
    // Any other thrown object, a standard library exception included, shows an empty message.
    ShowException(Exception(""));
  }
}

void Application::Destroying() {
  destroying_ = true;
  for (const std::unique_ptr<Form>& form : forms_) form->MarkDestroying();
}

void Application::Terminate() {
  terminated_ = true;
  backend_.QuitLoop();
}

bool Application::HandleMessage(Message& msg) {
  if (Busy()) return true;  // held back: dropped, not delivered later
  bool handled = false;
  if (OnMessage) {
    Guard([&] { OnMessage(msg, handled); });
  }
  return handled;
}

void Application::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowCurrentException();
  }
}

Application::BusyScope::BusyScope(Application& app) : app_(app) {
  if (app_.busy_++ == 0) app_.backend_.SetBusy(true);
}

Application::BusyScope::~BusyScope() {
  if (--app_.busy_ > 0) return;
  app_.backend_.SetBusy(false);
  // Close requests that came in meanwhile, each once, in the order they came.
  std::vector<Form*> closes;
  closes.swap(app_.deferred_closes_);
  for (Form* form : closes) app_.Guard([form] { form->Close(); });
}

void Application::DeferClose(Form& form) {
  for (Form* waiting : deferred_closes_) {
    if (waiting == &form) return;
  }
  deferred_closes_.push_back(&form);
}

}  // namespace fw
