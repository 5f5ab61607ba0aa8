/*
 * Turns the frontmatter block at the top of a file's text into one key-value row per key, inside a
 * titled card. frontmatterEntries does the parsing and formatting when reader is called. The Show
 * then either hides the whole card and drops its rows when there is no block, or has m_rows sync
 * its rows to the entries. In the sync, the first callback makes a row and the second fills it.
 */
#include "inspector_views/frontmatter_card.h"

#include "inspector_views/inspector_widgets.h"
#include "model/frontmatter.h"
#include "platform/text.h"
#include "ui/inspector_card.h"
#include "ui/inspector_row.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// One row's content: the key, the text shown as its value, that text's colour, and whether it uses
// a monospaced font.
struct Entry {
    QString key;
    QString value;
    NamedColor color;
    bool isMonospaced;
};

} // namespace

FrontmatterCard::FrontmatterCard(QWidget* parent)
    : InspectorContent(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card =
        new InspectorCard(QStringLiteral("Frontmatter"), QStringLiteral("doc.badge.gearshape"),
                          InspectorCard::Look::titled, this);
    outer->addWidget(card);
    card->contentLayout()->setSpacing(8);
    m_rows.setLayout(card->contentLayout());
}

namespace {

// One row per key, in key order; none without a frontmatter block.
std::optional<QList<Entry>> frontmatterEntries(const QString& content) {
    const std::optional<Frontmatter> frontmatter = parseFrontmatter(content).frontmatter;
    if (!frontmatter)
        return std::nullopt;
    QList<Entry> entries;
    for (auto it = frontmatter->cbegin(); it != frontmatter->cend(); ++it) {
        // The hooks key never shows its value, only whether hooks are configured, in green when
        // they are.
        if (it.key() == u"hooks") {
            const bool configured = frontmatterHasHooks(frontmatter);
            entries.append({it.key(),
                            configured ? QStringLiteral("Configured") : QStringLiteral("None"),
                            configured ? NamedColor::green : NamedColor::secondary, false});
        } else {
            // A list, in whichever layout, shows its items.
            const std::optional<QStringList> items = frontmatterList(content, it.key());
            // A non-empty list is joined as "a, b". An empty list, or a value that is not a list,
            // falls back to describeFrontmatterValue.
            const QString value = items && !items->isEmpty() ? items->join(QStringLiteral(", "))
                                                             : describeFrontmatterValue(*it);
            entries.append({it.key(), value, NamedColor::secondary, true});
        }
    }
    // Sorted after all entries are built, so the row order comes from textutil::codePointLess
    // rather than from the order in which the frontmatter was iterated.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return textutil::codePointLess(a.key, b.key); });
    return entries;
}

} // namespace

struct FrontmatterCard::Reading {
    std::optional<QList<Entry>> entries;
};

InspectorContent::Reader FrontmatterCard::reader() {
    return [this](const FileItem&, const QString& content) -> Show {
        return [this, reading = Reading{frontmatterEntries(content)}] { showReading(reading); };
    };
}

void FrontmatterCard::showReading(const Reading& reading) {
    // Hiding the whole card means a file without frontmatter shows no empty card; the rows are
    // also cleared before returning.
    inspectorwidgets::setShown(this, reading.entries.has_value());
    if (!reading.entries) {
        m_rows.clear();
        return;
    }
    m_rows.sync(
        *reading.entries,
        [this] {
            return new InspectorRow(QString(), QString(), NamedColor::secondary, false, this);
        },
        [](InspectorRow* row, const Entry& entry) {
            row->setLabel(entry.key);
            row->setValue(entry.value, entry.color);
            row->setMonospaced(entry.isMonospaced);
        });
}
