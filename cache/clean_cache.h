// Unit CleanCache: the clean-cache dialog. The player confirms by typing "yes"; the button then
// purges the web cache (browser box) and lists what was done. Created hidden at start-up.
#pragma once

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "os/platform.h"

namespace os {
class UrlCache;
}

class TForm3 : public fw::Form {
 public:
  TForm3(fw::Application& app, const os::Platform& platform);

  // Controls in tab order; the labels are not in the tab order and come last.
  fw::CheckBox CheckBox2;
  fw::CheckBox CheckBox1;
  fw::Edit Edit1;
  fw::Button Button1;
  fw::ListBox ListBox1;
  fw::Label Label1;
  fw::Label Label2;

  // Enables the button exactly while the edit box holds the confirmation word.
  void Edit1Change(fw::Control& sender);
  // Runs the checked cleanings under the hourglass and lists each one done.
  void Button1Click(fw::Control& sender);

 private:
  os::UrlCache* url_cache_;
};

// The clean-cache dialog instance, created at start-up and never shown.
extern TForm3* Form3;
