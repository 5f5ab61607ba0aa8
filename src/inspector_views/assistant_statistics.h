#pragma once

#include <QWidget>

class StatItem;

// The "Statistics" row of an assistant inspector: two tiles side by side,
// sharing the width, 16 apart.
class AssistantStatistics : public QWidget {
    Q_OBJECT
public:
    AssistantStatistics(const QString& firstLabel, const QString& firstIcon,
                        const QString& secondLabel, const QString& secondIcon,
                        QWidget* parent = nullptr);

    StatItem* first() const { return m_first; }
    StatItem* second() const { return m_second; }
    void setValues(qint64 first, qint64 second);

private:
    StatItem* m_first = nullptr;
    StatItem* m_second = nullptr;
};
