#include "editor/section_card.h"

#include "editor/growing_text_edit.h"
#include "platform/text.h"
#include "ui/eliding_line_edit.h"
#include "ui/glass.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/one_line_validator.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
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

constexpr int headerSide = 16;
constexpr int headerTop = 12;
constexpr int headerSpacing = 12;
constexpr int headerRowGap = 8;
// The least width of the title beside every button; narrower than that, it
// takes a row of its own.
constexpr int titleBesideButtons = 100;
// The least width of the title on its own row: the card's least width.
constexpr int titleOnItsOwn = 40;

QSize boundedHint(const QWidget* widget) {
    return widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

// The header: collapse, level picker, title, move up, move down, delete. As
// the card narrows, the title gives up its width first, its text cut with an
// ellipsis; where it would get narrower than it can be read, it moves to a row
// of its own beside the collapse button, and the picker and the buttons take
// the row below. No control ever lies over another.
class CardHeader : public QWidget {
public:
    explicit CardHeader(QWidget* parent)
        : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Every control keeps its own width but the title, which takes what is left.
    void setControls(QWidget* collapse, QWidget* levels, QWidget* title,
                     const QList<QWidget*>& buttons) {
        m_collapse = collapse;
        m_levels = levels;
        m_title = title;
        m_buttons = buttons;
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(width).height; }
    QSize sizeHint() const override {
        const int width =
            2 * headerSide + fixedWidth(oneRow()) + headerSpacing + boundedHint(m_title).width();
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override {
        const int width =
            2 * headerSide + std::max(fixedWidth(titleRow()) + headerSpacing + titleOnItsOwn,
                                      fixedWidth(buttonRow()));
        return {width, heightForWidth(width)};
    }

protected:
    bool event(QEvent* event) override {
        // A control's size changed (a font, a style): so may the rows.
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place();
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    struct Arrangement {
        QHash<const QWidget*, QRect> frames;
        int height = 0;
    };

    QList<QWidget*> oneRow() const {
        return QList<QWidget*>{m_collapse, m_levels, m_title} + m_buttons;
    }
    // Two rows: the title beside the collapse button above, the level picker
    // and (on the right) the buttons below.
    QList<QWidget*> titleRow() const { return {m_collapse, m_title}; }
    QList<QWidget*> buttonRow() const { return QList<QWidget*>{m_levels} + m_buttons; }

    // The width of `controls` but for the title, spaced apart.
    int fixedWidth(const QList<QWidget*>& controls) const {
        int width = 0;
        for (const QWidget* control : controls) {
            if (control != m_title)
                width += boundedHint(control).width();
        }
        return width + headerSpacing * int(controls.size() - 1 - controls.count(m_title));
    }

    // Places `controls` on a row from `top`, from the left edge, with the
    // title taking `titleWidth` and pushing the ones after it to the right
    // edge, each centred on the row's height; returns that height.
    int placeRow(const QList<QWidget*>& controls, int width, int top, int titleWidth,
                 Arrangement& out) const {
        int height = 0;
        for (const QWidget* control : controls)
            height = std::max(height, boundedHint(control).height());
        int x = headerSide;
        for (const QWidget* control : controls) {
            const QSize hint = boundedHint(control);
            const int own = control == m_title ? titleWidth : hint.width();
            out.frames.insert(control,
                              QRect(x, top + (height - hint.height()) / 2, own, hint.height()));
            x += own + headerSpacing;
        }
        // A row without the title keeps its last controls to the right.
        if (!controls.contains(m_title) && controls.size() > 1) {
            const int shift = width - headerSide - (x - headerSpacing);
            for (qsizetype i = 1; i < controls.size(); ++i)
                out.frames[controls[i]].translate(std::max(0, shift), 0);
        }
        return height;
    }

    Arrangement arrange(int width) const {
        Arrangement out;
        if (!m_title)
            return out;
        const int inner = width - 2 * headerSide;
        const int beside = inner - fixedWidth(oneRow()) - headerSpacing;
        if (beside >= titleBesideButtons) {
            out.height = 2 * headerTop + placeRow(oneRow(), width, headerTop, beside, out);
            return out;
        }
        const int title = std::max(0, inner - fixedWidth(titleRow()) - headerSpacing);
        const int first = placeRow(titleRow(), width, headerTop, title, out);
        const int secondTop = headerTop + first + headerRowGap;
        out.height = secondTop + placeRow(buttonRow(), width, secondTop, 0, out) + headerTop;
        return out;
    }

    void place() {
        const Arrangement arrangement = arrange(width());
        for (QWidget* control : oneRow())
            control->setGeometry(arrangement.frames.value(control));
    }

    QWidget* m_collapse = nullptr;
    QWidget* m_levels = nullptr;
    QWidget* m_title = nullptr;
    QList<QWidget*> m_buttons;
};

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

    auto* header = new CardHeader(this);
    m_header = header;
    m_collapse = symbolButton(QStringLiteral("chevron.down"), NamedColor::secondary,
                              QStringLiteral("Collapse"), header);
    m_collapse->setFixedWidth(16 + 8);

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

    m_title = new ElidingLineEdit(header);
    m_title->setMaxLength(std::numeric_limits<int>::max());
    m_title->setPlaceholderText(QStringLiteral("Section Title"));
    // A title is its heading's line: a pasted break would split the section.
    new OneLineValidator(m_title);
    m_title->setFont(textFont(TextStyle::headline));

    m_up = symbolButton(QStringLiteral("chevron.up"), NamedColor::secondary,
                        QStringLiteral("Move Up"), header);
    m_down = symbolButton(QStringLiteral("chevron.down"), NamedColor::secondary,
                          QStringLiteral("Move Down"), header);
    m_delete =
        symbolButton(QStringLiteral("trash"), NamedColor::red, QStringLiteral("Delete"), header);
    header->setControls(m_collapse, levels, m_title, {m_up, m_down, m_delete});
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
    return m_header->heightForWidth(width());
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
