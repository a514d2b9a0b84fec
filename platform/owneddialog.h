#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

// A modal dialog or box over a window. It lives on the heap as the window's child: when the
// window is deleted while the dialog runs (its event loop lets that happen: a host's timer, a
// window closed from code, the desktop logging out), the dialog goes with it and ends;
// otherwise it goes when this does. A dialog held on the stack would be deleted twice then.
template <class Dialog> class OwnedDialog
{
public:
    // A new Dialog(owner).
    explicit OwnedDialog(QWidget *owner) : m_dialog(new Dialog(owner)) {}
    // Takes a dialog made with its owner as its parent, for those whose constructors put
    // other arguments first: OwnedDialog<QPrintDialog>::adopt(new QPrintDialog(printer, owner)).
    static OwnedDialog adopt(Dialog *dialog) { return OwnedDialog(dialog, Adopt{}); }
    ~OwnedDialog() { delete m_dialog.data(); }
    OwnedDialog(const OwnedDialog &) = delete;
    OwnedDialog &operator=(const OwnedDialog &) = delete;

    Dialog *operator->() const { return m_dialog.data(); }
    Dialog *get() const { return m_dialog.data(); }
    // False once the dialog went with its owner.
    explicit operator bool() const { return !m_dialog.isNull(); }

    // Runs the dialog; false when its owner went while it was open (the dialog is gone too).
    bool exec()
    {
        m_dialog->exec();
        return !m_dialog.isNull();
    }
    // Runs the dialog and tells whether it was accepted and is still there.
    bool accepted() { return exec() && m_dialog->result() == QDialog::Accepted; }

private:
    struct Adopt
    {
    };
    OwnedDialog(Dialog *dialog, Adopt) : m_dialog(dialog) {}

    QPointer<Dialog> m_dialog;
};
