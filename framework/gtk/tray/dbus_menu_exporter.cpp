/*
 * Answers a host's D-Bus calls about a menu whose captions are fixed at construction. A call
 * arrives at OnMethodCall, is matched by name in a table and handed to a static function of
 * Methods, which answers the invocation once, with a value or an error. Layouts and properties are
 * built from the captions on each request, so there is no other menu state to keep in step. Clicks
 * pass through TakeEvent, which turns the item id into an index and posts it to the event sink.
 */
#include "framework/gtk/tray/dbus_menu_exporter.h"

#include <string_view>
#include <utility>

#include "framework/gtk/tray/dbus_object.h"
#include "framework/gtk/tray/status_notifier_names.h"
#include "glib/owned.h"

namespace fw::gtk {
namespace {

// GDBus checks incoming calls against this description before it calls the vtable, so the handlers
// can unpack their arguments without testing the types. A signature changed here must be changed
// in its handler's format string too.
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

// The layout's revision number stays the same because the captions do not change during the
// exporter's life.
constexpr guint32 kRevision = 1;

using GVariantIterPtr = glib::Owned<GVariantIter, g_variant_iter_free>;

// This answers the invocation, which uses it up: the caller must return without answering again.
void ReturnInvalidArgs(GDBusMethodInvocation* invocation, const char* message) {
  g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.InvalidArgs",
                                             message);
}

// An empty array gives GVariant nothing to infer the element type from, so the type is named.
GVariant* NoChildren() {
  return g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0);
}

// The array a method's first argument holds, to walk with g_variant_iter_loop.
GVariantIterPtr FirstArray(GVariant* parameters, const char* type) {
  // The "ai" style of format allocates an iterator, which the returned owner frees.
  GVariantIter* array = nullptr;
  g_variant_get_child(parameters, 0, type, &array);
  return GVariantIterPtr(array);
}

}  // namespace

// The object is exported with `this` as its user data, so the captions and the sink have to be in
// place before it.
DbusMenuExporter::DbusMenuExporter(GDBusConnection* bus, std::vector<std::string> captions,
                                   TrayEventSink& events)
    : captions_(std::move(captions)),
      events_(events),
      object_(ExportDbusObject(bus, kMenuPath, kIntrospection, kVtable, this, "tray menu")) {}

// The null entry is the property setter: the interface declares its properties read-only.
const GDBusInterfaceVTable DbusMenuExporter::kVtable{
    &DbusMenuExporter::OnMethodCall, &DbusMenuExporter::OnGetProperty, nullptr, {}};

// The upper bound is inclusive because 0 is the root and entries count from 1: with three
// captions, ids 0 to 3 are known. The sign is tested first, since a negative id would become a
// huge number in the cast.
bool DbusMenuExporter::KnownId(int id) const {
  return id >= 0 && static_cast<std::size_t>(id) <= captions_.size();
}

// The id must have passed KnownId, as it indexes the captions without a further check. The root
// has only the mark that it opens a submenu; an entry has its label and is enabled and visible.
GVariant* DbusMenuExporter::ItemProperties(int id) const {
  GVariantBuilder props;
  g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
  if (id == 0) {
    g_variant_builder_add(&props, "{sv}", "children-display", g_variant_new_string("submenu"));
  } else {
    // Ids are one ahead of the vector: id 1 reads captions_[0].
    const std::string& caption = captions_[static_cast<std::size_t>(id - 1)];
    g_variant_builder_add(&props, "{sv}", "label", g_variant_new_string(caption.c_str()));
    g_variant_builder_add(&props, "{sv}", "enabled", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&props, "{sv}", "visible", g_variant_new_boolean(TRUE));
  }
  return g_variant_builder_end(&props);
}

// The root holds the whole menu whatever depth was asked for: it is one level deep and a
// handful of entries.
GVariant* DbusMenuExporter::Layout(int id) const {
  // An entry is a leaf, which also ends the recursion after one step. The "@" formats take over
  // the floating values passed in, so nothing is left to release.
  if (id != 0) return g_variant_new("(i@a{sv}@av)", id, ItemProperties(id), NoChildren());
  GVariantBuilder children;
  g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
  // With two captions the root's children are the layouts of ids 1 and 2, in caption order, each
  // wrapped in a variant.
  for (std::size_t i = 1; i <= captions_.size(); ++i) {
    g_variant_builder_add(&children, "v", Layout(static_cast<int>(i)));
  }
  return g_variant_new("(i@a{sv}@av)", 0, ItemProperties(0), g_variant_builder_end(&children));
}

// The root is refused like an unknown id. The result tells whether the id names an entry, not
// whether anything was posted: an event other than "clicked" on an entry returns true and does
// nothing more.
bool DbusMenuExporter::TakeEvent(int id, const char* event, bool& clicked) {
  if (id <= 0 || !KnownId(id)) return false;
  // The caller's flag limits one D-Bus call to one choice. If a group holds clicks on ids 2 and 3,
  // the first posts index 1 and the second is accepted without a post.
  if (!clicked && g_strcmp0(event, "clicked") == 0) {
    clicked = true;
    events_.Post({TrayEvent::Kind::MenuChosen, 0, 0, static_cast<std::size_t>(id - 1)});
  }
  return true;
}

struct DbusMenuExporter::Methods {
  static void GetLayout(DbusMenuExporter& menu, GVariant* parameters,
                        GDBusMethodInvocation* invocation) {
    // Only the parent id is read; the requested depth and property names do not affect the answer.
    gint32 parent = 0;
    g_variant_get_child(parameters, 0, "i", &parent);
    if (!menu.KnownId(parent)) {
      ReturnInvalidArgs(invocation, "no such menu item");
      return;
    }
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(u@(ia{sv}av))", kRevision, menu.Layout(parent)));
  }

