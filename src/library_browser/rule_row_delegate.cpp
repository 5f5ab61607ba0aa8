/*
 * Paints each rule row of a RuleListModel and answers its tooltips, laying a row out from the
 * fixed metrics below: a switch on project rows only, the kind icon, the title with a "Disabled"
 * badge on switched-off project rows, an optional description line, and on the hovered row an open
 * button and a menu button at the right. The geometry helpers are shared by paint and helpEvent,
 * so a tooltip's hit test uses the same rectangles that were drawn. texts elides the title and
 * description to the text area and reports whether anything was cut, which alone decides whether a
 * row tooltip appears. Row backgrounds are cached as pixmaps per size, ratio and palette.
 */
#include "library_browser/rule_row_delegate.h"

#include "library_browser/rule_list_model.h"
#include "platform/text.h"
#include "ui/focus_ring.h"
#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/shown_text.h"
#include "ui/symbol_icon.h"
#include "ui/text_lines.h"
#include "ui/type_scale.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

const int verticalPadding = 6;
const int horizontalPadding = 8;
const int itemSpacing = 8;
const int iconWidth = 16;
const int iconPixels = 12;
const int lineSpacing = 2;
// The switch track is 26 by 15 pixels; its knob is the track height less 3, so 12.
const QSize switchSize(26, 15);
const int openButtonWidth = 16;
const int menuButtonWidth = 20;
const int buttonSpacing = 4;
const int badgeGap = 4;

// An empty description counts as none: no second line and no extra height.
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

QString disabledText() {
    return RuleRowDelegate::tr("Disabled");
}

// The badge is the measured width of "Disabled" plus 8, leaving 4 pixels each side of the word.
int badgeWidth() {
    return QFontMetrics(badgeFont()).horizontalAdvance(disabledText()) + 8;
}

} // namespace

RuleRowDelegate::RuleRowDelegate(RuleActions::Row kind, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_kind(kind) {}

// Every row but the first has a rowSpacing gap at the top of its item rect, the same gap sizeHint
// adds; the gap is left unpainted, so the painted rect is exactly rowHeight tall.
QRect RuleRowDelegate::rowRect(const QRect& itemRect, int row) {
    return itemRect.adjusted(0, row == 0 ? 0 : rowSpacing, 0, 0);
}

QRect RuleRowDelegate::switchRect(const QRect& row) const {
    // Library rows have no switch, so they get an empty rect.
    if (m_kind != RuleActions::Row::project)
        return {};
    // The track sits at the left padding, centred on the row: a row at top 0 and 40 high has
    // center().y() 19, so the track's top is 19 - 7 = 12.
    return QRect(QPoint(row.left() + horizontalPadding, row.center().y() - switchSize.height() / 2),
                 switchSize);
}

QRect RuleRowDelegate::menuButtonRect(const QRect& row) {
    // QRect::right() is left + width - 1, hence the + 1: for a row at x 0 and 300 wide the button
    // spans 272 to 291, leaving exactly 8 pixels of padding.
    return QRect(row.right() - horizontalPadding - menuButtonWidth + 1, row.top(), menuButtonWidth,
                 row.height());
}

QRect RuleRowDelegate::openButtonRect(const QRect& row) {
    const QRect menu = menuButtonRect(row);
    // The open button sits 4 pixels left of the menu button: with the menu at 272 it spans 252 to
    // 267.
    return QRect(menu.left() - buttonSpacing - openButtonWidth, menu.top(), openButtonWidth,
                 menu.height());
}

int RuleRowDelegate::rowHeight(const Rule& rule) const {
    // One line is the title font's height plus 6 above and below; a description adds 2 plus its
    // font's height.
    const int single = QFontMetrics(titleFont()).height() + 2 * verticalPadding;
    return hasDescription(rule) ? single + lineSpacing + QFontMetrics(descriptionFont()).height()
                                : single;
}

QSize RuleRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const auto* model = qobject_cast<const RuleListModel*>(index.model());
    const Rule* rule = model ? model->rule(index) : nullptr;
    if (!rule)
        return {};
    // The height carries the same rowSpacing that rowRect takes off again, except on row 0.
    return {100, rowHeight(*rule) + (index.row() == 0 ? 0 : rowSpacing)};
}

RuleRowDelegate::TextArea RuleRowDelegate::textArea(const QRect& row, bool hovered) const {
    // For a project row at x 0 the text starts at 8 + 26 + 8 + 16 + 8 = 66; a library row skips
    // the switch and starts at 32.
    int left = row.left() + horizontalPadding;
    if (m_kind == RuleActions::Row::project)
        left += switchSize.width() + itemSpacing;
    left += iconWidth + itemSpacing;
    // On the hovered row the text stops 8 pixels before the open button; in a 300-wide project row
    // that gives 244 - 66 = 178 instead of 292 - 66 = 226.
    const int right =
        hovered ? openButtonRect(row).left() - itemSpacing : row.right() + 1 - horizontalPadding;
    // std::max keeps a very narrow row from getting a negative width.
    return {left, std::max(0, right - left)};
}

