#include "browser/webkit/downloads/save_question.h"

#include <glib/gstdio.h>
#include <sys/stat.h>

#include "browser/rules/site_name.h"
#include "browser/webkit/page_watch/site_of.h"
#include "glib/or_empty.h"
#include "glib/trace_address.h"

namespace browser {

namespace {

GQuark QuestionQuark() {
  return g_quark_from_static_string("vornhal-save-question");
}

void DeleteQuestion(gpointer question) {
  delete static_cast<SaveQuestion*>(question);
}

std::string DownloadFolder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (folder != nullptr && g_file_test(folder, G_FILE_TEST_IS_DIR)) return folder;
  return g_get_home_dir();
}

// The engine writes through what it finds at the destination before it puts the finished file
// there: a symbolic link, or a file with other names elsewhere, would carry that write out of
// the folder. Such a name is taken away (the file it leads to stays as it is), so the download
// becomes a new file of the folder.
void LeaveOnlyAPlainFile(const char* path) {
  GStatBuf entry;
  if (g_lstat(path, &entry) != 0) return;
  if (!S_ISLNK(entry.st_mode) && entry.st_nlink <= 1) return;
  if (g_unlink(path) != 0) g_warning("could not take away the link %s before a download", path);
}

std::string TracedAddress(WebKitDownload* download) {
  const char* address = webkit_uri_request_get_uri(webkit_download_get_request(download));
  return glib::TraceAddress(address ? address : "");
}

// The dialog's title names the site the file comes from (its host part, as the player knows it
// from addresses), so a file an advertisement offers says so.
std::string TitleFor(WebKitDownload* download) {
  const std::string site = SiteName(
      SiteOf(glib::OrEmpty(webkit_uri_request_get_uri(webkit_download_get_request(download)))));
  if (site.empty()) return SaveQuestion::kTitle;
  return std::string(SaveQuestion::kTitle) + " — 来自 " + site;
}

}  // namespace

SaveQuestion::SaveQuestion(WebKitDownload* download, GtkWindow* parent, const std::string& name)
    : download_(download),
      dialog_(glib::Adopt(gtk_file_chooser_native_new(TitleFor(download).c_str(), parent,
                                                      GTK_FILE_CHOOSER_ACTION_SAVE, "保存(_S)",
                                                      "取消(_C)"))),
      response_(dialog_.get(), "response", G_CALLBACK(OnResponse), this) {
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog_.get());
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  gtk_file_chooser_set_current_folder(chooser, DownloadFolder().c_str());
  gtk_file_chooser_set_current_name(chooser, name.c_str());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog_.get()), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog_.get()));
}

SaveQuestion::~SaveQuestion() {
  response_.Disconnect();
  gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(dialog_.get()));
}

void SaveQuestion::Ask(WebKitDownload* download, GtkWindow* parent, const std::string& name) {
  g_object_set_qdata_full(G_OBJECT(download), QuestionQuark(),
                          new SaveQuestion(download, parent, name), DeleteQuestion);
}

void SaveQuestion::OnResponse(GtkNativeDialog* dialog, gint response, gpointer self) {
  auto* question = static_cast<SaveQuestion*>(self);
  WebKitDownload* download = question->download_;
  question->response_.Disconnect();
  glib::GCharPtr path;
  if (response == GTK_RESPONSE_ACCEPT)
    path.reset(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
  gtk_native_dialog_hide(dialog);
  if (!path) {
    g_message("download of %s cancelled by the player", TracedAddress(download).c_str());
    webkit_download_cancel(download);
    return;
  }
  // The dialog asked before the player chose a file that is there: only then may it go.
  const bool confirmed = g_file_test(path.get(), G_FILE_TEST_EXISTS);
  if (confirmed) LeaveOnlyAPlainFile(path.get());
  webkit_download_set_allow_overwrite(download, g_file_test(path.get(), G_FILE_TEST_EXISTS));
  g_debug("download of %s saved as %s", TracedAddress(download).c_str(), path.get());
  webkit_download_set_destination(download, path.get());
}

}  // namespace browser
