// What a tray on the desktop reports about the icon. The bus side (the StatusNotifier item and
// its exported menu) posts each report where it arrives; the icon's peer queues it and acts on
// it from the main loop, once the bus call has been answered and the reporter has returned: the
// program may then open a question box with a loop of its own, or take the item down.
#pragma once

#include <cstddef>

namespace fw::gtk {

struct TrayEvent {
  enum class Kind {
    Click,        // the item was activated
    MenuRequest,  // the host asks for the icon's menu at a screen point
    MenuChosen,   // an entry of the menu the host drew was chosen
    Lost,         // the item's host went away for good or refused it
  };
  Kind kind;
  int x = 0;  // MenuRequest: the screen point
  int y = 0;
  std::size_t entry = 0;  // MenuChosen: the entry's index among the visible ones
};

class TrayEventSink {
 public:
  virtual void Post(const TrayEvent& event) = 0;

 protected:
  ~TrayEventSink() = default;
};

}  // namespace fw::gtk
