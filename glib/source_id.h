// A main-loop source the owner added (a timeout or idle callback), removed when the owner goes
// so the callback never reaches an object that is gone.
#pragma once

#include <glib.h>

namespace glib {

class SourceId {
 public:
  SourceId() = default;
  ~SourceId() { Remove(); }
  SourceId(const SourceId&) = delete;
  SourceId& operator=(const SourceId&) = delete;

  // Holds the id g_timeout_add / g_idle_add returned; a source held before is removed.
  void Set(guint id) {
    Remove();
    id_ = id;
  }
  // The source ran to its end and removed itself (its callback returned G_SOURCE_REMOVE).
  void Forget() { id_ = 0; }
  bool Active() const { return id_ != 0; }
  void Remove() {
    if (id_ != 0) g_source_remove(id_);
    id_ = 0;
  }

 private:
  guint id_ = 0;
};

}  // namespace glib
