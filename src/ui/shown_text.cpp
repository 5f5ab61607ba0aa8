#include "ui/shown_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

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

// `lines` with a line break wherever a line of `width` runs out inside a word.
// Between words the tooltip wraps by itself.
QString breakLongWords(const QString& lines, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    QStringList broken;
    for (const QString& line : lines.split(u'\n')) {
        if (metrics.horizontalAdvance(line) <= width) {
            broken.append(line);
            continue;
        }
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
        QString pieces;
        qsizetype from = 0;
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            const qsizetype end = row.textStart() + row.textLength();
            breaks.setPosition(end);
            if (end < line.size() && !breaks.isAtBoundary()) {
                pieces += line.mid(from, end - from) + u'\n';
                from = end;
            }
        }
        layout.endLayout();
        broken.append(pieces + line.mid(from));
    }
    return broken.join(u'\n');
}

} // namespace

QString plainTextTip(const QString& text, const QWidget* widget) {
    // A line break as written is one, whichever the file used.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QString broken = breakLongWords(lines, QToolTip::font(), tipLineWidth(widget));
    // A break inside a word can make the text look like markup where it did not.
    if (!Qt::mightBeRichText(text) && !Qt::mightBeRichText(broken))
        return broken == lines ? text : broken;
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
