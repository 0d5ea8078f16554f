#include "app/SignalQuitHost.hpp"

#include <atomic>

namespace tempo {

namespace {

// Written by the handler, so it must be lock-free to be touched there.
std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void NoteQuitSignal(int) {
  quitSignalled.store(true, std::memory_order_relaxed);
}

void Catch(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls: a signal must not fail a file write of the frame it interrupts.
  // Reset to the default once caught: a second signal ends a frame that never ends.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(signal, &action, &previous);
}

}  // namespace

SignalQuitHost::SignalQuitHost(Engine& engine, FrameHost& host) : engine_(engine), host_(host) {
  quitSignalled = false;
  Catch(SIGINT, previousInterrupt_);
  Catch(SIGTERM, previousTerminate_);
}

SignalQuitHost::~SignalQuitHost() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
}

void SignalQuitHost::RunFrame() {
  host_.RunFrame();
  if (quitSignalled.load(std::memory_order_relaxed)) engine_.RequestQuit();
}

}  // namespace tempo
