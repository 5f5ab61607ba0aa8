#include "inspector/leading_frontmatter.h"

#include <gtest/gtest.h>

namespace {

TEST(LeadingFrontmatter, ReadsWhatParseFrontmatterReads) {
    const QStringList texts{
        "",
        "body only",
        "---\nname: a\n---\nbody",
        "\n\n  ---\nname: a\n---",
        "---\r\nname: a\r\n  ---  \r\nbody",
        "---\nname: a\n",
        "---\n---\nbody",
        "---\nhooks:\n  PreToolUse: x\n---\n---\nlater: no",
        "x\n---\nname: a\n---",
        "---\nname: a\u2028---\nb",
        "---\rname: a\r---\rbody",
    };
    for (const QString& text : texts)
        EXPECT_EQ(leadingFrontmatter(text), parseFrontmatter(text).frontmatter)
            << text.toStdString();
}

} // namespace
