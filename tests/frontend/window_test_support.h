#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QString>

#include "data/ini.h"
#include "frontend/main_application.h"
#include "frontend/user_dialogs.h"
#include "support/test_paths.h"

namespace sortiemill::gui::test {

// The shared test helpers (temporary folders, fixture paths, file bytes).
using namespace sortiemill::test;

// Dialogs that answer from queues and record what the window told the user.
class FakeDialogs : public UserDialogs {
public:
    struct Message {
        QString text;
        QString detail;  // the reason, shown in the main text
        QString advice;  // shown below it
    };

    void show_error(QWidget*, const QString& text, const QString& reason, const QString& advice) override {
        errors.push_back({text, reason, advice});
    }
    void show_info(QWidget*, const QString& text) override { infos.push_back(text); }
    void show_created(QWidget* parent, const CreatedReport& report) override {
        show_info(parent, report.text);
        created.push_back(report);
    }
    std::optional<QString> choose_directory(QWidget*) override { return next(directories); }
    std::optional<QString> ask_text(QWidget*, const QString& title, const QString& prompt,
                                    const QString& text) override {
        prompts.push_back({title, prompt, text});
        return next(texts);
    }
    void open_url(const QString& url) override { urls.push_back(url); }

    std::vector<Message> errors;
    std::vector<QString> infos;
    std::vector<CreatedReport> created;  // each created mission's report
    std::deque<std::optional<QString>> directories;  // answers; empty means cancel
    std::deque<std::optional<QString>> texts;
    std::vector<std::vector<QString>> prompts;  // title, prompt, prefilled text
    std::vector<QString> urls;

private:
    static std::optional<QString> next(std::deque<std::optional<QString>>& answers) {
        if (answers.empty()) return std::nullopt;
        const bool answered = answers.front().has_value();
        const QString answer = answered ? *answers.front() : QString();
        answers.pop_front();
        if (!answered) return std::nullopt;
        return answer;
    }
};

// Standard output collected while the object lives.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    std::string text() const { return buffer_.str(); }

private:
    std::ostringstream buffer_;
    std::streambuf* previous_;
};

// Settings for every map: Stalingrad chosen, cooperative, both sides, one unknown section and a
// comment. The maps differ only where the window looks: theatre, targets and aircraft lists.
IniFile window_settings();
// A copy of `settings` without `key` in `section`, or without the whole section when `key` is empty.
IniFile without(const IniFile& settings, std::string_view section, std::string_view key);

// Each test runs in a fresh working directory holding "config.ini" (window_settings unless the
// test writes another before opening the window).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& folder() const { return dir_.path(); }
    void write_settings(const IniFile& settings) const;
    IniFile saved_settings() const;
    std::string saved(std::string_view section, std::string_view key) const;

    // Opens the window with the fake dialogs and, unless given, a generator that must not run.
    // Generators run on the window's worker thread.
    MainApplication& open_window(GenerateFunction generate = {});
    MainApplication& window() { return *window_; }

    template <typename T = QAbstractButton>
    T* find(const QString& name, QObject* within = nullptr) {
        T* found = (within != nullptr ? within : static_cast<QObject*>(window_.get()))->findChild<T*>(name);
        if (found == nullptr) ADD_FAILURE() << "no widget named " << name.toStdString();
        return found;
    }
    // A mouse click on the button, as the user makes it.
    void click(QAbstractButton* button);
    // Lets posted events (layout changes) run.
    static void settle();
    // Clicks "Create Mission" and lets the window answer its events until the run has ended.
    void create_mission();
    // Lets the window answer its events until the mission being made is done (at most a minute).
    void wait_until_done();

    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::atomic<int> generations = 0;

private:
    TempDir dir_;
    std::filesystem::path previous_folder_;
    std::unique_ptr<MainApplication> window_;
};

}  // namespace sortiemill::gui::test
