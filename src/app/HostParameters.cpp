#include "app/HostParameters.h"

#include "rules/VatMargins.h"

namespace orvane {

void AssignHostParameters(TAxOrvane& form, const HostSettings& settings) {
  const int ftpPort = settings.PortValue("ftp-port");
  const std::size_t maxReplyBytes =
      std::size_t(settings.CountValue("max-reply-mb", kMaxReplyMegabytes)) * 1024 * 1024;
  const std::chrono::seconds requestTimeout(
      settings.CountValue("request-timeout", kMaxRequestSeconds));
  for (HttpClient* client : {&form.IdHTTP1(), &form.IdHTTP2()}) {
    client->MaxReplyBytes = maxReplyBytes;
    client->RequestTimeout = requestTimeout;
  }
  form.ShowDebugLabels(settings.FlagValue("debug"));
  form.Margins.VatRatePercent = settings.PercentValue("vat-rate");
  form.Set_HttpRoot(settings.Value("http-root"));
  form.Set_UserConcession(settings.Value("concession"));
  form.Set_UserSite(settings.Value("site"));
  form.Set_PhotoWebRoot(settings.Value("photo-web-root"));
  form.Set_FtpHost(settings.Value("ftp-host"));
  form.Set_FtpPort(ftpPort);
  form.Set_FtpUser(settings.Value("ftp-user"));
  form.Set_FtpPassword(settings.Value("ftp-password"));
  form.Set_idTVO(settings.Value("id"));
}

} // namespace orvane
