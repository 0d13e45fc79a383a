#include "db/VehicleVersion.h"

namespace orvane::server {

VersionConflict::VersionConflict(const ShownVersion& shown, std::int64_t found)
    : ScriptError("Conflit de version : le véhicule " + std::to_string(shown.IdVO) +
                  " a été modifié par un autre poste depuis son chargement (version " +
                  std::to_string(shown.Version) + " affichée, " + std::to_string(found) +
                  " enregistrée) : rien n'a été modifié"),
      Shown(shown), Found(found) {}

} // namespace orvane::server
