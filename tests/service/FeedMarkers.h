#pragma once
// Takes a feed page apart by the text markers the client's loaders search for (case-insensitive,
// no tag stripping). Every marker the loaders need must be present: a missing one makes the
// result fail (ok == false), which is stricter than the loaders, on purpose.
#include <QList>
#include <QString>

struct NewsItemRead {
    QString link, title, link2, text2, description;
};

struct NewsPageRead {
    bool ok = false;
    QString header;
    QList<NewsItemRead> items;
};

struct SponsorRead {
    QString link, title, description;
};

struct SponsorPageRead {
    bool ok = false;
    QList<SponsorRead> links;
};

NewsPageRead readNewsPage(const QString& page);
SponsorPageRead readSponsorPage(const QString& page);
