// The signal text as the boxes show it: a line break after the direction markers.
#include "member/SorrelDefs1.h"

QString SorrelDefs1::Format_Bet_Text(const QString& text) {
    // The search ignores case but only the exact marker is replaced, so a marker in other case
    // passes the first test and comes back unchanged. One kind of marker per text.
    for (const QLatin1String marker : {QLatin1String("Up_"), QLatin1String("Down_")}) {
        if (!text.contains(marker, Qt::CaseInsensitive)) continue;
        QString out = text;
        out.replace(marker, QString(marker) + QLatin1String("_\r\n"), Qt::CaseSensitive);
        return out;
    }
    return text;
}
