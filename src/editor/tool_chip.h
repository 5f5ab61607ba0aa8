#pragma once

#include <QAbstractButton>
#include <QString>

// A capsule for one tool name: accent-tinted with a check mark when selected,
// clear otherwise. A click reports `tapped`.
class ToolChip : public QAbstractButton {
    Q_OBJECT
public:
    ToolChip(const QString& tool, bool isSelected, QWidget* parent = nullptr);

    QString tool() const { return m_tool; }
    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);
    // The check mark shows exactly while selected.
    bool showsCheckmark() const { return m_isSelected; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_tool;
    bool m_isSelected = false;
};
