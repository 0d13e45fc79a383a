#pragma once
// The program as the form's host: after the form is created it assigns the nine host
// parameters that open the start-up gate, the record identifier last.
#include "app/HostSettings.h"
#include "form/TAxOrvane.h"

namespace orvane {

// HttpRoot, UserConcession, UserSite, PhotoWebRoot, the photo FTP server's host, port, user
// and password, then Set_idTVO; before them, the developer's labels shown or not (debug), the
// VAT rate of the margins and the reply size
// and time limits of both HTTP clients. Throws HostSettingsError when ftp-port is not a port
// number, debug not 1 or 0, vat-rate not a percentage, or a limit not a positive number.
inline constexpr int kMaxReplyMegabytes = 4096;
inline constexpr int kMaxRequestSeconds = 86400;

void AssignHostParameters(TAxOrvane& form, const HostSettings& settings);

} // namespace orvane
