#pragma once
// The two printed reports of a used vehicle, as one-page A4 PDF documents.
#include "reports/Margins.h"

#include "db/Session.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::server {

struct ReportNotFound : std::runtime_error {
  using runtime_error::runtime_error;
};

// "VO - Fiche Commerciale" (sales sheet) or "VO - Feuille de Marge" (margin sheet) of the
// vehicle idVO; photosDir holds the photographs ("<NomImage>.jpg"). Returns the PDF bytes.
// The margin sheet computes the VAT at vatRatePercent. Throws ReportNotFound (a UTF-8 message)
// for an unknown report name or vehicle.
std::string ReportPdf(Session& db, std::string_view reportName, std::string_view idVO,
                      const std::filesystem::path& photosDir,
                      double vatRatePercent = DefaultVatRatePercent);

} // namespace orvane::server
