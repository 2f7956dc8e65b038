/*
 * Builds a label inside an event box, laid over the view, and shows it for a limited time. The
 * constructor leaves the box hidden; Show sets the text, reveals the box and starts a timeout
 * whose callback hides it again.
 */
#include "browser/webkit/permissions/screen_notice.h"

namespace browser {

namespace {

constexpr const char* kStyle =
    ".vornhal-screen-notice { background-color: rgba(20, 20, 20, 0.88); border-radius: 6px;"
    " padding: 12px 24px; }"
    "label { color: #ffffff; font-size: 18px; }";
constexpr int kTopMargin = 32;

// A provider added to a style context applies to that widget alone, not to its children, so box
// and label each need it.
void Style(GtkWidget* widget, GtkCssProvider* css) {
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

ScreenNotice::ScreenNotice(GtkOverlay* overlay)
    : box_(glib::AdoptFloating(gtk_event_box_new())),
      label_(glib::AdoptFloating(gtk_label_new(nullptr))) {
  gtk_widget_set_halign(box_.get(), GTK_ALIGN_CENTER);
  gtk_widget_set_valign(box_.get(), GTK_ALIGN_START);
  gtk_widget_set_margin_top(box_.get(), kTopMargin);
  glib::GObjectPtr<GtkCssProvider> css = glib::Adopt(gtk_css_provider_new());
  gtk_css_provider_load_from_data(css.get(), kStyle, -1, nullptr);
  gtk_style_context_add_class(gtk_widget_get_style_context(box_.get()), "vornhal-screen-notice");
  Style(box_.get(), css.get());
  Style(label_.get(), css.get());
  gtk_container_add(GTK_CONTAINER(box_.get()), label_.get());
  // Shown once and for all: from here on only the box is switched, and the label is seen only
  // while the box is.
  gtk_widget_show(label_.get());
  gtk_overlay_add_overlay(overlay, box_.get());
  // The page under it keeps the pointer.
  gtk_overlay_set_overlay_pass_through(overlay, box_.get(), TRUE);
  // Keeps a gtk_widget_show_all on a parent from bringing up the empty notice.
  gtk_widget_set_no_show_all(box_.get(), TRUE);
  gtk_widget_hide(box_.get());
}

void ScreenNotice::Show(const std::string& text) {
  gtk_label_set_text(GTK_LABEL(label_.get()), text.c_str());
  gtk_widget_show(box_.get());
  hide_.Set(g_timeout_add(kShownMs, OnShownLongEnough, this));
}

std::string ScreenNotice::Text() const {
  return gtk_label_get_text(GTK_LABEL(label_.get()));
}

gboolean ScreenNotice::OnShownLongEnough(gpointer self) {
  auto* notice = static_cast<ScreenNotice*>(self);
  // Returning G_SOURCE_REMOVE destroys this source, so hide_ must not keep its id.
  notice->hide_.Forget();
  gtk_widget_hide(notice->box_.get());
  return G_SOURCE_REMOVE;
}

}  // namespace browser
