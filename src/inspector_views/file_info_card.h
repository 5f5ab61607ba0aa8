#pragma once

#include "inspector_views/inspector_content.h"

class ElidedLabel;
class SymbolLabel;

// The "File Info" card every file gets: its name, its kind and its path. The
// path wraps onto two lines at most, cut in its middle, and shows whole in its
// tooltip.
class FileInfoCard : public InspectorContent {
    Q_OBJECT
public:
    explicit FileInfoCard(QWidget* parent = nullptr);

    Reader reader() override;
    bool readsText() const override { return false; }

    ElidedLabel* nameLabel() const { return m_name; }
    SymbolLabel* categoryLabel() const { return m_category; }
    ElidedLabel* pathLabel() const { return m_path; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    ElidedLabel* m_name = nullptr;
    SymbolLabel* m_category = nullptr;
    ElidedLabel* m_path = nullptr;
};
