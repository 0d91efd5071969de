/*
 * Lets pending window, timer and network events run once, then returns.
 */
#include "platform/MessagePump.h"

#include <QCoreApplication>

namespace MessagePump {

void pumpOnce() {
    QCoreApplication::processEvents();
}

}  // namespace MessagePump
