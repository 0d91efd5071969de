#pragma once
// Reads a member reply the way the client does: the client's own tag scanner, the message-line
// block appended to the walked text, and the message-line escapes undone.
#include <QList>
#include <QString>
#include <QStringList>

struct WalkedTag {
    QStringList names;
    QStringList values;
    QString key() const { return names.value(0); }
    QString value() const { return values.value(0); }
};

struct LineEntryRead {
    QString text, link, colour;
};

struct ClientView {
    QList<WalkedTag> tags;                    // every tag the walk visited, in order
    QStringList keys;                         // their non-empty keys
    QList<LineEntryRead> entries;             // the message line after the walk
    QString value(const QString& key) const;  // first tag with that key
    QStringList values(const QString& key) const;
    const WalkedTag* tag(const QString& key) const;
};

// Walks the reply; a changed vtk_am_update block is appended as the client does.
ClientView walkReply(const QString& reply);

QString unescapeLineValue(QString v);

// The alert-window rule the client applies: characters 1-2 / 4 / 5 of the time stamp, 1-2 / 4
// of the tag.
bool isAlarmTime(const QString& ts, const QString& tag);
// The eight characters before and including the first "GMT" of a signal, empty when none.
QString signalTag(const QString& signal);
