#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Building blocks of the validators' regular expressions. Patterns are built
// from the validators' own constant tables only, never from user input.
namespace validationpatterns {

// Compiled with Unicode properties, and optimised at once: the validators run
// their expressions on every keystroke.
QRegularExpression compile(const QString& pattern);

// A pattern (a non-capturing group) matching any of `literals` (ASCII letters,
// digits and spaces) where the lower-cased text would contain it. Only ASCII
// letters lower-case to the ASCII letters that can complete such a literal, so
// spelling each letter as "[xX]" is exact; the engine's caseless mode would
// also fold "ſ" to "s".
QString asciiCaseless(const QStringList& literals);

// `literal` (ASCII letters, digits and punctuation) matched the way the engine's
// caseless mode matches it under Unicode rules, "k" also as KELVIN SIGN and "s"
// also as LONG S, with each letter spelled out: the engine searches far faster
// for such a pattern than for caseless letters it may fold.
QString unicodeCaseless(QStringView literal);

} // namespace validationpatterns
