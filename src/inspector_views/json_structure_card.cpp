/*
 * Shows whether a file's text parses as JSON, with either its top-level keys or the parser's
 * message in a red box. The constructor builds the titled card once: a verdict in its header, a
 * block of key rows and an error box. reader returns a function that analyses the text and hands
 * back a Show closure. Only calling that closure touches the widgets, through showReading.
 */
#include "inspector_views/json_structure_card.h"

#include "inspector/json_analysis.h"
#include "ui/elided_label.h"
#include "ui/inspector_card.h"
#include "ui/inspector_section_header.h"
#include "ui/symbol_label.h"
#include "ui/tinted_box.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A key after a small accent dot.
class KeyRow : public QWidget {
public:
    explicit KeyRow(QWidget* parent)
        : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* dot = new TintedBox(NamedColor::accent, 0.6, 2, this);
        dot->setFixedSize(4, 4);
        row->addWidget(dot, 0, Qt::AlignVCenter);
        m_key = new ElidedLabel(QString(), this);
        m_key->setFont(monospacedFont(10));
        m_key->setColor(NamedColor::secondary);
        // The key takes all the stretch, so it gets the width left after the dot and is cut with
        // an ellipsis when longer.
        row->addWidget(m_key, 1);
    }
    void set(const QString& key) { m_key->setText(key); }

private:
    ElidedLabel* m_key;
};

} // namespace

JsonStructureCard::JsonStructureCard(QWidget* parent)
    : InspectorContent(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new InspectorCard(QStringLiteral("JSON Structure"), QStringLiteral("curlybraces"),
                                   InspectorCard::Look::titled, this);
    outer->addWidget(card);
    // Starts empty; showReading sets its symbol, text and colour on every reading.
    m_verdict = new SymbolLabel(QString(), QString(), textFont(TextStyle::caption, QFont::Medium),
                                NamedColor::green);
    card->setHeaderAccessory(m_verdict);
    QVBoxLayout* content = card->contentLayout();
    content->setSpacing(8);

    m_keysBlock = new QWidget(card);
    auto* keys = new QVBoxLayout(m_keysBlock);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setSpacing(8);
    keys->addWidget(new InspectorSectionHeader(QStringLiteral("Top-Level Keys"), m_keysBlock));
    auto* list = new QVBoxLayout();
    list->setSpacing(4);
    keys->addLayout(list);
    // Gives m_keys the layout its key rows go into, below the section header inside m_keysBlock.
    m_keys.setLayout(list);
    content->addWidget(m_keysBlock);

    m_errorBox = new TintedBox(NamedColor::red, 0.1, 6, card);
    auto* box = new QVBoxLayout(m_errorBox);
    box->setContentsMargins(8, 8, 8, 8);
    m_error = new ElidedLabel(QString(), m_errorBox);
    m_error->setFont(textFont(TextStyle::caption));
    m_error->setColor(NamedColor::secondary);
    // The parser's message may wrap onto up to 20 lines before it is cut.
    m_error->setMaximumLines(20);
    box->addWidget(m_error);
    content->addWidget(m_errorBox);
}

bool JsonStructureCard::showsError() const {
    return !m_errorBox->isHidden();
}

struct JsonStructureCard::Reading {
    JSONAnalysis analysis;
};

InspectorContent::Reader JsonStructureCard::reader() {
    // The analysis runs when the Reader is called. The returned Show only copies its result onto
    // the widgets, so reading and showing are separate steps.
    return [this](const FileItem&, const QString& content) -> Show {
        return [this, reading = Reading{analyzeJSON(content)}] { showReading(reading); };
    };
}

void JsonStructureCard::showReading(const Reading& reading) {
    const JSONAnalysis& analysis = reading.analysis;
    if (analysis.isValid)
        m_verdict->set(QStringLiteral("checkmark.circle.fill"), QStringLiteral("Valid"),
                       NamedColor::green);
    else
        m_verdict->set(QStringLiteral("xmark.circle.fill"), QStringLiteral("Invalid"),
                       NamedColor::red);
    // Valid JSON with no top-level keys leaves the block hidden, like invalid JSON.
    m_keysBlock->setVisible(analysis.isValid && !analysis.topLevelKeys.isEmpty());
    // An invalid reading syncs an empty list rather than its keys. New rows are KeyRows parented
    // to the block, and the setter hands each row its key.
    m_keys.sync(
        analysis.isValid ? analysis.topLevelKeys : QStringList(),
        [this] { return static_cast<QWidget*>(new KeyRow(m_keysBlock)); },
        [](QWidget* row, const QString& key) { static_cast<KeyRow*>(row)->set(key); });
    // The box needs both an invalid result and a message. An invalid analysis with no message
    // shows only the red verdict, and the label text is reset to empty.
    m_errorBox->setVisible(!analysis.isValid && analysis.error.has_value());
    m_error->setText(analysis.error.value_or(QString()));
}
