#include "ui/shown_text.h"

#include "ui/text_lines.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QToolTip>
#include <QVariant>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <limits>

namespace {

constexpr char showsTextProperty[] = "quillmereShowsText";

QAccessibleInterface* staticText(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(showsTextProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}

const QScreen* tipScreen(const QWidget* widget) {
    return widget ? widget->screen() : QGuiApplication::primaryScreen();
}

// The widest a tooltip's line may be on `screen`: most of it, so the tooltip
// stands within the screen with room to spare. A word narrower than that
// stays whole, as Qt shows it.
int tipLineWidth(const QScreen* screen) {
    return screen ? screen->availableGeometry().width() * 4 / 5 : std::numeric_limits<int>::max();
}

// No screen shows more of a tooltip than this many characters: a longer text
// is cut here, with an ellipsis, so that a widget showing a value of
// megabytes never lays all of it out for a tooltip nobody could read whole.
constexpr qsizetype tipCharacterLimit = 20000;
// What is read of a text cut there: enough past the cut to tell whether a
// character goes on there (cutText).
constexpr qsizetype tipReadLength = tipCharacterLimit + longestCluster + 2;

// `lines` with a line break wherever a line of `width` runs out where Qt
// would not wrap it (a key, a hash, a run of letters without a space): Qt
// wraps a tooltip only where a line may break, after a space or a "/". Each
// stretch between those places is measured a piece at a time, so the work
// grows with the text's length, not with its square.
QString breakLongWords(const QString& lines, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    const int widest = qMax(1, metrics.maxWidth());
    const qsizetype perLine = qMax(1, width / qMax(1, metrics.averageCharWidth()));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, lines);
    // The grapheme boundary at or before `position`, past `from`.
    const auto boundaryBefore = [&](qsizetype from, qsizetype position) {
        graphemes.setPosition(position);
        if (!graphemes.isAtBoundary())
            graphemes.toPreviousBoundary();
        return graphemes.position() > from ? graphemes.position() : position;
    };
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, lines);
    QString broken;
    qsizetype done = 0;
    for (qsizetype start = 0; start < lines.size();) {
        breaks.setPosition(start);
        qsizetype end = breaks.toNextBoundary();
        if (end <= start)
            end = lines.size();
        // Narrow enough even in the font's widest characters: nothing to measure.
        for (qsizetype from = start; (end - from) * widest > width;) {
            qsizetype to = boundaryBefore(from, std::min(end, from + perLine));
            while (to - from > 1 && metrics.horizontalAdvance(lines.mid(from, to - from)) > width)
                to = boundaryBefore(from, from + (to - from) * 3 / 4);
            if (to >= end)
                break;
            broken += QStringView(lines).sliced(done, to - done);
            broken += u'\n';
            done = from = to;
        }
        start = end;
    }
    if (done == 0)
        return lines;
    broken += QStringView(lines).sliced(done);
    return broken;
}

// Qt's tooltip label keeps this margin on every side of its text, and across
// it an indent of a pixel and one pixel more.
int tipMargin() {
    return 1 + QApplication::style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
}

// The size of the window Qt shows `tip` in on `screen`, measured on a label
// set up as Qt sets up its own: it wraps a tip that looks like markup, and a
// plain one only when it is wider than the screen.
QSize tipSize(const QString& tip, const QScreen* screen) {
    QLabel label(nullptr, Qt::ToolTip);
    label.setFont(QToolTip::font());
    label.setMargin(tipMargin());
    label.setFrameStyle(QFrame::NoFrame);
    label.setAlignment(Qt::AlignLeft);
    label.setIndent(1);
    label.setText(tip);
    label.setWordWrap(Qt::mightBeRichText(tip));
    QSize size = label.sizeHint();
    if (!label.wordWrap() && size.width() > screen->geometry().width()) {
        label.setWordWrap(true);
        size = label.sizeHint();
    }
    return size + QSize(1, 0);
}

// `lines` as Qt shows them in a tooltip: as written, or escaped when Qt would
// take them for markup (which `text`, what they were made from, may look like
// where they do not). `wrapped` says they are wrapped already and must not
// be wrapped again.
QString tipOf(const QString& lines, const QString& text, bool wrapped) {
    if (!Qt::mightBeRichText(text) && !Qt::mightBeRichText(lines))
        return lines;
    return (wrapped ? QStringLiteral("<qt style=\"white-space:pre\">")
                    : QStringLiteral("<qt style=\"white-space:pre-wrap\">")) +
           lines.toHtmlEscaped() + QStringLiteral("</qt>");
}

// Lays `lines` out a paragraph at a time, each line at most `width` wide,
// and hands each line to `take`, with where its paragraph ends in `lines`,
// until `take` returns false. Only the lines handed over are laid out,
// however long `lines` is (layOutParagraph).
template <class Take>
void layOut(const QString& lines, const QFont& font, int width, QTextOption::WrapMode wrap,
            Take take) {
    for (qsizetype start = 0;;) {
        qsizetype end = lines.indexOf(u'\n', start);
        if (end < 0)
            end = lines.size();
        if (!layOutParagraph(lines, start, end, font, width, wrap,
                             [&](const LaidOutLine& line) { return take(line, end); }))
            return;
        if (end == lines.size())
            return;
        start = end + 1;
    }
}

