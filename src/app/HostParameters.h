#pragma once
// The program as the form's host: after the form is created it assigns the nine host
// parameters that open the start-up gate, the record identifier last.
#include "app/HostSettings.h"
#include "form/TAxOrvane.h"

namespace orvane {

// HttpRoot, UserConcession, UserSite, PhotoWebRoot, the photo FTP server's host, port, user
// and password, then Set_idTVO; before them, the VAT rate of the margins. Throws
// HostSettingsError when ftp-port is not a port number or vat-rate not a percentage.
void AssignHostParameters(TAxOrvane& form, const HostSettings& settings);

} // namespace orvane
