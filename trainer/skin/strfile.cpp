#include "strfile.h"

#include "textcodec.h"

#include <QFile>

namespace {
const QByteArray kNull = QByteArrayLiteral("null");
}

bool Strfile::readSkinFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file is read as text: a line ends in "\n" whichever system wrote it, so a line
    // written on another system reads the same here.
    QByteArray text = file.readAll();
    text.replace("\r\n", "\n");
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        end = end < 0 ? text.size() : end + 1;
        end = std::min(end, at + kPieceBytes);
        parseLine(QByteArrayView(text).sliced(at, end - at));
        at = end;
    }
    return true;
}

void Strfile::parseLine(QByteArrayView line)
{
    QByteArray key;
    QByteArray value;
    for (qsizetype i = 0; i < line.size() && line[i] != '/'; ++i) {
        if (line[i] == '=') {
            // "=" and the opening quote after it; the value runs to the closing quote.
            for (qsizetype v = i + 2; v < line.size(); ++v) {
                const char c = line[v];
                if (c == '"' || c == '/')
                    break;
                value += c;
            }
            break;
        }
        key += line[i];
    }
    // A key already listed gets the new value, even when its old value read "null".
    if (indexOf(key) >= 0) {
        for (int e = 0; e <= last; ++e) {
            if (list[e].key == key)
                list[e].value = value;
        }
        return;
    }
    if (last + 1 >= kCapacity)
        return; // the list is full: a further key is left out rather than written past it
    ++last;
    list[last] = {key, value};
}

int Strfile::indexOf(QByteArrayView key) const
{
    for (int i = 0; i <= last && i < kCapacity; ++i) {
        if (list[i].key == key)
            return i;
    }
    return -1;
}

QByteArray Strfile::lookupBytes(QByteArrayView key) const
{
    const int i = indexOf(key);
    return i < 0 ? kNull : list[i].value;
}

QString Strfile::lookup(const QString &key) const
{
    return Gbk::decode(lookupBytes(Gbk::encode(key)));
}
