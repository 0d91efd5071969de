#pragma once
// Colours and fonts of the program's windows: classic &H00BBGGRR colour values and the
// stand-ins for the design's fonts that this system ships.
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <cstdint>

namespace Style {

// &H00BBGGRR (blue, green, red) to a colour.
inline QColor bgr(uint32_t v) {
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}
// The other way round, for comparing against stored values.
inline uint32_t toBgr(const QColor& c) {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// "MS Sans Serif" -> Liberation Sans, "MS Serif" -> Liberation Serif, "Calisto MT" -> C059
// (Century Schoolbook design, closest in width and colour) or Liberation Serif.
// Liberation Sans runs about a tenth wider than the bitmap MS Sans Serif at these sizes, which
// would cut captions sized for it ("Corvane Message:" in 81 pixels): it is narrowed to match.
inline QFont font(const QStringList& families, qreal pt, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}
inline QFont sansFont(qreal pt, bool bold = false) {
    QFont f = font(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")},
        pt, bold);
    f.setStretch(86);
    return f;
}
inline QFont serifFont(qreal pt, bool bold = false) {
    return font({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
                 QStringLiteral("DejaVu Serif")},
                pt, bold);
}
inline QFont calistoFont(qreal pt, bool bold = false) {
    return font({QStringLiteral("C059"), QStringLiteral("Liberation Serif"),
                 QStringLiteral("DejaVu Serif")},
                pt, bold);
}
// "Franklin Gothic Demi" -> Roboto (fonts-roboto-unhinted): the free grotesque nearest to it in
// weight and x-height; Liberation Sans when Roboto is missing.
inline QFont franklinGothicDemiFont(qreal pt, bool bold = false, bool italic = false) {
    QFont f = font({QStringLiteral("Roboto"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("DejaVu Sans")},
                   pt, bold);
    f.setItalic(italic);
    return f;
}
// The design's default text font (MS Sans Serif 9.75 pt bold) and the form default (8.25 pt).
inline QFont textFont() {
    return sansFont(9.75, true);
}
inline QFont defaultFont() {
    return sansFont(8.25, false);
}

// An SVG resource drawn at size (transparent where it draws nothing; blank when unreadable).
QPixmap renderSvg(const QString& resource, QSize size);
// The pointing hand of the program's links and clickable pictures (our own picture).
QCursor linkCursor();

}  // namespace Style
