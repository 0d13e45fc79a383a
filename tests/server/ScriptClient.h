#pragma once
// Talks to a running reference server the way the editor does: the URL goes out with only
// blanks and "#" escaped, everything else (quotes, "=", "<", accented bytes) raw.
#include "support/DatabaseFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::test {

struct ScriptReply {
  int Status = 0;
  std::string ContentType;
  std::string Body;
};

// GET `url` (absolute, below the server's HttpRoot or PhotoWebRoot), escaped as the editor does.
ScriptReply EditorGet(const std::string& url);
// GET `url` exactly as given, with no escaping at all, with extra request headers.
ScriptReply RawGet(const std::string& url,
                   const std::vector<std::pair<std::string, std::string>>& headers = {});

// The texts of the "LogItem" elements of a reply, in order.
std::vector<std::string> LogItems(const std::string& reply);
// The text of the first element `name` of a reply, or empty text.
std::string FirstValue(const std::string& reply, const std::string& name);
// Every element `name` of a reply, in order.
std::vector<std::string> AllValues(const std::string& reply, const std::string& name);


} // namespace orvane::test
