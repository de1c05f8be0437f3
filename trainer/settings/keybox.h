#pragma once

#include <QLineEdit>

// A key box of the settings dialog: every key press empties the box and reports the key's
// stored code at once; the press then reaches the box as usual, so a character key leaves
// its character and a key without one (an arrow) leaves the box empty.
class KeyBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit KeyBox(QWidget *parent = nullptr);

signals:
    void keyCaptured(int virtualKey);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
