// What the bank browser's search costs on a bank of 725 questions, from the click to the
// filled list, offscreen.
//   bench_review [--benchmark_filter=...]
#include "m_sql.h"
#include "messages.h"
#include "resultlist.h"
#include "reviewlists.h"
#include "testbank.h"
#include "tform1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {
constexpr int kBankSize = 725;

class Quiet : public MessageSink
{
public:
    void showMessage(const QString &) override {}
};

// A data root with a 725-question bank (texts of a realistic length) and the question page.
struct Home
{
    Home()
    {
        QDir::setCurrent(dir.path());
        QDir().mkpath(QStringLiteral("veltdata"));
        std::vector<BankRow> rows = choiceRows(kBankSize);
        for (BankRow &r : rows)
            r.text = QStringLiteral("第%1题：驾驶机动车在道路上遇到这种情况时应当怎样做？\r\nA、减速慢行\r\nB、加速通过\r\n"
                                    "C、鸣喇叭催促\r\nD、停车等待")
                         .arg(r.id);
        writeTestBank(QStringLiteral("veltdata/小车.stk"), rows);
        QFile::copy(QStringLiteral(VELTARO_PAGES_DIR "/htm.htm"), QStringLiteral("veltdata/htm.htm"));
    }
    QTemporaryDir dir;
};

// The search rule and the filling of a list view laid out as the browser's.
void BM_SearchAndFillWholeBank(benchmark::State &state)
{
    Home home;
    m_sql store;
    store.open(QStringLiteral("veltdata\\小车.stk"));
    QTreeWidget list;
    list.setColumnCount(6);
    list.resize(505, 368);
    ResultList::setup(&list);
    list.show();
    for (auto _ : state) {
        ResultList::fill(&list, ReviewLists::search(store, QString()));
        benchmark::DoNotOptimize(list.topLevelItemCount());
    }
    if (list.topLevelItemCount() != kBankSize)
        state.SkipWithError("the list does not hold the whole bank");
}
BENCHMARK(BM_SearchAndFillWholeBank)->Unit(benchmark::kMillisecond);

// The same through the window's "搜索", with the list painted after it.
void BM_SouClickWholeBank(benchmark::State &state)
{
    Home home;
    TForm1 form;
    if (!QTest::qWaitFor([&] { return form.session().modeId == ModePreliminary; }, 20000))
        state.SkipWithError("the question page did not load");
    form.show();
    form.btn2Click();
    auto *list = form.findChild<QTreeWidget *>(QStringLiteral("lv2"));
    for (auto _ : state) {
        form.souClick();
        list->viewport()->repaint();
    }
    if (list->topLevelItemCount() != kBankSize)
        state.SkipWithError("the list does not hold the whole bank");
    form.close();
}
BENCHMARK(BM_SouClickWholeBank)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Quiet quiet;
    Messages::install(&quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
