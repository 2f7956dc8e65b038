/*
 * Remembers, for the latest navigation and new-window decisions of one view, the address and
 * whether a user gesture was behind it. The decide-policy handler appends entries and leaves the
 * decision open, while TakeGesture looks one up and removes it. The log is reached through a data
 * slot on the view, which holds a plain pointer and owns nothing.
 */
#include "browser/webkit/page_watch/gesture_log.h"

#include <algorithm>

#include "browser/webkit/page_watch/navigation_action.h"

namespace browser {

namespace {

GQuark LogQuark() {
  return g_quark_from_static_string("vornhal-gesture-log");
}

}  // namespace

GestureLog::GestureLog(WebKitWebView* view)
    : view_(view), decide_policy_(view, "decide-policy", G_CALLBACK(OnDecidePolicy), this) {
  g_object_set_qdata(G_OBJECT(view_), LogQuark(), this);
}

GestureLog::~GestureLog() {
  // A log made later for the same view has taken over the slot, and its pointer must stay.
  if (Of(view_) == this) g_object_set_qdata(G_OBJECT(view_), LogQuark(), nullptr);
}

GestureLog* GestureLog::Of(WebKitWebView* view) {
  if (view == nullptr) return nullptr;
  return static_cast<GestureLog*>(g_object_get_qdata(G_OBJECT(view), LogQuark()));
}

bool GestureLog::TakeGesture(const std::string& address) {
  const auto latest = std::find_if(entries_.rbegin(), entries_.rend(),
                                   [&](const Entry& entry) { return entry.address == address; });
  if (latest == entries_.rend()) return false;
  const bool gesture = latest->gesture;
  // base() of a reverse iterator points one element further on: for the last of three entries
  // latest.base() is end(), and std::next(latest).base() is the entry itself.
  entries_.erase(std::next(latest).base());
  return gesture;
}

gboolean GestureLog::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer self) {
  // A response decision is no navigation policy decision, so the cast below would not hold for it.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* log = static_cast<GestureLog*>(self);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  log->entries_.push_back(
      Entry{ActionAddress(action), webkit_navigation_action_is_user_gesture(action) != FALSE});
  if (log->entries_.size() > kKept) log->entries_.pop_front();
  return FALSE;  // only watching: the decision is the other handlers'
}

}  // namespace browser
