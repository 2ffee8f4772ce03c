#include "frontend/preview_dialog.h"

#include <algorithm>

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSvgRenderer>
#include <QSvgWidget>

namespace sortiemill::gui {

PreviewDialog::PreviewDialog(const MissionPreview& preview, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Mission preview"));
    setObjectName(QStringLiteral("preview_dialog"));

    picture = new QSvgWidget(this);
    picture->setObjectName(QStringLiteral("preview_picture"));
    picture->load(QByteArray::fromStdString(preview.picture));
    picture->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    // The picture at its own size where the screen allows, never stretched out of shape.
    QSize size = picture->renderer()->defaultSize();
    if (const QScreen* screen = this->screen()) {
        const QSize room = screen->availableSize() * 0.8;
        if (size.width() > room.width() || size.height() > room.height()) size.scale(room, Qt::KeepAspectRatio);
    }
    picture->setMinimumSize(size / 2);
    picture->resize(size);

    summary = new QPlainTextEdit(QString::fromStdString(preview.summary), this);
    summary->setObjectName(QStringLiteral("preview_summary"));
    summary->setReadOnly(true);
    summary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    summary->setLineWrapMode(QPlainTextEdit::NoWrap);
    // As wide as its longest line, up to 100 characters.
    int longest = 0;
    for (const QString& line : summary->toPlainText().split(QLatin1Char('\n')))
        longest = std::max<int>(longest, static_cast<int>(line.size()));
    summary->setMinimumWidth(summary->fontMetrics().horizontalAdvance(QLatin1Char('x')) * std::min(longest + 2, 100) +
                             summary->frameWidth() * 2 + 8);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* content = new QHBoxLayout;
    content->addWidget(picture, 3);
    content->addWidget(summary, 2);
    auto* column = new QVBoxLayout(this);
    column->addLayout(content, 1);
    column->addWidget(buttons);
    resize(size.width() + summary->minimumWidth() + 40, size.height() + 60);
}

}  // namespace sortiemill::gui
