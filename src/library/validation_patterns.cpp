/*
 * Turns literal text into regular-expression source that matches it regardless of case: each ASCII
 * letter becomes a two-letter class and every other character is escaped. compile() then builds
 * such source with Unicode properties. asciiCaseless joins several literals into one non-capturing
 * alternation; unicodeCaseless handles one literal and also accepts the Unicode characters that
 * fold to k and s.
 */
#include "library/validation_patterns.h"

namespace validationpatterns {

QRegularExpression compile(const QString& pattern) {
    QRegularExpression expression(pattern, QRegularExpression::UseUnicodePropertiesOption);
    expression.optimize();
    return expression;
}

QString asciiCaseless(const QStringList& literals) {
    QStringList alternatives;
    for (const QString& literal : literals) {
        QString pattern;
        for (QChar c : literal) {
            // For example, the literals "today" and "now" give
            // "(?:[tT][oO][dD][aA][yY]|[nN][oO][wW])".
            if (c.unicode() < 0x80 && c.isLetter())
                pattern += QString(u'[') + c.toLower() + c.toUpper() + u']';
            else
                pattern += QRegularExpression::escape(QString(c));
        }
        alternatives.append(pattern);
    }
    return QStringLiteral("(?:") + alternatives.join(u'|') + u')';
}

QString unicodeCaseless(QStringView literal) {
    QString pattern;
    for (QChar c : literal) {
        // Non-letters and non-ASCII characters are matched literally, after escaping.
        if (c.unicode() >= 0x80 || !c.isLetter()) {
            pattern += QRegularExpression::escape(QString(c));
            continue;
        }
        const QChar lower = c.toLower();
        const QString pair = u'[' + lower + c.toUpper() + u']';
        // An alternation, not a class of three: the engine looks for a class
        // of two far faster.
        if (lower == u'k')
            pattern += QStringLiteral("(?:") + pair + QStringLiteral("|\\x{212A})");
        else if (lower == u's')
            pattern += QStringLiteral("(?:") + pair + QStringLiteral("|\\x{17F})");
        else
            pattern += pair;
    }
    return pattern;
}

} // namespace validationpatterns
