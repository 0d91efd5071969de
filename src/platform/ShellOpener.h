#pragma once
// Opens links in the default web browser. Only http and https addresses are opened: links come
// from the service and its feed pages, and starting a local program from them is not our job.
#include <QString>
#include <QUrl>

class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // Hands target to the browser when it is a web address; anything else is refused and logged.
    // Returns whether it was handed on.
    bool open(const QString& target);
    static bool isWebAddress(const QString& target);

protected:
    virtual void openUrl(const QUrl& url) = 0;
};
