#include "platform/Inet.h"

#include <QNetworkAccessManager>

Inet::Inet(QObject* parent) : QObject(parent), nam(new QNetworkAccessManager(this)) {}
Inet::~Inet() = default;
void Inet::Cancel() {}
void Inet::Execute(const QString&, const QString&, const QByteArray&, const QString&) {}
bool Inet::StillExecuting() const { return false; }
QString Inet::GetChunk(int, int) { return {}; }
void Inet::setTimeoutMs(int ms) { timeout = ms; }
int Inet::timeoutMs() const { return timeout; }
int Inet::httpStatus() const { return status; }
bool Inet::failed() const { return hasFailed; }
QString Inet::errorText() const { return error; }
void Inet::onFinished() {}
