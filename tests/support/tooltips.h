#pragma once

#include <QApplication>
#include <QHelpEvent>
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

// The tooltip shown when the pointer rests on `widget` at `at`; empty when
// none shows.
inline QString toolTipAt(QWidget* widget, QPoint at) {
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

} // namespace testsupport
