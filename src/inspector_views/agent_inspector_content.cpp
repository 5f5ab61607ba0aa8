/*
 * Shows an agent definition's frontmatter in four cards: Agent Info, Model, Tools and Permission
 * Mode. The constructor builds every widget once, and each card pairs a placeholder caption with
 * the widgets for a found value. reader() parses the text into a Reading when it is called and
 * returns a Show closure. Widgets are touched only when that closure runs showReading, which flips
 * each placeholder against its value and rewrites the texts and colours.
 */
#include "inspector_views/agent_inspector_content.h"

#include "inspector/agent_inspection.h"
#include "inspector_views/inspector_widgets.h"
#include "model/frontmatter.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/inspector_badge.h"
#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace inspectorwidgets;

namespace {

// Starts empty with the secondary tint. A Maximum horizontal policy lets the capsule hug its text
// rather than fill the card's width.
Badge* valueBadge(QWidget* parent) {
    auto* badge = new Badge(
        QString(), InspectorBadge::tinted(NamedColor::secondary, monospacedFont(10), 8, 4), parent);
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

// Replaces the whole look because the tint colour lives in it. The font and padding repeat
// valueBadge's, so only the colour differs from the first look.
void showValue(Badge* badge, const QString& text, NamedColor color) {
    badge->setText(text);
    badge->setLook(InspectorBadge::tinted(color, monospacedFont(10), 8, 4));
}

} // namespace

AgentInspectorContent::AgentInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* outer = stack(this, 16);

    InspectorCard* info = addPlainCard(outer, QStringLiteral("Agent Info"),
                                       QStringLiteral("person.crop.circle"), this);
    m_noFrontmatter = caption(QStringLiteral("No frontmatter"), NamedColor::tertiary, info);
    info->contentLayout()->addWidget(m_noFrontmatter);
    // Builds a caption over a wrapped text, stores the text label through "text" and returns the
    // enclosing block, so showReading can hide the caption and its value together.
    auto field = [&](const QString& label, ElidedLabel** text, NamedColor color, int topPadding) {
        auto* block = new QWidget(info);
        QVBoxLayout* column = stack(block, 2);
        block->setContentsMargins(0, topPadding, 0, 0);
        column->addWidget(caption(label, NamedColor::tertiary, block, QFont::Bold));
        *text = wrappedFileText(textFont(TextStyle::caption), color, block);
        // Shown as parsed: a value of several lines keeps them.
        (*text)->setKeepsLineBreaks(true);
        column->addWidget(*text);
        info->contentLayout()->addWidget(block);
        return block;
    };
    m_nameBlock = field(QStringLiteral("Name"), &m_name, NamedColor::primary, 0);
    m_descriptionBlock =
        field(QStringLiteral("Description"), &m_description, NamedColor::secondary, 4);
    m_noNameOrDescription =
        caption(QStringLiteral("No name or description found"), NamedColor::tertiary, info);
    info->contentLayout()->addWidget(m_noNameOrDescription);

    InspectorCard* model =
        addPlainCard(outer, QStringLiteral("Model"), QStringLiteral("cpu"), this);
    m_inherit = caption(QStringLiteral("Inherit (from parent)"), NamedColor::tertiary, model);
    model->contentLayout()->addWidget(m_inherit);
    m_model = valueBadge(model);
    model->contentLayout()->addWidget(m_model, 0, Qt::AlignLeft);

    InspectorCard* tools = addPlainCard(outer, QStringLiteral("Tools"),
                                        QStringLiteral("wrench.and.screwdriver"), this);
    m_allTools = caption(QStringLiteral("All tools available"), NamedColor::tertiary, tools);
    tools->contentLayout()->addWidget(m_allTools);
    m_toolsText = wrappedFileText(monospacedFont(10), NamedColor::secondary, tools);
    tools->contentLayout()->addWidget(m_toolsText);
    // Rows that the list creates for single tools are added to the Tools card's layout.
    m_toolRows.setLayout(tools->contentLayout());

