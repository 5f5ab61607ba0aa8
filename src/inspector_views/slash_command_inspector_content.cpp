/*
 * Builds the slash-command inspector's two cards, "Command Info" and "Arguments", once in the
 * constructor, then refreshes them in two steps. reader() returns a function that parses the file
 * text into a Reading, which holds the frontmatter, the allowed-tools text, the model and whether
 * the text uses arguments; that function touches no widget. It returns a Show closure that owns
 * the Reading, and calling the closure runs showReading. showReading alone decides which blocks
 * are visible and fills each widget the constructor made.
 */
#include "inspector_views/slash_command_inspector_content.h"

#include "inspector/agent_inspection.h"
#include "inspector/skill_inspection.h"
#include "inspector_views/inspector_widgets.h"
#include "model/frontmatter.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/inspector_badge.h"
#include "ui/inspector_card.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace inspectorwidgets;

SlashCommandInspectorContent::SlashCommandInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* outer = stack(this, 16);

    InspectorCard* info =
        addPlainCard(outer, QStringLiteral("Command Info"), QStringLiteral("terminal"), this);
    QVBoxLayout* column = info->contentLayout();
    // Shown by showReading only when parsing found no frontmatter at all.
    m_noFrontmatter = caption(QStringLiteral("No frontmatter"), NamedColor::tertiary, info);
    column->addWidget(m_noFrontmatter);

    // The caption and the text share one container, so a single setShown hides both when there is
    // no description.
    m_descriptionBlock = new QWidget(info);
    QVBoxLayout* description = stack(m_descriptionBlock, 2);
    description->addWidget(caption(QStringLiteral("Description"), NamedColor::tertiary,
                                   m_descriptionBlock, QFont::Bold));
    m_description =
        wrappedFileText(textFont(TextStyle::caption), NamedColor::secondary, m_descriptionBlock);
    // A description of several paragraphs keeps its line breaks.
    m_description->setKeepsLineBreaks(true);
    description->addWidget(m_description);
    column->addWidget(m_descriptionBlock);

    m_toolsBlock = new QWidget(info);
    QVBoxLayout* tools = stack(m_toolsBlock, 4);
    // The top margin of 4 separates this block from the description above it.
    m_toolsBlock->setContentsMargins(0, 4, 0, 0);
    tools->addWidget(
        caption(QStringLiteral("Allowed Tools"), NamedColor::tertiary, m_toolsBlock, QFont::Bold));
    m_tools = wrappedFileText(monospacedFont(10), NamedColor::secondary, m_toolsBlock);
    tools->addWidget(m_tools);
    column->addWidget(m_toolsBlock);

    m_modelRow = new QWidget(info);
    auto* model = new QHBoxLayout(m_modelRow);
    model->setContentsMargins(0, 4, 0, 0);
    model->addWidget(
        caption(QStringLiteral("Model"), NamedColor::tertiary, m_modelRow, QFont::Bold));
    // The stretch pushes the model badge to the right edge of the row.
    model->addStretch(1);
    m_model =
        new Badge(QString(), InspectorBadge::tinted(NamedColor::purple, monospacedFont(10), 6, 2),
                  m_modelRow);
    // Maximum keeps the badge no wider than its text instead of filling the row.
    m_model->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    model->addWidget(m_model);
    column->addWidget(m_modelRow);

    // Shown only when frontmatter exists but has none of the three keys this card displays.
    m_noRelevant =
        caption(QStringLiteral("No relevant frontmatter found"), NamedColor::tertiary, info);
    column->addWidget(m_noRelevant);

    InspectorCard* arguments =
        addPlainCard(outer, QStringLiteral("Arguments"), QStringLiteral("text.append"), this);
    auto* row = new QHBoxLayout();
    row->addWidget(caption(QStringLiteral("Uses Arguments"), NamedColor::primary, arguments));
    row->addStretch(1);
    // Starts with no symbol or text; showReading always sets both, to Yes or No.
    m_usesArguments = new SymbolLabel(QString(), QString(), textFont(TextStyle::caption),
                                      NamedColor::secondary, arguments);
    row->addWidget(m_usesArguments);
    arguments->contentLayout()->addLayout(row);
    m_argumentsNote = caption(QStringLiteral("This command accepts $ARGUMENTS from invocation"),
                              NamedColor::tertiary, arguments);
    arguments->contentLayout()->addWidget(m_argumentsNote);
}

// Carries only values from the reading step to the Show closure, so the closure can own it
// outright.
struct SlashCommandInspectorContent::Reading {
    std::optional<Frontmatter> frontmatter;
    std::optional<QString> tools;
    std::optional<QString> model;
    bool usesArguments = false;
};

InspectorContent::Reader SlashCommandInspectorContent::reader() {
    return [this](const FileItem&, const QString& content) -> Show {
        Reading reading;
        reading.frontmatter = parseFrontmatter(content).frontmatter;
        // Allowed tools are read only when frontmatter parsed. The model on the next line is read
        // from the raw text either way, so the model row can appear without the other blocks.
        if (reading.frontmatter)
            reading.tools = allowedToolsText(content);
        reading.model = frontmatterModel(content);
        reading.usesArguments = commandUsesArguments(content);
        // The closure captures this, so it must run while this widget still exists.
        return [this, reading = std::move(reading)] { showReading(reading); };
    };
}

void SlashCommandInspectorContent::showReading(const Reading& reading) {
    const std::optional<Frontmatter>& frontmatter = reading.frontmatter;
    setShown(m_noFrontmatter, !frontmatter);
    const std::optional<QString> description =
        frontmatterText(frontmatter, QStringLiteral("description"));
    setShown(m_descriptionBlock, description.has_value());
    // Clearing to an empty string when there is no description keeps description() from returning
    // the previous file's text.
    m_description->setText(description.value_or(QString()));

    const std::optional<QString>& tools = reading.tools;
    setShown(m_toolsBlock, tools.has_value());
    m_tools->setText(tools.value_or(QString()));

    const std::optional<QString>& model = reading.model;
    setShown(m_modelRow, model.has_value());
    m_model->setText(model.value_or(QString()));

    // Example: frontmatter holding only a "name" key shows this note. With no frontmatter this
    // note stays hidden and m_noFrontmatter shows instead, so at most one of the two notes is
    // visible.
    setShown(m_noRelevant, frontmatter && !frontmatter->contains(QStringLiteral("description")) &&
                               !frontmatter->contains(QStringLiteral("allowed-tools")) &&
                               !frontmatter->contains(QStringLiteral("model")));

    const bool uses = reading.usesArguments;
    // Yes uses a green filled check; No uses a secondary minus symbol.
    if (uses)
        m_usesArguments->set(QStringLiteral("checkmark.circle.fill"), QStringLiteral("Yes"),
                             NamedColor::green);
    else
        m_usesArguments->set(QStringLiteral("minus.circle"), QStringLiteral("No"),
                             NamedColor::secondary);
    // The "$ARGUMENTS" note appears only alongside Yes.
    setShown(m_argumentsNote, uses);
}
