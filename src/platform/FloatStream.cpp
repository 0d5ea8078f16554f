/*
 * Hands each callback to a shared Listeners list and returns a ticket made of a weak pointer to
 * that list and the id it gave out. A ticket must lock the pointer before it can act, so once the
 * list is gone it reads as not subscribed.
 */
#include "platform/FloatStream.hpp"

namespace tempo {

void FloatStream::Subscription::Unsubscribe() {
  if (auto list = list_.lock()) list->Remove(id_);
  list_.reset();
}

bool FloatStream::Subscription::IsSubscribed() const {
  auto list = list_.lock();
  return list && list->Contains(id_);
}

FloatStream::FloatStream() : subscribers_(std::make_shared<Listeners<float>>()) {}
FloatStream::FloatStream(const FloatStream&) : FloatStream() {}
FloatStream& FloatStream::operator=(const FloatStream& other) {
  // Assignment drops this stream's own subscribers too, and takes none from the other stream.
  if (this != &other) subscribers_ = std::make_shared<Listeners<float>>();
  return *this;
}
FloatStream::~FloatStream() = default;

FloatStream::Subscription FloatStream::Subscribe(Callback callback) {
  return Subscription(subscribers_, subscribers_->Add(std::move(callback)));
}

FloatStream::Subscription FloatStream::Subscribe(const Component& owner, Callback callback) {
  return Subscription(subscribers_, subscribers_->Add(owner, std::move(callback)));
}

void FloatStream::Emit(float value) {
  const std::shared_ptr<Listeners<float>> running = subscribers_;
  running->Invoke(value);
}

std::size_t FloatStream::SubscriberCount() const {
  return subscribers_->size();
}

}  // namespace tempo
