#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QList>
#include <QRect>
#include <QString>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace testsupport {

// What a person reads in a tooltip of `tip`: Qt shows it as rich text when it
// looks like markup, as plain text otherwise.
inline QString tooltipReads(const QString& tip) {
    QTextDocument document;
    if (Qt::mightBeRichText(tip))
        document.setHtml(tip);
    else
        document.setPlainText(tip);
    return document.toPlainText();
}

// A tooltip as it shows: its text, and where its window stands on the
// screen. Both empty when none shows.
struct ShownTip {
    QString text;
    QRect geometry;
};

// The tooltip shown when the pointer rests on `widget` at `at`.
inline ShownTip tipShownAt(QWidget* widget, QPoint at) {
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    ShownTip shown;
    if (QToolTip::isVisible()) {
        shown.text = QToolTip::text();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowType() == Qt::ToolTip)
                shown.geometry = window->frameGeometry();
        }
    }
    QToolTip::hideText();
    return shown;
}

// The text of the tooltip shown when the pointer rests on `widget` at `at`;
// empty when none shows.
inline QString toolTipAt(QWidget* widget, QPoint at) {
    return tipShownAt(widget, at).text;
}

// Values far too long for one line of any tooltip, 2,000 characters each: a
// word with no space to wrap at (a key, a hash), the same behind markup, and a
// sentence.
inline QList<QString> longTipTexts() {
    QString word;
    while (word.size() < 2000)
        word += QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString sentence = QStringLiteral("words");
    while (sentence.size() < 2000)
        sentence += QStringLiteral(" enough to run past any line of a tooltip");
    return {word.left(2000), QStringLiteral("<b>") + word.left(1997), sentence.left(2000)};
}

} // namespace testsupport
