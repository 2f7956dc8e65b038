/*
 * Builds a notice of two lines: what happened, then the keys from `keys` joined to the action they
 * bring. `page` is used only for a page that had been running.
 */
#include "browser/page_end_notice.h"

namespace browser {

std::string PageEndNotice(PageEnd why, const std::string& page, RetryKeys keys) {
  const std::string press = keys == RetryKeys::F5OrMenu ? "按 F5 或菜单中的“刷新”" : "按 F5 ";
  switch (why) {
    case PageEnd::CertificateRefused:
      return "该网站的安全证书不受信任，无法安全连接。\n" + press + "重试。";
    case PageEnd::NoConnection:
      return "无法连接到服务器，请检查网络连接。\n" + press + "重试。";
    case PageEnd::LoadFailed:
      return "无法打开该页面。\n" + press + "重试。";
    // These four share the closing sentence after the switch.
    case PageEnd::Crashed:
    case PageEnd::MemoryLimit:
    case PageEnd::Ended:
    case PageEnd::Unresponsive:
      break;
  }
  return page + "已停止运行。\n" + press + "重新载入。";
}

}  // namespace browser
