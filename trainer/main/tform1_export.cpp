// The main window's side of exporting a recorded paper: the dialog, made once and reused,
// and the question lookup it reads the bank through.
#include "tform1.h"

#include "messages.h"
#include "tform7.h"

STRUCT_TK TForm1::exportQuestion(int32_t questionId)
{
    try {
        m_store.findById(questionId);
    } catch (const BankError &e) {
        Messages::show(QString::fromUtf8(e.what()));
        return {};
    }
    // A question the bank no longer holds gives the empty row.
    return {m_store.neirong, m_store.daan, m_store.img, m_store.leixing};
}

void TForm1::exportPaper(int paperIndex)
{
    if (!m_export)
        m_export = new TForm7(this);
    m_export->ExportPaper(m_state.history(paperIndex), m_state.externalBank() == 1,
                          [this](int32_t id) { return exportQuestion(id); });
}
