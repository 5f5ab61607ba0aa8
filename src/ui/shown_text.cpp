#include "ui/shown_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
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
