#pragma once
// One HTTP transfer as a task sees it: made by HttpClient, awaited with co_await, read on the
// main thread once done. Usage inside a Task:
//
//   HttpRequest request = world().net().http().get(url);
//   co_await request;                     // resumes in a later frame, on the main thread
//   if (request.result() == HttpResult::Success) use(request.body());
//
// The handle owns the transfer: destroying it (or calling dispose()) before completion cancels
// the transfer and frees it; nothing of it reaches the task afterwards. Because the handle lives
// in the task's frame, a task destroyed with its component cancels its requests.

#include <coroutine>
#include <memory>
#include <string>

#include "engine/net/HttpResult.h"
#include "engine/net/RgbaImage.h"
#include "engine/tasks/Task.h"

namespace qf {

namespace net_detail {
struct Transfer;
struct ClientCore;
}  // namespace net_detail

class HttpRequest {
 public:
  /// An empty handle: done, with a connection error "no request".
  HttpRequest() = default;
  HttpRequest(HttpRequest&& other) noexcept;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest();

  /// Whether the outcome has been delivered to the main thread (HttpClient::deliver()).
  bool done() const;
  /// The outcome class; InProgress until done().
  HttpResult result() const;
  /// The transfer's own error text: "HTTP/1.1 404 Not Found" for a status error, the transport's
  /// message for a connection error ("Couldn't connect to server", "network off"), the reason for
  /// a data-processing error ("picture is not a PNG or JPEG"). Empty on success.
  const std::string& errorText() const;
  /// The final HTTP status (200, 404, ...); 0 when no reply arrived.
  long status() const;
  /// The reply body as received (text requests; also kept for status errors). Empty for pictures.
  const std::string& body() const;
  /// The decoded picture of a picture request on success; empty otherwise.
  const RgbaImage& image() const;
  /// Cancels the transfer if it still runs and releases everything it holds; the handle is then
  /// empty. Safe to call more than once.
  void dispose();

  // co_await support (Task coroutines only).
  bool await_ready() const { return done(); }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
  void await_resume() const noexcept {}

 private:
  friend class HttpClient;
  HttpRequest(std::shared_ptr<net_detail::ClientCore> core, std::shared_ptr<net_detail::Transfer> t);
  std::shared_ptr<net_detail::ClientCore> core_;
  std::shared_ptr<net_detail::Transfer> transfer_;
};

}  // namespace qf
