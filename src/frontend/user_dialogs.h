#pragma once

#include <optional>

#include <QString>

#include "preview/mission_preview.h"

class QWidget;

namespace sortiemill::gui {

// Everything through which the window talks to the user outside its own panels: message boxes,
// the directory chooser, the text prompt, the bell and the web browser. The window takes them
// through this interface so that tests can answer the prompts and record the messages.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A box titled "Error"; a non-empty `detail` is offered as the box's detailed text.
    virtual void show_error(QWidget* parent, const QString& text, const QString& detail = {}) = 0;
    // A box titled "Info".
    virtual void show_info(QWidget* parent, const QString& text) = 0;
    // The box that reports a created mission: "Info" with `text`, offering the mission's preview
    // (its map picture and summary) when there is one. Without one it is show_info.
    virtual void show_created(QWidget* parent, const QString& text, const std::optional<MissionPreview>& preview) {
        (void)preview;
        show_info(parent, text);
    }
    // A folder chosen by the user, or nothing when the user cancels.
    virtual std::optional<QString> choose_directory(QWidget* parent) = 0;
    // The text the user confirms, or nothing when the user cancels.
    virtual std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& prompt,
                                            const QString& text) = 0;
    virtual void ring_bell() = 0;
    // Opens `url` in the system's web browser.
    virtual void open_url(const QString& url) = 0;
};

// The real dialogs: modal Qt message boxes and choosers.
class QtDialogs : public UserDialogs {
public:
    void show_error(QWidget* parent, const QString& text, const QString& detail = {}) override;
    void show_info(QWidget* parent, const QString& text) override;
    void show_created(QWidget* parent, const QString& text, const std::optional<MissionPreview>& preview) override;
    std::optional<QString> choose_directory(QWidget* parent) override;
    std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& prompt,
                                    const QString& text) override;
    void ring_bell() override;
    void open_url(const QString& url) override;
};

}  // namespace sortiemill::gui
