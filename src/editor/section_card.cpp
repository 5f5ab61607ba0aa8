#include "editor/section_card.h"

#include "editor/growing_text_edit.h"
#include "platform/text.h"
#include "ui/glass.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <limits>

namespace {

QToolButton* symbolButton(const QString& symbol, NamedColor color, const QString& tip,
                          QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    const int size = textFont(TextStyle::caption).pixelSize() + 2;
    button->setIcon(symbolIcon(symbol, color));
    button->setIconSize(QSize(size, size));
    button->setToolTip(tip);
    return button;
}

} // namespace

int SectionCard::initialLevel(int level) {
    return level < 1 ? 2 : level;
}

std::optional<int> SectionCard::selectedSegment(int editedLevel) {
    if (editedLevel >= 1 && editedLevel <= 3)
        return editedLevel - 1;
    return std::nullopt;
}

SectionCard::Footer SectionCard::footerFor(const QString& content) {
    return {textutil::countText(textutil::lineCount(content), QStringLiteral("line"),
                                QStringLiteral("lines")),
            u'~' + textutil::countText(textutil::graphemeCount(content) / 4,
                                       QStringLiteral("token"), QStringLiteral("tokens"))};
}

SectionCard::SectionCard(const ClaudeFormModel::ClaudeSection& section, QWidget* parent)
    : QFrame(parent)
    , m_section(section)
    , m_editedLevel(initialLevel(section.level)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    m_header = header;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    m_collapse = symbolButton(QStringLiteral("chevron.down"), NamedColor::secondary,
                              QStringLiteral("Collapse"), header);
    m_collapse->setFixedWidth(16 + 8);
    row->addWidget(m_collapse);

    auto* levels = new QWidget(header);
    auto* levelRow = new QHBoxLayout(levels);
    levelRow->setContentsMargins(0, 0, 0, 0);
    levelRow->setSpacing(0);
    const QStringList marks{QStringLiteral("#"), QStringLiteral("##"), QStringLiteral("###")};
    for (int i = 0; i < marks.size(); ++i) {
        auto* button = new QToolButton(levels);
        button->setText(marks[i]);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        button->setToolTip(QStringLiteral("Heading level %1").arg(i + 1));
        button->setAccessibleName(QStringLiteral("Heading level %1").arg(i + 1));
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QToolButton::clicked, this, [this, i] { pickLevel(i + 1); });
        levelRow->addWidget(button);
        m_levels.append(button);
    }
    levels->setFixedWidth(100);
    applyLevelLook();
    row->addWidget(levels);

    m_title = new QLineEdit(header);
    m_title->setMaxLength(std::numeric_limits<int>::max());
    m_title->setPlaceholderText(QStringLiteral("Section Title"));
    m_title->setFont(textFont(TextStyle::headline));
    m_title->setMinimumWidth(100);
    row->addWidget(m_title, 1);

    m_up = symbolButton(QStringLiteral("chevron.up"), NamedColor::secondary,
                        QStringLiteral("Move Up"), header);
    m_down = symbolButton(QStringLiteral("chevron.down"), NamedColor::secondary,
                          QStringLiteral("Move Down"), header);
    m_delete =
        symbolButton(QStringLiteral("trash"), NamedColor::red, QStringLiteral("Delete"), header);
    row->addWidget(m_up);
    row->addWidget(m_down);
    row->addWidget(m_delete);
    layout->addWidget(header);

    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(hairline(m_body));

    m_content = new GrowingTextEdit(m_body);
    m_content->setFont(monospacedFont(textFont(TextStyle::body).pixelSize()));
    QPalette contentPalette = m_content->palette();
    contentPalette.setColor(QPalette::Base, Qt::transparent);
    m_content->setPalette(contentPalette);
    m_content->setMinimumEditorHeight(100);
    auto* contentBox = new QVBoxLayout;
    contentBox->setContentsMargins(12, 8, 12, 8);
    contentBox->addWidget(m_content);
    body->addLayout(contentBox);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 0, 16, 8);
    m_lines = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::tertiary, m_body);
    m_tokens = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::tertiary, m_body);
    footer->addWidget(m_lines);
    footer->addStretch(1);
    footer->addWidget(m_tokens);
    body->addLayout(footer);
    layout->addWidget(m_body);

    bind(section, false);

    connect(m_collapse, &QToolButton::clicked, this, [this] {
        setCollapsed(!m_isCollapsed);
        emit collapsedToggled(m_isCollapsed);
    });
    // textEdited and userEdited report the user's changes only: filling the card sends nothing.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& title) {
        ClaudeFormModel::ClaudeSection updated = m_section;
        updated.title = title;
        emit updateRequested(updated, Field::title);
    });
    connect(m_content, &GrowingTextEdit::userEdited, this, [this](const QString& content) {
        refreshFooter(content);
        ClaudeFormModel::ClaudeSection updated = m_section;
        updated.content = content;
        emit updateRequested(updated, Field::content);
    });
    connect(m_up, &QToolButton::clicked, this, &SectionCard::moveUpRequested);
    connect(m_down, &QToolButton::clicked, this, &SectionCard::moveDownRequested);
    connect(m_delete, &QToolButton::clicked, this, &SectionCard::deleteRequested);
}

