#pragma once

#include <QColor>
#include <QFont>

namespace sortiemill::media {

// The look shared by every picture: dark slate grounds, khaki drawings and type, a little red.
inline const QColor SLATE_LIGHT{0x3b, 0x48, 0x48};
inline const QColor SLATE{0x2c, 0x36, 0x38};
inline const QColor SLATE_DARK{0x1f, 0x27, 0x29};
inline const QColor GRID{0x40, 0x4d, 0x4d};
inline const QColor KHAKI{0xc8, 0xb7, 0x82};
inline const QColor KHAKI_DARK{0x8f, 0x82, 0x58};
inline const QColor PAPER{0xec, 0xe6, 0xd0};
inline const QColor SIGNAL_RED{0xb0, 0x3a, 0x2e};
inline const QColor RIVER{0x5d, 0x7a, 0x86};

// A clean sans-serif face at `pixels` high.
inline QFont type_face(int pixels, bool bold = true, qreal letter_spacing = 0) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letter_spacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace sortiemill::media
