/*
 * Checks that unicodeCaseless spells out a pattern whose plain compile matches at exactly the
 * offsets where the (?i) form of the same literal matches. The haystack holds every code point
 * below 0x30000 except surrogates. Each ASCII letter is tried in both cases, and the start offsets
 * of all global matches are compared as lists. A phrase then checks that non-letters stay literal.
 */
#include "library/validation_patterns.h"

#include <gtest/gtest.h>

// The spelled-out letters must match exactly what the engine's caseless mode
// matches: every character of the Basic Multilingual Plane and beyond is tried.
TEST(ValidationPatterns, UnicodeCaselessMatchesWhatCaselessModeMatches) {
    QString everything;
    for (char32_t c = 0; c < 0x30000; ++c) {
        // Lone surrogates are skipped because on their own they do not form a character in the
        // string.
        if (c < 0xD800 || c > 0xDFFF)
            everything += QString::fromUcs4(&c, 1);
    }
    // Returns the start offset of every match in order, so one extra or missing match anywhere
    // makes the lists differ.
    const auto offsets = [&](const QRegularExpression& expression) {
        std::vector<qsizetype> found;
        for (auto it = expression.globalMatch(everything); it.hasNext();)
            found.push_back(it.next().capturedStart());
        return found;
    };
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        for (const QString& literal : {QString(QChar(letter)), QString(QChar(letter)).toUpper()}) {
            const QRegularExpression caseless =
                validationpatterns::compile(QStringLiteral("(?i)") + literal);
            const QRegularExpression spelled =
                validationpatterns::compile(validationpatterns::unicodeCaseless(literal));
            ASSERT_TRUE(spelled.isValid()) << literal.toStdString();
            const std::vector<qsizetype> expected = offsets(caseless);
            // At least the lower- and upper-case ASCII letter must match, or the comparison below
            // would prove little.
            EXPECT_GE(expected.size(), 2u);
            EXPECT_EQ(offsets(spelled), expected) << literal.toStdString();
        }
    }
    const QRegularExpression word =
        validationpatterns::compile(validationpatterns::unicodeCaseless(u"api_key: x.y"));
    // U+212A, the Kelvin sign, matches k under caseless matching, so the spelled pattern must
    // accept it in place of k.
    EXPECT_TRUE(word.match(QString::fromUtf16(u"API_\u212AEY: X.Y")).hasMatch());
    // The dot in the phrase is spelled as a literal dot, so "xzy" must not match.
    EXPECT_FALSE(word.match(u"api_key: xzy").hasMatch());
}
