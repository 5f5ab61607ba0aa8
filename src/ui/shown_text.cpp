#include "ui/shown_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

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

// The widest a tooltip's line may be on `widget`'s screen: most of it, so the
// tooltip stands within the screen with room to spare. A word narrower than
// that stays whole, as Qt shows it.
int tipLineWidth(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() * 4 / 5 : std::numeric_limits<int>::max();
}

// No screen shows more of a tooltip than this many characters: a longer text
// is cut here, with an ellipsis, so that a widget showing a value of
// megabytes never lays all of it out for a tooltip nobody could read whole.
constexpr qsizetype tipCharacterLimit = 20000;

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

} // namespace

QString plainTextTip(const QString& text, const QWidget* widget) {
    // A line break as written is one, whichever the file used.
    QString lines = text;
    const bool cut = lines.size() > tipCharacterLimit;
    if (cut) {
        // Enough past the cut to tell whether a character goes on there.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme,
                                      QStringView(text).first(tipCharacterLimit + 64).toString());
        graphemes.setPosition(tipCharacterLimit);
        if (!graphemes.isAtBoundary())
            graphemes.toPreviousBoundary();
        lines = lines.first(graphemes.position()) + u'…';
    }
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QString broken = breakLongWords(lines, QToolTip::font(), tipLineWidth(widget));
    // A break inside a word can make the text look like markup where it did not.
    if (!Qt::mightBeRichText(text) && !Qt::mightBeRichText(broken))
        return !cut && broken == lines ? text : broken;
    return QStringLiteral("<qt style=\"white-space:pre-wrap\">") + broken.toHtmlEscaped() +
           QStringLiteral("</qt>");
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
