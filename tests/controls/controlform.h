#pragma once

#include "fonts.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A window holding one control between two plain boxes, so focus can come and go.
template <typename Control> struct ControlForm
{
    QWidget window;
    QLineEdit *before;
    Control *control;
    QLineEdit *after;

    ControlForm()
    {
        Fonts::installSubstitutions();
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        control = new Control(&window);
        control->setObjectName(QStringLiteral("control"));
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addWidget(after);
        window.resize(300, 150);
        window.show();
        activate();
    }

    // Offscreen, nothing has focus after a modal window closes until the window is active again.
    bool activate()
    {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};
