#include "stock/StockThumbnails.h"

#include "net/HttpClient.h"
#include "net/NetError.h"

namespace orvane {

StockThumbnails::~StockThumbnails() {
  {
    std::lock_guard guard(Lock);
    Stopping = true;
    Arrived_ = nullptr;
  }
  Wake.notify_all();
  if (Loader.joinable()) Loader.join();
}

void StockThumbnails::SetArrived(std::function<void()> arrived) {
  std::lock_guard guard(Lock);
  Arrived_ = std::move(arrived);
}

StockThumbnails::Photo StockThumbnails::Find(const std::string& name) const {
  std::lock_guard guard(Lock);
  const auto found = Photos.find(name);
  return found == Photos.end() ? Photo{} : found->second;
}

void StockThumbnails::Want(Request request) {
  {
    std::lock_guard guard(Lock);
    if (!Photos.try_emplace(request.Name, Photo{Photo::Waiting, nullptr}).second) return;
    Queue.push_back(std::move(request));
    if (!Loader.joinable()) Loader = std::thread([this] { Run(); });
  }
  Wake.notify_one();
}

void StockThumbnails::Run() {
  HttpClient client;
  client.ReadTimeout = std::chrono::milliseconds(5000);
  client.RequestTimeout = std::chrono::milliseconds(20000);
  client.MaxReplyBytes = 4 * 1024 * 1024;
  // Between its waits the request asks whether the list is going.
  client.ProcessMessages = [this] {
    std::lock_guard guard(Lock);
    if (Stopping) throw NetError("the stock list is closing");
  };
  std::unique_lock guard(Lock);
  for (;;) {
    Wake.wait(guard, [this] { return Stopping || !Queue.empty(); });
    if (Stopping) return;
    const Request request = std::move(Queue.back());
    Queue.pop_back();
    guard.unlock();
    client.ProxyServer = request.ProxyServer;
    client.ProxyPort = request.ProxyPort;
    Photo photo{Photo::Missing, nullptr};
    // A photo missing on the server keeps the placeholder: nothing is reported for it.
    try {
      photo = {Photo::Arrived, std::make_shared<const std::string>(client.Get(request.Address))};
    } catch (const NetError&) {
    }
    guard.lock();
    if (Stopping) return;
    if (const auto waiting = Photos.find(request.Name); waiting != Photos.end())
      waiting->second = photo;
    if (Arrived_) Arrived_();
  }
}

} // namespace orvane
