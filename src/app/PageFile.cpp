#include "app/PageFile.h"

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/TextFile.h"

#include <QFile>
#include <QStringEncoder>

TPageFile TPageFile::Read(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(TFileFault{TFileStep::Open, fileName, file.errorString()});
    const QByteArray bytes = file.readAll();
    TPageFile page;
    page.Text = DecodeText(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        page.TextEncoding = Utf8WithMark;
    else if (bytes.startsWith("\xFF\xFE"))
        page.TextEncoding = Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        page.TextEncoding = Utf16BE;
    return page;
}

void TPageFile::Write(const QString& fileName, const QString& text) const {
    QByteArray bytes;
    switch (TextEncoding) {
    case Utf8:
        bytes = text.toUtf8();
        break;
    case Utf8WithMark:
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
        break;
    case Utf16LE:
    case Utf16BE: {
        const bool little = TextEncoding == Utf16LE;
        QStringEncoder encoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::WriteBom);
        bytes = encoder(text);
        break;
    }
    }
    TSaveFileStream file(fileName);
    file.WriteBuffer(bytes.constData(), bytes.size());
    file.Commit();
}
