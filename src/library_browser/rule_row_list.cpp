#include "library_browser/rule_row_list.h"

#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

const int rowSpacing = 4;
const int verticalPadding = 6;
const int horizontalPadding = 8;
const int itemSpacing = 8;
const int iconWidth = 16;
const int iconPixels = 12;
const int lineSpacing = 2;
const QSize switchSize(26, 15);
const int openButtonWidth = 16;
const int menuButtonWidth = 20;
const int buttonSpacing = 4;

bool hasDescription(const SkillLibrary::ProjectRule& rule) {
    return rule.description && !rule.description->isEmpty();
}

QFont titleFont() {
    return textFont(TextStyle::subheadline);
}
QFont descriptionFont() {
    return textFont(TextStyle::caption);
}
QFont badgeFont() {
    return textFont(TextStyle::caption2);
}

} // namespace

RuleRowList::RuleRowList(RuleActions::Row kind, RuleActions* actions, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_actions(actions) {
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    measureRows();
}

QString RuleRowList::rowKey(const Rule& rule) const {
    // A personal skill's library row gets a new id at every query.
    return m_kind == RuleActions::Row::library ? SkillLibrary::libraryKey(rule)
                                               : rule.id.toString();
}

int RuleRowList::rowHeight(const Rule& rule) const {
    return hasDescription(rule) ? m_tallRow : m_shortRow;
}

void RuleRowList::measureRows() {
    m_shortRow = QFontMetrics(titleFont()).height() + 2 * verticalPadding;
    m_tallRow = m_shortRow + lineSpacing + QFontMetrics(descriptionFont()).height();
}

void RuleRowList::setRules(const QList<Rule>& rules, const std::optional<Project>& project) {
    if (m_rules == rules && m_project == project)
        return;
    m_rules = rules;
    m_project = project;
    m_pressedRow = -1;
    relayout();
}

void RuleRowList::resizeEvent(QResizeEvent* event) {
    m_backgrounds.clear();
    QWidget::resizeEvent(event);
}

void RuleRowList::relayout() {
    m_tops.resize(m_rules.size());
    int top = 0;
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        m_tops[i] = top;
        top += rowHeight(m_rules[i]) + rowSpacing;
    }
    m_height = m_rules.isEmpty() ? 0 : top - rowSpacing;
    setFixedHeight(m_height);
    updateGeometry();
    update();
}

QSize RuleRowList::sizeHint() const {
    return {200, m_height};
}

QSize RuleRowList::minimumSizeHint() const {
    return {0, m_height};
}

QRect RuleRowList::rowRect(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    return QRect(0, m_tops[row], width(), rowHeight(m_rules[row]));
}

QRect RuleRowList::switchRect(int row) const {
    if (m_kind != RuleActions::Row::project)
        return {};
    const QRect r = rowRect(row);
    if (r.isNull())
        return {};
    return QRect(QPoint(r.left() + horizontalPadding, r.center().y() - switchSize.height() / 2),
                 switchSize);
}

QRect RuleRowList::menuButtonRect(int row) const {
    const QRect r = rowRect(row);
    if (r.isNull())
        return {};
    return QRect(r.right() - horizontalPadding - menuButtonWidth + 1, r.top(), menuButtonWidth,
                 r.height());
}

QRect RuleRowList::openButtonRect(int row) const {
    const QRect menu = menuButtonRect(row);
    if (menu.isNull())
        return {};
    return QRect(menu.left() - buttonSpacing - openButtonWidth, menu.top(), openButtonWidth,
                 menu.height());
}

int RuleRowList::rowAt(const QPoint& pos) const {
    if (pos.x() < 0 || pos.x() >= width())
        return -1;
    const auto it = std::upper_bound(m_tops.cbegin(), m_tops.cend(), pos.y());
    if (it == m_tops.cbegin())
        return -1;
    const int row = int(it - m_tops.cbegin()) - 1;
    return rowRect(row).contains(pos) ? row : -1;
}

int RuleRowList::rowTitled(const QString& title) const {
    for (int i = 0; i < rowCount(); ++i) {
        if (SkillLibrary::baseName(m_rules[i]) == title)
            return i;
    }
    return -1;
}

