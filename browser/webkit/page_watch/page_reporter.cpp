/*
 * Carries reports from scripts in the pages to the program and answers back. The injected script
 * gathers facts about its document and posts them as one object; OnMessage turns that object into
 * a PageReport and hands it to the callbacks registered for its kind. Listeners run first and only
 * observe, then answerers give the yes or no that settles the script's promise. Signal, handler
 * and scripts all hang on the view's user content manager, so pages sharing that manager report
 * here too.
 */
#include "browser/webkit/page_watch/page_reporter.h"

#include "browser/webkit/page_watch/program_world.h"
#include "glib/or_empty.h"
#include "glib/owned.h"

namespace browser {

namespace {

constexpr const char* kWorld = kProgramWorld;
// The same name is spelled out in the script's messageHandlers.vornhal and in the detail of the
// signal the constructor connects; a change in one place alone stops the reports.
constexpr const char* kHandler = "vornhal";

// The listeners sit on the window in the capture phase, ahead of any the page adds. A press is
// a button or key the player pressed in the document (a trusted event: no script makes one). A
// form is
// reported as its fields are gathered ("formdata"), after the page's own submit handlers and
// for form.submit() as well; the button that sent it names its own formaction, formmethod and
// formtarget.
constexpr const char* kReportScript = R"JS((function(){
var top = window === window.top;
function meta() {
  var m = document.querySelectorAll('meta[name="referrer" i]');
  return m.length ? (m[m.length - 1].getAttribute('content') || '') : '';
}
function policy(element) {
  if (!element || !element.getAttribute) return '';
  var rel = (' ' + (element.getAttribute('rel') || '') + ' ').toLowerCase();
  if (/\snoreferrer\s/.test(rel)) return 'no-referrer';
  return element.getAttribute('referrerpolicy') || '';
}
function report(kind, element, address, method, target, name) {
  var a = location.ancestorOrigins;
  return window.webkit.messageHandlers.vornhal.postMessage({
    kind: kind, top: top, origin: String(self.origin), document: document.URL,
    address: String(address || ''), elementPolicy: policy(element),
    documentPolicy: document.documentElement ? meta() : '', method: method || '',
    target: target || '', window: name || '', parent: (a && a.length) ? String(a[0]) : '',
    mayFillScreen: !!document.fullscreenEnabled});
}
window.vornhalReport = report;
report('document', null);
function press(ev) { if (ev.isTrusted) report('press', null); }
window.addEventListener('pointerdown', press, true);
window.addEventListener('keydown', press, true);
var sender = null;
window.addEventListener('click', function (ev) {
  var t = ev.target;
  var a = t && t.closest ? t.closest('a[href],area[href]') : null;
  if (a) report('click', a, a.href, '', a.getAttribute('target'));
}, true);
window.addEventListener('submit', function (ev) {
  var s = ev.submitter;
  sender = s && s.hasAttribute ? s : null;
}, true);
window.addEventListener('formdata', function (ev) {
  var form = ev.target, by = sender;
  sender = null;
  if (!form || form.tagName !== 'FORM') return;
  if (by !== null && by.form !== form) by = null;
  function own(name) { return by !== null && by.hasAttribute(name); }
  report('submit', form, own('formaction') ? by.formAction : form.action,
         String(own('formmethod') ? by.formMethod : form.method).toUpperCase(),
         own('formtarget') ? by.getAttribute('formtarget') : form.getAttribute('target'));
}, true);
})();)JS";

// The property as a string, or empty when it is missing or of another type: a number is not
// converted, so a malformed report yields empty fields.
std::string Text(JSCValue* object, const char* name) {
  glib::GObjectPtr<JSCValue> field = glib::Adopt(jsc_value_object_get_property(object, name));
  if (!field || !jsc_value_is_string(field.get())) return {};
  const glib::GCharPtr text(jsc_value_to_string(field.get()));
  return glib::OrEmpty(text.get());
}

