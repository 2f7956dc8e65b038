// The demo partner's request handling: random request heads go through the request guard, and
// random queries and form bodies, decoded by the same libsoup form decoder the server uses,
// through the site's routing and field checks.
//
// Checked on every input: a refusal is one of the guard's statuses; every answer has a known
// status, a non-empty UTF-8 body, and an Allow header exactly on a 405.
#include <fuzzer/FuzzedDataProvider.h>
#include <glib.h>
#include <libsoup/soup.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo/field_checks.h"
#include "demo/request_guard.h"
#include "demo/site_routes.h"
#include "tests/fuzz/fuzz_checks.h"

namespace {

using fuzz_checks::Require;
using fuzz_checks::ValidUtf8;

constexpr const char* kBase = "http://127.0.0.1:8000";

// The fields of an urlencoded text as the server decodes them (its query and its form body).
demo::Fields Decode(const std::string& text) {
  demo::Fields fields;
  if (text.empty()) return fields;
  GHashTable* table = soup_form_decode(text.c_str());
  if (table == nullptr) return fields;
  GHashTableIter iter;
  gpointer key = nullptr;
  gpointer value = nullptr;
  g_hash_table_iter_init(&iter, table);
  while (g_hash_table_iter_next(&iter, &key, &value)) {
    fields.emplace(static_cast<const char*>(key), value ? static_cast<const char*>(value) : "");
  }
  g_hash_table_destroy(table);
  return fields;
}

std::string PickMethod(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
      return "GET";
    case 1:
      return "POST";
    case 2:
      return "PUT";
    case 3:
      return "HEAD";
    default:
      return input.ConsumeRandomLengthString(16);
  }
}

std::string PickPath(FuzzedDataProvider& input) {
  constexpr const char* kPaths[] = {"/login",        "/game",       "/site/game", "/site/topup",
                                    "/site/service", "/site/forum", "/"};
  const int choice = input.ConsumeIntegralInRange<int>(0, 7);
  if (choice < 7) return kPaths[choice];
  return input.ConsumeRandomLengthString(64);
}

void CheckGuard(FuzzedDataProvider& input, const std::string& method) {
  demo::RequestFacts facts;
  facts.from_loopback = input.ConsumeBool();
  facts.port = input.ConsumeIntegral<std::uint16_t>();
  facts.method = method;
  const std::string authority = input.ConsumeRandomLengthString(64);
  const std::string origin = input.ConsumeRandomLengthString(64);
  if (input.ConsumeBool()) facts.authority = authority;
  if (input.ConsumeBool()) facts.origin = origin;
  facts.target_bytes = input.ConsumeIntegralInRange<std::size_t>(0, 5000);
  facts.body = static_cast<demo::BodyFraming>(input.ConsumeIntegralInRange<int>(0, 2));
  facts.body_bytes = input.ConsumeIntegral<std::uint64_t>();
  const unsigned status = demo::RefusalStatus(facts);
  Require(status == 0 || status == 403 || status == 405 || status == 411 || status == 413 ||
              status == 414,
          "a refusal has one of the guard's statuses");
  if (!facts.from_loopback) Require(status != 0, "a peer off loopback is refused");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string method = PickMethod(input);
  CheckGuard(input, method);

  const std::string path = PickPath(input);
  const std::string content_type = input.ConsumeBool() ? "application/x-www-form-urlencoded"
                                                       : input.ConsumeRandomLengthString(48);
  const std::string query_text = input.ConsumeRandomLengthString(512);
  const std::string body_text = input.ConsumeRemainingBytesAsString();

  // The values on their own, as the routes check them.
  demo::ParseChannel(query_text);
  demo::ParseServerNumber(query_text);
  demo::CheckUserName(body_text);

  const demo::Fields query = Decode(query_text);
  const demo::Fields form = method == "POST" ? Decode(body_text) : demo::Fields{};
  const demo::SiteRequest request{method, path, query, form, content_type};
  const demo::SiteResponse response = demo::Route(request, kBase);

  Require(response.status == 200 || response.status == 400 || response.status == 404 ||
              response.status == 405 || response.status == 415,
          "a known status");
  Require(!response.body.empty(), "every answer has a page");
  Require(ValidUtf8(response.body), "the page is UTF-8");
  Require((response.status == 405) == !response.allow.empty(), "Allow exactly on a 405");
  return 0;
}
