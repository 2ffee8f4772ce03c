#pragma once

#include <QDialog>
#include <QString>

#include "preview/mission_preview.h"

class QPlainTextEdit;
class QPushButton;

namespace sortiemill::gui {

class MapView;

// The map picture of a mission beside its summary, for a look before flying it. It opens at most
// 90 % of the screen in each direction; the map takes the room the summary leaves, keeps its aspect
// and can be zoomed and moved; the summary can be copied and the picture saved.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(const MissionPreview& preview, QWidget* parent = nullptr);

    // Writes the picture: an SVG document when the file name ends in ".svg", otherwise a PNG
    // image at twice the drawing's size. Returns the error, or an empty text.
    QString save_picture(const QString& file) const;
    void copy_summary() const;

    MapView* picture = nullptr;
    QPlainTextEdit* summary = nullptr;
    QPushButton* copy_button = nullptr;
    QPushButton* save_button = nullptr;

private:
    void ask_and_save();

    std::string svg_;
};

}  // namespace sortiemill::gui
