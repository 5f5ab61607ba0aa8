/*
 * Builds the settings inspector: a column of cards for permissions (Allow and Deny parts), hooks,
 * environment variables and the model override, plus a separate error card. reader() returns a
 * closure that parses the text when it is called, and that closure returns a second closure that
 * only applies the parsed result to the widgets through showReading. showReading shows either the
 * error card or the card column, never both, and then fills each part. In each part, either its
 * "None" caption or its row list is visible, depending on whether the entry list is empty.
 */
#include "inspector_views/settings_inspector_content.h"

#include "inspector/settings_summary.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/inspector_widgets.h"
#include "ui/badge.h"
#include "ui/inspector_badge.h"
#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace inspectorwidgets;

namespace {

// An entry after its symbol: the symbol in its colour, the entry monospaced,
// one painted row each however many rules the file holds.
AssistantRowList* entryList(const QString& symbol, NamedColor symbolColor, QWidget* parent) {
    // Every entry list shares this look except for the symbol and its colour.
    AssistantRowLook look;
    look.symbol = symbol;
    look.symbolColor = symbolColor;
    look.symbolSize = 10;
    look.symbolGap = 4;
    look.font = monospacedFont(10);
    look.textColor = NamedColor::secondary;
    look.spacing = 8;
    // A pixel above and below keeps descenders such as "_" inside the row.
    look.padding = QMargins(0, 1, 0, 1);
    auto* list = new AssistantRowList(look, parent);
    // The list starts hidden, and showEntries shows it only when there is at least one entry, so
    // an empty section shows just its caption.
    list->hide();
    return list;
}

void showEntries(AssistantRowList* list, const QStringList& entries) {
    setShown(list, !entries.isEmpty());
    list->setItems(entries);
}

} // namespace

SettingsInspectorContent::SettingsInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    // The card column and the error card are siblings in this outer stack, which lets showReading
    // hide either one without affecting the other.
    QVBoxLayout* outer = stack(this, 16);

    m_cards = new QWidget(this);
    QVBoxLayout* cards = stack(m_cards, 16);
    outer->addWidget(m_cards);

    InspectorCard* permissions =
        addPlainCard(cards, QStringLiteral("Permissions"), QStringLiteral("lock.shield"), m_cards);
    // The lambda writes the widgets it creates through its output parameters and adds everything
    // to the Permissions card. It is called twice, once for Allow and once for Deny.
    auto addPart = [&](const QString& title, QLabel** count, QLabel** none, AssistantRowList** rows,
                       const QString& symbol, NamedColor symbolColor) {
        auto* header = new QHBoxLayout();
        header->addWidget(caption(title, NamedColor::primary, permissions, QFont::Bold));
        header->addStretch(1);
        *count = caption(QStringLiteral("0"), NamedColor::secondary, permissions);
        (*count)->setWordWrap(false);
        // Word wrap is turned off on the count so it stays on one line at the right end of the
        // header.
        header->addWidget(*count);
        permissions->contentLayout()->addLayout(header);
        *none = caption(QStringLiteral("None configured"), NamedColor::tertiary, permissions);
        permissions->contentLayout()->addWidget(*none);
        *rows = entryList(symbol, symbolColor, permissions);
        permissions->contentLayout()->addWidget(*rows);
    };
    addPart(QStringLiteral("Allow"), &m_allowCount, &m_noAllow, &m_allow,
            QStringLiteral("checkmark.circle.fill"), NamedColor::green);
    // This hairline sits between the Allow part and the Deny part because it is added between the
    // two addPart calls.
    permissions->contentLayout()->addWidget(hairline(permissions));
    addPart(QStringLiteral("Deny"), &m_denyCount, &m_noDeny, &m_deny,
            QStringLiteral("xmark.circle.fill"), NamedColor::red);

    auto addList = [&](const QString& title, const QString& symbol, const QString& empty,
                       QLabel** none, AssistantRowList** rows, const QString& rowSymbol,
                       NamedColor rowSymbolColor) {
        InspectorCard* card = addPlainCard(cards, title, symbol, m_cards);
        *none = caption(empty, NamedColor::tertiary, card);
        card->contentLayout()->addWidget(*none);
        *rows = entryList(rowSymbol, rowSymbolColor, card);
        card->contentLayout()->addWidget(*rows);
    };
    addList(QStringLiteral("Hooks"), QStringLiteral("arrow.triangle.branch"),
            QStringLiteral("No hooks configured"), &m_noHooks, &m_hooks,
            QStringLiteral("bolt.fill"), NamedColor::yellow);
    // Environment rows are given an empty symbol string, unlike the hook rows, which use a bolt.
    addList(QStringLiteral("Environment Variables"), QStringLiteral("server.rack"),
            QStringLiteral("No environment variables"), &m_noEnv, &m_env, QString(),
            NamedColor::secondary);

    InspectorCard* model =
        addPlainCard(cards, QStringLiteral("Model Override"), QStringLiteral("cpu"), m_cards);
    m_defaultModel = caption(QStringLiteral("Using default model"), NamedColor::tertiary, model);
    model->contentLayout()->addWidget(m_defaultModel);
    m_model = new Badge(
        QString(), InspectorBadge::tinted(NamedColor::purple, monospacedFont(10), 8, 4), model);
    // The Maximum horizontal policy together with AlignLeft keeps the badge at the width of its
    // text instead of stretching it across the card.
    m_model->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    model->contentLayout()->addWidget(m_model, 0, Qt::AlignLeft);

    // The error card is added to the outer stack rather than to the card column, so it stays
    // visible while the cards are hidden.
    m_error = addPlainCard(outer, QStringLiteral("Invalid JSON"),
                           QStringLiteral("exclamationmark.triangle"), this);
    m_error->setHeaderColor(NamedColor::red);
    m_error->contentLayout()->addWidget(
        caption(QStringLiteral("Could not parse settings file"), NamedColor::secondary, m_error));
}

