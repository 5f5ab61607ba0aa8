#pragma once

#include <QLabel>

// A faint centred line that says a list is empty ("No imports found").
class InspectorEmptyState : public QLabel {
    Q_OBJECT
public:
    explicit InspectorEmptyState(const QString& message, QWidget* parent = nullptr);
};
