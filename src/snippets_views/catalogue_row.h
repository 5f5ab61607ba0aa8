#pragma once

#include "platform/named_color.h"
#include "snippets/catalogue_item_model.h"

#include "ui/painted_button.h"

class ElidedLabel;
class QLabel;

// The colours of a snippet row in each panel.
struct RowLook {
    NamedColor iconColor = NamedColor::secondary;
    NamedColor addColor = NamedColor::accent;

    // The six assistants' rows, in the panel's accent colour.
    static RowLook cliSnippetRow(NamedColor color);
    // The Claude Code rows: a secondary symbol and an accent add sign.
    static RowLook snippetRow();
    // The skill rows, in orange.
    static RowLook skillSnippetRow();
};

// One snippet of a panel's list: symbol, name and a one-line preview of what
// it inserts, with an add sign that brightens under the pointer. A press,
// Space or Return reports itself through clicked().
class CatalogueRow : public PaintedButton {
    Q_OBJECT
public:
    CatalogueRow(const CatalogueRowModel& model, const RowLook& look, QWidget* parent = nullptr);

    QString name() const { return m_model.name; }
    QString preview() const;
    // The wash behind the row, 0 to 0.06, and the add sign's opacity, 0.6 to
    // 1: both ease in and out with the pointer.
    qreal washOpacity() const;
    qreal addSignOpacity() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hoverProgressChanged() override;

private:
    void refreshSymbols();

    CatalogueRowModel m_model;
    RowLook m_look;
    QLabel* m_icon = nullptr;
    QLabel* m_add = nullptr;
    ElidedLabel* m_preview = nullptr;
};
