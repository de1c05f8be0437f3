#include "tform7.h"

#include "messages.h"
#include "paperpages.h"
#include "sysdat.h"
#include "ui_tform7.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {
const QString kCannotWrite = QStringLiteral("错误代码5");

// The pages hold a bank's texts as HTML, and a bank may be someone else's file: the view
// fetches nothing that is not a local file, whatever the page asks for.
class LocalOnly : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("file") && scheme != QLatin1String("data"))
            info.block(true);
    }
};
}

TForm7::TForm7(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm7>())
{
    ui->setupUi(this);
    // A profile of its own, kept in memory only: nothing of the main window's view is
    // shared, nothing is cached, and the pages run no scripts.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
    m_profile->setUrlRequestInterceptor(new LocalOnly(m_profile));
    auto *page = new QWebEnginePage(m_profile, ui->wb1);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    ui->wb1->setPage(page);
    ui->wb1->setContextMenuPolicy(Qt::NoContextMenu);
    connect(ui->chk1, &QCheckBox::clicked, this, &TForm7::chk1Click);
    connect(ui->btn1, &QPushButton::clicked, this, &TForm7::btn1Click);
    connect(ui->btn2, &QPushButton::clicked, this, &TForm7::btn2Click);
}

TForm7::~TForm7()
{
    // The page must go before the profile it was made with.
    delete ui->wb1->page();
}

std::array<bool, 2> TForm7::preparePages(const LishiRecord &paper, bool externalBank,
                                         const QuestionLookup &questionById)
{
    // The pages are written into the data root, where the view shows them from, so the
    // pictures they name ("veltdata\...") are found beside them.
    const std::array<bool, 2> written = PaperPages::write(paper, questionById, externalBank, QDir::currentPath());
    chk1Click();
    return written;
}

void TForm7::ExportPaper(const LishiRecord &paper, bool externalBank, const QuestionLookup &questionById)
{
    preparePages(paper, externalBank, questionById);
    exec();
}

QString TForm7::shownFile() const
{
    const auto pass = ui->chk1->isChecked() ? PaperPages::WithAnswers : PaperPages::WithBlanks;
    return QDir::current().absoluteFilePath(PaperPages::fileName(pass));
}

void TForm7::chk1Click()
{
    ui->wb1->load(QUrl::fromLocalFile(shownFile()));
}

bool TForm7::savePageAs(const QString &target)
{
    QFile shown(shownFile());
    QFile copy(target);
    if (!shown.open(QIODevice::ReadOnly)) {
        Messages::show(kCannotWrite);
        return false;
    }
    const QByteArray bytes = shown.readAll();
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(bytes) != bytes.size() || !copy.flush()) {
        Messages::show(kCannotWrite);
        return false;
    }
    return true;
}

void TForm7::btn1Click()
{
    const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("保存"),
                                                        QFileInfo(shownFile()).fileName(),
                                                        QStringLiteral("网页 (*.htm *.html)"));
    if (!target.isEmpty())
        savePageAs(target);
}

bool TForm7::printPage(QPrinter *printer)
{
    bool ok = false;
    QEventLoop loop;
    connect(ui->wb1, &QWebEngineView::printFinished, &loop, [&](bool success) {
        ok = success;
        loop.quit();
    });
    ui->wb1->print(printer);
    loop.exec();
    return ok;
}

void TForm7::btn2Click()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { printPage(p); });
    preview.exec();
}
