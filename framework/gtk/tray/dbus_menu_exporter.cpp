#include "framework/gtk/tray/dbus_menu_exporter.h"

#include <utility>

#include "framework/gtk/tray/dbus_object.h"
#include "framework/gtk/tray/status_notifier_names.h"

namespace fw::gtk {
namespace {

constexpr const char* kIntrospection = R"xml(<node>
  <interface name="com.canonical.dbusmenu">
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps"/>
      <arg type="a(ias)" name="removedProps"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision"/>
      <arg type="i" name="parent"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id"/>
      <arg type="u" name="timestamp"/>
    </signal>
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
  </interface>
</node>)xml";

constexpr guint32 kRevision = 1;

}  // namespace

DbusMenuExporter::DbusMenuExporter(GDBusConnection* bus, std::vector<std::string> captions,
                                   std::function<void(std::size_t)> on_chosen)
    : bus_(bus), captions_(std::move(captions)), on_chosen_(std::move(on_chosen)) {
  static const GDBusInterfaceVTable vtable{
      &DbusMenuExporter::OnMethodCall, &DbusMenuExporter::OnGetProperty, nullptr, {}};
  registration_ = ExportDbusObject(bus_, kMenuPath, kIntrospection, vtable, this, "tray menu");
}

DbusMenuExporter::~DbusMenuExporter() {
  if (registration_) g_dbus_connection_unregister_object(bus_, registration_);
}

bool DbusMenuExporter::KnownId(int id) const {
  return id >= 0 && static_cast<std::size_t>(id) <= captions_.size();
}

GVariant* DbusMenuExporter::ItemProperties(int id) const {
  GVariantBuilder props;
  g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
  if (id == 0) {
    g_variant_builder_add(&props, "{sv}", "children-display", g_variant_new_string("submenu"));
  } else {
    const std::string& caption = captions_[static_cast<std::size_t>(id - 1)];
    g_variant_builder_add(&props, "{sv}", "label", g_variant_new_string(caption.c_str()));
    g_variant_builder_add(&props, "{sv}", "enabled", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&props, "{sv}", "visible", g_variant_new_boolean(TRUE));
  }
  return g_variant_builder_end(&props);
}

// The whole menu whatever part was asked for: it is one level deep and a handful of entries.
GVariant* DbusMenuExporter::Layout() const {
  GVariantBuilder children;
  g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
  for (std::size_t i = 0; i < captions_.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    GVariant* child = g_variant_new("(i@a{sv}@av)", id, ItemProperties(id),
                                    g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0));
    g_variant_builder_add(&children, "v", child);
  }
  return g_variant_new("(i@a{sv}@av)", 0, ItemProperties(0), g_variant_builder_end(&children));
}

void DbusMenuExporter::OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                    const gchar* method, GVariant* parameters,
                                    GDBusMethodInvocation* invocation, gpointer data) {
  auto* self = static_cast<DbusMenuExporter*>(data);
  const std::string name = method;
  if (name == "GetLayout") {
    gint32 parent = 0;
    g_variant_get_child(parameters, 0, "i", &parent);
    if (parent != 0 && !self->KnownId(parent)) {
      g_dbus_method_invocation_return_dbus_error(
          invocation, "org.freedesktop.DBus.Error.InvalidArgs", "no such menu item");
      return;
    }
    GVariant* layout = parent == 0
                           ? self->Layout()
                           : g_variant_new("(i@a{sv}@av)", parent, self->ItemProperties(parent),
                                           g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0));
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(u@(ia{sv}av))", kRevision, layout));
  } else if (name == "GetGroupProperties") {
    GVariantIter* ids = nullptr;
    g_variant_get_child(parameters, 0, "ai", &ids);
    GVariantBuilder result;
    g_variant_builder_init(&result, G_VARIANT_TYPE("a(ia{sv})"));
    gint32 id = 0;
    while (g_variant_iter_next(ids, "i", &id)) {
      if (self->KnownId(id)) {
        g_variant_builder_add(&result, "(i@a{sv})", id, self->ItemProperties(id));
      }
    }
    g_variant_iter_free(ids);
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(@a(ia{sv}))", g_variant_builder_end(&result)));
  } else if (name == "GetProperty") {
    gint32 id = 0;
    const gchar* property = nullptr;
    g_variant_get(parameters, "(i&s)", &id, &property);
    GVariant* props = self->KnownId(id) ? self->ItemProperties(id) : nullptr;
    GVariant* value = props ? g_variant_lookup_value(props, property, nullptr) : nullptr;
    if (props) g_variant_unref(g_variant_ref_sink(props));
    if (!value) {
      g_dbus_method_invocation_return_dbus_error(
          invocation, "org.freedesktop.DBus.Error.InvalidArgs", "no such menu item property");
      return;
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
    g_variant_unref(value);
  } else if (name == "Event" || name == "EventGroup") {
    // Every event is checked first; the one click acted on is run after the reply.
    GVariantBuilder errors;
    g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
    bool any_error = false;
    int clicked = 0;
    auto take = [&](gint32 id, const gchar* event) {
      if (id <= 0 || !self->KnownId(id)) {
        g_variant_builder_add(&errors, "i", id);
        any_error = true;
      } else if (g_strcmp0(event, "clicked") == 0 && clicked == 0) {
        clicked = id;
      }
    };
    if (name == "Event") {
      gint32 id = 0;
      const gchar* event = nullptr;
      g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
      take(id, event);
      GVariant* unused = g_variant_builder_end(&errors);
      g_variant_unref(g_variant_ref_sink(unused));
      if (any_error) {
        g_dbus_method_invocation_return_dbus_error(
            invocation, "org.freedesktop.DBus.Error.InvalidArgs", "no such menu item");
        return;
      }
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
      GVariantIter* events = nullptr;
      g_variant_get_child(parameters, 0, "a(isvu)", &events);
      gint32 id = 0;
      const gchar* event = nullptr;
      while (g_variant_iter_loop(events, "(i&svu)", &id, &event, nullptr, nullptr)) {
        take(id, event);
      }
      g_variant_iter_free(events);
      g_dbus_method_invocation_return_value(invocation,
                                            g_variant_new("(@ai)", g_variant_builder_end(&errors)));
    }
    if (clicked != 0) self->on_chosen_(static_cast<std::size_t>(clicked - 1));
  } else if (name == "AboutToShow") {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
  } else if (name == "AboutToShowGroup") {
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(@ai@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                  g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
  } else {
    g_dbus_method_invocation_return_dbus_error(
        invocation, "org.freedesktop.DBus.Error.UnknownMethod", "no such method");
  }
}

GVariant* DbusMenuExporter::OnGetProperty(GDBusConnection*, const gchar*, const gchar*,
                                          const gchar*, const gchar* property, GError** error,
                                          gpointer) {
  const std::string name = property;
  if (name == "Version") return g_variant_new_uint32(3);
  if (name == "TextDirection") return g_variant_new_string("ltr");
  if (name == "Status") return g_variant_new_string("normal");
  if (name == "IconThemePath") return g_variant_new_strv(nullptr, 0);
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
  return nullptr;
}

}  // namespace fw::gtk
