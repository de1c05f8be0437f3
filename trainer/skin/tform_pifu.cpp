#include "tform_pifu.h"

#include "sysdat.h"
#include "ui_tform_pifu.h"

#include <cstring>

TForm_Pifu::TForm_Pifu(SysDat &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ui(std::make_unique<Ui::TForm_Pifu>()),
      m_state(state)
{
    ui->setupUi(this);
    setFixedSize(size());
    ui->edtshunxu->setText(m_state.skinName(SysDat::SkinShunxu));
    ui->edtchubulianxi->setText(m_state.skinName(SysDat::SkinChubulianxi));
    ui->edtnantilianxi->setText(m_state.skinName(SysDat::SkinNantilianxi));
    ui->edtkaoshi->setText(m_state.skinName(SysDat::SkinKaoshi));
    connect(ui->Button2, &QPushButton::clicked, this, &TForm_Pifu::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &QDialog::reject);
}

TForm_Pifu::~TForm_Pifu() = default;

// The four names are taken together or not at all: a name the record cannot hold is
// reported, the record keeps all four old names and the dialog stays open for a fix.
// The same holds when the file cannot be written.
void TForm_Pifu::Button2Click()
{
    constexpr int kFirst = SysDat::OffSkinShunxu;
    constexpr int kBytes = SysDat::OffSkinKaoshi + SysDat::kSkinNameWidth - kFirst;
    const QByteArray before(m_state.data() + kFirst, kBytes);
    const bool taken = m_state.setSkinName(SysDat::SkinShunxu, ui->edtshunxu->text())
                       && m_state.setSkinName(SysDat::SkinChubulianxi, ui->edtchubulianxi->text())
                       && m_state.setSkinName(SysDat::SkinNantilianxi, ui->edtnantilianxi->text())
                       && m_state.setSkinName(SysDat::SkinKaoshi, ui->edtkaoshi->text());
    if (!taken || !m_state.save()) {
        std::memcpy(m_state.data() + kFirst, before.constData(), kBytes);
        return;
    }
    accept();
}
