#pragma once

#include <QString>
#include <QStringView>

// Receives the fields of a decoder, in the decoder's order, each by its name and value.
class TFieldVisitor {
public:
    TFieldVisitor() = default;
    TFieldVisitor(const TFieldVisitor&) = delete;
    TFieldVisitor& operator=(const TFieldVisitor&) = delete;
    virtual ~TFieldVisitor() = default;

    virtual void Field(QStringView name, quint8 value) = 0;
    virtual void Field(QStringView name, quint16 value) = 0;
    virtual void Field(QStringView name, quint32 value) = 0;
    virtual void Field(QStringView name, qint32 value) = 0;
    virtual void Field(QStringView name, quint64 value) = 0;
    virtual void Field(QStringView name, bool value) = 0;
    // A price in simoleons.
    virtual void Field(QStringView name, float value) = 0;
    virtual void Field(QStringView name, const QString& value) = 0;
    // One text of a string table, by its key.
    virtual void Text(quint64 key, const QString& text) = 0;
};
