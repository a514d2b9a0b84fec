/*
 * Turns the item strings into MenuItem entries, then lets the current UiSeam show them and return
 * the chosen command.
 */
#include "popupmenu.h"

#include "uiseam.h"
#include "numbers.h"

int ShowPopupMenu(QWidget *owner, const QStringList &items)
{
    QList<MenuItem> menu;
    bool greyNext = false;
    for (const QString &text : items) {
        if (text == QLatin1String("-")) {
            MenuItem separator;
            separator.separator = true;
            menu.append(separator);
        } else if (text == QLatin1String("X")) {
            // The mark stays set across separators and is used up only by the next command item.
            greyNext = true;
        } else {
            MenuItem item;
            // The command is the leading number of the first two characters, read by
            // Numbers::val (" 5" is 5, "1." is 1).
            item.command = Numbers::roundToInt(Numbers::val(text.left(2)));
            item.caption = text.mid(2);
            item.enabled = !greyNext;
            greyNext = false;
            menu.append(item);
        }
    }
    return UiSeam::current()->popupMenu(owner, menu);
}
