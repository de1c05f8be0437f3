#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_Pifu;
}
class SysDat;

// The skin dialog: four names, one per mode, kept in the state record. Created anew at
// each opening and shown modally. The names are kept for the learner; the pictures come
// from the skin file alone.
class TForm_Pifu : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Pifu(SysDat &state, QWidget *parent = nullptr);
    ~TForm_Pifu() override;

    Ui::TForm_Pifu *form() { return ui.get(); }

public slots:
    void Button2Click();

private:
    std::unique_ptr<Ui::TForm_Pifu> ui;
    SysDat &m_state;
};
