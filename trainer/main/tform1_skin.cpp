// The main window's skin: the pictures' normal, hovered and pressed looks, the chosen-answer
// marks, the mode backgrounds, the click sound and the skin dialog.
#include "tform1.h"

#include "messages.h"
#include "tform_pifu.h"
#include "textcodec.h"
#include "ui_tform1.h"

#include <QDir>
#include <QSoundEffect>

#include <functional>

namespace {
const QString kSkinLoadFailed = QStringLiteral("加载皮肤出错！,或者请以管理员身份运行；");
const QString kNull = QStringLiteral("null");

// Hands the pointer's moves over a picture, its leaving and presses on it to the window.
// The picture tracks the pointer, so a move over it arrives without a button held.
class PictureMouse : public QObject
{
public:
    PictureMouse(QWidget *picture, std::function<void(QEvent::Type)> act)
        : QObject(picture), m_act(std::move(act))
    {
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::Leave:
        case QEvent::MouseButtonPress: m_act(event->type()); break;
        default: break;
        }
        return false;
    }

private:
    std::function<void(QEvent::Type)> m_act;
};
}

void TForm1::connectSkin()
{
    // Answer pictures: a hover shows the chosen look once, until the pointer leaves a
    // picture or presses one; every change clicks.
    const struct { PicButton *picture; const char *normal; const char *hovered; } answers[] = {
        {ui->Image1, "a.png", "a0.png"}, {ui->Image3, "b.png", "b0.png"},     {ui->img3, "c.png", "c0.png"},
        {ui->img4, "d.png", "d0.png"},   {ui->Image4, "dui.png", "dui0.png"}, {ui->Image5, "cuo.png", "cuo0.png"},
    };
    for (const auto &a : answers) {
        const QString normal = QLatin1String(a.normal);
        const QString hovered = QLatin1String(a.hovered);
        PicButton *picture = a.picture;
        new PictureMouse(picture, [this, picture, normal, hovered](QEvent::Type type) {
            if (type == QEvent::MouseMove) {
                if (!hoverLatch)
                    return;
                loadSkinPicture(picture, hovered);
                hoverLatch = false;
            } else {
                loadSkinPicture(picture, normal);
                hoverLatch = true;
            }
            playClickAndMark();
        });
    }

    new PictureMouse(ui->img5, [this](QEvent::Type type) {
        if (type == QEvent::MouseMove && hoverLatch) {
            loadSkinPicture(ui->img5, QStringLiteral("close0.png"));
            hoverLatch = false;
        } else if (type == QEvent::Leave) {
            loadSkinPicture(ui->img5, QStringLiteral("close.png"));
            hoverLatch = true;
        }
    });

    const struct { PicButton *picture; const char *normal, *hovered, *pressed; } toolbar[] = {
        {ui->ima_sunxu, "ima_sunxu", "ima_sunxu0", "ima_sunxuDown"},
        {ui->Imchuji, "ima_chuji", "ima_chuji0", "ima_chujiDown"},
        {ui->Ima_nanti, "ima_nanti", "ima_nantiMove", "ima_nantiDown"},
        {ui->Ima_kaoshi, "ima_ima_monikaoshi", "ima_ima_monikaoshiMove", "ima_ima_monikaoshiDown"},
        {ui->Ima_cuowuji, "ima_cuowuji", "ima_cuowuji_m", "ima_cuowuji_d"},
        {ui->Ima_tiku, "Ima_tiku", "Ima_tiku_m", "Ima_tiku_d"},
        {ui->img_shezhi, "img_shezhi", "img_shezhi_m", "img_shezhi_d"},
        {ui->img_lishi, "img_lishi", "img_lishi_m", "img_lishi_d"},
        {ui->imgzhuozhe, "imgzhuozhe", "imgzhuozhe_m", "imgzhuozhe_d"},
    };
    for (const auto &t : toolbar) {
        PicButton *picture = t.picture;
        const QString normal = QLatin1String(t.normal);
        const QString hovered = QLatin1String(t.hovered);
        const QString pressed = QLatin1String(t.pressed);
        new PictureMouse(picture, [this, picture, normal, hovered, pressed](QEvent::Type type) {
            if (type == QEvent::MouseMove && hoverLatch) {
                hoverLatch = false;
                loadSkinPicture(picture, hovered);
            } else if (type == QEvent::Leave) {
                hoverLatch = true;
                loadSkinPicture(picture, normal);
            } else if (type == QEvent::MouseButtonPress) {
                loadSkinPicture(picture, pressed);
            }
        });
    }

    connect(ui->Pifu, &QPushButton::clicked, this, &TForm1::PifuClick);
}

