#include "model/frontmatter.h"

#include <gtest/gtest.h>

namespace {

TEST(FrontmatterList, ReadsBlockAndFlowListsAndNothingElse) {
    struct Case {
        const char* what;
        QString content;
        QString key;
        std::optional<QStringList> items;
    };
    const QList<Case> cases{
        {"block list", "---\ntools:\n  - Read\n  - Grep\n---\nbody", "tools",
         QStringList{"Read", "Grep"}},
        {"block list at the key's indent", "---\ntools:\n- Read\n- \"Bash(git *)\"\n---\n", "tools",
         QStringList{"Read", "Bash(git *)"}},
        {"block list ends at the next key", "---\ntools:\n  - Read\nmodel: opus\n---\n", "tools",
         QStringList{"Read"}},
        {"blank lines inside a block list", "---\ntools:\n  - Read\n\n  - Edit\n---\n", "tools",
         QStringList{"Read", "Edit"}},
        {"flow list with quotes", "---\ntools: [Read, \"Grep\", 'Bash(a, b)']\n---\n", "tools",
         QStringList{"Read", "Grep", "Bash(a, b)"}},
        {"empty flow list", "---\ntools: []\n---\n", "tools", QStringList{}},
        {"empty items are left out", "---\ntools: [a, , b,]\n---\n", "tools",
         QStringList{"a", "b"}},
        {"equal items each kept", "---\ntools:\n  - Read\n  - Read\n---\n", "tools",
         QStringList{"Read", "Read"}},
        {"CR LF lines", "---\r\ntools:\r\n  - Read\r\n  - Edit\r\n---\r\n", "tools",
         QStringList{"Read", "Edit"}},
        {"a plain value is no list", "---\ntools: Read, Grep\n---\n", "tools", std::nullopt},
        {"an empty value without items", "---\ntools:\nmodel: x\n---\n", "tools", std::nullopt},
        {"keys are case-sensitive", "---\nTools: [a]\n---\n", "tools", std::nullopt},
        {"no block", "tools: [a]\n", "tools", std::nullopt},
        {"unclosed block", "---\ntools: [a]\n", "tools", std::nullopt},
        {"the last line of the key wins", "---\ntools: [a]\ntools: [b, c]\n---\n", "tools",
         QStringList{"b", "c"}},
        {"an indented key is no key", "---\nmetadata:\n  tools: [a]\n---\n", "tools", std::nullopt},
        {"quoted items lose their escapes", "---\ntools:\n  - \"Bash(echo \\\"x\\\")\"\n---\n",
         "tools", QStringList{"Bash(echo \"x\")"}},
        {"after a byte-order mark", QChar(0xfeff) + QString("---\ntools: [a]\n---\n"), "tools",
         QStringList{"a"}},
        {"lines after the block are not read", "---\nname: x\n---\ntools:\n  - Read\n", "tools",
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontmatterList(c.content, c.key), c.items) << c.what;
}

} // namespace
