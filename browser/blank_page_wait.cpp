/*
 * Holds back at most one navigation while an empty page loads. The browser reports page events as
 * they happen and must start any request a call returns, because TakeWaiting empties the slot as
 * it hands the request over and keeps no copy.
 */
#include "browser/blank_page_wait.h"

#include <utility>

#include "browser/rules/address_scheme.h"

namespace browser {

std::optional<std::string> BlankPageWait::WaitingUrl() const {
  if (!waiting_) return std::nullopt;
  return waiting_->url;
}

bool BlankPageWait::Navigate(const NavigationRequest& request) {
  if (IsBlankPage(request.url)) {
    waiting_.reset();
    state_ = State::Requested;
    return true;
  }
  if (Holds()) {
    // A later request replaces the earlier one: with A and then B asked for during the wait, only
    // B starts.
    waiting_ = request;
    return false;
  }
  return true;
}

bool BlankPageWait::Stop() {
  waiting_.reset();
  return state_ != State::Requested;
}

void BlankPageWait::Committed(bool blank) {
  // The next page committed before the empty page's finish came, so a finish from here on is that
  // next page's own.
  if (state_ == State::FinishPending) state_ = State::Idle;
  if (blank && state_ == State::Requested) state_ = State::Committed;
}

std::optional<NavigationRequest> BlankPageWait::AfterCommit(bool blank) {
  // A handler that asked for another empty page keeps the navigation waiting.
  if (!blank || hardware_ || state_ != State::Committed || !waiting_) return std::nullopt;
  return TakeWaiting(State::FinishPending);
}

bool BlankPageWait::Finished(bool blank) {
  if (state_ == State::FinishPending) {
    state_ = State::Idle;
    return true;
  }
  return blank;
}

std::optional<NavigationRequest> BlankPageWait::AfterBlankComplete() {
  if (state_ != State::Requested && state_ != State::Committed) return std::nullopt;
  if (hardware_ && waiting_) {
    state_ = State::Drawing;
    return std::nullopt;
  }
  return TakeWaiting(State::Idle);
}

std::optional<NavigationRequest> BlankPageWait::Drawn() {
  if (state_ != State::Drawing) return std::nullopt;
  return TakeWaiting(State::Idle);
}

std::optional<NavigationRequest> BlankPageWait::Released() {
  if (!Holds()) return std::nullopt;
  return TakeWaiting(State::Idle);
}

std::optional<NavigationRequest> BlankPageWait::Ended() {
  // Holds() is false in FinishPending, so Released alone would keep that state, and the next
  // page's finish would then count as the empty page's.
  if (state_ == State::FinishPending) state_ = State::Idle;
  return Released();
}

void BlankPageWait::Clear() {
  state_ = State::Idle;
  waiting_.reset();
}

std::optional<NavigationRequest> BlankPageWait::TakeWaiting(State next) {
  state_ = next;
  return std::exchange(waiting_, std::nullopt);
}

}  // namespace browser
