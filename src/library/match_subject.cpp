/*
 * Keeps a view of the text when it is valid UTF-16, else a repaired copy of the same length. Every
 * match then skips the engine's own subject check.
 */
#include "library/match_subject.h"

#include "platform/text.h"

MatchSubject::MatchSubject(QStringView text)
    : m_original(text) {
    if (textutil::isValidUtf16(text))
        return;
    m_repaired = text.toString();
    char16_t* data = reinterpret_cast<char16_t*>(m_repaired.data());
    const qsizetype size = m_repaired.size();
    for (qsizetype i = 0; i < size; ++i) {
        // A proper surrogate pair is stepped over whole. Any other surrogate is replaced in place,
        // one unit for one, so no offset moves.
        if (QChar::isHighSurrogate(data[i]) && i + 1 < size && QChar::isLowSurrogate(data[i + 1]))
            ++i;
        else if (QChar::isSurrogate(data[i]))
            data[i] = QChar::ReplacementCharacter;
    }
}

QRegularExpressionMatch MatchSubject::match(const QRegularExpression& expression,
                                            qsizetype offset) const {
    return expression.match(text(), offset, QRegularExpression::NormalMatch,
                            QRegularExpression::DontCheckSubjectStringMatchOption);
}
