#pragma once
// The small copies (120 x 90) of the default photos that the stock list shows, fetched from
// the photo web root on a thread of their own, so that the list is shown and used while they
// come. Each photo is asked once; the latest asked comes first, as the rows the user scrolled
// to are those in view. What arrived is kept as the JPEG bytes the server sent.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

class StockThumbnails {
public:
  StockThumbnails() = default;
  // Stops the thread: a request under way is given up within a quarter of a second.
  ~StockThumbnails();
  StockThumbnails(const StockThumbnails&) = delete;
  StockThumbnails& operator=(const StockThumbnails&) = delete;

  // Called on the loading thread after each photo came or failed to come; empty for none. The
  // view passes it on to its own thread.
  void SetArrived(std::function<void()> arrived);

  // What is known of a photo.
  struct Photo {
    enum State { Unknown, Waiting, Arrived, Missing } Shown = Unknown;
    std::shared_ptr<const std::string> Jpeg; // when Arrived
  };
  Photo Find(const std::string& name) const;

  // A photo to fetch, through the proxy of the editor's photo requests (none when empty).
  struct Request {
    std::string Name, Address;
    std::string ProxyServer;
    int ProxyPort = 0;
  };
  // Asks for the photo, unless it was asked before.
  void Want(Request request);

private:
  void Run();

  mutable std::mutex Lock;
  std::condition_variable Wake;
  std::map<std::string, Photo> Photos;
  std::vector<Request> Queue; // the last first
  std::function<void()> Arrived_;
  bool Stopping = false;
  std::thread Loader; // started at the first Want
};

} // namespace orvane
