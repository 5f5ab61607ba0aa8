/*
 * Builds the inspector for settings files. A column of cards (permissions with allow and deny
 * parts, hooks, environment variables and model override) lives inside m_cards, and a separate
 * error card sits beside it in the outer stack. refresh parses the text once. When parsing fails,
 * the error card replaces the column, but every widget is still filled from an empty summary, so
 * the hidden cards keep no stale rows. Each list is a RowList of SymbolLabel rows: entryRow makes
 * them and syncEntries keeps them in step with the parsed entries.
 */
#include "inspector/views/settings_inspector_content.h"

#include "inspector/settings_summary.h"
#include "inspector/views/inspector_widgets.h"
#include "ui/badge.h"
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

// An entry after its symbol: the symbol in its colour, the entry monospaced.
SymbolLabel* entryRow(const QString& symbol, NamedColor symbolColor, QWidget* parent) {
    auto* row =
        new SymbolLabel(symbol, QString(), monospacedFont(10), NamedColor::secondary, parent);
    // An empty symbol, as for the environment list, leaves the row's symbol colour and size as
    // constructed.
    if (!symbol.isEmpty()) {
        row->setSymbolColor(symbolColor);
        row->setSymbolSize(10);
    }
    // Long entries are cut to one line instead of widening the card.
    row->setElidable(true);
    return row;
}

// A row gets its symbol and colour only when it is created. Later syncs replace only its text, so
// each list must always be given the same symbol and colour.
void syncEntries(RowList<SymbolLabel>& rows, const QStringList& entries, const QString& symbol,
                 NamedColor symbolColor, QWidget* parent) {
    rows.sync(
        entries, [&] { return entryRow(symbol, symbolColor, parent); },
        [](SymbolLabel* row, const QString& entry) { row->setText(entry); });
}

} // namespace

SettingsInspectorContent::SettingsInspectorContent(QWidget* parent)
    : InspectorContent(parent) {
    QVBoxLayout* outer = stack(this, 16);

    m_cards = new QWidget(this);
    QVBoxLayout* cards = stack(m_cards, 16);
    outer->addWidget(m_cards);

    InspectorCard* permissions =
        addPlainCard(cards, QStringLiteral("Permissions"), QStringLiteral("lock.shield"), m_cards);
    // Adds a title with its count at the right, a "None configured" caption and an empty list
    // layout to the permissions card. The made labels are written through the out-pointers, which
    // sets the members refresh uses.
    auto addPart = [&](const QString& title, QLabel** count, QLabel** none,
                       RowList<SymbolLabel>& rows) {
        auto* header = new QHBoxLayout();
        header->addWidget(caption(title, NamedColor::primary, permissions, QFont::Bold));
        header->addStretch(1);
        *count = caption(QStringLiteral("0"), NamedColor::secondary, permissions);
        (*count)->setWordWrap(false);
        header->addWidget(*count);
        permissions->contentLayout()->addLayout(header);
        *none = caption(QStringLiteral("None configured"), NamedColor::tertiary, permissions);
        permissions->contentLayout()->addWidget(*none);
        auto* list = new QVBoxLayout();
        list->setSpacing(8);
        permissions->contentLayout()->addLayout(list);
        rows.setLayout(list);
    };
    addPart(QStringLiteral("Allow"), &m_allowCount, &m_noAllow, m_allow);
    // A hairline separates the allow part from the deny part within the one card.
    permissions->contentLayout()->addWidget(hairline(permissions));
    addPart(QStringLiteral("Deny"), &m_denyCount, &m_noDeny, m_deny);

    // Makes one card per list, holding its empty caption and then its row layout.
    auto addList = [&](const QString& title, const QString& symbol, const QString& empty,
                       QLabel** none, RowList<SymbolLabel>& rows) {
        InspectorCard* card = addPlainCard(cards, title, symbol, m_cards);
        *none = caption(empty, NamedColor::tertiary, card);
        card->contentLayout()->addWidget(*none);
        auto* list = new QVBoxLayout();
        list->setSpacing(8);
        card->contentLayout()->addLayout(list);
        rows.setLayout(list);
    };
    addList(QStringLiteral("Hooks"), QStringLiteral("arrow.triangle.branch"),
            QStringLiteral("No hooks configured"), &m_noHooks, m_hooks);
    addList(QStringLiteral("Environment Variables"), QStringLiteral("server.rack"),
            QStringLiteral("No environment variables"), &m_noEnv, m_env);

    InspectorCard* model =
        addPlainCard(cards, QStringLiteral("Model Override"), QStringLiteral("cpu"), m_cards);
    m_defaultModel = caption(QStringLiteral("Using default model"), NamedColor::tertiary, model);
    model->contentLayout()->addWidget(m_defaultModel);
    // The model badge starts empty. Refresh fills it, or hides it when there is no override.
    m_model = new Badge(
        QString(), InspectorBadge::tinted(NamedColor::purple, monospacedFont(10), 8, 4), model);
    // A Maximum horizontal policy keeps the badge no wider than its text needs.
    m_model->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    model->contentLayout()->addWidget(m_model, 0, Qt::AlignLeft);

    // The error card goes into the outer stack rather than m_cards, so hiding the cards leaves it
    // visible.
    m_error = addPlainCard(outer, QStringLiteral("Invalid JSON"),
                           QStringLiteral("exclamationmark.triangle"), this);
    m_error->setHeaderColor(NamedColor::red);
    m_error->contentLayout()->addWidget(
        caption(QStringLiteral("Could not parse settings file"), NamedColor::secondary, m_error));
}

// isHidden is used because it reflects only this card's own flag. It gives the right answer even
// while the pane itself is not shown.
bool SettingsInspectorContent::showsError() const {
    return !m_error->isHidden();
}

void SettingsInspectorContent::refresh(const FileItem&, const QString& content) {
    // An empty result means the text could not be read as a settings object.
    const std::optional<SettingsSummary> summary = parseSettings(content);
    setShown(m_error, !summary);
    setShown(m_cards, summary.has_value());
    // On a parse failure an empty summary is used, so every list syncs to zero rows and the counts
    // read "0".
    const SettingsSummary shown = summary.value_or(SettingsSummary());

    setLabelText(m_allowCount, QString::number(shown.allow.size()));
    setShown(m_noAllow, shown.allow.isEmpty());
    syncEntries(m_allow, shown.allow, QStringLiteral("checkmark.circle.fill"), NamedColor::green,
                this);
    setLabelText(m_denyCount, QString::number(shown.deny.size()));
    setShown(m_noDeny, shown.deny.isEmpty());
    syncEntries(m_deny, shown.deny, QStringLiteral("xmark.circle.fill"), NamedColor::red, this);

    setShown(m_noHooks, shown.hooks.isEmpty());
    syncEntries(m_hooks, shown.hooks, QStringLiteral("bolt.fill"), NamedColor::yellow, this);
    setShown(m_noEnv, shown.env.isEmpty());
    // Environment rows have no symbol, and the summary holds the names only.
    syncEntries(m_env, shown.env, QString(), NamedColor::secondary, this);

    // The default-model caption and the badge are mutually exclusive. With no override, the badge
    // text is also cleared.
    setShown(m_defaultModel, !shown.model);
    setShown(m_model, shown.model.has_value());
    m_model->setText(shown.model.value_or(QString()));
}
