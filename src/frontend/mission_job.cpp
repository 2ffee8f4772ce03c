/*
 * Runs the mission generator on a worker thread and then, if asked, the resaver, and reports one
 * outcome. start launches the worker; its end brings control back to on_generated on the job's own
 * thread, which either finishes or starts the resaver, whose end leads to on_resaved. The outcome
 * and the stored exception are written by the worker and read after it has finished, so they need
 * no lock. Cancelling sets a stop request and also reaches a resaver that exists.
 */
#include "frontend/mission_job.h"

#include <functional>
#include <streambuf>

#include "toolkit/interruption.h"

namespace sortiemill::gui {

// The generator's progress stream: every character goes on to the console, and every whole line
// is handed to `on_line` (from the worker thread).
class MissionJob::LineRelay : public std::streambuf {
public:
    LineRelay(std::ostream& console, std::function<void(const std::string&)> on_line)
        : console_(console), on_line_(std::move(on_line)) {}

protected:
    // No buffer is ever set up, so every character written arrives here. An empty line reaches the
    // console but not on_line_, and text without a closing newline stays in line_ unreported.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char character = traits_type::to_char_type(c);
        console_.put(character);
        if (character != '\n') {
            line_ += character;
        } else {
            if (!line_.empty()) on_line_(line_);
            line_.clear();
        }
        return c;
    }
    int sync() override {
        console_.flush();
        return 0;
    }

private:
    std::ostream& console_;
    std::function<void(const std::string&)> on_line_;
    std::string line_;
};

MissionJob::MissionJob(GenerateFunction generate, MissionJobRequest request, std::ostream& console, QObject* parent)
    : QObject(parent),
      generate_(std::move(generate)),
      request_(std::move(request)),
      console_(console),
      relay_(std::make_unique<LineRelay>(console,
                                         [this](const std::string& line) {
                                             // Handed to the job's own thread; dropped if the job is gone.
                                             QMetaObject::invokeMethod(
                                                 this, [this, text = QString::fromStdString(line)] { emit progress(text); },
                                                 Qt::QueuedConnection);
                                         })),
      progress_stream_(relay_.get()) {}

// The worker uses this object's members, so destruction asks it to stop and then blocks until it
// has returned.
MissionJob::~MissionJob() {
    stop_.request_stop();
    if (worker_) worker_->wait();
}

void MissionJob::start() {
    emit step(QStringLiteral("Generating the mission"));
    worker_.reset(QThread::create([this] { generate_on_worker(); }));
    connect(worker_.get(), &QThread::finished, this, &MissionJob::on_generated);
    worker_->start();
}

// Covers both phases: the stop request is for the generator, and is also checked before the
// resaver starts; the resaver has a cancel of its own.
void MissionJob::cancel() {
    stop_.request_stop();
    if (resaver_ != nullptr) resaver_->cancel();
}

void MissionJob::generate_on_worker() {
    // generate_ receives no token as an argument; the scope holds it for as long as this function
    // runs.
    const StopScope stop(stop_.get_token());
    try {
        outcome_.mission = generate_(request_.mission_name, request_.template_folder, progress_stream_);
    } catch (...) {
        // An exception must not leave the thread's function, as that would end the program. It is
        // kept and sorted by type in on_generated.
        failure_ = std::current_exception();
    }
    progress_stream_.flush();
}

void MissionJob::on_generated() {
    if (failure_) {
        try {
            // Rethrown just to pick the handler by type. Only a cancelled run sets its own ending;
            // the other two handlers give the reason and leave ending at its initial value.
            std::rethrow_exception(failure_);
        } catch (const RunCancelled& cancelled) {
            outcome_.ending = MissionJobOutcome::Ending::generation_cancelled;
            outcome_.reason = cancelled.what();
        } catch (const std::exception& error) {
            outcome_.reason = error.what();
        } catch (...) {
            outcome_.reason = "unknown error";
        }
        emit finished();
        return;
    }
    // Without a resave, a cancel that comes after the generator has finished changes nothing: the
    // mission counts as created.
    if (!request_.resave) {
        outcome_.ending = MissionJobOutcome::Ending::created;
        emit finished();
        return;
    }
    ResaveRequest resave = *request_.resave;
    // The path is known only after generation, so it is filled into a copy of the request here.
    resave.mission_file = outcome_.mission.mission_file;
    if (stop_.stop_requested()) {
        // Cancelled as the generation ended: the mission is written, the resaver never starts.
        outcome_.ending = MissionJobOutcome::Ending::resave_failed;
        outcome_.resave = ResaveResult{ResaveResult::Ending::cancelled, {}, false,
                                       "the resave was cancelled before the resaver started", {}};
        emit finished();
        return;
    }
    emit step(QStringLiteral("Re-saving with the game's resaver"));
    // The job is the resaver's parent, so Qt deletes it along with the job.
    resaver_ = new MissionResaver(std::move(resave), console_, this);
    connect(resaver_, &MissionResaver::output, this, &MissionJob::progress);
    connect(resaver_, &MissionResaver::finished, this, &MissionJob::on_resaved);
    resaver_->start();
}

void MissionJob::on_resaved() {
    outcome_.resave = resaver_->result();
    // Any ending other than resaved counts as a failed resave, including a cancelled one; the
    // details stay in outcome_.resave.
    outcome_.ending = outcome_.resave->ending == ResaveResult::Ending::resaved ? MissionJobOutcome::Ending::created
                                                                               : MissionJobOutcome::Ending::resave_failed;
    emit finished();
}

}  // namespace sortiemill::gui
