/*
 * Loads picture files from the media folder under the source directory and checks that each
 * decodes and has the size the window's layout counts on. One test walks a table of PNG files, the
 * other steps through the images held in one icon file.
 */
#include <set>

#include <QImage>
#include <QImageReader>

#include "frontend/window_test_support.h"

namespace sortiemill::gui::test {
namespace {

QString media_file(const char* name) {
    return QString::fromStdString((source_dir() / "media" / name).string());
}

TEST(Media, EveryPictureTheWindowShowsIsAReadableImage) {
    const struct {
        const char* name;
        int min_width;
    } pictures[] = {{"header.png", 745}, {"version.png", 745}, {"maps.png", 40}, {"mode.png", 40},
                    {"star.png", 40},    {"cross.png", 40},    {"weather.png", 40}};
    QSize banner_size;
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QImage image(media_file(picture.name));
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), picture.min_width);
        // A minimum of 40 also marks the panel banners. The first sets banner_size, which starts
        // out empty, and the later ones must match it.
        if (picture.min_width == 40) {
            // The panel banners share one size, so the panels line up.
            if (banner_size.isEmpty()) banner_size = image.size();
            EXPECT_EQ(image.size(), banner_size);
        }
    }
    EXPECT_EQ(QImage(media_file("header.png")).size(), QImage(media_file("version.png")).size());
}

TEST(Media, TheWindowIconHoldsFourSizes) {
    QImageReader reader(media_file("zeticon.ico"));
    ASSERT_EQ(reader.imageCount(), 4);
    std::set<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << i;
        EXPECT_EQ(image.width(), image.height());
        sizes.insert(image.width());
    }
    // Four images were read, so four distinct widths also mean that no size occurs twice.
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 256}));
}

}  // namespace
}  // namespace sortiemill::gui::test
