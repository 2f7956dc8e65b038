#include "os/linux/linux_shell.h"

#include <gio/gio.h>

#include <memory>

namespace os {
namespace {

struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

}  // namespace

bool LinuxShell::OpenDefault(const std::string& address) {
  GError* raw_error = nullptr;
  const bool opened = g_app_info_launch_default_for_uri(address.c_str(), nullptr, &raw_error);
  const std::unique_ptr<GError, ErrorFree> error(raw_error);
  return opened && error == nullptr;
}

}  // namespace os
