#include "ui/shown_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char showsTextProperty[] = "quillmereShowsText";

QAccessibleInterface* staticText(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(showsTextProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}

} // namespace

QString plainTextTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    // A line break as written is one, whichever the file used.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return QStringLiteral("<qt style=\"white-space:pre-wrap\">") + lines.toHtmlEscaped() +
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
