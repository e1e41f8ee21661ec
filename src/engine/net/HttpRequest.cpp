#include "engine/net/HttpRequest.h"

#include <utility>

#include "engine/net/HttpTransfer.h"

namespace qf {
namespace {

const net_detail::Outcome& noRequest() {
  static const net_detail::Outcome outcome{HttpResult::ConnectionError, "no request", 0, {}, {}};
  return outcome;
}

const net_detail::Outcome& inProgress() {
  static const net_detail::Outcome outcome{};
  return outcome;
}

}  // namespace

HttpRequest::HttpRequest(std::shared_ptr<net_detail::ClientCore> core,
                         std::shared_ptr<net_detail::Transfer> t)
    : core_(std::move(core)), transfer_(std::move(t)) {}

HttpRequest::HttpRequest(HttpRequest&& other) noexcept
    : core_(std::move(other.core_)), transfer_(std::move(other.transfer_)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    dispose();
    core_ = std::move(other.core_);
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

HttpRequest::~HttpRequest() {
  dispose();
}

void HttpRequest::dispose() {
  if (transfer_ && core_ && !transfer_->delivered) core_->cancel(transfer_);
  transfer_.reset();
  core_.reset();
}

bool HttpRequest::done() const {
  return !transfer_ || transfer_->delivered;
}

HttpResult HttpRequest::result() const {
  if (!transfer_) return noRequest().result;
  return transfer_->delivered ? transfer_->view.result : HttpResult::InProgress;
}

const std::string& HttpRequest::errorText() const {
  if (!transfer_) return noRequest().errorText;
  return transfer_->delivered ? transfer_->view.errorText : inProgress().errorText;
}

long HttpRequest::status() const {
  return transfer_ && transfer_->delivered ? transfer_->view.status : 0;
}

const std::string& HttpRequest::body() const {
  return transfer_ && transfer_->delivered ? transfer_->view.body : inProgress().body;
}

const RgbaImage& HttpRequest::image() const {
  return transfer_ && transfer_->delivered ? transfer_->view.image : inProgress().image;
}

void HttpRequest::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
  // The transfer is shared, so the condition stays valid even if this handle is moved.
  std::weak_ptr<net_detail::Transfer> weak = transfer_;
  h.promise().ready = [weak] {
    auto t = weak.lock();
    return !t || t->delivered;
  };
}

}  // namespace qf
