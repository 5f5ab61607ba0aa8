/*
 * Shows an Aider file in one of two modes, chosen by AiderAnalysis::isConfiguration. The
 * constructor builds both sets: the configuration card with its model, auto-commit, command and
 * read-only rows; the conventions card with its section list; and two statistics widgets in one
 * card. reader() runs analyzeAider when it is called and returns a Show that passes the result to
 * showReading. showReading shows the set for the mode, hides the other and fills only the shown
 * set.
 */
#include "inspector_views/aider_inspector_content.h"

#include "inspector/aider_analysis.h"
#include "inspector_views/assistant_badge_row.h"
#include "inspector_views/assistant_cards.h"
#include "inspector_views/assistant_count_row.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/assistant_statistics.h"
#include "inspector_views/assistant_value_block.h"
#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace assistantcards;

AiderInspectorContent::AiderInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* column = cardColumn(this);

    // Its symbol is replaced on each reading to match the mode.
    m_typeCard =
        addCard(column, QStringLiteral("File Type"), QStringLiteral("gearshape.2.fill"), this);
    m_type = new AssistantBadgeRow(m_typeCard);
    m_typeCard->contentLayout()->addWidget(m_type);

    // Configuration mode.
    m_configuration = addCard(column, QStringLiteral("Configuration"),
                              QStringLiteral("slider.horizontal.3"), this);
    QVBoxLayout* rows = m_configuration->contentLayout();
    m_model = new AssistantCountRow(QStringLiteral("Model"), NamedColor::mint, m_configuration);
    // The model name is shown monospaced, unlike the auto-commit value.
    m_model->setValueFont(monospacedCaption());
    rows->addWidget(m_model);
    m_autoCommits =
        new AssistantCountRow(QStringLiteral("Auto-commits"), NamedColor::green, m_configuration);
    rows->addWidget(m_autoCommits);
    m_lint = new AssistantValueBlock(QStringLiteral("Lint Command"), monospacedCaption(),
                                     NamedColor::secondary, m_configuration);
    // Only the lint block gets top padding, which sets the two command blocks apart from the count
    // rows above.
    m_lint->setContentsMargins(0, 4, 0, 0);
    rows->addWidget(m_lint);
    m_test = new AssistantValueBlock(QStringLiteral("Test Command"), monospacedCaption(),
                                     NamedColor::secondary, m_configuration);
    rows->addWidget(m_test);
    AssistantRowLook fileLook = fileRowLook(QStringLiteral("doc"), NamedColor::mint);
    // File rows are spaced 4 apart.
    fileLook.spacing = 4;
    const TitledList read =
        makeTitledList(QStringLiteral("Read-only Files"), fileLook, m_configuration);
    m_readBlock = read.block;
    m_readFiles = read.list;
    rows->addWidget(m_readBlock);

    // Conventions mode.
    m_conventions =
        addCard(column, QStringLiteral("Conventions"), QStringLiteral("text.alignleft"), this);
    m_sections = addSectionList(m_conventions);
    QLabel* context = makeNote(QStringLiteral("Loaded as read-only context"), m_conventions);
    context->setContentsMargins(0, 4, 0, 0);
    m_conventions->contentLayout()->addWidget(context);

    // One card holds both statistics widgets, and showReading shows only the one for the mode, so
    // the card keeps the same title and symbol in both.
    InspectorCard* statistics =
        addCard(column, QStringLiteral("Statistics"), QStringLiteral("chart.bar.fill"), this);
    m_settingsStatistics = new AssistantStatistics(
        QStringLiteral("Lines"), QStringLiteral("line.3.horizontal"), QStringLiteral("Settings"),
        QStringLiteral("slider.horizontal.3"), statistics);
    statistics->contentLayout()->addWidget(m_settingsStatistics);
    m_sectionStatistics = new AssistantStatistics(
        QStringLiteral("Lines"), QStringLiteral("line.3.horizontal"), QStringLiteral("Sections"),
        QStringLiteral("list.bullet"), statistics);
    statistics->contentLayout()->addWidget(m_sectionStatistics);
}

struct AiderInspectorContent::Reading {
    AiderAnalysis analysis;
};

InspectorContent::Reader AiderInspectorContent::reader() {
    return [this](const FileItem& file, const QString& content) -> Show {
        return [this, reading = Reading{analyzeAider(file, content)}] { showReading(reading); };
    };
}

void AiderInspectorContent::showReading(const Reading& reading) {
    const AiderAnalysis& analysis = reading.analysis;
    const bool configuration = analysis.isConfiguration;

    m_typeCard->setSystemImage(configuration ? QStringLiteral("gearshape.2.fill")
                                             : QStringLiteral("book.closed.fill"));
    // The trailing text is "Aider" in both modes. Only the badge, its colour and the description
    // tell the modes apart.
    if (configuration)
        m_type->set(QStringLiteral("Configuration"), NamedColor::mint, QStringLiteral("Aider"),
                    NamedColor::tertiary, QStringLiteral("YAML configuration for Aider"));
    else
        m_type->set(QStringLiteral("Conventions"), NamedColor::teal, QStringLiteral("Aider"),
                    NamedColor::tertiary, QStringLiteral("Coding conventions loaded as context"));

    setShown(m_configuration, configuration);
    setShown(m_conventions, !configuration);
    setShown(m_settingsStatistics, configuration);
    setShown(m_sectionStatistics, !configuration);

    if (configuration) {
        // The model row hides when the key is absent, and its value is set only when one is
        // present.
        setShown(m_model, analysis.model.has_value());
        if (analysis.model)
            m_model->setValue(*analysis.model, NamedColor::mint);
        m_autoCommits->setValue(analysis.autoCommits ? QStringLiteral("Enabled")
                                                     : QStringLiteral("Disabled"),
                                analysis.autoCommits ? NamedColor::green : NamedColor::secondary);
        // An empty command is treated like a missing one, so its block hides.
        const QString lint = analysis.lintCommand.value_or(QString());
        setShown(m_lint, !lint.isEmpty());
        m_lint->setValue(lint);
        const QString test = analysis.testCommand.value_or(QString());
        setShown(m_test, !test.isEmpty());
        m_test->setValue(test);
        // The list gets the files even when it is empty, while the whole titled block hides.
        setShown(m_readBlock, !analysis.readFiles.isEmpty());
        m_readFiles->setItems(analysis.readFiles);
        // The second figure counts setting keys, beside the line count.
        m_settingsStatistics->setValues(analysis.lineCount, analysis.settingKeys.size());
    } else {
        // In conventions mode the hidden configuration widgets keep whatever the last
        // configuration file gave them.
        m_sections->setItems(analysis.sections);
        m_sectionStatistics->setValues(analysis.lineCount, analysis.sections.size());
    }
}
