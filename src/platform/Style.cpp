/*
 * Renders SVG resources into transparent pixmaps; the link cursor is one of them, with its hot
 * spot at (12, 1).
 */
#include "platform/Style.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Style {

QPixmap renderSvg(const QString& resource, QSize size) {
    QSvgRenderer svg(resource);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    // An unreadable resource still returns the blank, transparent pixmap.
    if (!svg.isValid()) return pm;
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}

QCursor linkCursor() {
    return QCursor(renderSvg(QStringLiteral(":/assets/main/link-cursor.svg"), QSize(32, 32)), 12,
                   1);
}

}  // namespace Style
