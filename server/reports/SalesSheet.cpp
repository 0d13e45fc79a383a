#include "reports/SalesSheet.h"

#include "reports/PdfPage.h"

#include <stdexcept>

namespace orvane::server {
namespace {

// The texts of the equipment codes a list field holds (";CLIM;GPS;"), in list order.
std::string EquipmentTexts(Session& db, const std::string& list, const std::string& codes) {
  Session::QueryHandle items = db.Prepare("SELECT Abbr, eText FROM tEquipements WHERE Liste = ?1 "
                                          "ORDER BY idEquipement");
  items->Bind(1, list);
  std::string texts;
  while (items->Step()) {
    std::string code = ";";
    code += items->Text(0);
    code += ";";
    if (codes.find(code) == std::string::npos) continue;
    if (!texts.empty()) texts += " · ";
    texts += items->Text(1);
  }
  return texts;
}

// The default photo, or none when the vehicle has none or its file can't be read (the
// sheet then shows a placeholder: a missing photo must not stop the printing).
SurfacePtr DefaultPhoto(const ReportVehicle& vehicle, const std::filesystem::path& photosDir) {
  const std::string& name = vehicle.Text("NomImage");
  if (name.empty() || photosDir.empty() || name.find('/') != std::string::npos) return nullptr;
  std::filesystem::path file = photosDir / (name + ".jpg");
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  try {
    return ReadJpegSurface(file);
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

} // namespace

std::string SalesSheetPdf(Session& db, const ReportVehicle& vehicle,
                          const std::filesystem::path& photosDir) {
  PdfPage page;
  page.Header(vehicle.ConcessionName, vehicle.ConcessionAddress, "Fiche commerciale");
  SurfacePtr photo = DefaultPhoto(vehicle, photosDir);
  page.PictureAtRight(photo.get(), 250, 188, "Photo non disponible");

  std::string kilometres = vehicle.Text("KMS").empty()
                               ? std::string()
                               : Grouped(static_cast<long long>(vehicle.Number("KMS"))) + " km";
  page.Title(vehicle.Text("InfoMarque") + " " + vehicle.Text("InfoModele"), 20);
  page.Paragraph(vehicle.Text("InfoVersion"), 11);
  page.Space(8);
  page.Paragraph("Stock n° " + vehicle.Text("NVO"), 11);
  page.Paragraph(kilometres + (kilometres.empty() ? "" : " - ") + vehicle.Text("Energie") + " - " +
                     vehicle.Text("BoiteVitesse"),
                 11);
  page.Paragraph("Mise en circulation : " + vehicle.Text("MEC"), 11);
  page.BelowPicture();

  page.Heading("Le véhicule");
  std::string power = vehicle.Text("CV").empty() ? std::string() : vehicle.Text("CV") + " CV";
  page.Fields({{"N° de stock", vehicle.Text("NVO")},
               {"Immatriculation", vehicle.Text("Immatriculation")},
               {"Marque", vehicle.Text("InfoMarque")},
               {"Modèle", vehicle.Text("InfoModele")},
               {"Version", vehicle.Text("InfoVersion")},
               {"Couleur", vehicle.Text("InfoCouleur")},
               {"Kilométrage", kilometres},
               {"1re mise en circulation", vehicle.Text("MEC")},
               {"Énergie", vehicle.Text("Energie")},
               {"Boîte de vitesses", vehicle.Text("BoiteVitesse")},
               {"Carrosserie", vehicle.Text("Carrosserie")},
               {"Portes / places", vehicle.Text("NbPortes") + " / " + vehicle.Text("NbPlaces")},
               {"Puissance fiscale", power},
               {"N° de châssis", vehicle.Text("Chassis")}});

  page.Heading("Équipements");
  const std::pair<const char*, const char*> lists[] = {{"InfoEquiInterieur", "Intérieur"},
                                                       {"InfoEquiExterieur", "Extérieur"},
                                                       {"InfoEquiSecurite", "Sécurité"},
                                                       {"InfoComplement", "Plus"}};
  std::vector<std::pair<std::string, std::string>> equipment;
  for (const auto& [field, caption] : lists)
    if (std::string texts = EquipmentTexts(db, field, vehicle.Text(field)); !texts.empty())
      equipment.push_back({caption, texts});
  if (equipment.empty()) page.Paragraph("Aucun équipement renseigné.");
  for (const auto& line : equipment)
    page.Paragraph(line.first + " : " + line.second);

  if (!vehicle.Text("TypeGarantie").empty()) {
    page.Heading("Garantie");
    page.Paragraph(vehicle.Text("TypeGarantie") + (vehicle.Text("DureeGarantie").empty()
                                                       ? ""
                                                       : ", " + vehicle.Text("DureeGarantie")));
  }

  page.Space(10);
  page.TotalLine("Prix de vente TTC", Money(vehicle.Number("PrixVente")), true);
  page.Footer("Document non contractuel - " + vehicle.ConcessionName + " - véhicule n° " +
              vehicle.Text("NVO"));
  return page.Finish();
}

} // namespace orvane::server
