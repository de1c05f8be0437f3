// The mock examination in the main window, on a bank of 725 questions: entering an exam
// up to its first question on the page, and handing in a paper of 100 against one state
// save alone.
#include "m_sql.h"
#include "testbank.h"
#include "tform1.h"
#include "ui_tform1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <benchmark/benchmark.h>

namespace {
constexpr int kBankSize = 725;
constexpr int kPaper = 100;

struct ExamHome
{
    ExamHome()
    {
        QDir::setCurrent(dir.path());
        QDir().mkpath(QStringLiteral("veltdata"));
        writeTestBank(QStringLiteral("veltdata/小车.stk"), choiceRows(kBankSize));
        QFile::copy(QStringLiteral(VELTARO_PAGES_DIR "/htm.htm"), QStringLiteral("veltdata/htm.htm"));
    }
    QTemporaryDir dir;
};

bool startWindow(TForm1 &form, benchmark::State &state)
{
    if (QTest::qWaitFor([&] { return form.session().modeId == ModePreliminary; }, 20000))
        return true;
    state.SkipWithError("the question page did not load");
    return false;
}

// Waits until the page has run every script sent before: the first question is on it.
bool waitForPage(TForm1 &form)
{
    bool done = false;
    form.form()->ImagIE->page()->runJavaScript(QStringLiteral("0"), [&](const QVariant &) { done = true; });
    return QTest::qWaitFor([&] { return done; }, 10000);
}

// 模拟考试 pressed: the paper drawn, clock, grid display and the first question on the page.
void BM_ExamEntryToFirstQuestion(benchmark::State &state)
{
    ExamHome home;
    TForm1 form;
    if (!startWindow(form, state))
        return;
    form.state().setExamQuestionCount(kPaper);
    for (auto _ : state) {
        form.KaoShiClick();
        if (!waitForPage(form))
            state.SkipWithError("the page did not answer");
    }
    form.close();
}
BENCHMARK(BM_ExamEntryToFirstQuestion)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's own part of the entry, without waiting for the page.
void BM_ExamEntryWindowOnly(benchmark::State &state)
{
    ExamHome home;
    TForm1 form;
    if (!startWindow(form, state))
        return;
    form.state().setExamQuestionCount(kPaper);
    for (auto _ : state) {
        form.KaoShiClick();
        state.PauseTiming();
        if (!waitForPage(form))
            state.SkipWithError("the page did not answer");
        state.ResumeTiming();
    }
    form.close();
}
BENCHMARK(BM_ExamEntryWindowOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// 交卷 on a paper of 100 with half of it answered right: grading (the right ones counted in
// the bank), the verdict, the history record and the state file written.
void BM_HandIn100(benchmark::State &state)
{
    ExamHome home;
    TForm1 form;
    if (!startWindow(form, state))
        return;
    form.state().setExamQuestionCount(kPaper);
    for (auto _ : state) {
        state.PauseTiming();
        form.state().setHistoryCount(0);
        form.KaoShiClick();
        for (int i = 1; i <= kPaper; ++i)
            form.store().item(i).given = i % 2 ? form.store().item(i).daan : 0;
        state.ResumeTiming();
        form.JIAOJUANClick();
    }
    form.close();
}
BENCHMARK(BM_HandIn100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a hand-in: the whole state record written once.
void BM_StateSaveAlone(benchmark::State &state)
{
    ExamHome home;
    SysDat record;
    record.applyDefaults();
    for (auto _ : state)
        record.save();
}
BENCHMARK(BM_StateSaveAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
}
