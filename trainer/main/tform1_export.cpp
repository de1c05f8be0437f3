// The main window's side of exporting a recorded paper: the dialog, made once and reused,
// and the question lookup it reads the bank through.
#include "tform1.h"

#include "tform7.h"

void TForm1::exportPaper(int paperIndex)
{
    if (!m_export)
        m_export = new TForm7(this);
    m_export->ExportPaper(m_state.history(paperIndex), m_state.externalBank() == 1,
                          [this](int32_t id) { return QuestionById(id); });
}