int RuleRowList::hoveredRow() const {
    if (m_hoveredKey.isEmpty())
        return -1;
    for (int i = 0; i < rowCount(); ++i) {
        if (rowKey(m_rules[i]) == m_hoveredKey)
            return i;
    }
    return -1;
}

void RuleRowList::setHovered(int row) {
    const QString key = row >= 0 ? rowKey(m_rules[row]) : QString();
    if (key == m_hoveredKey)
        return;
    m_hoveredKey = key;
    update();
}

QMenu* RuleRowList::makeMenu(int row, QWidget* parent) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    auto* menu = new QMenu(parent);
    if (m_kind == RuleActions::Row::project) {
        if (m_project)
            m_actions->fillProjectRowMenu(menu, m_rules[row], *m_project);
    } else {
        m_actions->fillLibraryRowMenu(menu, m_rules[row], m_project);
    }
    return menu;
}

void RuleRowList::choose(int row) {
    if (row < 0 || row >= rowCount())
        return;
    const Rule rule = m_rules[row];
    if (m_kind == RuleActions::Row::project) {
        if (m_project)
            m_actions->openProjectRule(rule, *m_project);
    } else {
        m_actions->openLibraryRule(rule);
    }
}

// --- pointer -----------------------------------------------------------------------

void RuleRowList::mouseMoveEvent(QMouseEvent* event) {
    setHovered(rowAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void RuleRowList::leaveEvent(QEvent* event) {
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void RuleRowList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressedRow = rowAt(event->position().toPoint());
    setHovered(m_pressedRow);
}

void RuleRowList::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos);
    const bool sameRow = event->button() == Qt::LeftButton && row >= 0 && row == m_pressedRow;
    m_pressedRow = -1;
    if (!sameRow)
        return;
    const Rule rule = m_rules[row];
    if (switchRect(row).contains(pos)) {
        if (m_project)
            m_actions->toggleEnabled(rule, *m_project);
        return;
    }
    if (hoveredRow() == row && menuButtonRect(row).contains(pos)) {
        QMenu* menu = makeMenu(row, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(menuButtonRect(row).bottomLeft()));
        return;
    }
    // The open button and the rest of the row both open the rule.
    choose(row);
}

void RuleRowList::contextMenuEvent(QContextMenuEvent* event) {
    // Project rows have no context menu; their items sit behind the menu button.
    const int row = rowAt(event->pos());
    if (m_kind != RuleActions::Row::library || row < 0)
        return;
    QMenu* menu = makeMenu(row, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool RuleRowList::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos());
        if (row >= 0 && hoveredRow() == row && openButtonRect(row).contains(help->pos()))
            QToolTip::showText(help->globalPos(), tr("Open in Editor"), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void RuleRowList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        measureRows();
        relayout();
    } else if (event->type() == QEvent::PaletteChange) {
        m_backgrounds.clear();
        update();
    }
    QWidget::changeEvent(event);
}

// --- painting ------------------------------------------------------------------------

QPixmap RuleRowList::rowBackground(QSize size) {
    // Rows come in two heights: their glass is drawn once per size and look.
    const qreal ratio = devicePixelRatioF();
    for (const QPixmap& cached : std::as_const(m_backgrounds)) {
        if (cached.deviceIndependentSize().toSize() == size && cached.devicePixelRatio() == ratio)
            return cached;
    }
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paintGlass(
            painter,
            roundedPath(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), 6),
            palette(), GlassStyle::clear);
    }
    m_backgrounds.append(pixmap);
    return pixmap;
}

void RuleRowList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    // Only the rows in view are drawn.
    auto first = std::upper_bound(m_tops.cbegin(), m_tops.cend(), exposed.top());
    int row = std::max(0, int(first - m_tops.cbegin()) - 1);
    for (; row < rowCount() && m_tops[row] <= exposed.bottom(); ++row)
        paintRow(painter, row);
}

