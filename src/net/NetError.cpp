#include "net/NetError.h"

#include "text/Cp1252.h"

namespace orvane {
namespace {

std::string Around(const std::string& peer) {
  return peer.empty() ? std::string() : " (" + peer + ")";
}

} // namespace

std::string NetFailureText(NetFailure kind, const std::string& peer) {
  switch (kind) {
  case NetFailure::CannotConnect:
    return Utf8ToCp1252("Le serveur ne répond pas") + Around(peer);
  case NetFailure::TimedOut:
    return Utf8ToCp1252("Le serveur a mis trop de temps à répondre") + Around(peer);
  case NetFailure::UnknownHost:
    return Utf8ToCp1252("Adresse du serveur inconnue") + Around(peer);
  case NetFailure::ReplyTooLarge:
    return Utf8ToCp1252("La réponse du serveur est trop volumineuse") + Around(peer);
  case NetFailure::ServerError:
    return Utf8ToCp1252("Le serveur a refusé la demande") + Around(peer);
  case NetFailure::LoginRefused:
    // The account is what the user can mend; where the server is does not help.
    return Utf8ToCp1252("Connexion FTP refusée : vérifiez le compte des photos");
  case NetFailure::FileNotFound:
    return Utf8ToCp1252("Fichier absent du serveur") + Around(peer);
  case NetFailure::Other:
    break;
  }
  return Utf8ToCp1252("Échange avec le serveur interrompu") + Around(peer);
}

} // namespace orvane
