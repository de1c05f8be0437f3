#include "sessionfixture.h"

#include <QDir>

const QString SessionTest::kBank = QStringLiteral("veltdata\\test.stk");
const QString SessionTest::kBankFile = QStringLiteral("veltdata/test.stk");

void SessionTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    previousDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QDir().mkdir(QStringLiteral("veltdata"));
    previousSink = Messages::install(&messages);
    state.applyDefaults();
}

void SessionTest::TearDown()
{
    store.close();
    Messages::install(previousSink);
    QDir::setCurrent(previousDir);
}

void SessionTest::openBank(const std::vector<BankRow> &rows)
{
    ASSERT_TRUE(writeTestBank(kBankFile, rows));
    ASSERT_TRUE(store.open(kBank));
}