void RuleRowList::paintRow(QPainter& painter, int row) {
    const Rule& rule = m_rules[row];
    const QPalette& pal = palette();
    const QRect r = rowRect(row);
    painter.drawPixmap(r.topLeft(), rowBackground(r.size()));

    const bool isProjectRow = m_kind == RuleActions::Row::project;
    const bool dimmed = isProjectRow && !rule.isEnabled;
    int x = r.left() + horizontalPadding;

    if (isProjectRow) {
        const QRectF track = switchRect(row);
        const QColor on = resolveColor(NamedColor::green, pal);
        const QColor off = withOpacity(resolveColor(NamedColor::secondary, pal), 0.35);
        painter.setPen(Qt::NoPen);
        painter.setBrush(rule.isEnabled ? on : off);
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
        const qreal knob = track.height() - 3;
        const qreal knobX = rule.isEnabled ? track.right() - 1.5 - knob : track.left() + 1.5;
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(knobX, track.top() + 1.5, knob, knob));
        x += switchSize.width() + itemSpacing;
    }

    const NamedColor iconColor = dimmed ? NamedColor::secondary : skillTypeIconColor(rule.type);
    const QPixmap icon = symbolPixmap(skillTypeIconName(rule.type), iconPixels,
                                      resolveColor(iconColor, pal), devicePixelRatioF());
    painter.drawPixmap(
        QPointF(x + (iconWidth - iconPixels) / 2.0, r.center().y() - iconPixels / 2.0 + 0.5), icon);
    x += iconWidth + itemSpacing;

    const bool hovered = hoveredRow() == row;
    const int textRight =
        hovered ? openButtonRect(row).left() - itemSpacing : r.right() - horizontalPadding;
    const int textWidth = std::max(0, textRight - x);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics descriptionMetrics(descriptionFont());
    const int linesHeight = titleMetrics.height() +
                            (hasDescription(rule) ? lineSpacing + descriptionMetrics.height() : 0);
    int y = r.top() + (r.height() - linesHeight) / 2;

    // The title, with room kept for the "Disabled" mark.
    const QString badgeText = tr("Disabled");
    const QFontMetrics badgeMetrics(badgeFont());
    const int badgeWidth = dimmed ? badgeMetrics.horizontalAdvance(badgeText) + 8 : 0;
    const int titleRoom = std::max(0, textWidth - (dimmed ? badgeWidth + 4 : 0));
    const QString title =
        titleMetrics.elidedText(SkillLibrary::baseName(rule), Qt::ElideRight, titleRoom);
    painter.setFont(titleFont());
    painter.setPen(resolveColor(dimmed ? NamedColor::secondary : NamedColor::primary, pal));
    painter.drawText(QRect(x, y, titleRoom, titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    if (dimmed) {
        const QRectF badge(x + titleMetrics.horizontalAdvance(title) + 4,
                           y + (titleMetrics.height() - badgeMetrics.height() - 2) / 2.0,
                           badgeWidth, badgeMetrics.height() + 2);
        const QColor orange = resolveColor(NamedColor::orange, pal);
        painter.fillPath(capsulePath(badge), withOpacity(orange, 0.2));
        painter.setFont(badgeFont());
        painter.setPen(orange);
        painter.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, badgeText);
    }
    y += titleMetrics.height() + lineSpacing;

    if (hasDescription(rule)) {
        painter.setFont(descriptionFont());
        painter.setPen(resolveColor(NamedColor::tertiary, pal));
        painter.drawText(QRect(x, y, textWidth, descriptionMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         descriptionMetrics.elidedText(rule.description->simplified(),
                                                       Qt::ElideRight, textWidth));
    }

    if (hovered) {
        const QColor accent = resolveColor(NamedColor::accent, pal);
        for (const auto& [rect, symbol] :
             {std::pair{openButtonRect(row), QStringLiteral("arrow.up.right.square")},
              std::pair{menuButtonRect(row), QStringLiteral("ellipsis.circle")}}) {
            const QPixmap pixmap = symbolPixmap(symbol, iconPixels, accent, devicePixelRatioF());
            painter.drawPixmap(QPointF(rect.center().x() - iconPixels / 2.0 + 0.5,
                                       rect.center().y() - iconPixels / 2.0 + 0.5),
                               pixmap);
        }
    }
}
