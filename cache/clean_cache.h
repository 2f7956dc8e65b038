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
  fw::CheckBox CheckBox2;  // "清理Flash缓存" option (checked; cleans nothing here)
  fw::CheckBox CheckBox1;  // "清理浏览器缓存" option: purge the web cache
  fw::Edit Edit1;          // confirmation box: the player types "yes"
  fw::Button Button1;      // "清理缓存" button: runs the checked cleanings
  fw::ListBox ListBox1;    // list of the cleanings done
  fw::Label Label1;        // warning that everything cached goes
  fw::Label Label2;        // prompt to type "YES"

  // Enables the button exactly while the edit box holds the confirmation word.
  void Edit1Change(fw::Control& sender);
  // Runs the checked cleanings under the hourglass and lists each one done.
  void Button1Click(fw::Control& sender);

 private:
  os::UrlCache* url_cache_;
};

// The clean-cache dialog instance, created at start-up and never shown.
extern TForm3* Form3;
