#pragma once

#include "platform/named_color.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class FlowLayout;
class QLabel;
class ToolChip;

// Multi-select of tool names: a header with the selection count, one chip per
// offered tool in a wrapping row, and a footer. Each click writes the whole
// selection once (`selectedToolsEdited`); names not offered stay selected.
class FormToolsPicker : public QWidget {
    Q_OBJECT
public:
    struct Header {
        QString text;
        NamedColor color;
        bool operator==(const Header&) const = default;
    };
    // Removes the first copy of `tool` when present, else appends it.
    static QStringList toggled(const QStringList& selected, const QString& tool);
    // "All tools allowed" (tertiary) or "%lld selected" (secondary).
    static Header headerFor(const QStringList& selected);

    FormToolsPicker(const QStringList& availableTools, QWidget* parent = nullptr);

    QStringList selectedTools() const { return m_selected; }
    // Shows a selection without reporting it.
    void setSelectedTools(const QStringList& tools);
    QStringList availableTools() const { return m_available; }

    ToolChip* chip(const QString& tool) const { return m_chips.value(tool); }
    QString headerText() const;

    void toggle(const QString& tool);

signals:
    void selectedToolsEdited(const QStringList& tools);

private:
    void refresh();

    QStringList m_available;
    QStringList m_selected;
    QHash<QString, ToolChip*> m_chips;
    QLabel* m_header = nullptr;
};
