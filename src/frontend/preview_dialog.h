#pragma once

#include <QDialog>

#include "preview/mission_preview.h"

class QPlainTextEdit;
class QSvgWidget;

namespace sortiemill::gui {

// The map picture of a mission beside its summary, for a look before flying it.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(const MissionPreview& preview, QWidget* parent = nullptr);

    QSvgWidget* picture = nullptr;
    QPlainTextEdit* summary = nullptr;
};

}  // namespace sortiemill::gui
