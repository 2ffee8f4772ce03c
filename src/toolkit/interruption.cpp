#include "toolkit/interruption.h"

#include <atomic>
#include <iterator>
#include <tuple>
#include <csignal>
#include <string>

namespace sortiemill {
namespace {

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

// The signal that asked the run to stop, 0 while none did.
std::atomic<int> requested_stop{0};

// The stop request of the work on this thread, when a StopScope is in place. A plain pointer to
// the scope's own token: a thread_local with a destructor is destroyed at thread exit after
// MinGW's emulated thread storage was already freed, which corrupts the heap on Windows.
thread_local const std::stop_token* scoped_stop = nullptr;

extern "C" void request_stop(int signal) {
    int none = 0;
    if (requested_stop.compare_exchange_strong(none, signal)) return;
#ifndef _WIN32
    // A closed output raises SIGPIPE at every line written to it until the run reaches its safe
    // point: only a signal sent by someone counts as asked twice.
    if (signal == SIGPIPE) return;
#endif
    // Asked twice: end now, as the signal would have without the guard.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The signals that ask a run to stop.
constexpr int STOP_SIGNALS[] = {
    SIGINT, SIGTERM,
#ifdef _WIN32
    SIGBREAK,
#else
    SIGHUP, SIGPIPE,
#endif
};

std::string signal_name(int signal) {
    switch (signal) {
    case SIGINT: return "Ctrl-C (SIGINT)";
    case SIGTERM: return "SIGTERM";
#ifdef _WIN32
    case SIGBREAK: return "Ctrl-Break";
#else
    case SIGHUP: return "SIGHUP (the terminal was closed)";
    case SIGPIPE: return "SIGPIPE (the output was closed)";
#endif
    default: return "signal " + std::to_string(signal);
    }
}

}  // namespace

InterruptionGuard::InterruptionGuard() {
    requested_stop.store(0);
    static_assert(std::size(STOP_SIGNALS) == std::tuple_size_v<decltype(previous_)>);
    for (std::size_t i = 0; i < previous_.size(); ++i) previous_[i] = std::signal(STOP_SIGNALS[i], request_stop);
}

InterruptionGuard::~InterruptionGuard() {
    for (std::size_t i = 0; i < previous_.size(); ++i)
        std::signal(STOP_SIGNALS[i], previous_[i] == SIG_ERR ? SIG_DFL : previous_[i]);
    requested_stop.store(0);
}

RunInterrupted::RunInterrupted(int signal)
    : GenerationError("interrupted by " + signal_name(signal) + "; the run's temporary files were removed and " +
                      "no mission file was changed"),
      signal_(signal) {}

RunCancelled::RunCancelled()
    : GenerationError("cancelled; the run's temporary files were removed and no mission file was changed") {}

StopScope::StopScope(std::stop_token stop) : stop_(std::move(stop)) { scoped_stop = &stop_; }

StopScope::~StopScope() { scoped_stop = nullptr; }

void stop_if_interrupted() {
    if (const int signal = requested_stop.load()) throw RunInterrupted(signal);
    if (scoped_stop != nullptr && scoped_stop->stop_requested()) throw RunCancelled();
}

}  // namespace sortiemill
