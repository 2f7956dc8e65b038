// The engine's network process keeps the cookies, the page storage and IndexedDB of the
// program's pages and loads everything they fetch. When it ends (killed, crashed), the engine
// starts another for the next load but tells the views nothing: a page's later saves neither
// complete nor fail. The watch finds that process among the program's descendants and waits on
// it (a pidfd on the main loop); when it ends, on_end runs (the program ends the pages' web
// process, so each window shows its notice and brings its page back by its own rules). While no
// network process runs (before the first load, after one ended) it looks again every second.
#pragma once

#include <functional>

#include "glib/source_id.h"

namespace browser {

class NetworkProcessWatch {
 public:
  explicit NetworkProcessWatch(std::function<void()> on_end);
  NetworkProcessWatch(const NetworkProcessWatch&) = delete;
  NetworkProcessWatch& operator=(const NetworkProcessWatch&) = delete;
  ~NetworkProcessWatch();

 private:
  static gboolean OnLook(gpointer self);
  static gboolean OnEnded(gint fd, GIOCondition, gpointer self);
  // Waits on the network process when there is one now; true then.
  bool Look();
  void StartLooking();

  std::function<void()> on_end_;
  int pid_ = 0;
  int pidfd_ = -1;
  glib::SourceId look_;
  glib::SourceId wait_;
};

}  // namespace browser