RuleRowDelegate::Texts RuleRowDelegate::texts(const Rule& rule, const QRect& row,
                                              bool hovered) const {
    const TextArea area = textArea(row, hovered);
    const bool dimmed = m_kind == RuleActions::Row::project && !rule.isEnabled;
    // A switched-off project rule leaves room for the badge and its gap after the title; paint
    // computes the same room, so the elided title fits where it is drawn.
    const int titleRoom = std::max(0, area.width - (dimmed ? badgeWidth() + badgeGap : 0));
    Texts out;
    const QString title = textutil::shownName(SkillLibrary::baseName(rule));
    out.title = elidedLine(QFontMetrics(titleFont()), title, Qt::ElideRight, titleRoom);
    out.cut = out.title != title;
    if (hasDescription(rule)) {
        // Its beginning alone: every row paints at every change of the pane,
        // and a description may run to megabytes. Spaces shown as one, the
        // beginning twice what a line holds shows what the line does.
        const QStringView whole = *rule.description;
        const qsizetype read = cutText(whole, 2 * lineCharacterLimit(area.width)).at;
        const QString description = whole.first(read).toString().simplified();
        // True when anything but whitespace lies past the read part; the ellipsis is then added
        // even when the read part fits on its own.
        const bool more = !whole.sliced(read).trimmed().isEmpty();
        out.description = elidedLine(QFontMetrics(descriptionFont()),
                                     more ? description + QStringLiteral("…") : description,
                                     Qt::ElideRight, area.width);
        // The description is compared with its simplified form, so collapsing whitespace alone
        // does not count as a cut and brings no tooltip.
        out.cut = out.cut || more || out.description != description;
    }
    return out;
}

QString RuleRowDelegate::toolTip(const Rule& rule, const QRect& row) const {
    // A tooltip comes with the pointer over the row, so the row shows its buttons.
    if (!texts(rule, row, true).cut)
        return {};
    const QString title = textutil::shownName(SkillLibrary::baseName(rule));
    // The tooltip gives the whole description as stored, not the simplified line the row shows.
    return hasDescription(rule) ? title + u'\n' + *rule.description : title;
}

bool RuleRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only tooltip events are handled here; other help events go to the base class.
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const auto* model = qobject_cast<const RuleListModel*>(index.model());
    const Rule* rule = model ? model->rule(index) : nullptr;
    const QRect row = rowRect(option.rect, index.row());
    QString tip;
    // A point in the unpainted gap above a row, or on an index with no rule, leaves the tip empty
    // and hides any tooltip showing.
    if (rule && row.contains(event->pos()))
        tip =
            openButtonRect(row).contains(event->pos()) ? tr("Open in Editor") : toolTip(*rule, row);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), plainTextTip(tip, view), view);
    // Returning true for every tooltip event keeps the base class from showing a tip of its own.
    return true;
}

QPixmap RuleRowDelegate::background(QSize size, const QPalette& palette, qreal ratio) const {
    // Palette colours are baked into the pixmaps, so a palette with a different cache key empties
    // the cache.
    if (palette.cacheKey() != m_backgroundPalette) {
        m_backgrounds.clear();
        m_backgroundPalette = palette.cacheKey();
    }
    for (const QPixmap& cached : std::as_const(m_backgrounds)) {
        // A match needs both the logical size and the ratio, so the same width on screens with
        // ratios 1 and 2 takes two entries.
        if (cached.deviceIndependentSize().toSize() == size && cached.devicePixelRatio() == ratio)
            return cached;
    }
    // The pixmap is allocated in device pixels, e.g. 300 by 40 at ratio 2 becomes 600 by 80, then
    // given the ratio back so it paints at 300 by 40.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paintGlass(
            painter,
            roundedPath(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5), 6),
            palette, GlassStyle::clear);
    }
    // A list resized often would keep every width it ever had.
    if (m_backgrounds.size() >= 8)
        m_backgrounds.removeFirst();
    // The cache holds at most 8 pixmaps, dropping the oldest first.
    m_backgrounds.append(pixmap);
    return pixmap;
}

void RuleRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const auto* model = qobject_cast<const RuleListModel*>(index.model());
    const Rule* found = model ? model->rule(index) : nullptr;
    if (!found)
        return;
    const Rule& rule = *found;
    const QPalette& pal = option.palette;
    // The painted rect leaves out the gap above every row but the first.
    const QRect r = rowRect(option.rect, index.row());
    const qreal ratio = painter->device()->devicePixelRatioF();
    // Everything below changes the painter's state; restore at the end returns it to the view as
    // it was.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->drawPixmap(r.topLeft(), background(r.size(), pal, ratio));

    const bool isProjectRow = m_kind == RuleActions::Row::project;
    const bool dimmed = isProjectRow && !rule.isEnabled;

    if (isProjectRow) {
        const QRectF track = switchRect(r);
        const QColor on = resolveColor(NamedColor::green, pal);
        const QColor off = withOpacity(resolveColor(NamedColor::secondary, pal), 0.35);
        painter->setPen(Qt::NoPen);
        painter->setBrush(rule.isEnabled ? on : off);
        painter->drawRoundedRect(track, track.height() / 2, track.height() / 2);
        const qreal knob = track.height() - 3;
        // The knob sits 1.5 pixels inside the track's right end when on and its left end when off:
        // for a track from x 8 to 34 that is x 20.5 or 9.5.
        const qreal knobX = rule.isEnabled ? track.right() - 1.5 - knob : track.left() + 1.5;
        painter->setBrush(Qt::white);
        painter->drawEllipse(QRectF(knobX, track.top() + 1.5, knob, knob));
    }

    const TextArea area = textArea(r, index.row() == m_hoveredRow);
    const NamedColor iconColor = dimmed ? NamedColor::secondary : skillTypeIconColor(rule.type);
    const QPixmap icon =
        symbolPixmap(skillTypeIconName(rule.type), iconPixels, resolveColor(iconColor, pal), ratio);
    // Going back from the text area gives the icon's slot for both row kinds; the 12-pixel symbol
    // is then centred in the 16-pixel slot, 2 pixels in.
    const int iconLeft = area.left - itemSpacing - iconWidth;
    painter->drawPixmap(
        QPointF(iconLeft + (iconWidth - iconPixels) / 2.0, r.center().y() - iconPixels / 2.0 + 0.5),
        icon);

    const bool hovered = index.row() == m_hoveredRow;
    const Texts shown = texts(rule, r, hovered);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics descriptionMetrics(descriptionFont());
    const int linesHeight = titleMetrics.height() +
                            (hasDescription(rule) ? lineSpacing + descriptionMetrics.height() : 0);
    // The text block is centred vertically; for a row sized by rowHeight this puts it 6 pixels
    // below the top.
    int y = r.top() + (r.height() - linesHeight) / 2;

    painter->setFont(titleFont());
    painter->setPen(resolveColor(dimmed ? NamedColor::secondary : NamedColor::primary, pal));
    const int titleWidth = titleMetrics.horizontalAdvance(shown.title);
    const int titleRoom = std::max(0, area.width - (dimmed ? badgeWidth() + badgeGap : 0));
    painter->drawText(QRect(area.left, y, titleRoom, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown.title);
    if (dimmed) {
        const QFontMetrics badgeMetrics(badgeFont());
        // The badge follows the title's drawn width rather than its room, so it stays next to a
        // short title; it is 2 pixels taller than its font and centred on the title line.
        const QRectF badge(area.left + titleWidth + badgeGap,
                           y + (titleMetrics.height() - badgeMetrics.height() - 2) / 2.0,
                           badgeWidth(), badgeMetrics.height() + 2);
        const QColor orange = resolveColor(NamedColor::orange, pal);
        painter->fillPath(capsulePath(badge), withOpacity(orange, 0.2));
        painter->setFont(badgeFont());
        painter->setPen(orange);
        painter->drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, disabledText());
    }
    y += titleMetrics.height() + lineSpacing;

    // An empty description string draws nothing, so a row without one keeps a single line.
    if (!shown.description.isEmpty()) {
        painter->setFont(descriptionFont());
        painter->setPen(resolveColor(NamedColor::tertiary, pal));
        painter->drawText(QRect(area.left, y, area.width, descriptionMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown.description);
    }

    // The buttons appear only on the hovered row, the one row whose text area was narrowed for
    // them.
    if (hovered) {
        const QColor accent = resolveColor(NamedColor::accent, pal);
        for (const auto& [rect, symbol] :
             {std::pair{openButtonRect(r), QStringLiteral("arrow.up.right.square")},
              std::pair{menuButtonRect(r), QStringLiteral("ellipsis.circle")}}) {
            const QPixmap pixmap = symbolPixmap(symbol, iconPixels, accent, ratio);
            painter->drawPixmap(QPointF(rect.center().x() - iconPixels / 2.0 + 0.5,
                                        rect.center().y() - iconPixels / 2.0 + 0.5),
                                pixmap);
        }
    }

    // The ring needs both the focus state and a widget that shows focus rings; it is inset 1 pixel
    // with radius 5.5, inside the background's radius of 6.
    if (option.state.testFlag(QStyle::State_HasFocus) && option.widget &&
        showsFocusRing(option.widget))
        paintFocusRing(*painter, roundedPath(QRectF(r).adjusted(1, 1, -1, -1), 5.5), pal);
    painter->restore();
}
