// The native side of an embedded browser: a windowed container widget holding the web view
// (in an overlay that can lay a notice over it, and the full-screen announcement), placed in the
// parent control's GtkFixed. The container's GdkWindow is the control's Handle(), so the page's own
// windows lie inside it.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "browser/webkit/page_end/page_notice.h"
#include "browser/webkit/permissions/screen_notice.h"
#include "framework/control.h"
#include "framework/peer.h"
#include "glib/owned.h"

namespace browser {

class WebViewPeer : public fw::ControlPeer {
 public:
  // parent's NativeWidget() must be a GtkFixed for the view to appear; without one the view
  // stays unplaced (it still loads and runs pages).
  WebViewPeer(fw::Control& parent, glib::GObjectPtr<WebKitWebView> view);
  ~WebViewPeer() override;
  WebViewPeer(const WebViewPeer&) = delete;
  WebViewPeer& operator=(const WebViewPeer&) = delete;

  // The container's GdkWindow; realised on demand once the container is in a toplevel.
  fw::WindowHandle Handle() const override;
  void* NativeWidget() override { return container_.get(); }
  void SetBounds(const fw::Rect& bounds) override;
  void SetVisible(bool visible) override;
  void SetFocus() override;

  // Shows view in place of the current one, which goes.
  void ReplaceView(glib::GObjectPtr<WebKitWebView> view);

  WebKitWebView* View() const { return view_.get(); }
  GtkWidget* Container() const { return container_.get(); }
  PageNotice& Notice() { return notice_; }
  ScreenNotice& Announcement() { return announcement_; }

 private:
  glib::GObjectPtr<GtkWidget> parent_fixed_;
  glib::GObjectPtr<GtkWidget> container_;
  glib::GObjectPtr<GtkWidget> overlay_;
  glib::GObjectPtr<WebKitWebView> view_;
  PageNotice notice_;
  ScreenNotice announcement_;
};

}  // namespace browser
