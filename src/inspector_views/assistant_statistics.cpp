/*
 * Lays out two StatItem tiles in one margin-free row. Each tile has stretch 1, so they split the
 * width equally. setValues passes a pair of numbers to them: the first number goes to the left
 * tile and the second to the right.
 */
#include "inspector_views/assistant_statistics.h"

#include "ui/stat_item.h"

#include <QHBoxLayout>

AssistantStatistics::AssistantStatistics(const QString& firstLabel, const QString& firstIcon,
                                         const QString& secondLabel, const QString& secondIcon,
                                         QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    m_first = new StatItem(firstLabel, firstIcon, StatItem::Look::assistant, this);
    m_second = new StatItem(secondLabel, secondIcon, StatItem::Look::assistant, this);
    row->addWidget(m_first, 1, Qt::AlignVCenter);
    row->addWidget(m_second, 1, Qt::AlignVCenter);
}

void AssistantStatistics::setValues(qint64 first, qint64 second) {
    m_first->setValue(first);
    m_second->setValue(second);
}
