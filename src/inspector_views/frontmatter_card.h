#pragma once

#include "inspector_views/inspector_content.h"
#include "inspector_views/row_list.h"

class InspectorRow;

// The "Frontmatter" card of a plain markdown file: one row per key, in key
// order. Shown only while the text has a frontmatter block with a key.
class FrontmatterCard : public InspectorContent {
    Q_OBJECT
public:
    explicit FrontmatterCard(QWidget* parent = nullptr);

    Reader reader() override;
    const QList<InspectorRow*>& rows() const { return m_rows.rows(); }

private:
    struct Reading;
    void showReading(const Reading& reading);

    RowList<InspectorRow> m_rows;
};
