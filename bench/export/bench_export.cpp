// What exporting a full 199-question paper costs: both pages built and both files
// written, with the questions read from a real bank file, against the least it can cost
// (the same bytes, already made, written with one write each).
//   bench_export [--benchmark_filter=...]
#include "m_sql.h"
#include "messages.h"
#include "paperpages.h"
#include "sysdat.h"
#include "testbank.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
constexpr int kPaper = 199;
constexpr int kBankSize = 725;

class Quiet : public MessageSink
{
public:
    void showMessage(const QString &) override {}
};

// Question texts of the length a real bank has: a stem and four options.
std::vector<BankRow> realisticRows()
{
    std::vector<BankRow> rows;
    for (int id = 1; id <= kBankSize; ++id) {
        BankRow r;
        r.id = id;
        r.text = QStringLiteral("驾驶机动车在高速公路上遇到这种情况时，第%1题应当怎样做才符合规定？\r\n"
                                "A、减速慢行，保持安全距离\r\nB、加速通过\r\nC、鸣喇叭催促前车\r\nD、停车等待")
                     .arg(id);
        r.daan = 1 + id % 4;
        r.img = id % 3 == 0 ? QStringLiteral("bz_%1.jpg").arg(id) : QStringLiteral(" ");
        rows.push_back(r);
    }
    return rows;
}

LishiRecord fullPaper()
{
    LishiRecord paper;
    for (int i = 1; i <= kPaper; ++i)
        paper.entries.push_back({(i * 3) % kBankSize + 1, 0, false});
    paper.questionCount = kPaper;
    return paper;
}

struct Home
{
    Home()
    {
        QDir::setCurrent(dir.path());
        QDir().mkpath(QStringLiteral("veltdata"));
        writeTestBank(QStringLiteral("veltdata/小车.stk"), realisticRows());
        store.open(QStringLiteral("veltdata\\小车.stk"));
    }
    STRUCT_TK question(int32_t id)
    {
        store.findById(id);
        return {store.neirong, store.daan, store.img, store.leixing};
    }
    QTemporaryDir dir;
    m_sql store;
};

void BM_ExportPaper(benchmark::State &state)
{
    Home home;
    const LishiRecord paper = fullPaper();
    const QuestionLookup lookup = [&home](int32_t id) { return home.question(id); };
    for (auto _ : state) {
        const auto written = PaperPages::write(paper, lookup, false, home.dir.path());
        if (!written[0] || !written[1])
            state.SkipWithError("a page was not written");
    }
}
BENCHMARK(BM_ExportPaper)->Unit(benchmark::kMillisecond);

// The same pages with the questions already in memory: the page building and writing alone.
void BM_ExportPaperNoBank(benchmark::State &state)
{
    Home home;
    const LishiRecord paper = fullPaper();
    std::map<int32_t, STRUCT_TK> cache;
    for (const LishiEntry &e : paper.entries)
        cache[e.questionId] = home.question(e.questionId);
    const QuestionLookup lookup = [&cache](int32_t id) { return cache[id]; };
    for (auto _ : state)
        benchmark::DoNotOptimize(PaperPages::write(paper, lookup, false, home.dir.path()));
}
BENCHMARK(BM_ExportPaperNoBank)->Unit(benchmark::kMillisecond);

// The floor: the two finished files written with one write each.
void BM_WriteSameBytes(benchmark::State &state)
{
    Home home;
    const LishiRecord paper = fullPaper();
    const QuestionLookup lookup = [&home](int32_t id) { return home.question(id); };
    const QByteArray pages[] = {
        PaperPages::encode(PaperPages::page(paper, lookup, PaperPages::WithAnswers, false)),
        PaperPages::encode(PaperPages::page(paper, lookup, PaperPages::WithBlanks, false)),
    };
    state.counters["bytes"] = double(pages[0].size() + pages[1].size());
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            QFile file(home.dir.filePath(pass == 0 ? QStringLiteral("h.htm") : QStringLiteral("n.htm")));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(pages[pass]) != pages[pass].size())
                state.SkipWithError("cannot write");
        }
    }
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Quiet quiet;
    Messages::install(&quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
