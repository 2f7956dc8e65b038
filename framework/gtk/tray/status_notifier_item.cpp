/*
 * Keeps one tray icon registered with the desktop's watcher and turns what the host does into tray
 * events. Construction exports the object, then asks for the bus name and watches the watcher; the
 * callbacks of these two set a flag each and call Register, which sends only once both flags are
 * true. A refused registration, a lost name and a watcher that stays away all end in ReportLost.
 * Host calls are answered and posted to the sink, while property reads are served from the look
 * and the pixmaps fixed at construction.
 */
#include "framework/gtk/tray/status_notifier_item.h"

#include <unistd.h>

#include <string_view>
#include <utility>

#include "framework/gtk/tray/dbus_object.h"
#include "framework/gtk/tray/icon_pixmaps.h"
#include "framework/gtk/tray/status_notifier_names.h"

namespace fw::gtk {
namespace {

// GDBus checks incoming calls against this text, so argument types here must match what
// OnMethodCall unpacks, and each property needs a branch in OnGetProperty returning the declared
// type.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <method name="Activate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="SecondaryActivate">
      <arg type="i" direction="in"/><arg type="i" direction="in"/>
    </method>
    <method name="ContextMenu"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="Scroll"><arg type="i" direction="in"/><arg type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg type="s"/></signal>
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
  </interface>
</node>)xml";

// A watcher being restarted is back within this time; after it the item counts as lost.
constexpr guint kWatcherGraceMs = 3000;
// A watcher that takes longer than this to accept the item is not showing it.
constexpr int kRegisterTimeoutMs = 5000;

// An empty array has no child to take its type from, so the element type is given explicitly.
GVariant* NoPixmaps() {
  return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0);
}

}  // namespace

// The null entry is the property setter, which is not needed because the interface declares its
// properties read-only.
const GDBusInterfaceVTable StatusNotifierItem::kVtable{
    &StatusNotifierItem::OnMethodCall, &StatusNotifierItem::OnGetProperty, nullptr, {}};

// Members are initialized in the order the class declares them, and that order matters: look_ is
// filled before pixmaps_ and menu_ read it, and the object is exported before the name is
// requested, so whoever sees the name finds the object behind it. Process 4321 with number 2 asks
// for org.kde.StatusNotifierItem-4321-2. Without queueing, a name that is already taken leads to
// OnNameLost instead of a wait.
StatusNotifierItem::StatusNotifierItem(GDBusConnection* bus, int number, StatusNotifierLook look,
                                       TrayEventSink& events)
    : bus_(Retain(bus)),
      bus_name_("org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" +
                std::to_string(number)),
      look_(std::move(look)),
      events_(events),
      pixmaps_(glib::AdoptVariant(IconPixmaps({look_.picture.get(), look_.picture_2x.get()}))),
      cancellable_(Adopt(g_cancellable_new())),
      menu_(bus, look_.entries, events),
      object_(ExportDbusObject(bus, kItemPath, kIntrospection, kVtable, this, "tray item")),
      name_(g_bus_own_name_on_connection(
          bus, bus_name_.c_str(), G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
          &StatusNotifierItem::OnNameAcquired, &StatusNotifierItem::OnNameLost, this, nullptr)),
      watcher_(g_bus_watch_name_on_connection(
          bus, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE, &StatusNotifierItem::OnWatcherAppeared,
          &StatusNotifierItem::OnWatcherVanished, this, nullptr)) {}

StatusNotifierItem::~StatusNotifierItem() {
  // A registration still under way answers into a cancelled call, not into this item.
  g_cancellable_cancel(cancellable_.get());
}

// The name and the watcher can arrive in either order; the first callback returns here and the
// second one sends the call. A watcher that comes back later gets a new registration under the
// same name. The call does not block, and its outcome goes to OnRegistered.
void StatusNotifierItem::Register() {
  if (!name_acquired_ || !watcher_present_) return;
  g_dbus_connection_call(bus_.get(), kWatcherName, kWatcherPath, kWatcherInterface,
                         "RegisterStatusNotifierItem", g_variant_new("(s)", bus_name_.c_str()),
                         nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kRegisterTimeoutMs,
                         cancellable_.get(), &StatusNotifierItem::OnRegistered, this);
}

// The flag is never cleared, so an item posts Lost at most once, even when its name is lost and
// the watcher's grace time also runs out.
void StatusNotifierItem::ReportLost() {
  if (lost_reported_) return;
  lost_reported_ = true;
  events_.Post({TrayEvent::Kind::Lost});
}

// Runs for success, failure and cancellation alike, so `data` must stay untouched until the
// cancelled case has been ruled out. A timeout while the watcher is present counts as a refusal;
// if the watcher has vanished, the grace timer decides instead.
void StatusNotifierItem::OnRegistered(GObject* bus, GAsyncResult* result, gpointer data) {
  GError* raw_error = nullptr;
  const glib::GVariantPtr reply(
      g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &raw_error));
  const glib::GErrorPtr error(raw_error);
  if (reply) return;
  // Cancelled: the item is gone already and `data` with it.
  if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  auto* self = static_cast<StatusNotifierItem*>(data);
  g_warning("tray item %s not registered: %s", self->bus_name_.c_str(), error->message);
  // A watcher that went away meanwhile is waited for; one that is there refused the item.
  if (self->watcher_present_) self->ReportLost();
}

