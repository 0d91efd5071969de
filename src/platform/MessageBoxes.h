#pragma once
// Modal message boxes, behind an interface so that tests answer them in advance.
#include <QString>

#include "corvane_config.h"

class QWidget;

class MessageBoxes {
public:
    // Styles and answers use the classic message-box numbers.
    enum Style {
        OkOnly = 0,
        OkCancel = 1,
        YesNoCancel = 3,
        YesNo = 4,
        Critical = 16,
        Question = 32,
        Exclamation = 48,
        Information = 64
    };
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    virtual ~MessageBoxes() = default;
    // Shows prompt and returns the answer. An empty title means the program's title.
    virtual int msgBox(QWidget* parent, const QString& prompt, int style,
                       const QString& title = QString()) = 0;

    static QString programTitle() { return QStringLiteral("Corvane Vr. " CORVANE_VERSION_TEXT); }
};
