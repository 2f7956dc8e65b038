// A NetBIOS interface whose adapters and failures the test gives; it records every call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "os/netbios.h"

namespace os {

class FakeNetbios : public NetbiosApi {
 public:
  using Adapter = NetbiosAdapter;

  // One call as the fake received it: the control block's fields and the buffer's size.
  struct Call {
    std::uint8_t command = 0;
    std::uint8_t lana_num = 0;
    bool has_buffer = false;
    std::uint16_t length = 0;
    std::array<char, 16> callname{};
  };

  FakeNetbios() = default;
  explicit FakeNetbios(std::vector<Adapter> adapters) : adapters_(std::move(adapters)) {}

  // Adapters in enumeration order.
  void SetAdapters(std::vector<Adapter> adapters) { adapters_ = std::move(adapters); }
  // A failing command returns this code and changes no buffer.
  void FailEnum(std::uint8_t code) { enum_failure_ = code; }
  void FailReset(std::uint8_t code) { reset_failure_ = code; }
  void FailStatus(std::uint8_t code) { status_failure_ = code; }

  const std::vector<Call>& Calls() const { return calls_; }

  std::uint8_t Netbios(NCB& ncb) override;

 private:
  // The failure injected for the command, if any.
  std::optional<std::uint8_t> FailureOf(std::uint8_t command) const;

  std::vector<Adapter> adapters_;
  std::optional<std::uint8_t> enum_failure_;
  std::optional<std::uint8_t> reset_failure_;
  std::optional<std::uint8_t> status_failure_;
  std::vector<Call> calls_;
};

}  // namespace os
