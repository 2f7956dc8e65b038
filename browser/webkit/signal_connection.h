// A signal handler connected for the lifetime of this object: it is disconnected before the
// C++ object that receives the callbacks goes away.
#pragma once

#include <glib-object.h>

#include "browser/webkit/gobject_ptr.h"

namespace browser {

class SignalConnection {
 public:
  // Connects callback to the instance's signal; data is passed as the last argument.
  SignalConnection(gpointer instance, const char* signal, GCallback callback, gpointer data);
  ~SignalConnection();
  SignalConnection(SignalConnection&& other) noexcept;
  SignalConnection& operator=(SignalConnection&& other) noexcept;
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;

  void Disconnect();

 private:
  GObjectPtr<GObject> instance_;  // kept alive so the handler id stays valid
  gulong id_ = 0;
};

}  // namespace browser
