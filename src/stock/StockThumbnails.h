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

  // Asks for the photo name at address, unless it was asked before.
  void Want(const std::string& name, const std::string& address);

private:
  void Run();

  mutable std::mutex Lock;
  std::condition_variable Wake;
  std::map<std::string, Photo> Photos;
  std::vector<std::pair<std::string, std::string>> Queue; // name, address; the last first
  std::function<void()> Arrived_;
  bool Stopping = false;
  std::thread Loader; // started at the first Want
};

} // namespace orvane
