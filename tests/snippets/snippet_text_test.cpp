/*
 * Checks snippetPreview: a snippet's text is cut after thirty-five user-visible characters and
 * always ends with "...". The checks cover empty and short inputs, the exact limit, and graphemes
 * made of several code units.
 */
#include "snippets/snippet_text.h"

#include <gtest/gtest.h>

TEST(SnippetPreview, CutsAfterThirtyFiveCharactersAndAlwaysEndsInDots) {
    const QString combining = QStringLiteral("e\u0301"); // e + combining acute: one character
    const QString emoji = QStringLiteral("\U0001F44D\U0001F3FD"); // thumbs up, skin tone: one
    // Thirty-four letters put a multi-unit grapheme in the 35th place: two code units for the
    // accented e, four for the emoji. The preview must keep it whole and cut only the text after
    // it.
    const QString a34(34, u'a');
    const struct {
        QString content;
        QString preview;
    } cases[] = {
        {QString(), QStringLiteral("...")},
        {QStringLiteral("abc"), QStringLiteral("abc...")},
        {QString(35, u'x'), QString(35, u'x') + QStringLiteral("...")},
        {QString(36, u'x'), QString(35, u'x') + QStringLiteral("...")},
        {a34 + combining + QStringLiteral("tail"), a34 + combining + QStringLiteral("...")},
        {a34 + emoji + QStringLiteral("tail"), a34 + emoji + QStringLiteral("...")},
        {QStringLiteral("## A\n\nB\n"), QStringLiteral("## A\n\nB\n...")},
    };
    // Newlines count as characters and stay in the preview, as the last case shows.
    for (const auto& c : cases)
        EXPECT_EQ(snippetPreview(c.content), c.preview) << c.content.toStdString();
}
