#include "db/ClientFailures.h"

#include <string>

namespace orvane::server {

ScriptError DeadlinePassed(const ClientLimits& limits) {
  return ScriptError("L'instruction SQL dépasse le temps permis de " +
                     std::to_string(limits.StatementDeadline.count()) +
                     " ms : elle a été interrompue, rien n'a été modifié");
}

ScriptError TooBig(const ClientLimits& limits) {
  return ScriptError("Une valeur ou l'instruction SQL dépasse la taille permise de " +
                     std::to_string(limits.MaxValueBytes / 1024) + " Ko : rien n'a été modifié");
}

ScriptError ControlCharacterStored() {
  return ScriptError("Un texte ne peut contenir de caractère de contrôle (hormis la tabulation et "
                     "le retour à la ligne) : rien n'a été modifié");
}

ScriptError Refused(std::string_view reason) {
  return ScriptError("Instruction SQL refusée : " + std::string(reason));
}

ScriptError SqlError(std::string_view message) {
  return ScriptError("Erreur SQL : " + std::string(message));
}

} // namespace orvane::server