// Pictures are read from disk at every swap, so a skin's file can be replaced while the
// trainer runs. A key the skin lacks falls back to the window's own picture of that name
// (the answer and close pictures have one). A file that is missing or is no picture leaves
// the picture as it was, silently: a message here would come back at every mouse move.
bool TForm1::loadSkinPicture(QLabel *picture, const QString &key)
{
    const QString value = Sfile.lookup(key);
    QPixmap pixmap;
    if (!pixmap.load(value == kNull ? QStringLiteral(":/ui/") + key : nativePath(value)))
        return false;
    picture->setPixmap(pixmap);
    return true;
}

void TForm1::markGiven(int32_t given)
{
    const struct { PicButton *picture; const char *key; } marked[] = {
        {ui->Image1, "a0.png"}, {ui->Image3, "b0.png"}, {ui->img3, "c0.png"},
        {ui->img4, "d0.png"},   {ui->Image5, "cuo0.png"}, {ui->Image4, "dui0.png"},
    };
    if (given >= 1 && given <= 6) // multiple-choice masks mark no picture
        loadSkinPicture(marked[given - 1].picture, QLatin1String(marked[given - 1].key));
}

void TForm1::playClickAndMark()
{
    const QString wave = Sfile.lookup(QStringLiteral("shengyintexiao"));
    if (ui->chkshengyintexiao->isChecked() && wave != kNull) {
        if (!m_clickSound)
            m_clickSound = new QSoundEffect(this);
        const QUrl source = QUrl::fromLocalFile(QDir::current().absoluteFilePath(nativePath(wave)));
        if (m_clickSound->source() != source)
            m_clickSound->setSource(source);
        m_clickSound->play(); // a new click cuts off the one still sounding
    }
    if (m_session.hasQuestion())
        markGiven(m_session.current().given);
}

// The four backgrounds are read once, at the first mode start, and kept. A skin without a
// background key keeps the window's own colour for that mode; a named file that cannot be
// read is reported once, and the backgrounds after it stay unread for this run.
void TForm1::showModeBackground(ModeId mode)
{
    static const char *const kKeys[] = {"PIFU_shunxu", "PIFU_chubulianxi", "PIFU_nantilianxi", "PIFU_kaoshi"};
    if (backgroundsPending) {
        backgroundsPending = false;
        m_plainBackground = palette().brush(QPalette::Window);
        for (int i = 0; i < 4; ++i) {
            const QString value = Sfile.lookup(QLatin1String(kKeys[i]));
            if (value == kNull)
                continue;
            if (!m_backgrounds[size_t(i)].load(nativePath(value))) {
                Messages::show(kSkinLoadFailed);
                break;
            }
        }
    }
    if (mode < ModeSequential || mode > ModeExam)
        return;
    const QPixmap &picture = m_backgrounds[size_t(mode - ModeSequential)];
    QPalette background = palette();
    // A picture brush is tiled over the window.
    background.setBrush(QPalette::Window, picture.isNull() ? m_plainBackground : QBrush(picture));
    setPalette(background);
    update();
}

void TForm1::PifuClick()
{
    TForm_Pifu dialog(m_state, this);
    dialog.exec();
}
