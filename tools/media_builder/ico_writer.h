#pragma once

#include <QByteArray>
#include <QList>
#include <QImage>

namespace sortiemill::media {

// An icon file holding each image as a PNG-compressed entry, in the given order. Images must be
// square, at most 256 pixels.
QByteArray ico_file(const QList<QImage>& images);

}  // namespace sortiemill::media
