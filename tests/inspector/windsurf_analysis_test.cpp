#include "inspector/windsurf_analysis.h"

#include <gtest/gtest.h>

namespace {

using Status = WindsurfAnalysis::LimitStatus;

const QString rulePath = QStringLiteral("/p/.windsurf/rules/style.md");
const QString workflowPath = QStringLiteral("/p/.windsurf/workflows/deploy.md");
const QString legacyPath = QStringLiteral("/p/.windsurfrules");

WindsurfAnalysis analyze(const QString& path, const QString& content) {
    return analyzeWindsurf(FileItem::make(path), content, 6000, 12000);
}

} // namespace

TEST(WindsurfAnalysis, LimitStatusAndFractionAtTheEdges) {
    struct Case {
        qsizetype characters;
        Status status;
        double fraction;
    };
    const Case cases[] = {
        {0, Status::ok, 0.0},
        {4800, Status::ok, 0.8},
        {4801, Status::approaching, 4801.0 / 6000},
        {6000, Status::approaching, 1.0},
        {6001, Status::exceeds, 1.0},
        {20000, Status::exceeds, 1.0},
    };
    for (const Case& c : cases) {
        const WindsurfAnalysis a = analyze(rulePath, QString(c.characters, u'x'));
        EXPECT_EQ(a.characterCount, c.characters);
        EXPECT_EQ(a.limitStatus, c.status) << c.characters;
        EXPECT_DOUBLE_EQ(a.limitFraction, c.fraction) << c.characters;
    }
    EXPECT_EQ(windsurfLimitStatusText(Status::ok), "OK");
    EXPECT_EQ(windsurfLimitStatusColor(Status::ok), NamedColor::green);
    EXPECT_EQ(windsurfLimitStatusText(Status::approaching), "Approaching Limit");
    EXPECT_EQ(windsurfLimitStatusColor(Status::approaching), NamedColor::orange);
    EXPECT_EQ(windsurfLimitStatusText(Status::exceeds), "Exceeds Limit");
    EXPECT_EQ(windsurfLimitStatusColor(Status::exceeds), NamedColor::red);
}

TEST(WindsurfAnalysis, CharactersAreUserPerceived) {
    // 4801 accented letters are 9602 UTF-16 units but 4801 characters.
    const WindsurfAnalysis accented =
        analyze(rulePath, QString::fromUtf16(u"e\u0301").repeated(4801));
    EXPECT_EQ(accented.characterCount, 4801);
    EXPECT_EQ(accented.limitStatus, Status::approaching);

    const WindsurfAnalysis crlf = analyze(rulePath, QStringLiteral("a\r\nb"));
    EXPECT_EQ(crlf.characterCount, 3);
    EXPECT_EQ(crlf.lineCount, 2);

    const WindsurfAnalysis empty = analyze(rulePath, QString());
    EXPECT_EQ(empty.characterCount, 0);
    EXPECT_EQ(empty.lineCount, 1);
    EXPECT_EQ(empty.limitStatus, Status::ok);
}

TEST(WindsurfAnalysis, TypeFromTheKindAndTheLegacyName) {
    const WindsurfAnalysis legacy = analyze(legacyPath, QString());
    EXPECT_EQ(legacy.typeText, "Rules (Legacy)");
    EXPECT_EQ(legacy.typeColor, NamedColor::cyan);
    EXPECT_EQ(legacy.typeDescription, "AI instruction rules");
    EXPECT_TRUE(legacy.isLegacy);
    EXPECT_FALSE(legacy.isWorkflow);

    const WindsurfAnalysis rule = analyze(rulePath, QString());
    EXPECT_EQ(rule.typeText, "Rule");
    EXPECT_EQ(rule.typeColor, NamedColor::cyan);
    EXPECT_FALSE(rule.isLegacy);

    const WindsurfAnalysis workflow = analyze(workflowPath, QString());
    EXPECT_EQ(workflow.typeText, "Workflow");
    EXPECT_EQ(workflow.typeColor, NamedColor::purple);
    EXPECT_EQ(workflow.typeDescription, "Multi-step process workflow");
    EXPECT_TRUE(workflow.isWorkflow);

    // The limits are the caller's, passed through for display.
    EXPECT_EQ(workflow.perRuleLimit, 6000);
    EXPECT_EQ(workflow.totalLimit, 12000);
}

TEST(WindsurfAnalysis, StepsAreSectionsNamedStepAndANumber) {
    const WindsurfAnalysis a =
        analyze(workflowPath, "## Step 1\n## step 2\n## STEP 10: Deploy\n## Steps 1\n"
                              "## Step one\n##Step 1\n  ## Step 1\n```\n## Step 3\n```\n");
    EXPECT_EQ(a.workflowStepCount, 3);
    EXPECT_EQ(a.sections,
              (QStringList{"Step 1", "step 2", "STEP 10: Deploy", "Steps 1", "Step one"}));
}

TEST(WindsurfAnalysis, NumberedRulesStartAnyLine) {
    struct Case {
        QString content;
        qsizetype rules;
    };
    const Case cases[] = {
        {"1. Use tabs", 1},
        {"12.\tIndent", 1},
        {"1.5 litres\n1) x\n  1. x", 0},
        // The line break after "1." stands for the blank; the end of the text does not.
        {"1.\nnext", 1},
        {"text\n1.", 0},
        {"a\r\n1. x\r\n2. y", 2},
        {"a\r1. x\u20282. y\u00853. z", 3},
        {"\u0663. Arabic-Indic digit", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyze(rulePath, c.content).numberedRuleCount, c.rules)
            << c.content.toStdString();
}

TEST(WindsurfAnalysis, EverySectionIsKept) {
    QString text;
    for (int i = 1; i <= 7; ++i)
        text += QStringLiteral("## Part %1\n").arg(i);
    EXPECT_EQ(analyze(rulePath, text).sections.size(), 7);
}
