// The folders of src/ stand in one order, each including only those before it; the order is the
// README's, and the includes against it that still stand are listed in
// IncludeOrderExceptions.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The rank of each folder: "a → b, c → d" gives a 0, b and c 1, d 2.
using FolderOrder = std::map<std::string, int>;

FolderOrder ReadOrder(const std::string& line) {
  FolderOrder order;
  int rank = 0;
  std::string::size_type start = 0;
  const std::string arrow = "\xE2\x86\x92"; // →, as the README writes it in UTF-8
  while (start <= line.size()) {
    const auto end = std::min(line.find(arrow, start), line.size());
    std::stringstream group(line.substr(start, end - start));
    for (std::string name; std::getline(group, name, ',');) {
      name.erase(0, name.find_first_not_of(" `"));
      name.erase(name.find_last_not_of(" `.") + 1);
      if (!name.empty()) order[name] = rank;
    }
    ++rank;
    start = end + arrow.size();
  }
  return order;
}

// The order as the README's source layout writes it, on the line that begins with "Order:".
FolderOrder ReadmeOrder() {
  std::ifstream readme(fs::path(ORVANE_SOURCE_DIR) / "README.md");
  for (std::string line; std::getline(readme, line);)
    if (line.starts_with("Order: ")) return ReadOrder(line.substr(7));
  return {};
}

// Every "file -> folder" of the tree at root (paths relative to root's parent, as "src/x/y.h")
// whose file includes a header of a folder that does not come before its own.
std::set<std::string> IncludesAgainstOrder(const fs::path& root, const FolderOrder& order) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z]+)/)re");
  std::set<std::string> found;
  for (const auto& [folder, rank] : order) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      std::ifstream source(entry.path());
      const std::string file =
          (root.filename() / folder / entry.path().filename()).generic_string();
      for (std::string line; std::getline(source, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const auto target = order.find(match[1]);
        if (target == order.end() || target->first == folder || target->second < rank) continue;
        found.insert(file + " -> " + target->first);
      }
    }
  }
  return found;
}

std::set<std::string> ListedExceptions() {
  std::ifstream list(fs::path(ORVANE_SOURCE_DIR) / "tests/layout/IncludeOrderExceptions.txt");
  std::set<std::string> listed;
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') listed.insert(line);
  return listed;
}

TEST(IncludeOrder, ReadsTheOrderWithItsPeers) {
  const FolderOrder order = ReadOrder("`text` \xE2\x86\x92 net, ui \xE2\x86\x92 app.");
  EXPECT_EQ(order, (FolderOrder{{"text", 0}, {"net", 1}, {"ui", 1}, {"app", 2}}));
}

// An include of a later folder, or of a peer, is found; one of an earlier folder or of its own
// is not.
TEST(IncludeOrder, FindsAnIncludeAgainstTheOrder) {
  const fs::path root = fs::path(testing::TempDir()) / "include-order" / "src";
  fs::remove_all(root.parent_path());
  const auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  write("text/Tool.h", "#include \"text/Other.h\"\n");
  write("net/Client.cpp", "#include \"text/Tool.h\"\n #  include \"ui/Control.h\"\n");
  write("ui/Control.h", "#include <vector>\n");
  write("app/main.cpp", "#include \"net/Client.h\"\n");
  write("text/Late.cpp", "#include \"app/main.h\" // a later folder\n");
  const FolderOrder order = ReadOrder("text \xE2\x86\x92 net, ui \xE2\x86\x92 app");
  EXPECT_EQ(IncludesAgainstOrder(root, order),
            (std::set<std::string>{"src/net/Client.cpp -> ui", "src/text/Late.cpp -> app"}));
}

TEST(IncludeOrder, TheSourcesFollowTheReadmesOrderButForTheListedExceptions) {
  const FolderOrder order = ReadmeOrder();
  ASSERT_GE(order.size(), 12u) << "the README's source layout has no \"Order: \" line";
  const std::set<std::string> found =
      IncludesAgainstOrder(fs::path(ORVANE_SOURCE_DIR) / "src", order);
  const std::set<std::string> listed = ListedExceptions();
  for (const std::string& arrow : found)
    EXPECT_TRUE(listed.contains(arrow)) << arrow << ": an include against the folder order";
  for (const std::string& arrow : listed)
    EXPECT_TRUE(found.contains(arrow)) << arrow << ": no longer needed, take it off the list";
}

} // namespace