    InspectorCard* mode =
        addPlainCard(outer, QStringLiteral("Permission Mode"), QStringLiteral("lock.shield"), this);
    m_defaultMode =
        caption(QStringLiteral("Default (ask for permission)"), NamedColor::tertiary, mode);
    mode->contentLayout()->addWidget(m_defaultMode);
    m_modeBlock = new QWidget(mode);
    QVBoxLayout* modeColumn = stack(m_modeBlock, 8);
    m_mode = valueBadge(m_modeBlock);
    modeColumn->addWidget(m_mode, 0, Qt::AlignLeft);
    m_modeDescription = caption(QString(), NamedColor::tertiary, m_modeBlock);
    modeColumn->addWidget(m_modeDescription);
    mode->contentLayout()->addWidget(m_modeBlock);
}

struct AgentInspectorContent::Reading {
    std::optional<Frontmatter> frontmatter;
    std::optional<QString> model;
    AgentTools tools;
};

// Both closures capture this, so they must run while this widget exists. Frontmatter, model and
// tools are each read from the raw content, not from one shared parse.
InspectorContent::Reader AgentInspectorContent::reader() {
    return [this](const FileItem&, const QString& content) -> Show {
        Reading reading{parseFrontmatter(content).frontmatter, frontmatterModel(content),
                        agentTools(content)};
        return [this, reading = std::move(reading)] { showReading(reading); };
    };
}

void AgentInspectorContent::showReading(const Reading& reading) {
    const std::optional<Frontmatter>& frontmatter = reading.frontmatter;
    setShown(m_noFrontmatter, !frontmatter);
    const std::optional<QString> name = frontmatterText(frontmatter, QStringLiteral("name"));
    setShown(m_nameBlock, name.has_value());
    // The text is reset even when the block hides, so no earlier file's name stays in it.
    m_name->setText(name.value_or(QString()));
    const std::optional<QString> description =
        frontmatterText(frontmatter, QStringLiteral("description"));
    setShown(m_descriptionBlock, description.has_value());
    m_description->setText(description.value_or(QString()));
    // Tested by key presence, not by frontmatterText. A frontmatter with only a "tools" key shows
    // this note, while a name key for which frontmatterText yields nothing hides both the name
    // block and this note.
    setShown(m_noNameOrDescription, frontmatter && !frontmatter->contains(QStringLiteral("name")) &&
                                        !frontmatter->contains(QStringLiteral("description")));

    const std::optional<QString>& model = reading.model;
    setShown(m_inherit, !model);
    setShown(m_model, model.has_value());
    // Called with an empty text when there is no model, so the hidden badge drops the last value.
    // modelColor takes the optional itself.
    showValue(m_model, model.value_or(QString()), modelColor(model));

    const AgentTools& tools = reading.tools;
    // At most one of these two shows. The rows below are synced from tools.rows whatever the form.
    setShown(m_allTools, tools.form == AgentTools::Form::allTools);
    setShown(m_toolsText, tools.form == AgentTools::Form::text);
    m_toolsText->setText(tools.text);
    m_toolRows.sync(
        tools.rows,
        [this] {
            // Each tool row has a green checkmark of size 10 and the monospaced name, elided so a
            // long tool name does not widen the card.
            auto* row = new SymbolLabel(QStringLiteral("checkmark.circle.fill"), QString(),
                                        monospacedFont(10), NamedColor::secondary, this);
            row->setSymbolColor(NamedColor::green);
            row->setSymbolSize(10);
            row->setElidable(true);
            return row;
        },
        [](SymbolLabel* row, const QString& tool) { row->setText(tool); });

    // Read straight from the frontmatter. When it is absent, the default caption shows and the
    // badge and description are cleared.
    const std::optional<QString> mode =
        frontmatterText(frontmatter, QStringLiteral("permissionMode"));
    setShown(m_defaultMode, !mode);
    setShown(m_modeBlock, mode.has_value());
    showValue(m_mode, mode.value_or(QString()), permissionModeColor(mode));
    setLabelText(m_modeDescription, mode ? permissionModeDescription(*mode) : QString());
}