bool SettingsInspectorContent::showsError() const {
    // isHidden checks only this widget's own hidden flag. isVisible would also return false
    // whenever an ancestor is hidden, which would misreport the error state.
    return !m_error->isHidden();
}

struct SettingsInspectorContent::Reading {
    std::optional<SettingsSummary> summary;
};

InspectorContent::Reader SettingsInspectorContent::reader() {
    return [this](const FileItem&, const QString& content) -> Show {
        // Parsing runs when the reader is called. The returned closure captures the result by
        // value and only updates the widgets.
        return [this, reading = Reading{parseSettings(content)}] { showReading(reading); };
    };
}

void SettingsInspectorContent::showReading(const Reading& reading) {
    const std::optional<SettingsSummary>& summary = reading.summary;
    // A summary of nullopt means the text could not be parsed, so the error card is shown in place
    // of the cards.
    setShown(m_error, !summary);
    setShown(m_cards, summary.has_value());
    // The hidden cards keep what they showed: a keystroke that breaks the JSON
    // and the next that mends it cost nothing but the parse.
    if (!summary)
        return;
    const SettingsSummary& shown = *summary;

    // For example, three allow entries show "3" and hide the "None configured" caption.
    setLabelText(m_allowCount, QString::number(shown.allow.size()));
    setShown(m_noAllow, shown.allow.isEmpty());
    showEntries(m_allow, shown.allow);
    setLabelText(m_denyCount, QString::number(shown.deny.size()));
    setShown(m_noDeny, shown.deny.isEmpty());
    showEntries(m_deny, shown.deny);

    setShown(m_noHooks, shown.hooks.isEmpty());
    showEntries(m_hooks, shown.hooks);
    setShown(m_noEnv, shown.env.isEmpty());
    showEntries(m_env, shown.env);

    // Without a model override, the default-model caption is shown. The badge text is still reset
    // to empty, so a later override never shows a leftover name.
    setShown(m_defaultModel, !shown.model);
    setShown(m_model, shown.model.has_value());
    m_model->setText(shown.model.value_or(QString()));
}
