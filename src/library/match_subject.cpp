#include "library/match_subject.h"

#include <cstring>

namespace {

// Surrogates lie at or above 0x8000: a text with no such unit, as most are, is
// valid without a closer look, four units at a time.
bool mayHoldSurrogates(QStringView text) {
    constexpr quint64 highBits = 0x8000'8000'8000'8000;
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        seen |= word;
    }
    for (; i < size; ++i)
        seen |= data[i];
    return (seen & highBits) != 0;
}

} // namespace

MatchSubject::MatchSubject(QStringView text)
    : m_original(text) {
    if (!mayHoldSurrogates(text) || text.isValidUtf16())
        return;
    m_repaired = text.toString();
    char16_t* data = reinterpret_cast<char16_t*>(m_repaired.data());
    const qsizetype size = m_repaired.size();
    for (qsizetype i = 0; i < size; ++i) {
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
