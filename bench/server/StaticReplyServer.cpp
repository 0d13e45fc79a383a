// The floor of the server benchmark: one reply held in memory, served by cpp-httplib with the
// HTTP settings of orvane-server (worker threads, no delay, keep-alive), so that the two differ
// only by what orvane-server does to make its reply.
//
//   static_reply_server REPLY_FILE CONTENT_TYPE
// serves the bytes of REPLY_FILE at /reply on a free loopback port, and prints
// "StaticRoot: http://127.0.0.1:PORT/" once it listens.
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: static_reply_server REPLY_FILE CONTENT_TYPE\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string reply{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!file || reply.empty()) {
    std::fprintf(stderr, "static_reply_server: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string contentType = argv[2];

  httplib::Server http;
  const std::size_t workers = std::max<std::size_t>(16, 4 * std::thread::hardware_concurrency());
  http.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  http.set_tcp_nodelay(true);
  http.set_keep_alive_max_count(1000);
  http.set_keep_alive_timeout(2);
  http.Get("/reply", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(reply, contentType);
  });
  const int port = http.bind_to_any_port("127.0.0.1");
  if (port < 0) {
    std::fprintf(stderr, "static_reply_server: cannot listen\n");
    return 1;
  }
  std::printf("StaticRoot: http://127.0.0.1:%d/\n", port);
  std::fflush(stdout);
  return http.listen_after_bind() ? 0 : 1;
}
