#pragma once

#include <QAbstractButton>

class ElidedLabel;
class QLabel;

// A catalogue row of the new instruction file sheet: a section that is ticked
// (check marks) or a template that is chosen (radio marks), with its symbol,
// name, recommendation star and description. Accent glass while selected. It
// takes the keyboard focus from Tab and shows the ring; Space chooses it.
// Screen readers read it as a checked or unchecked button; the sheet, not a
// click, decides which it is.
class SelectableRow : public QAbstractButton {
    Q_OBJECT
public:
    enum class Marker { checkmark, radio };

    SelectableRow(Marker marker, const QString& name, const QString& description,
                  const QString& systemImage, bool isRecommended, QWidget* parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    // The symbol of the selection mark as now shown.
    QString markerSymbol() const;
    // The row's own symbol and its description, as drawn now.
    QLabel* symbolLabel() const { return m_icon; }
    QLabel* descriptionLabel() const { return m_description; }
    ElidedLabel* nameLabel() const { return m_name; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    void restyle();

    Marker m_marker;
    QString m_systemImage;
    QLabel* m_mark = nullptr;
    QLabel* m_icon = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_star = nullptr;
    QLabel* m_description = nullptr;
};
