/* The engine's floor for the side-by-side start-up benchmark: one window, one web view, one
 * address. A link to "client://loadgame|ADDRESS" becomes a plain navigation to ADDRESS in the
 * same view, so a login page that hands over to a game page works here too. With it the window
 * takes the size the launcher's game window opens at (80% of the work area of its monitor):
 * the game page is drawn over as many pixels as in the launcher, and the engine's drawing
 * buffers, which grow with the view, weigh the same on both sides.
 * F9 hides the window (gtk_widget_hide), as a boss key hides a window to a tray.
 *   bench_bare_webkit_window URL */
#include <string.h>
#include <webkit2/webkit2.h>

static const char kHandOver[] = "client://loadgame|";
static const double kGameWindowScale = 0.8;

static void take_game_window_size(GtkWidget* view) {
  GtkWidget* window = gtk_widget_get_toplevel(view);
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(window));
  if (!monitor) return;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  gtk_window_resize(GTK_WINDOW(window), (int)(area.width * kGameWindowScale),
                    (int)(area.height * kGameWindowScale));
}

static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer unused) {
  (void)unused;
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (!uri || strncmp(uri, kHandOver, sizeof kHandOver - 1) != 0) return FALSE;
  char* target = g_strdup(uri + sizeof kHandOver - 1);
  webkit_policy_decision_ignore(decision);
  take_game_window_size(GTK_WIDGET(view));
  webkit_web_view_load_uri(view, target);
  g_free(target);
  return TRUE;
}

static gboolean on_key_press(GtkWidget* window, GdkEventKey* event, gpointer unused) {
  (void)unused;
  if (event->keyval != GDK_KEY_F9) return FALSE;
  gtk_widget_hide(window);
  return TRUE;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 2) {
    g_printerr("usage: %s URL\n", argv[0]);
    return 2;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1134, 691);
  GtkWidget* view = webkit_web_view_new();
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  g_signal_connect(window, "key-press-event", G_CALLBACK(on_key_press), NULL);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
