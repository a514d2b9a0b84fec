#pragma once

#include <QPointer>
#include <QWidget>

// A control's modal dialog over a window. It lives on the heap as the window's child: when the
// window is deleted while the dialog runs (its event loop lets that happen), the dialog goes
// with it and ends; otherwise it goes when this does.
template <class Dialog> class OwnedDialog
{
public:
    explicit OwnedDialog(QWidget *owner) : m_dialog(new Dialog(owner)) {}
    ~OwnedDialog() { delete m_dialog.data(); }
    OwnedDialog(const OwnedDialog &) = delete;
    OwnedDialog &operator=(const OwnedDialog &) = delete;

    Dialog *operator->() const { return m_dialog.data(); }
    Dialog *get() const { return m_dialog.data(); }

    // Runs the dialog; false when its owner went while it was open (the dialog is gone too).
    bool exec()
    {
        m_dialog->exec();
        return !m_dialog.isNull();
    }

private:
    QPointer<Dialog> m_dialog;
};
