/*
 * Lays the map and the summary side by side in a splitter above one row of buttons. The
 * constructor builds the widgets first and sizes the dialog last, because the size depends on the
 * summary's text and font and on the screen. Saving has two sources: the SVG text kept from the
 * preview is written as it is, while a PNG is drawn anew from the map view's drawing.
 * ask_and_save() settles the file name and shows the error text that save_picture() returns.
 */
#include "frontend/preview_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

#include "frontend/drawing_painter.h"
#include "frontend/map_view.h"

namespace sortiemill::gui {
namespace {

constexpr double SCREEN_SHARE = 0.9;  // the most of the screen the dialog takes in each direction
constexpr int PNG_SCALE = 2;

}  // namespace

PreviewDialog::PreviewDialog(const MissionPreview& preview, QWidget* parent) : QDialog(parent), svg_(preview.picture) {
    setWindowTitle(QStringLiteral("Mission preview"));
    setObjectName(QStringLiteral("preview_dialog"));
    setSizeGripEnabled(true);

    picture = new MapView(preview.drawing, this);

    summary = new QPlainTextEdit(QString::fromStdString(preview.summary), this);
    summary->setObjectName(QStringLiteral("preview_summary"));
    summary->setReadOnly(true);
    // Set after setReadOnly(), which resets these flags to selection by mouse alone.
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The width worked out below from a single letter holds only for a fixed-width font.
    summary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    summary->setLineWrapMode(QPlainTextEdit::NoWrap);
    summary->setMinimumWidth(200);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("preview_split"));
    // Neither half can be dragged shut.
    split->setChildrenCollapsible(false);
    split->addWidget(picture);
    split->addWidget(summary);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* zoom_in = new QPushButton(QStringLiteral("Zoom in"), this);
    auto* zoom_out = new QPushButton(QStringLiteral("Zoom out"), this);
    auto* fit = new QPushButton(QStringLiteral("Fit"), this);
    connect(zoom_in, &QPushButton::clicked, picture, [this] { picture->zoom_by(1.5); });
    connect(zoom_out, &QPushButton::clicked, picture, [this] { picture->zoom_by(1 / 1.5); });
    connect(fit, &QPushButton::clicked, picture, &MapView::fit);

    // Close has the reject role and so reaches reject(); the two action buttons leave the dialog
    // open.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    copy_button = buttons->addButton(QStringLiteral("Copy summary"), QDialogButtonBox::ActionRole);
    copy_button->setObjectName(QStringLiteral("copy_summary"));
    save_button = buttons->addButton(QStringLiteral("Save picture..."), QDialogButtonBox::ActionRole);
    save_button->setObjectName(QStringLiteral("save_picture"));
    connect(copy_button, &QPushButton::clicked, this, &PreviewDialog::copy_summary);
    connect(save_button, &QPushButton::clicked, this, &PreviewDialog::ask_and_save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(zoom_in);
    row->addWidget(zoom_out);
    row->addWidget(fit);
    row->addStretch(1);
    row->addWidget(buttons);
    auto* column = new QVBoxLayout(this);
    column->addWidget(split, 1);
    column->addLayout(row);

    // The summary as wide as its longest line (up to 100 characters), the map the rest, and the
    // whole within the screen's share.
    int longest = 0;
    for (const QString& line : summary->toPlainText().split(QLatin1Char('\n')))
        longest = std::max<int>(longest, static_cast<int>(line.size()));
    // A longest line of 60 characters gives 62 letter widths, and one of 130 is held to 100; with
    // letters 8 pixels wide that is 496 or 800 pixels, before the frame and the fixed extra are
    // added.
    const int summary_width = summary->fontMetrics().horizontalAdvance(QLatin1Char('x')) * std::min(longest + 2, 100) +
                              summary->frameWidth() * 2 + 24;
    QSize wanted(static_cast<int>(preview.drawing.width) + summary_width + 40,
                 static_cast<int>(preview.drawing.height) + 80);
    if (const QScreen* screen = this->screen()) {
        // On a free area of 1920 x 1080 the dialog opens at no more than 1728 x 972, each
        // direction bounded on its own; the user may then enlarge it to the full area.
        const QSize room = screen->availableGeometry().size() * SCREEN_SHARE;
        wanted = wanted.boundedTo(room);
        setMaximumSize(screen->availableGeometry().size());
    }
    resize(wanted);
    // The map keeps at least 55 % of the width; the summary scrolls where it needs more.
    const int shown_summary = std::min(summary_width, static_cast<int>(wanted.width() * 0.45));
    split->setSizes({std::max(wanted.width() - shown_summary, 240), shown_summary});
}

void PreviewDialog::copy_summary() const { QApplication::clipboard()->setText(summary->toPlainText()); }

QString PreviewDialog::save_picture(const QString& file) const {
    if (file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QFile out(file);
        // A short write counts as a failure too, so the number of bytes written is compared with
        // the whole.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(svg_.data(), static_cast<qint64>(svg_.size())) != static_cast<qint64>(svg_.size()))
            return QStringLiteral("Could not write \"%1\": %2").arg(file, out.errorString());
        return {};
    }
    // The format is named outright, so the file's ending plays no part in choosing it.
    if (!drawing_image(picture->drawing(), PNG_SCALE).save(file, "PNG"))
        return QStringLiteral("Could not write \"%1\" as a PNG image").arg(file);
    return {};
}

void PreviewDialog::ask_and_save() {
    QString filter;
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save picture"), QString(),
                                                      QStringLiteral("SVG picture (*.svg);;PNG image (*.png)"), &filter);
    // An empty name means the user cancelled.
    if (file.isEmpty()) return;
    QString named = file;
    // A typed ".svg" or ".png" wins over the chosen filter. Any other name gets the filter's
    // ending added: under the PNG filter "map" becomes "map.png" and "map.jpg" becomes
    // "map.jpg.png".
    if (!named.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) &&
        !named.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        named += filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    const QString error = save_picture(named);
    if (!error.isEmpty()) QMessageBox::critical(this, QStringLiteral("Error"), error);
}

}  // namespace sortiemill::gui
