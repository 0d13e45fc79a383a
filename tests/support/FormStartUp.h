#pragma once
// The form started up against a reference server as the program starts it: host settings read
// from a command line as the program reads its own, handed to the form by the program's
// AssignHostParameters (reply limits, time-outs and VAT rate included), then the timer's tick.
// The integration and window tests share it.
#include "app/HostSettings.h"
#include "form/TAxOrvane.h"
#include "support/ReferenceServer.h"

#include <map>
#include <string>

namespace orvane::test {

// Host settings by name ("http-root" for --http-root), as given on the command line.
using HostOptions = std::map<std::string, std::string>;

// The settings of the editor started against server: its script and photo roots, record 1, the
// demo data's concession 07 and site AUBENAS, the photo FTP server on 127.0.0.1:2121; options
// replace or add to these. Neither the ORVANE_ variables nor a settings file of the machine
// take part, so the tests run the same everywhere.
HostSettings ServerSettings(const ReferenceServer& server, HostOptions options = {});

// The program's AssignHostParameters, then the tick of the form's timer that starts it up.
void StartUp(TAxOrvane& form, const HostSettings& settings);
// StartUp with the server's settings for record id.
void StartUp(TAxOrvane& form, const ReferenceServer& server, const std::string& id = "1");

} // namespace orvane::test
