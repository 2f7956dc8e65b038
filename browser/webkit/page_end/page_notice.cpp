/*
 * Builds a label inside an event box, styles both, and lays the box over the page as a hidden
 * overlay child. Showing and hiding act on the box alone; the label inside stays visible
 * throughout and changes its text.
 */
#include "browser/webkit/page_end/page_notice.h"

namespace browser {

namespace {

// The launcher's page background and its placeholder's light grey.
constexpr const char* kNoticeStyle =
    ".vornhal-page-notice { background-color: #0e0905; }"
    "label { color: #e8e0d0; font-size: 16px; }";

// Style providers added to one widget do not reach its children, so each widget gets it.
void Style(GtkWidget* widget, GtkCssProvider* css) {
  // Application priority puts these rules above the theme's, though the user's own style sheet
  // still wins.
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

PageNotice::PageNotice(GtkOverlay* overlay)
    : box_(glib::AdoptFloating(gtk_event_box_new())),
      label_(glib::AdoptFloating(gtk_label_new(nullptr))) {
  // Filling both ways makes the box cover the whole overlay rather than just the size of its text.
  gtk_widget_set_halign(box_.get(), GTK_ALIGN_FILL);
  gtk_widget_set_valign(box_.get(), GTK_ALIGN_FILL);
  gtk_label_set_line_wrap(GTK_LABEL(label_.get()), TRUE);
  gtk_label_set_justify(GTK_LABEL(label_.get()), GTK_JUSTIFY_CENTER);
  glib::GObjectPtr<GtkCssProvider> css = glib::Adopt(gtk_css_provider_new());
  gtk_css_provider_load_from_data(css.get(), kNoticeStyle, -1, nullptr);
  gtk_style_context_add_class(gtk_widget_get_style_context(box_.get()), "vornhal-page-notice");
  Style(box_.get(), css.get());
  Style(label_.get(), css.get());
  gtk_container_add(GTK_CONTAINER(box_.get()), label_.get());
  // Showing the box later does not show its children, so the label is made visible once here.
  gtk_widget_show(label_.get());
  gtk_overlay_add_overlay(overlay, box_.get());
  // Keeps a gtk_widget_show_all on the window from uncovering an empty notice.
  gtk_widget_set_no_show_all(box_.get(), TRUE);
  gtk_widget_hide(box_.get());
}

void PageNotice::Show(const std::string& text) {
  if (text.empty()) {
    gtk_widget_hide(box_.get());
    return;
  }
  // Set as plain text, so "<" or "&" in it appears as written; done before the box shows, so the
  // previous text is not seen.
  gtk_label_set_text(GTK_LABEL(label_.get()), text.c_str());
  gtk_widget_show(box_.get());
}

}  // namespace browser
