// The preview's drawing painted with QPainter, and the dialog that shows it, on the offscreen
// platform.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <gmock/gmock.h>

#include "frontend/drawing_painter.h"
#include "frontend/map_view.h"
#include "frontend/preview_dialog.h"
#include "preview/mission_preview.h"
#include "support/fixture_run.h"
#include "support/test_paths.h"

namespace sortiemill::gui::test {
namespace {

QColor qt(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

// Close enough to the colour for an antialiased painter: within a few steps in each channel.
::testing::AssertionResult near_colour(QColor found, QColor wanted) {
    const int tolerance = 12;
    if (std::abs(found.red() - wanted.red()) <= tolerance && std::abs(found.green() - wanted.green()) <= tolerance &&
        std::abs(found.blue() - wanted.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "found " << found.name().toStdString() << ", wanted "
                                         << wanted.name().toStdString();
}

MissionPreview generated_preview() {
    sortiemill::test::FixtureRun run;
    GeneratedMission mission = run.build(11);
    return preview_mission(mission);
}

TEST(DrawingPainter, PaintsLinesAreasAndMarkersInTheirColoursWhereTheDataPutsThem) {
    Drawing drawing;
    drawing.width = 200;
    drawing.height = 100;
    drawing.background = colour_from_hex("#faf8f0");
    const Colour red = colour_from_hex("#b03a2e"), blue = colour_from_hex("#2f5d8c"), green = colour_from_hex("#2e8b57");
    drawing.groups.push_back({{}, {path_shape({{10, 50}, {190, 50}}, false, Pen{red, 6, {}}),
                                   rectangle_shape({20, 70}, 30, 20, std::nullopt, Brush{blue, 1}),
                                   circle_shape({150, 20}, 8, std::nullopt, Brush{green, 1}),
                                   path_shape({{100, 60}, {100, 95}}, false, Pen{blue, 4, {10, 10}})}});
    const QImage image = drawing_image(drawing, 2);
    ASSERT_EQ(image.size(), QSize(400, 200));
    EXPECT_TRUE(near_colour(image.pixelColor(200, 100), qt(red)));            // on the line
    EXPECT_TRUE(near_colour(image.pixelColor(200, 60), qt(drawing.background)));  // beside it
    EXPECT_TRUE(near_colour(image.pixelColor(70, 160), qt(blue)));            // inside the area
    EXPECT_TRUE(near_colour(image.pixelColor(300, 40), qt(green)));           // inside the marker
    // A dashed line: dash from 60 to 70, gap from 70 to 80 in the drawing's units.
    EXPECT_TRUE(near_colour(image.pixelColor(200, 130), qt(blue)));
    EXPECT_TRUE(near_colour(image.pixelColor(200, 150), qt(drawing.background)));
}

TEST(DrawingPainter, AGeneratedMissionsRouteIsPaintedInItsSidesColourAlongItsLegs) {
    const MissionPreview preview = generated_preview();
    const DrawingGroup* route = nullptr;
    for (const DrawingGroup& group : preview.drawing.groups)
        for (const auto& [name, value] : group.tags)
            if (name == "class" && value == "route" && !route) route = &group;
    ASSERT_NE(route, nullptr);
    const Shape& line = route->shapes.front();
    ASSERT_TRUE(line.pen.has_value());
    const QImage image = drawing_image(preview.drawing);
    // Along the longest leg, a third of the way (clear of the waypoint markers at its ends), the
    // route's colour.
    std::size_t longest = 1;
    for (std::size_t i = 1; i < line.points.size(); ++i)
        if (std::hypot(line.points[i].x - line.points[i - 1].x, line.points[i].y - line.points[i - 1].y) >
            std::hypot(line.points[longest].x - line.points[longest - 1].x,
                       line.points[longest].y - line.points[longest - 1].y))
            longest = i;
    const DrawPoint a = line.points[longest - 1], b = line.points[longest];
    const QPoint at(static_cast<int>(std::lround(a.x + (b.x - a.x) / 3)), static_cast<int>(std::lround(a.y + (b.y - a.y) / 3)));
    EXPECT_TRUE(near_colour(image.pixelColor(at), qt(line.pen->colour)));
}

TEST(PreviewDialog, FitsTheScreenKeepsTheMapsAspectZoomsCopiesAndSaves) {
    const MissionPreview preview = generated_preview();
    PreviewDialog dialog(preview);
    dialog.show();
    QApplication::processEvents();
    const QSize room = dialog.screen()->availableGeometry().size();
    EXPECT_LE(dialog.width(), room.width() * 0.9 + 1);
    EXPECT_LE(dialog.height(), room.height() * 0.9 + 1);
    EXPECT_TRUE(dialog.summary->isVisible());
    EXPECT_GT(dialog.summary->width(), 150);

    // The map keeps its aspect: the drawing's corners land in a box of the drawing's proportions.
    MapView& map = *dialog.picture;
    const QPointF top_left = map.widget_point(0, 0);
    const QPointF bottom_right = map.widget_point(preview.drawing.width, preview.drawing.height);
    EXPECT_NEAR((bottom_right.x() - top_left.x()) / (bottom_right.y() - top_left.y()),
                preview.drawing.width / preview.drawing.height, 0.01);
    EXPECT_GE(top_left.x(), -0.5);
    EXPECT_LE(bottom_right.x(), map.width() + 0.5);
    // What it shows is the drawing: its background at the drawing's corner.
    const QImage shown = map.grab().toImage();
    EXPECT_TRUE(near_colour(shown.pixelColor(map.widget_point(3, 3).toPoint()), qt(preview.drawing.background)));

    // Zooming keeps the point under the pointer where it is; fitting undoes it.
    const QPointF before = map.widget_point(300, 300);
    map.zoom_by(2, before);
    EXPECT_EQ(map.zoom(), 2);
    EXPECT_NEAR(map.widget_point(300, 300).x(), before.x(), 0.01);
    EXPECT_NEAR(map.widget_point(300, 300).y(), before.y(), 0.01);
    map.fit();
    EXPECT_EQ(map.zoom(), 1);
    EXPECT_EQ(map.widget_point(0, 0), top_left);

    dialog.copy_button->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), preview.summary);

    sortiemill::test::TempDir dir;
    const QString svg = QString::fromStdString((dir.path() / "map.svg").string());
    const QString png = QString::fromStdString((dir.path() / "map.png").string());
    EXPECT_EQ(dialog.save_picture(svg), QString());
    EXPECT_EQ(dialog.save_picture(png), QString());
    EXPECT_EQ(sortiemill::test::read_bytes(dir.path() / "map.svg"), preview.picture);
    const QImage saved(png);
    EXPECT_EQ(saved.width(), static_cast<int>(std::ceil(preview.drawing.width * 2)));
    EXPECT_FALSE(dialog.save_picture(QString::fromStdString((dir.path() / "none" / "map.svg").string())).isEmpty());
}

}  // namespace
}  // namespace sortiemill::gui::test