// True only for a real boolean true; a missing property, or a truthy value such as 1 or "yes",
// counts as false.
bool Flag(JSCValue* object, const char* name) {
  glib::GObjectPtr<JSCValue> field = glib::Adopt(jsc_value_object_get_property(object, name));
  return field && jsc_value_is_boolean(field.get()) && jsc_value_to_boolean(field.get());
}

// A null world means the page's own world, where page scripts can see what the source defines.
// Both variants pass no allow or block list, so no address is left out.
void AddToAllFrames(WebKitUserContentManager* manager, const std::string& source,
                    const char* world) {
  WebKitUserScript* script =
      world != nullptr
          ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world,
                                             nullptr, nullptr)
          : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  // The manager keeps its own reference to the script, so the one from the constructor call is
  // given up here.
  webkit_user_script_unref(script);
}

}  // namespace

PageReporter::PageReporter(WebKitWebView* view)
    : manager_(webkit_web_view_get_user_content_manager(view)) {
  // Connected before the handler is registered, so that no message can arrive while nobody
  // listens. The signal detail limits it to this one handler name.
  signal_.emplace(manager_, "script-message-with-reply-received::vornhal", G_CALLBACK(OnMessage),
                  this);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager_, kHandler,
                                                                         kWorld);
  // Added first because scripts run in the order they were added: those from AddScript may call
  // vornhalReport, which this one defines.
  AddToAllFrames(manager_, kReportScript, kWorld);
}

PageReporter::~PageReporter() {
  // Disconnected first, so OnMessage can no longer run with a pointer to a reporter being
  // destroyed.
  signal_.reset();
  webkit_user_content_manager_unregister_script_message_handler_in_world(manager_, kHandler,
                                                                         kWorld);
}

void PageReporter::Listen(std::string kind, Listener listener) {
  listeners_.emplace_back(std::move(kind), std::move(listener));
}

void PageReporter::Answer(std::string kind, Answerer answerer) {
  answerers_.emplace_back(std::move(kind), std::move(answerer));
}

// Only documents that start after this call run the script; one already loaded is not touched.
void PageReporter::AddScript(const std::string& source) {
  AddToAllFrames(manager_, source, kWorld);
}

void PageReporter::AddPageScript(const std::string& source) {
  AddToAllFrames(manager_, source, nullptr);
}

gboolean PageReporter::OnMessage(WebKitUserContentManager*, JSCValue* value,
                                 WebKitScriptMessageReply* reply, gpointer self) {
  auto* reporter = static_cast<PageReporter*>(self);
  JSCContext* context = jsc_value_get_context(value);
  // The answer for a kind without an answerer, and for a message that is not an object.
  glib::GObjectPtr<JSCValue> answer = glib::Adopt(jsc_value_new_undefined(context));
  if (jsc_value_is_object(value)) {
    const PageReport report{.kind = Text(value, "kind"),
                            .top = Flag(value, "top"),
                            .origin = Text(value, "origin"),
                            .document = Text(value, "document"),
                            .address = Text(value, "address"),
                            .element_policy = Text(value, "elementPolicy"),
                            .document_policy = Text(value, "documentPolicy"),
                            .method = Text(value, "method"),
                            .target = Text(value, "target"),
                            .window = Text(value, "window"),
                            .parent = Text(value, "parent"),
                            .may_fill_screen = Flag(value, "mayFillScreen")};
    // The callbacks run while the vector is being walked, so none of them may call Listen or
    // Answer: growth would invalidate the iteration.
    for (const auto& [kind, listener] : reporter->listeners_) {
      if (kind == report.kind) listener(report);
    }
    // Answerers come after the listeners, so they see whatever state the listeners updated from
    // this same report. If two were registered for one kind, both would run and the later one's
    // answer would be sent.
    for (const auto& [kind, answerer] : reporter->answerers_) {
      if (kind == report.kind)
        answer = glib::Adopt(jsc_value_new_boolean(context, answerer(report)));
    }
  }
  // Sent on every path, since a script may be waiting on the promise. TRUE tells the engine that
  // the message was handled here.
  webkit_script_message_reply_return_value(reply, answer.get());
  return TRUE;
}

}  // namespace browser
