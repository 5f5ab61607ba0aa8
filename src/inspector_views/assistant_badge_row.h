#pragma once

#include "platform/named_color.h"

#include <QWidget>

class Badge;
class QLabel;

// The first rows of an assistant inspector's first card: the type or scope as a
// capsule tinted with its colour, the assistant's name (or a marker such as
// "Legacy") at the trailing end, and a one-line description below.
class AssistantBadgeRow : public QWidget {
    Q_OBJECT
public:
    explicit AssistantBadgeRow(QWidget* parent = nullptr);

    // Touches only what changed.
    void set(const QString& badgeText, NamedColor badgeColor, const QString& trailingText,
             NamedColor trailingColor, const QString& description);

    Badge* badge() const { return m_badge; }
    QLabel* trailingLabel() const { return m_trailing; }
    QLabel* descriptionLabel() const { return m_description; }
    NamedColor trailingColor() const { return m_trailingColor; }

private:
    Badge* m_badge = nullptr;
    QLabel* m_trailing = nullptr;
    QLabel* m_description = nullptr;
    NamedColor m_trailingColor = NamedColor::tertiary;
};
