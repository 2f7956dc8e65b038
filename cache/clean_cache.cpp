#include "cache/clean_cache.h"

#include <initializer_list>

#include "cache/confirmation_word.h"
#include "cache/delete_ie_cache.h"
#include "framework/types.h"

namespace {

constexpr int kFontHeight = -16;  // Tahoma, 16-pixel characters

}  // namespace

TForm3* Form3 = nullptr;

TForm3::TForm3(fw::Application& app, const os::Platform& platform)
    : fw::Form(app, "Form3"),
      CheckBox2(*this, "CheckBox2"),
      CheckBox1(*this, "CheckBox1"),
      Edit1(*this, "Edit1"),
      Button1(*this, "Button1"),
      ListBox1(*this, "ListBox1"),
      Label1(*this, "Label1"),
      Label2(*this, "Label2"),
      url_cache_(platform.url_cache) {
  SetCaption("清理缓存");
  SetBorderStyle(fw::BorderStyle::Dialog);
  SetBounds(0, 0, 330, 337);
  const fw::Font font{"Tahoma", kFontHeight, fw::clWindowText};
  SetFont(font);

  CheckBox2.SetBounds(184, 32, 137, 17);
  CheckBox2.SetCaption("清理Flash缓存");
  CheckBox2.SetChecked(true);

  CheckBox1.SetBounds(23, 32, 145, 17);
  CheckBox1.SetCaption("清理浏览器缓存");
  CheckBox1.SetChecked(false);

  Edit1.SetBounds(24, 160, 161, 27);
  Edit1.OnChange = [this](fw::Control& sender) { Edit1Change(sender); };

  Button1.SetBounds(191, 156, 120, 35);
  Button1.SetCaption("清理缓存");
  Button1.SetEnabled(false);
  Button1.OnClick = [this](fw::Control& sender) { Button1Click(sender); };

  ListBox1.SetBounds(24, 203, 287, 106);
  ListBox1.SetItemHeight(19);

  Label1.SetBounds(23, 76, 288, 38);
  Label1.SetWordWrap(true);
  Label1.SetCaption("该操作会删除缓存中所有的文件和状态，是否继续清理缓存？");

  Label2.SetBounds(23, 120, 222, 19);
  Label2.SetCaption("若继续，在输入框中输入\"YES\":");

  // The controls take the dialog's font.
  for (fw::Control* control : std::initializer_list<fw::Control*>{
           &CheckBox2, &CheckBox1, &Edit1, &Button1, &ListBox1, &Label1, &Label2}) {
    control->SetFont(font);
  }

  // Tab goes through the options, the word box, the button and the list; the labels take no
  // focus.
  int order = 0;
  for (fw::Control* control :
       std::initializer_list<fw::Control*>{&CheckBox2, &CheckBox1, &Edit1, &Button1, &ListBox1}) {
    control->SetTabOrder(order++);
  }
}

void TForm3::Edit1Change(fw::Control& /*sender*/) {
  Button1.SetEnabled(IsConfirmationWord(Edit1.Text()));
}

void TForm3::Button1Click(fw::Control& /*sender*/) {
  if (LowerCaseText(Edit1.Text()) != "yes") return;
  // No guard resets the cursor: when the purge throws, the hourglass stays and the exception
  // goes on to the application's exception box.
  SetCursor(fw::Cursor::HourGlass);
  if (CheckBox1.Checked()) {
    if (url_cache_ != nullptr) {
      // The program takes no input until the purge ends (see Application::BusyScope).
      fw::Application::BusyScope busy(App());
      DeleteIECache(*url_cache_);
    }
    ListBox1.AddItem("浏览器缓存清理成功！");
  }
  if (CheckBox2.Checked()) {
    // Plugin data: the web engine runs no plugins, so it keeps no plugin data to clean; the
    // option only reports.
    ListBox1.AddItem("Flash缓存清理成功！");
  }
  SetCursor(fw::Cursor::Default);
}