  static void GetGroupProperties(DbusMenuExporter& menu, GVariant* parameters,
                                 GDBusMethodInvocation* invocation) {
    const GVariantIterPtr ids = FirstArray(parameters, "ai");
    GVariantBuilder result;
    g_variant_builder_init(&result, G_VARIANT_TYPE("a(ia{sv})"));
    gint32 id = 0;
    while (g_variant_iter_loop(ids.get(), "i", &id)) {
      // Unknown ids are left out rather than failing the whole call, so the answer can be shorter
      // than the request. Asked for 1, 9 and 2 in a menu of two entries, it returns 1 and 2.
      if (menu.KnownId(id)) {
        g_variant_builder_add(&result, "(i@a{sv})", id, menu.ItemProperties(id));
      }
    }
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(@a(ia{sv}))", g_variant_builder_end(&result)));
  }

  static void GetProperty(DbusMenuExporter& menu, GVariant* parameters,
                          GDBusMethodInvocation* invocation) {
    gint32 id = 0;
    const gchar* property = nullptr;
    // "&s" borrows the string from the parameters, so it must not be freed.
    g_variant_get(parameters, "(i&s)", &id, &property);
    // An unknown id gives no dictionary and an unknown name no value, and both end in the same
    // error below. The dictionary is adopted because it is only searched here and not passed on to
    // anything that would take it over.
    const glib::GVariantPtr props(menu.KnownId(id) ? glib::AdoptVariant(menu.ItemProperties(id))
                                                   : nullptr);
    const glib::GVariantPtr value(props ? g_variant_lookup_value(props.get(), property, nullptr)
                                        : nullptr);
    if (!value) {
      ReturnInvalidArgs(invocation, "no such menu item property");
      return;
    }
    // The "v" format takes its own reference, so `value` can still release the one it got from the
    // lookup.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value.get()));
  }

  // One event; a "clicked" on an entry chooses it.
  static void Event(DbusMenuExporter& menu, GVariant* parameters,
                    GDBusMethodInvocation* invocation) {
    gint32 id = 0;
    const gchar* event = nullptr;
    // The null pointers skip the event's data and timestamp.
    g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
    bool clicked = false;
    if (!menu.TakeEvent(id, event, clicked)) {
      ReturnInvalidArgs(invocation, "no such menu item");
      return;
    }
    // The method has no out arguments, and a null value stands for the empty reply.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  // Several events: the first "clicked" on an entry chooses it; the ids that are no entry are
  // answered back.
  static void EventGroup(DbusMenuExporter& menu, GVariant* parameters,
                         GDBusMethodInvocation* invocation) {
    const GVariantIterPtr events = FirstArray(parameters, "a(isvu)");
    GVariantBuilder errors;
    g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
    // One flag serves the whole group, so a later click cannot post a second choice.
    bool clicked = false;
    gint32 id = 0;
    const gchar* event = nullptr;
    while (g_variant_iter_loop(events.get(), "(i&svu)", &id, &event, nullptr, nullptr)) {
      // A bad id does not stop the loop: it is collected for the reply and the events after it are
      // still handled.
      if (!menu.TakeEvent(id, event, clicked)) g_variant_builder_add(&errors, "i", id);
    }
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(@ai)", g_variant_builder_end(&errors)));
  }

  static void AboutToShow(DbusMenuExporter&, GVariant*, GDBusMethodInvocation* invocation) {
    // No update is needed before showing, because the layout is the same on each request.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
  }

  static void AboutToShowGroup(DbusMenuExporter&, GVariant*, GDBusMethodInvocation* invocation) {
    // Both lists are empty: no item needs an update, and the ids are not checked.
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(@ai@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                  g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
  }
};

void DbusMenuExporter::OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                    const gchar* method, GVariant* parameters,
                                    GDBusMethodInvocation* invocation, gpointer self) {
  static constexpr struct {
    std::string_view name;
    void (*answer)(DbusMenuExporter& menu, GVariant* parameters, GDBusMethodInvocation* invocation);
  } kMethods[] = {
      {"GetLayout", &Methods::GetLayout},
      {"GetGroupProperties", &Methods::GetGroupProperties},
      {"GetProperty", &Methods::GetProperty},
      {"Event", &Methods::Event},
      {"EventGroup", &Methods::EventGroup},
      {"AboutToShow", &Methods::AboutToShow},
      {"AboutToShowGroup", &Methods::AboutToShowGroup},
  };
  for (const auto& entry : kMethods) {
    // The string_view makes this a comparison of the text, not of pointers.
    if (entry.name == method) {
      entry.answer(*static_cast<DbusMenuExporter*>(self), parameters, invocation);
      return;
    }
  }
  // Reached only by a method that the introspection XML declares but the table lacks. It still has
  // to be answered, or the caller would wait until its timeout.
  g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                             "no such method");
}

GVariant* DbusMenuExporter::OnGetProperty(GDBusConnection*, const gchar*, const gchar*,
                                          const gchar*, const gchar* property, GError** error,
                                          gpointer) {
  const std::string_view name = property;
  if (name == "Version") return g_variant_new_uint32(3);
  if (name == "TextDirection") return g_variant_new_string("ltr");
  if (name == "Status") return g_variant_new_string("normal");
  // An empty string array; the explicit length of 0 is what allows the null pointer.
  if (name == "IconThemePath") return g_variant_new_strv(nullptr, 0);
  // GDBus expects the error to be set whenever null is returned.
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
  return nullptr;
}

}  // namespace fw::gtk
