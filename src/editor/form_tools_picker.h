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
// selection once (`selectedToolsEdited`). A selected name that is not offered
// (`Bash(git log:*)`, an MCP tool) gets a selected chip of its own after the
// offered ones, so the form shows all the file holds and can remove it.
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
    // "All tools allowed" (tertiary) or "%lld selected" (secondary), counting
    // each name shown once.
    static Header headerFor(const QStringList& selected);

    FormToolsPicker(const QStringList& availableTools, QWidget* parent = nullptr);

    QStringList selectedTools() const { return m_selected; }
    // Shows a selection without reporting it.
    void setSelectedTools(const QStringList& tools);
    QStringList availableTools() const { return m_available; }

    // The chip of an offered tool, or of a selected one that is not offered.
    ToolChip* chip(const QString& tool) const;
    // The chips of selected names that are not offered, in selection order.
    QList<ToolChip*> extraChips() const { return m_extraChips; }
    QString headerText() const;

    void toggle(const QString& tool);

signals:
    void selectedToolsEdited(const QStringList& tools);

private:
    void refresh();
    void refreshExtraChips();

    QStringList m_available;
    QStringList m_selected;
    QHash<QString, ToolChip*> m_chips;
    QList<ToolChip*> m_extraChips;
    QStringList m_extraNames;
    FlowLayout* m_flow = nullptr;
    QWidget* m_chipsHost = nullptr;
    QLabel* m_header = nullptr;
};