void StatusNotifierItem::OnNameAcquired(GDBusConnection*, const gchar*, gpointer data) {
  auto* self = static_cast<StatusNotifierItem*>(data);
  self->name_acquired_ = true;
  self->Register();
}

// Comes when the request for the name is refused or the name is lost later. Nothing here asks for
// it again, so the loss is reported without a grace time.
void StatusNotifierItem::OnNameLost(GDBusConnection*, const gchar* name, gpointer data) {
  auto* self = static_cast<StatusNotifierItem*>(data);
  self->name_acquired_ = false;
  g_warning("tray item bus name %s not owned", name);
  self->ReportLost();
}

// Also runs soon after construction if a watcher is already there, so the first registration and
// those after a restart take the same path. Removing the timer keeps a restart within the grace
// time from being reported as a loss.
void StatusNotifierItem::OnWatcherAppeared(GDBusConnection*, const gchar*, const gchar*,
                                           gpointer data) {
  auto* self = static_cast<StatusNotifierItem*>(data);
  self->watcher_present_ = true;
  self->watcher_grace_.Remove();
  self->Register();
}

// GIO also calls this at the start when nobody owns the watcher's name, so an item made without a
// watcher is reported lost after the same 3000 ms. A watcher gone at 0 s and back at 2 s cancels
// the timer; one still absent at 3 s loses the item. A timer already running is not restarted.
void StatusNotifierItem::OnWatcherVanished(GDBusConnection*, const gchar*, gpointer data) {
  auto* self = static_cast<StatusNotifierItem*>(data);
  self->watcher_present_ = false;
  if (!self->watcher_grace_.Active()) {
    self->watcher_grace_.Set(
        g_timeout_add(kWatcherGraceMs, &StatusNotifierItem::OnWatcherGone, self));
  }
}

gboolean StatusNotifierItem::OnWatcherGone(gpointer data) {
  auto* self = static_cast<StatusNotifierItem*>(data);
  // Returning G_SOURCE_REMOVE ends this source, so its id is given up first; a later Remove would
  // otherwise name a source that no longer exists.
  self->watcher_grace_.Forget();
  self->ReportLost();
  return G_SOURCE_REMOVE;
}

void StatusNotifierItem::OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                      const gchar* method, GVariant* parameters,
                                      GDBusMethodInvocation* invocation, gpointer data) {
  // What each method reports (Scroll: nothing). All three carry a screen point, as (ii).
  static constexpr struct {
    std::string_view name;
    TrayEvent::Kind kind;
  } kReports[] = {
      {"Activate", TrayEvent::Kind::Click},
      {"SecondaryActivate", TrayEvent::Kind::Click},
      {"ContextMenu", TrayEvent::Kind::MenuRequest},
  };
  // The null value is the empty reply, which fits because no method has an out argument. This also
  // consumes the invocation, so it must not be used afterwards. Answering before posting means the
  // host does not wait for the sink.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  for (const auto& report : kReports) {
    if (report.name != method) continue;
    TrayEvent event{report.kind};
    // GDBus has already checked the arguments against the introspection data, so (ii) fits the
    // three listed methods. ContextMenu(800, 20) becomes a MenuRequest with x = 800 and y = 20.
    g_variant_get(parameters, "(ii)", &event.x, &event.y);
    static_cast<StatusNotifierItem*>(data)->events_.Post(event);
  }
}

// GDBus takes over one reference to the returned value; a new floating value supplies it by
// itself.
GVariant* StatusNotifierItem::OnGetProperty(GDBusConnection*, const gchar*, const gchar*,
                                            const gchar*, const gchar* property, GError** error,
                                            gpointer data) {
  auto* self = static_cast<StatusNotifierItem*>(data);
  const std::string_view name = property;
  const StatusNotifierLook& look = self->look_;
  if (name == "Category") return g_variant_new_string("ApplicationStatus");
  // The program name may be unset, and a GVariant string cannot be made from null.
  if (name == "Id") return g_variant_new_string(g_get_prgname() ? g_get_prgname() : "");
  if (name == "Title") return g_variant_new_string(look.title.c_str());
  if (name == "Status") return g_variant_new_string("Active");
  if (name == "WindowId") return g_variant_new_int32(0);
  if (name == "IconName") return g_variant_new_string(look.icon_name.c_str());
  if (name == "IconThemePath") return g_variant_new_string(look.icon_theme_path.c_str());
  // The stored value is shared by all reads, so a reference is added for GDBus to release; without
  // it, the read would use up the one pixmaps_ holds.
  if (name == "IconPixmap") return g_variant_ref(self->pixmaps_.get());
  if (name == "OverlayIconName" || name == "AttentionIconName" || name == "AttentionMovieName") {
    return g_variant_new_string("");
  }
  if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") return NoPixmaps();
  if (name == "ToolTip") {
    // The tuple takes its own reference to the pixmaps, so none is added by hand here.
    return g_variant_new("(s@a(iiay)ss)", look.icon_name.c_str(), self->pixmaps_.get(),
                         look.title.c_str(), "");
  }
  // False tells the host that the item can be activated and is more than a menu.
  if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  if (name == "Menu") return g_variant_new_object_path(kMenuPath);
  // A null result must come with an error set, which GDBus sends back to the caller.
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
  return nullptr;
}

}  // namespace fw::gtk
