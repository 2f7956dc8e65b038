// Catches what the program writes to its "vornhal" GLib log domain while the object lives
// (debug messages included), instead of letting GLib print it.
#pragma once

#include <glib.h>

#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
 public:
  struct Entry {
    GLogLevelFlags level;
    std::string message;
  };

  LogCapture()
      : id_(g_log_set_handler(
            "vornhal",
            static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
            &LogCapture::Catch, this)) {}
  ~LogCapture() { g_log_remove_handler("vornhal", id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  // True when a message of this level holds every one of the texts.
  bool Has(GLogLevelFlags level, const std::vector<std::string>& texts) const {
    for (const Entry& entry : entries_) {
      if ((entry.level & level) == 0) continue;
      bool all = true;
      for (const std::string& text : texts)
        all = all && entry.message.find(text) != std::string::npos;
      if (all) return true;
    }
    return false;
  }

 private:
  static void Catch(const gchar*, GLogLevelFlags level, const gchar* message, gpointer self) {
    static_cast<LogCapture*>(self)->entries_.push_back(
        Entry{static_cast<GLogLevelFlags>(level & G_LOG_LEVEL_MASK), message ? message : ""});
  }

  guint id_;
  std::vector<Entry> entries_;
};

}  // namespace testing_support
