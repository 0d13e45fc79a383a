#include "http/WriteTurns.h"

#include "ScriptError.h"
#include "http/ClientGone.h"

namespace orvane::server {
namespace {

// How often a wait looks at the client.
constexpr auto kClientCheck = std::chrono::milliseconds(20);

} // namespace

WriteTurns::Turn::Turn(WriteTurns& turns, const std::string& address)
    : turns_(turns), address_(address) {
  auto until = std::chrono::steady_clock::now() + turns_.patience_;
  std::unique_lock lock(turns_.mutex_);
  while (turns_.writing_.contains(address_)) {
    if (turns_.stopping_) throw ScriptError("Le serveur s'arrête : rien n'a été enregistré");
    if (ClientGone() || std::chrono::steady_clock::now() >= until)
      throw ScriptError("Une autre modification de ce poste est en cours : rien n'a été "
                        "enregistré, réessayez quand elle sera terminée");
    turns_.freed_.wait_for(lock, kClientCheck);
  }
  turns_.writing_.insert(address_);
}

WriteTurns::Turn::~Turn() {
  {
    std::lock_guard lock(turns_.mutex_);
    turns_.writing_.erase(address_);
  }
  turns_.freed_.notify_all();
}

void WriteTurns::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  freed_.notify_all();
}

} // namespace orvane::server
