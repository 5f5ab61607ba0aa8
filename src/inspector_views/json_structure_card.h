#pragma once

#include "inspector_views/inspector_content.h"
#include "inspector_views/row_list.h"

class ElidedLabel;
class SymbolLabel;

// The "JSON Structure" card: "Valid" or "Invalid" in its header, then the
// top-level keys or the parser's message.
class JsonStructureCard : public InspectorContent {
    Q_OBJECT
public:
    explicit JsonStructureCard(QWidget* parent = nullptr);

    Reader reader() override;

    SymbolLabel* verdict() const { return m_verdict; }
    const QList<QWidget*>& keyRows() const { return m_keys.rows(); }
    ElidedLabel* errorLabel() const { return m_error; }
    bool showsError() const;

private:
    struct Reading;
    void showReading(const Reading& reading);

    SymbolLabel* m_verdict = nullptr;
    QWidget* m_keysBlock = nullptr;
    RowList<QWidget> m_keys;
    QWidget* m_errorBox = nullptr;
    ElidedLabel* m_error = nullptr;
};
