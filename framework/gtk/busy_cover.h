// The busy pointer over every shown window of the program: an input-only window laid over the
// whole of each toplevel with the "wait" cursor, so the pointer shows busy over the page too
// (the web view keeps a cursor of its own on its own window).
#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace fw::gtk {

class BusyCover {
 public:
  BusyCover() = default;
  ~BusyCover() { Uncover(); }
  BusyCover(const BusyCover&) = delete;
  BusyCover& operator=(const BusyCover&) = delete;

  // Covers the toplevels shown now; does nothing when they are covered already.
  void Cover();
  // Takes every cover away.
  void Uncover();

 private:
  std::vector<GdkWindow*> covers_;  // owned: destroyed by Uncover
};

}  // namespace fw::gtk
