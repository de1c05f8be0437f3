#include "keybox.h"

#include "keytable.h"

#include <QKeyEvent>

KeyBox::KeyBox(QWidget *parent)
    : QLineEdit(parent)
{
}

void KeyBox::keyPressEvent(QKeyEvent *event)
{
    clear();
    // A key with no stored code (a lone modifier, say) leaves the binding as it was.
    if (const int vk = virtualKeyFromQt(event->key(), event->modifiers()))
        emit keyCaptured(vk);
    QLineEdit::keyPressEvent(event);
}
