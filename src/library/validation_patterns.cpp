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
            if (c.unicode() < 0x80 && c.isLetter())
                pattern += QString(u'[') + c.toLower() + c.toUpper() + u']';
            else
                pattern += QRegularExpression::escape(QString(c));
        }
        alternatives.append(pattern);
    }
    return QStringLiteral("(?:") + alternatives.join(u'|') + u')';
}

} // namespace validationpatterns
