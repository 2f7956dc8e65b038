// A flat menu exported on the session bus as com.canonical.dbusmenu, for StatusNotifier hosts
// that draw the item's menu themselves. Item ids are 1..n over the visible entries (0 is the
// root); a "clicked" event on one reports its index among the visible entries.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace fw::gtk {

class DbusMenuExporter {
 public:
  // `on_chosen` gets the visible index; it is called after the bus call has been answered.
  DbusMenuExporter(GDBusConnection* bus, std::vector<std::string> captions,
                   std::function<void(std::size_t)> on_chosen);
  ~DbusMenuExporter();
  DbusMenuExporter(const DbusMenuExporter&) = delete;
  DbusMenuExporter& operator=(const DbusMenuExporter&) = delete;

  bool Exported() const { return registration_ != 0; }

 private:
  static void OnMethodCall(GDBusConnection* bus, const gchar* sender, const gchar* path,
                           const gchar* interface, const gchar* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* OnGetProperty(GDBusConnection* bus, const gchar* sender, const gchar* path,
                                 const gchar* interface, const gchar* property, GError** error,
                                 gpointer self);

  GVariant* Layout() const;
  GVariant* ItemProperties(int id) const;
  bool KnownId(int id) const;

  GDBusConnection* bus_;
  std::vector<std::string> captions_;
  std::function<void(std::size_t)> on_chosen_;
  guint registration_ = 0;
};

}  // namespace fw::gtk