// How tall the tooltip of `lines` stands on `screen` (plain text, or markup
// when `rich`), counted until it passes `limit`, as Qt lays it out: markup
// wrapped at the width of 80 "x"s, plain text as written unless a line is
// wider than the screen, and then wrapped at 80 average characters.
int tipHeight(const QString& lines, bool rich, const QScreen* screen, int limit) {
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    const int margin = tipMargin();
    const int leading = qMax(0, metrics.leading());
    int height = 2 * margin;
    const auto add = [&](const LaidOutLine& line) {
        height += qCeil(line.height) + leading;
        return height <= limit;
    };
    int width = 80 * metrics.horizontalAdvance(u'x');
    if (!rich) {
        bool wraps = false;
        layOut(lines, font, screen->geometry().width() - 2 * margin - 1, QTextOption::WrapAnywhere,
               [&](const LaidOutLine& line, qsizetype end) {
                   wraps = line.start + line.length < end;
                   return !wraps && add(line);
               });
        if (!wraps)
            return height;
        height = 2 * margin;
        width = 80 * metrics.averageCharWidth() - 2 * margin - 1;
    }
    layOut(lines, font, width, QTextOption::WordWrap,
           [&](const LaidOutLine& line, qsizetype) { return add(line); });
    return height;
}

// A tooltip of `lines` (made from `text`) no taller than the available area
// of `screen`: as many of its first lines as fit and a line of an ellipsis
// for the rest. Qt would push the first lines of a taller one off the top of
// the screen, and they are what a person reads first (a rule's name above
// its description). The lines are wrapped here, at the width Qt wraps a
// tooltip's text, so that their height is known.
QString firstLinesTip(const QString& lines, const QString& text, const QScreen* screen) {
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    const int width = std::min(tipLineWidth(screen), metrics.averageCharWidth() * 80);
    const int room = screen->availableGeometry().height();
    const int leading = qMax(0, metrics.leading());
    int budget = room - 2 * tipMargin() - metrics.height() - leading;
    for (;;) {
        QStringList shown;
        bool more = false;
        int height = 0;
        layOut(lines, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere,
               [&](const LaidOutLine& line, qsizetype) {
                   height += qCeil(line.height) + leading;
                   // The first line shows however small the screen.
                   more = height > budget && !shown.isEmpty();
                   if (!more)
                       shown.append(lines.sliced(line.start, line.length));
                   return !more;
               });
        if (more)
            shown.append(QStringLiteral("…"));
        const QString tip = tipOf(shown.join(u'\n'), text, true);
        // A line in a fallback font (an emoji, a script the font lacks) may
        // stand taller in Qt's label than here.
        const int over = tipSize(tip, screen).height() - room;
        if (over <= 0 || shown.size() <= 2)
            return tip;
        budget -= over;
    }
}

} // namespace

QString plainTextTip(const QString& text, const QWidget* widget) {
    // The part of the text the tooltip shows: all of it, or its beginning.
    // Whether that looks like markup is all that matters, and asking it of
    // the whole of a megabyte would read it to its first line's end. A letter
    // under thousands of accents ends what shows, a few of them in: Qt would
    // lay them out over one another, at a cost that grows with their square.
    const qsizetype shownLength = cutText(text, tipCharacterLimit).at;
    const bool cut = shownLength < text.size();
    const QString shown = cut ? text.first(shownLength) : text;
    QString lines = cut ? shown + u'…' : shown;
    // A line break as written is one, whichever the file used.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QScreen* screen = tipScreen(widget);
    const QString broken = breakLongWords(lines, QToolTip::font(), tipLineWidth(screen));
    // A break inside a word can make the text look like markup where it did not.
    const bool rich = Qt::mightBeRichText(shown) || Qt::mightBeRichText(broken);
    const QString tip = !cut && !rich && broken == lines ? text : tipOf(broken, shown, false);
    if (!screen)
        return tip;
    // Counted a line at a time, so that the lines of a long text past the
    // screen's height are never laid out; a tooltip within a few lines of
    // that height is measured as Qt will show it.
    const int room = screen->availableGeometry().height();
    const int slack = 2 * QFontMetrics(QToolTip::font()).lineSpacing();
    const int height = tipHeight(broken, rich, screen, room + slack);
    if (height < room - slack || (height <= room + slack && tipSize(tip, screen).height() <= room))
        return tip;
    return firstLinesTip(lines, shown, screen);
}

bool showSameTip(const QString& a, const QString& b) {
    if (a.size() < tipReadLength || b.size() < tipReadLength)
        return a == b;
    return QStringView(a).first(tipReadLength) == QStringView(b).first(tipReadLength);
}

void setShownText(QWidget* widget, const QString& text) {
    static const bool installed = [] {
        QAccessible::installFactory(staticText);
        return true;
    }();
    Q_UNUSED(installed);
    if (!widget->property(showsTextProperty).toBool())
        widget->setProperty(showsTextProperty, true);
    if (widget->accessibleName() != text)
        widget->setAccessibleName(text);
}
