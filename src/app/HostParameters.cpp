#include "app/HostParameters.h"

#include "rules/VatMargins.h"

namespace orvane {

void AssignHostParameters(TAxOrvane& form, const HostSettings& settings) {
  const int ftpPort = settings.PortValue("ftp-port");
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
