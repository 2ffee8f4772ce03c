#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "preview/mission_preview.h"

class QWidget;

namespace sortiemill::gui {

// What the box that reports a created mission says: its text, the files written with their full
// native paths, the folder they are in, and the mission's preview when there is one.
struct CreatedReport {
    QString text;
    QStringList files;
    QString folder;
    std::optional<MissionPreview> preview;
};

// Everything through which the window talks to the user outside its own panels: message boxes,
// the directory chooser, the text prompt and the web browser. The window takes them
// through this interface so that tests can answer the prompts and record the messages.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A box titled "Error" whose main text is `text` followed by `reason`, the cause the user can
    // act on; a non-empty `advice` (what was kept, what to try) stands below it.
    virtual void show_error(QWidget* parent, const QString& text, const QString& reason = {},
                            const QString& advice = {}) = 0;
    // A box titled "Info".
    virtual void show_info(QWidget* parent, const QString& text) = 0;
    // The box that reports a created mission: "Info" with the report's text and the files written,
    // offering to open their folder and to show the mission's preview (its map picture and
    // summary) when there is one.
    virtual void show_created(QWidget* parent, const CreatedReport& report) = 0;
    // A folder chosen by the user, or nothing when the user cancels.
    virtual std::optional<QString> choose_directory(QWidget* parent) = 0;
    // The text the user confirms, or nothing when the user cancels.
    virtual std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& prompt,
                                            const QString& text) = 0;
    // Opens `url` in the system's web browser.
    virtual void open_url(const QString& url) = 0;
};

// The real dialogs: modal Qt message boxes and choosers.
class QtDialogs : public UserDialogs {
public:
    void show_error(QWidget* parent, const QString& text, const QString& reason = {},
                    const QString& advice = {}) override;
    void show_info(QWidget* parent, const QString& text) override;
    void show_created(QWidget* parent, const CreatedReport& report) override;
    std::optional<QString> choose_directory(QWidget* parent) override;
    std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& prompt,
                                    const QString& text) override;
    void open_url(const QString& url) override;
};

}  // namespace sortiemill::gui
