// The skin dialog on a state file in a temporary directory, and the skin the build ships.
#include "messages.h"
#include "strfile.h"
#include "sysdat.h"
#include "tform_pifu.h"
#include "textcodec.h"
#include "ui_tform_pifu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

class SkinTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogShowsAndSavesTheFourNames();
    void dialogKeepsEverythingWhenANameDoesNotFit();
    void shippedSkinNamesEveryPicture();

private:
    QTemporaryDir *home = nullptr;
    QString previousDir;
    MessageRecorder messages;
    MessageSink *previousSink = nullptr;
};

void SkinTest::init()
{
    home = new QTemporaryDir;
    previousDir = QDir::currentPath();
    QDir::setCurrent(home->path());
    QDir().mkdir(QStringLiteral("veltdata"));
    messages.texts.clear();
    previousSink = Messages::install(&messages);
}

void SkinTest::cleanup()
{
    Messages::install(previousSink);
    QDir::setCurrent(previousDir);
    delete home;
}

void SkinTest::dialogShowsAndSavesTheFourNames()
{
    SysDat state;
    state.applyDefaults();
    QVERIFY(state.setSkinName(SysDat::SkinKaoshi, QStringLiteral("考场")));
    TForm_Pifu dialog(state);
    Ui::TForm_Pifu &ui = *dialog.form();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("皮肤设置"));
    QCOMPARE(dialog.size(), QSize(363, 231));
    QCOMPARE(ui.edtkaoshi->text(), QStringLiteral("考场"));
    QCOMPARE(ui.edtshunxu->text(), QString());

    ui.edtshunxu->setText(QStringLiteral("蓝天"));
    ui.edtchubulianxi->setText(QStringLiteral("green"));
    ui.edtnantilianxi->setText(QStringLiteral("沙丘"));
    ui.edtkaoshi->clear();
    QTest::mouseClick(ui.Button2, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Read back from the file by another record.
    SysDat reread;
    reread.load();
    QCOMPARE(reread.skinName(SysDat::SkinShunxu), QStringLiteral("蓝天"));
    QCOMPARE(reread.skinName(SysDat::SkinChubulianxi), QStringLiteral("green"));
    QCOMPARE(reread.skinName(SysDat::SkinNantilianxi), QStringLiteral("沙丘"));
    QCOMPARE(reread.skinName(SysDat::SkinKaoshi), QString());
    QCOMPARE(messages.texts, QStringList{});
}

void SkinTest::dialogKeepsEverythingWhenANameDoesNotFit()
{
    SysDat state;
    state.applyDefaults();
    QVERIFY(state.setSkinName(SysDat::SkinShunxu, QStringLiteral("旧")));
    QVERIFY(state.save());
    const QByteArray before(state.data(), SysDat::kSize);
    TForm_Pifu dialog(state);
    Ui::TForm_Pifu &ui = *dialog.form();
    ui.edtshunxu->setText(QStringLiteral("新"));
    ui.edtnantilianxi->setText(QString(60, QChar(0x6C99))); // 120 GBK bytes: one more than fits
    dialog.show();
    QTest::mouseClick(ui.Button2, Qt::LeftButton);
    QVERIFY(dialog.isVisible()); // open for a fix, the typed text still there
    QCOMPARE(ui.edtshunxu->text(), QStringLiteral("新"));
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY(QByteArray(state.data(), SysDat::kSize) == before);
    QFile file(QStringLiteral("veltdata/sys.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == before);

    QTest::mouseClick(ui.Button3, Qt::LeftButton); // 取消
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Every key the window looks up is in the shipped "皮肤.ini", and every file it names is
// there and is what the window expects of it.
void SkinTest::shippedSkinNamesEveryPicture()
{
    const QString run = qEnvironmentVariable("VELTARO_RUN_DIR");
    Strfile skin;
    QVERIFY(skin.readSkinFile(run + QStringLiteral("/皮肤.ini")));
    const struct { const char *key; const char *format; QSize size; } expected[] = {
        {"PIFU_shunxu", "bmp", {}}, {"PIFU_chubulianxi", "bmp", {}}, {"PIFU_nantilianxi", "bmp", {}},
        {"PIFU_kaoshi", "bmp", {}},
        {"a.png", "png", {59, 45}}, {"b.png", "png", {59, 45}}, {"c.png", "png", {59, 45}}, {"d.png", "png", {59, 45}},
        {"dui.png", "png", {59, 45}}, {"cuo.png", "png", {59, 45}}, {"a0.png", "png", {59, 45}},
        {"b0.png", "png", {59, 45}}, {"c0.png", "png", {59, 45}}, {"d0.png", "png", {59, 45}},
        {"dui0.png", "png", {59, 45}}, {"cuo0.png", "png", {59, 45}}, {"close.png", "png", {}},
        {"close0.png", "png", {}},
        {"ima_sunxu", "png", {77, 77}}, {"ima_sunxu0", "png", {77, 77}}, {"ima_sunxuDown", "png", {77, 77}},
        {"ima_chuji", "png", {77, 77}}, {"ima_chuji0", "png", {77, 77}}, {"ima_chujiDown", "png", {77, 77}},
        {"ima_nanti", "png", {77, 77}}, {"ima_nantiMove", "png", {77, 77}}, {"ima_nantiDown", "png", {77, 77}},
        {"ima_ima_monikaoshi", "png", {77, 77}}, {"ima_ima_monikaoshiMove", "png", {77, 77}},
        {"ima_ima_monikaoshiDown", "png", {77, 77}},
        {"ima_cuowuji", "png", {77, 77}}, {"ima_cuowuji_m", "png", {77, 77}}, {"ima_cuowuji_d", "png", {77, 77}},
        {"Ima_tiku", "png", {77, 77}}, {"Ima_tiku_m", "png", {77, 77}}, {"Ima_tiku_d", "png", {77, 77}},
        {"img_shezhi", "png", {77, 77}}, {"img_shezhi_m", "png", {77, 77}}, {"img_shezhi_d", "png", {77, 77}},
        {"img_lishi", "png", {77, 77}}, {"img_lishi_m", "png", {77, 77}}, {"img_lishi_d", "png", {77, 77}},
        {"imgzhuozhe", "png", {77, 77}}, {"imgzhuozhe_m", "png", {77, 77}}, {"imgzhuozhe_d", "png", {77, 77}},
    };
    for (const auto &e : expected) {
        const QString value = skin.lookup(QLatin1String(e.key));
        QVERIFY2(value != QLatin1String("null"), e.key);
        QImageReader reader(run + QLatin1Char('/') + nativePath(value));
        QVERIFY2(reader.format() == e.format, e.key);
        const QImage picture = reader.read();
        QVERIFY2(!picture.isNull(), e.key);
        if (e.size.isValid())
            QVERIFY2(picture.size() == e.size, e.key);
    }
    // The click: a short PCM wave file.
    QFile wave(run + QLatin1Char('/') + nativePath(skin.lookup(QStringLiteral("shengyintexiao"))));
    QVERIFY(wave.open(QIODevice::ReadOnly));
    const QByteArray head = wave.read(44);
    QVERIFY(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ");
    QVERIFY(wave.size() > 1000 && wave.size() < 100000);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SkinTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "skin_test.moc"
