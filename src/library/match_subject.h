#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

// A text prepared for matching many times from different offsets. The engine
// checks the whole subject for valid UTF-16 on every call unless told not to,
// which makes going from one line to the next quadratic in the text's length.
// The check is done once here instead; lone surrogates, which would make every
// match fail, become U+FFFD so that every offset stays the same.
class MatchSubject {
public:
    // The text must outlive the subject.
    explicit MatchSubject(QStringView text);

    QStringView text() const { return m_repaired.isNull() ? m_original : QStringView(m_repaired); }
    QRegularExpressionMatch match(const QRegularExpression& expression, qsizetype offset = 0) const;

private:
    QStringView m_original;
    QString m_repaired;
};
