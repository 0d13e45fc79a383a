#include "form/ProxySetting.h"

#include "platform/EventLog.h"
#include "text/TextTools.h"

#include <algorithm>
#include <charconv>

namespace orvane {

std::string ReadProxySetting(TRegistry& registry) {
  registry.OpenKey(InternetSettingsKey, true);
  if (!registry.ValueExists("ProxyEnable")) return {};
  try {
    return registry.ReadInteger("ProxyEnable") != 0 ? registry.ReadString("ProxyServer")
                                                    : std::string();
  } catch (const RegistryError& error) {
    WriteLog(std::string("Pas de proxy : ") + error.what());
    return {};
  }
}

ProxyAddress ParseProxySetting(std::string_view setting) {
  std::string fields(setting);
  std::replace(fields.begin(), fields.end(), ':', ';');
  ProxyAddress address{ListField(fields, 1)};
  const std::string port = ListField(fields, 2);
  int value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (!port.empty() && error == std::errc() && end == port.data() + port.size())
    address.Port = value;
  return address;
}

} // namespace orvane
