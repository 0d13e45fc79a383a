#pragma once
// The browser's proxy settings as the user's registry holds them, and the proxy address they
// give to the HTTP clients.
#include "platform/Registry.h"

#include <string>
#include <string_view>

namespace orvane {

// The key under the current user that holds the browser's proxy settings.
inline constexpr std::string_view InternetSettingsKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// The "ProxyServer" text when "ProxyEnable" is a non-zero integer, else empty. The key is
// created when missing. A missing "ProxyEnable" (any fresh machine) means no proxy; so does a
// value that can't be read (a "ProxyEnable" that is no integer, a "ProxyServer" that is no
// text), with a log line that says why: neither may stop the start-up that reads them.
std::string ReadProxySetting(TRegistry& registry);

struct ProxyAddress {
  std::string Server;
  int Port = 80;
};

// "host:port" or "host;port" into server and port; the port is 80 when it is not a decimal
// number (missing included).
ProxyAddress ParseProxySetting(std::string_view setting);

} // namespace orvane
