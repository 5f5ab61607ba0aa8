#pragma once

#include <QAbstractButton>

class QLabel;

// A catalogue row of the new instruction file sheet: a section that is ticked
// (check marks) or a template that is chosen (radio marks), with its symbol,
// name, recommendation star and description. Accent glass while selected.
class SelectableRow : public QAbstractButton {
    Q_OBJECT
public:
    enum class Marker { checkmark, radio };

    SelectableRow(Marker marker, const QString& name, const QString& description,
                  const QString& systemImage, bool isRecommended, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The symbol of the selection mark as now shown.
    QString markerSymbol() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    Marker m_marker;
    QString m_systemImage;
    bool m_selected = false;
    QLabel* m_mark = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_star = nullptr;
    QLabel* m_description = nullptr;
};
