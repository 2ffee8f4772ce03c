#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <stop_token>
#include <string>

#include <QObject>
#include <QThread>

#include "frontend/mission_resaver.h"
#include "frontend/window_services.h"

namespace sortiemill::gui {

// What one "Create Mission" run does, fixed when it starts.
struct MissionJobRequest {
    std::string mission_name;
    std::string template_folder;
    // The resave that follows the generation, when the settings ask for one; its mission file is
    // the one the generation wrote.
    std::optional<ResaveRequest> resave;
};

// How the run ended.
struct MissionJobOutcome {
    enum class Ending { created, generation_failed, generation_cancelled, resave_failed };
    Ending ending = Ending::generation_failed;
    CreatedMission mission;  // when created or resave_failed: the files the generation wrote
    std::string reason;      // when the generation failed: its error's message
    std::optional<ResaveResult> resave;  // when a resave ran, or was cancelled before it began
};

// One "Create Mission" run off the interface thread: the generation on a worker thread (the core
// stops at its next safe point when cancelled, and writes nothing), then, when asked, the game's
// resaver as an asynchronous process. The thread that owns the job keeps answering its events.
class MissionJob : public QObject {
    Q_OBJECT

public:
    MissionJob(GenerateFunction generate, MissionJobRequest request, std::ostream& console, QObject* parent = nullptr);
    // A generation still running is asked to stop and waited for; a resaver still running is ended.
    ~MissionJob() override;

    void start();
    // Asks the generation to stop, or ends the resaver; finished() follows.
    void cancel();
    const MissionJobOutcome& outcome() const { return outcome_; }

signals:
    // The step now being done, as the window shows it.
    void step(const QString& text);
    // A progress line of the generator or of the resaver.
    void progress(const QString& line);
    void finished();

private:
    class LineRelay;

    void generate_on_worker();
    void on_generated();
    void on_resaved();

    GenerateFunction generate_;
    MissionJobRequest request_;
    std::ostream& console_;
    std::unique_ptr<LineRelay> relay_;
    std::ostream progress_stream_;
    std::stop_source stop_;
    std::unique_ptr<QThread> worker_;
    std::exception_ptr failure_;  // the generation's, handed over by the worker
    MissionResaver* resaver_ = nullptr;
    MissionJobOutcome outcome_;
};

}  // namespace sortiemill::gui
