#pragma once

#include "struct_tk.h"

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class TForm7;
}
class QPrinter;
class QWebEngineProfile;
struct LishiRecord;

// The export dialog: a recorded paper as two HTML pages in the data root, shown in a view
// from which the learner saves a copy or prints. Created once and reused, so the
// "显示答案" box keeps what the learner last set.
class TForm7 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    // Writes both pages of `paper` into the working directory, shows the one that matches
    // "显示答案" and runs the dialog modally until the learner closes it.
    void ExportPaper(const LishiRecord &paper, bool externalBank, const QuestionLookup &questionById);
    // The same without running the dialog: pages written, view loading. Per page, whether
    // it was written.
    std::array<bool, 2> preparePages(const LishiRecord &paper, bool externalBank,
                                     const QuestionLookup &questionById);

    // The shown page's file, copied as it is to `target`; false (with the message) on failure.
    bool savePageAs(const QString &target);
    // Prints the shown page on `printer` and returns when it is done.
    bool printPage(QPrinter *printer);

    Ui::TForm7 *form() { return ui.get(); }

public slots:
    void chk1Click();
    void btn1Click();
    void btn2Click();

private:
    QString shownFile() const;

    std::unique_ptr<Ui::TForm7> ui;
    QWebEngineProfile *m_profile = nullptr;
};
