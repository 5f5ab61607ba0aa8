#pragma once

#include <QLabel>

// A small upper-case heading inside an inspector card ("HEADERS", "FILE SIZE").
class InspectorSectionHeader : public QLabel {
    Q_OBJECT
public:
    explicit InspectorSectionHeader(const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }

private:
    QString m_title;
};
