/*
 * Logs each call before choosing its answer, so failed calls are in the log too. A failure set for
 * the command wins; otherwise AnswerNetbios answers from the adapters.
 */
#include "os/fakes/fake_netbios.h"

#include <algorithm>
#include <cstring>

namespace os {

std::uint8_t FakeNetbios::Netbios(NCB& ncb) {
  calls_.push_back({ncb.ncb_command, ncb.ncb_lana_num, ncb.ncb_buffer != nullptr, ncb.ncb_length,
                    ncb.ncb_callname});
  if (const std::optional<std::uint8_t> failure = FailureOf(ncb.ncb_command)) {
    ncb.ncb_retcode = *failure;
    return *failure;
  }
  return AnswerNetbios(ncb, adapters_);
}

std::optional<std::uint8_t> FakeNetbios::FailureOf(std::uint8_t command) const {
  switch (command) {
    case NCBENUM:
      return enum_failure_;
    case NCBRESET:
      return reset_failure_;
    case NCBASTAT:
      return status_failure_;
    // Other commands cannot be made to fail here.
    default:
      return std::nullopt;
  }
}

}  // namespace os
