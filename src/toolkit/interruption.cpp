#include "toolkit/interruption.h"

#include <atomic>
#include <csignal>
#include <string>

namespace sortiemill {
namespace {

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

// The signal that asked the run to stop, 0 while none did.
std::atomic<int> requested_stop{0};

// The stop request of the work on this thread, when a StopScope is in place.
thread_local std::stop_token scoped_stop;

extern "C" void request_stop(int signal) {
    int none = 0;
    if (requested_stop.compare_exchange_strong(none, signal)) return;
    // Asked twice: end now, as the signal would have without the guard.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string signal_name(int signal) {
    switch (signal) {
    case SIGINT: return "Ctrl-C (SIGINT)";
    case SIGTERM: return "SIGTERM";
#ifdef _WIN32
    case SIGBREAK: return "Ctrl-Break";
#endif
    default: return "signal " + std::to_string(signal);
    }
}

}  // namespace

InterruptionGuard::InterruptionGuard() {
    requested_stop.store(0);
    previous_interrupt_ = std::signal(SIGINT, request_stop);
    previous_terminate_ = std::signal(SIGTERM, request_stop);
#ifdef _WIN32
    previous_break_ = std::signal(SIGBREAK, request_stop);
#endif
}

InterruptionGuard::~InterruptionGuard() {
    std::signal(SIGINT, previous_interrupt_ == SIG_ERR ? SIG_DFL : previous_interrupt_);
    std::signal(SIGTERM, previous_terminate_ == SIG_ERR ? SIG_DFL : previous_terminate_);
#ifdef _WIN32
    std::signal(SIGBREAK, previous_break_ == SIG_ERR ? SIG_DFL : previous_break_);
#endif
    requested_stop.store(0);
}

RunInterrupted::RunInterrupted(int signal)
    : GenerationError("interrupted by " + signal_name(signal) + "; the run's temporary files were removed and " +
                      "no mission file was changed"),
      signal_(signal) {}

RunCancelled::RunCancelled()
    : GenerationError("cancelled; the run's temporary files were removed and no mission file was changed") {}

StopScope::StopScope(std::stop_token stop) { scoped_stop = std::move(stop); }

StopScope::~StopScope() { scoped_stop = std::stop_token(); }

void stop_if_interrupted() {
    if (const int signal = requested_stop.load()) throw RunInterrupted(signal);
    if (scoped_stop.stop_requested()) throw RunCancelled();
}

}  // namespace sortiemill