void SectionCard::bind(const ClaudeFormModel::ClaudeSection& section, bool collapsed) {
    m_section = section;
    m_editedLevel = initialLevel(section.level);
    // The caret goes where a new field puts it: after the title, before the text.
    m_title->setText(section.title);
    m_content->setPlainTextSilently(section.content);
    m_content->moveCursor(QTextCursor::Start);
    m_isCollapsed = collapsed;
    refreshLevels();
    refreshCollapse();
    refreshFooter(section.content);
}

void SectionCard::showSection(const ClaudeFormModel::ClaudeSection& section) {
    const ClaudeFormModel::ClaudeSection shown = m_section;
    m_section = section;
    if (section.title != m_title->text()) {
        const int caret = int(textutil::changeEnd(m_title->text(), section.title));
        m_title->setText(section.title);
        m_title->setCursorPosition(caret);
    }
    // A section without a heading shows "##" and keeps level 0 while the user
    // leaves the picker alone; only another level is news to the picker.
    if (section.level != shown.level && initialLevel(section.level) != m_editedLevel) {
        m_editedLevel = initialLevel(section.level);
        refreshLevels();
    }
    const QString content = m_content->plainText();
    if (section.content != content) {
        const int caret = int(textutil::changeEnd(content, section.content));
        m_content->setPlainTextSilently(section.content);
        QTextCursor cursor = m_content->textCursor();
        cursor.setPosition(std::min(caret, m_content->document()->characterCount() - 1));
        m_content->setTextCursor(cursor);
        refreshFooter(section.content);
    }
}

void SectionCard::setCollapsed(bool collapsed) {
    if (collapsed == m_isCollapsed)
        return;
    m_isCollapsed = collapsed;
    refreshCollapse();
}

QWidget* SectionCard::fieldWidget(Field field) const {
    switch (field) {
    case Field::title:
        return m_title;
    case Field::content:
        return m_isCollapsed ? static_cast<QWidget*>(m_title) : m_content;
    case Field::level:
        if (const std::optional<int> segment = selectedSegment(m_editedLevel))
            return m_levels[*segment];
        return m_title;
    }
    return m_title;
}

QList<QWidget*> SectionCard::focusChain() const {
    QList<QWidget*> chain{m_collapse};
    for (QToolButton* level : m_levels)
        chain.append(level);
    chain << m_title << m_up << m_down << m_delete << m_content;
    return chain;
}

int SectionCard::headerHeight() const {
    return m_header->sizeHint().height();
}

QString SectionCard::editedTitle() const {
    return m_title->text();
}

QString SectionCard::editedContent() const {
    return m_content->plainText();
}

// Picking the segment already shown changes nothing, so a section without a
// heading keeps level 0 until another level is picked.
void SectionCard::pickLevel(int level) {
    if (level != m_editedLevel) {
        m_editedLevel = level;
        ClaudeFormModel::ClaudeSection updated = m_section;
        updated.level = level;
        emit updateRequested(updated, Field::level);
    }
    refreshLevels();
}

// The chosen level must read at a glance in light and dark palettes: the
// checked segment is filled with the accent colour, not just a shade darker.
void SectionCard::applyLevelLook() {
    const QPalette pal = palette();
    const QString accent = resolveColor(NamedColor::accent, pal).name();
    const QString edge =
        withOpacity(resolveColor(NamedColor::secondary, pal), 0.45).name(QColor::HexArgb);
    const QString text = pal.color(QPalette::Text).name();
    const QString base = pal.color(QPalette::Base).name();
    for (int i = 0; i < m_levels.size(); ++i) {
        const QString left = i == 0 ? QStringLiteral("6px") : QStringLiteral("0px");
        const QString right =
            i == m_levels.size() - 1 ? QStringLiteral("6px") : QStringLiteral("0px");
        m_levels[i]->setStyleSheet(
            QStringLiteral(
                "QToolButton { color: %1; background: %2; border: 1px solid %3; padding: 3px 0; "
                "border-top-left-radius: %5; border-bottom-left-radius: %5; "
                "border-top-right-radius: %6; border-bottom-right-radius: %6; } "
                "QToolButton:checked { color: white; background: %4; border-color: %4; "
                "font-weight: bold; } "
                "QToolButton:focus { border: 2px solid %4; }")
                .arg(text, base, edge, accent, left, right));
    }
}

void SectionCard::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_levels.isEmpty())
        applyLevelLook();
}

void SectionCard::refreshLevels() {
    const std::optional<int> selected = selectedSegment(m_editedLevel);
    for (int i = 0; i < m_levels.size(); ++i)
        m_levels[i]->setChecked(selected == i);
}

void SectionCard::refreshCollapse() {
    m_body->setVisible(!m_isCollapsed);
    const int size = textFont(TextStyle::caption).pixelSize() + 2;
    m_collapse->setIcon(
        symbolIcon(m_isCollapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"),
                   NamedColor::secondary));
    m_collapse->setIconSize(QSize(size, size));
    m_collapse->setToolTip(m_isCollapsed ? QStringLiteral("Expand") : QStringLiteral("Collapse"));
}

void SectionCard::refreshFooter(const QString& content) {
    const Footer f = footerFor(content);
    m_lines->setText(f.lines);
    m_tokens->setText(f.tokens);
}

void SectionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintGlass(painter, insetRoundedPath(rect(), 12), palette());
}
