#pragma once

#include <array>
#include <stop_token>

#include "toolkit/generation_error.h"

namespace sortiemill {

// Ctrl-C and SIGTERM (and Ctrl-Break on Windows; SIGHUP and SIGPIPE, a closed terminal or output,
// elsewhere) turned into a request that the work in hand stops at its next safe point, instead of
// ending the process where it stands: the run then removes its temporary files on the way out. A
// second signal before that point ends the process at once (a repeated SIGPIPE does not: every
// line written to a closed output raises one); the next run sweeps what it left (see StagedOutput).
class InterruptionGuard {
public:
    // Installs the handlers; those before come back when the guard goes.
    InterruptionGuard();
    ~InterruptionGuard();
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;

private:
    using Handler = void (*)(int);
    // The handlers before, one per signal: Ctrl-C, SIGTERM, and Ctrl-Break or SIGHUP and SIGPIPE.
#ifdef _WIN32
    std::array<Handler, 3> previous_;
#else
    std::array<Handler, 4> previous_;
#endif
};

// The error that ends an interrupted run; the command line exits with 128 + the signal's number.
class RunInterrupted : public GenerationError {
public:
    explicit RunInterrupted(int signal);
    int signal() const { return signal_; }

private:
    int signal_;
};

// The error that ends a run whose caller asked it to stop (the window's Cancel).
class RunCancelled : public GenerationError {
public:
    RunCancelled();
};

// A caller's own stop request for the work done on this thread while the scope lives: another
// thread (the window's interface) asks through the matching std::stop_source, and the work stops at
// its next safe point as it does for a signal. Scopes do not nest.
class StopScope {
public:
    explicit StopScope(std::stop_token stop);
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

private:
    std::stop_token stop_;
};

// The safe points of a run call this: throws RunInterrupted when a signal arrived while a guard
// was installed, RunCancelled when the stop of this thread's StopScope was requested.
void stop_if_interrupted();

}  // namespace sortiemill
