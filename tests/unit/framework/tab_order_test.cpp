// The tab order of a container's children and the focus chain the native side gets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "framework/headless/headless_backend.h"

namespace fw {
namespace {

TEST(TabOrder, ChainIsTheChildrenWithATabOrderSortedByIt) {
  struct Case {
    const char* what;
    // -1 takes a child out of the chain. In {1, -1, 0} c2 comes first with 0 and c0 second with 1,
    // while c1 is skipped, which gives c2,c0.
    std::vector<int> orders;  // of children c0, c1, ... in creation order
    std::string chain;
  } cases[] = {
      {"design order", {0, 1, 2}, "c0,c1,c2"},
      {"reversed", {2, 1, 0}, "c2,c1,c0"},
      {"a child left out", {1, -1, 0}, "c2,c0"},
      {"none", {-1, -1}, ""},
      {"gaps", {7, 3, 5}, "c1,c2,c0"},
      {"equal numbers keep the creation order", {1, 0, 1}, "c1,c0,c2"},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend;
    Application app(backend);
    app.Initialize();
    Form* form = nullptr;
    app.CreateForm(form, [&] { return std::make_unique<Form>(app, "F"); });
    std::vector<std::unique_ptr<Panel>> children;
    for (std::size_t i = 0; i < c.orders.size(); ++i) {
      children.push_back(std::make_unique<Panel>(*form, "c" + std::to_string(i)));
    }
    // A second loop sets the numbers once all children exist, so the chain has to follow later
    // changes and not just the order in which children were added.
    for (std::size_t i = 0; i < c.orders.size(); ++i) children[i]->SetTabOrder(c.orders[i]);
    std::string names;
    for (const Control* child : form->TabChain()) {
      names += (names.empty() ? "" : ",") + child->Name();
    }
    EXPECT_EQ(names, c.chain) << c.what;
    // Chains may be sent while the numbers are still being set, so the last log entry is the one
    // that counts. It must be there even for the row without tab stops, as an empty chain.
    const auto chains = backend.LogOf("F.SetFocusChain");
    ASSERT_FALSE(chains.empty()) << c.what;
    EXPECT_EQ(chains.back(), "F.SetFocusChain(" + c.chain + ")") << c.what;
    children.clear();
  }
}

}  // namespace
}  // namespace fw
