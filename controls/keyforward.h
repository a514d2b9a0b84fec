#pragma once

#include <QObject>

// The key events of a control's part become the control's own, by reference, so that the
// host can change or cancel the key as the part's handling then sees it.
template <class Inner, class Outer> void forwardKeyEvents(Inner *inner, Outer *outer)
{
    QObject::connect(inner, &Inner::KeyDown, outer, [outer](int &k, int &s) { emit outer->KeyDown(k, s); });
    QObject::connect(inner, &Inner::KeyPress, outer, [outer](int &k) { emit outer->KeyPress(k); });
    QObject::connect(inner, &Inner::KeyUp, outer, [outer](int &k, int &s) { emit outer->KeyUp(k, s); });
}
